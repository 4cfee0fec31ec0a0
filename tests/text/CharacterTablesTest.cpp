/*
 * Checks the two 256-entry character tables that the text codec reads, through
 * westernCharacters(), japaneseCharacters() and charactersFor(). It covers which bytes of each set
 * lack a row and that every row's text decodes to characters no higher than U+00FF. It also checks
 * that only FC and FD take an argument byte, where the Western and Japanese sets differ, how the
 * katakana rows derive from the hiragana rows, and which flag selects which table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "text/CharacterTables.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

// Builds the Western bytes expected to have no row from three single bytes and six inclusive
// ranges; for example {0x2F, 0x33} adds 2F, 30, 31, 32 and 33.
std::set<int> westernBytesWithoutARow()
{
    std::set<int> bytes{0x0A, 0x18, 0x1F};
    const std::pair<int, int> ranges[] = {{0x2F, 0x33}, {0x37, 0x50}, {0x5E, 0x67},
                                          {0x69, 0x6E}, {0x70, 0x78}, {0x7D, 0xA0}};
    for (const auto& [first, last] : ranges)
        for (int b = first; b <= last; ++b) bytes.insert(b);
    return bytes;
}

TEST(CharacterTables, OnlyTheListedWesternBytesLackARowAndEveryJapaneseByteHasOne)
{
    const std::set<int> missing = westernBytesWithoutARow();
    for (int b = 0; b < 256; ++b) {
        // Each byte is checked both ways: a listed byte must lack a row and an unlisted one must
        // have one, while the Japanese set has a row for all 256.
        EXPECT_EQ(westernCharacters()[b].hasRow(), !missing.contains(b)) << b;
        EXPECT_TRUE(japaneseCharacters()[b].hasRow()) << b;
    }
}

TEST(CharacterTables, EveryRowIsDisplayTextOfLatin1Characters)
{
    for (const CharacterTable* table : {&westernCharacters(), &japaneseCharacters()}) {
        for (int b = 0; b < 256; ++b) {
            // Decoding each row's UTF-8 text and bounding every character by 0xFF keeps the
            // decoder's output within Latin-1.
            const std::u32string text = decodeUtf8((*table)[b].text);
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char32_t c) { return c <= 0xFF; }))
                << b;
        }
    }
}

TEST(CharacterTables, OnlyFcAndFdTakeAnArgument)
{
    for (const CharacterTable* table : {&westernCharacters(), &japaneseCharacters()})
        for (int b = 0; b < 256; ++b) EXPECT_EQ((*table)[b].takesArgument, b == 0xFC || b == 0xFD) << b;
}

TEST(CharacterTables, TheSetsDifferOnlyBelowA1AndInB0ToB4AndB8)
{
    const std::set<int> differing{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB8};
    // From A1 up the sets must share text except at B0-B4 and B8; byte 00 is checked as a shared
    // row below A1.
    for (int b = 0xA1; b < 256; ++b) {
        const bool same = westernCharacters()[b].text == japaneseCharacters()[b].text;
        EXPECT_EQ(same, !differing.contains(b)) << b;
    }
    EXPECT_EQ(westernCharacters()[0x00].text, japaneseCharacters()[0x00].text);
}

TEST(CharacterTables, KatakanaSpellTheHiraganaInUpperCaseButSmallVowelsAndZi)
{
    // Katakana rows 51-A0 mirror hiragana rows 01-50: 0x56 takes the text of 0x06, "ka",
    // upper-cased to "KA". Rows 7F-83 keep lower case, and 8D is "ZI" whatever its hiragana row
    // holds.
    for (int b = 0x51; b <= 0xA0; ++b) {
        std::string expected(japaneseCharacters()[b - 0x50].text);
        const bool smallVowel = b >= 0x7F && b <= 0x83;
        if (!smallVowel)
            std::transform(expected.begin(), expected.end(), expected.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (b == 0x8D) expected = "ZI";
        EXPECT_EQ(japaneseCharacters()[b].text, expected) << b;
    }
}

TEST(CharacterTables, AnyNonZeroFlagSelectsTheJapaneseSet)
{
    EXPECT_EQ(&charactersFor(0), &westernCharacters());
    // Tables are compared by address, so every non-zero flag, negative, positive or at either
    // int16 limit, must return the very same Japanese table.
    for (const std::int16_t flag : {-1, 1, -32768, 32767}) EXPECT_EQ(&charactersFor(flag), &japaneseCharacters());
}

}  // namespace
}  // namespace velmora
