/*
 * Checks the UI string table: entry numbers, the three languages, texts kept exactly as stored,
 * and how a locale code picks a language. findUiString gives an empty result for an unknown
 * number, while loadUiString throws std::out_of_range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ui/StringTable.h"

namespace velmora {
namespace {

TEST(StringTable, HoldsTheEightyThreeClassicEntriesInThreeLanguages)
{
    const auto numbers = uiStringNumbers();
    // Numbers 101 to 188 with five gaps make 83 classic entries; numbers outside that range are
    // allowed and not counted.
    const auto classic = std::count_if(numbers.begin(), numbers.end(),
                                       [](int n) { return n >= 101 && n <= 188; });
    EXPECT_EQ(classic, 83);
    // greater_equal finds any neighbouring pair that does not strictly rise, so end() means the
    // numbers ascend without duplicates.
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<>()), numbers.end())
        << "numbers ascend, each once";
    for (const int missing : {127, 142, 143, 144, 145})
        EXPECT_FALSE(findUiString(missing, UiLanguage::English)) << missing;
    for (const int number : numbers)
        for (const auto language : {UiLanguage::German, UiLanguage::English, UiLanguage::French}) {
            const auto text = findUiString(number, language);
            ASSERT_TRUE(text) << number;
            EXPECT_FALSE(text->empty()) << number;
        }
}

TEST(StringTable, TextsStandAsTheyAre)
{
    // Texts are compared exactly as stored, spelling included.
    EXPECT_EQ(loadUiString(136, UiLanguage::English), "Invaild ROM!");
    EXPECT_EQ(loadUiString(102, UiLanguage::German), "ROM &Öffnen");
    EXPECT_EQ(loadUiString(131, UiLanguage::French), "Japonnais");
    EXPECT_EQ(loadUiString(159, UiLanguage::English),
              "PROF. OAK's Tip: Click on a city on the map to edit it's mart.");
    EXPECT_EQ(loadUiString(184, UiLanguage::French),
              "Les changements s'effectueront après que vous ayez engeristré.");
    // 127 is one of the gaps, so loading it throws instead of returning text.
    EXPECT_THROW((void)loadUiString(127, UiLanguage::English), std::out_of_range);
}

TEST(StringTable, LanguageFollowsTheLanguageCodeWithEnglishForOthers)
{
    // Only the language part before - or _ counts, so de-AT is German and fr_CA.UTF-8 is French;
    // any other or empty code falls back to English.
    EXPECT_EQ(uiLanguageFromCode("de"), UiLanguage::German);
    EXPECT_EQ(uiLanguageFromCode("de-AT"), UiLanguage::German);
    EXPECT_EQ(uiLanguageFromCode("fr_CA.UTF-8"), UiLanguage::French);
    EXPECT_EQ(uiLanguageFromCode("en-GB"), UiLanguage::English);
    for (const char* other : {"it", "es_ES", "ja", "C", ""})
        EXPECT_EQ(uiLanguageFromCode(other), UiLanguage::English) << other;
}

}  // namespace
}  // namespace velmora
