/*
 * Checks the table of interface strings in several ways: which numbers it holds, that each has
 * text in German, English and French, the exact wording of chosen entries, that access keys appear
 * in every language, the French word for an item, and how a locale code picks a language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "strings/StringTable.h"

namespace velmora {
namespace {

TEST(StringTable, HoldsTheEightyThreeClassicEntriesInThreeLanguages)
{
    // uiStringNumbers lists every number the table holds.
    const auto numbers = uiStringNumbers();
    // 101 to 188 spans 88 numbers; less the five checked below as absent, 83 remain.
    const auto classic = std::count_if(numbers.begin(), numbers.end(),
                                       [](int n) { return n >= 101 && n <= 188; });
    EXPECT_EQ(classic, 83);
    // greater_equal finds the first neighbour pair that does not strictly rise, so end() means
    // ascending with no duplicates.
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()), numbers.end())
        << "numbers ascend, each once";
    // findUiString gives an empty result for an absent number instead of throwing.
    for (const int missing : {127, 142, 143, 144, 145})
        EXPECT_FALSE(findUiString(missing, UiLanguage::English)) << missing;
    for (const int number : numbers)
        for (const auto language : {UiLanguage::German, UiLanguage::English, UiLanguage::French}) {
            const auto text = findUiString(number, language);
            ASSERT_TRUE(text) << number;
            EXPECT_FALSE(text->empty()) << number;
        }
}

// Texts once misspelt, in the three languages.
TEST(StringTable, TextsAreSpeltRight)
{
    const struct {
        int number;
        UiLanguage language;
        const char* text;
    } cases[] = {
        {136, UiLanguage::English, "Invalid ROM!"},
        {159, UiLanguage::English, "PROF. OAK's Tip: Click on a city on the map to edit its mart."},
        {159, UiLanguage::German, "PROF. EICHs Tipp: Klicke auf eine Stadt auf der Karte, um ihren Markt zu bearbeiten."},
        {159, UiLanguage::French, "PROF. CHEN : Clique sur une ville de la carte pour modifier sa boutique."},
        {102, UiLanguage::German, "ROM &öffnen"},
        {112, UiLanguage::German, "Artikeländerung"},
        {114, UiLanguage::German, "Spieltitel:"},
        {141, UiLanguage::German, "Ergebnis:"},
        {131, UiLanguage::French, "Japonais"},
        {184, UiLanguage::French, "Les changements prendront effet après l'enregistrement."},
    };
    for (const auto& c : cases) EXPECT_EQ(loadUiString(c.number, c.language), c.text) << c.number;
    // loadUiString throws std::out_of_range for a number the table lacks, 127 among them.
    EXPECT_THROW((void)loadUiString(127, UiLanguage::English), std::out_of_range);
}

// A menu entry with an access key in English has one in German and French.
TEST(StringTable, EveryLanguageGivesTheAccessKeysEnglishGives)
{
    for (const int number : uiStringNumbers()) {
        // An '&' marks the access key; entries without one in English are skipped.
        if (loadUiString(number, UiLanguage::English).find('&') == std::string::npos) continue;
        for (const auto language : {UiLanguage::German, UiLanguage::French})
            EXPECT_NE(loadUiString(number, language).find('&'), std::string::npos) << number;
    }
}

// French calls an item "objet" throughout, as the French games do, never
// "article".
TEST(StringTable, FrenchNamesAnItemObjetThroughout)
{
    for (const int number : uiStringNumbers()) {
        const std::string french = loadUiString(number, UiLanguage::French);
        // Searching for 'rticle' catches both 'article' and 'Article'.
        EXPECT_EQ(french.find("rticle"), std::string::npos) << number << ": " << french;
    }
}

TEST(StringTable, LanguageFollowsTheLanguageCodeWithEnglishForOthers)
{
    // A region or encoding after the language code does not change the pick. The other codes
    // tried, C and the empty one included, give English.
    EXPECT_EQ(uiLanguageFromCode("de"), UiLanguage::German);
    EXPECT_EQ(uiLanguageFromCode("de-AT"), UiLanguage::German);
    EXPECT_EQ(uiLanguageFromCode("fr_CA.UTF-8"), UiLanguage::French);
    EXPECT_EQ(uiLanguageFromCode("en-GB"), UiLanguage::English);
    for (const char* other : {"it", "es_ES", "ja", "C", ""})
        EXPECT_EQ(uiLanguageFromCode(other), UiLanguage::English) << other;
}

}  // namespace
}  // namespace velmora
