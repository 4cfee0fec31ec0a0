/*
 * Checks the UTF-8 helpers. decodeUtf8 turns bytes into code points and puts kReplacementCharacter
 * in place of invalid input. validUtf8 rewrites each invalid part as the three bytes EF BF BD, and
 * encodeUtf8 writes code points back. The cases pin down how many replacement characters each kind
 * of invalid input gives.
 */
#include <gtest/gtest.h>

#include "text/Utf8.h"

namespace velmora {
namespace {

constexpr char32_t kBad = kReplacementCharacter;

TEST(Utf8, ValidSequencesOfEveryLength)
{
    EXPECT_EQ(decodeUtf8(""), U"");
    EXPECT_EQ(decodeUtf8("A\r\n"), U"A\r\n");
    EXPECT_EQ(decodeUtf8("\xC3\xA9\xC2\xB7"), U"é·");
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC\xEF\xBF\xBF"), U"€\uFFFF");
    EXPECT_EQ(decodeUtf8("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), U"\U0001F600\U0010FFFF");
    // The explicit length keeps the embedded NUL, which decodes to U+0000 like any other byte.
    EXPECT_EQ(decodeUtf8(std::string_view("\0A", 2)), std::u32string(U"\0A", 2));
}

TEST(Utf8, EachMaximalInvalidPartBecomesOneReplacementCharacter)
{
    // A sequence cut short after a valid start gives one replacement. A lead byte whose sequence
    // can never be valid (overlong, surrogate, above U+10FFFF, F5 and up) makes every byte its own
    // replacement. E2 C3 A9 shows that a bad part ends where a new lead byte begins.
    const std::pair<std::string_view, std::u32string> cases[] = {
        {"\x80", {kBad}},
        {"\xC3", {kBad}},
        {"\xC3" "A", {kBad, U'A'}},
        {"\xE2\x82", {kBad}},
        {"\xE2\x82" "A", {kBad, U'A'}},
        {"\xF0\x9F\x98", {kBad}},
        {"\xC0\xAF", {kBad, kBad}},               // overlong
        {"\xE0\x9F\x80", {kBad, kBad, kBad}},     // overlong
        {"\xF0\x8F\xBF\xBF", {kBad, kBad, kBad, kBad}},
        {"\xED\xA0\x80", {kBad, kBad, kBad}},     // surrogate
        {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},  // above U+10FFFF
        {"\xF5\xFE\xFF", {kBad, kBad, kBad}},
        {"\xE2\xC3\xA9", {kBad, U'é'}},
    };
    for (const auto& [bytes, characters] : cases) EXPECT_EQ(decodeUtf8(bytes), characters) << bytes;
}

TEST(Utf8, ValidUtf8KeepsValidTextAndReplacesEachInvalidPart)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"Caf\xE9", "Caf\xEF\xBF\xBD"},
        {"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80!", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD!"},
        {"\xE2\x82", "\xEF\xBF\xBD"},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(validUtf8(text), valid) << text;
}

TEST(Utf8, EncodeUtf8WritesEveryCharacterBackAndNoValueThatIsNone)
{
    // Every code point below 0x3000 is tried, then steps of 0x101 up to U+10FFFF; surrogates are
    // skipped because they are not characters.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x3000 ? 1 : 0x101)) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        EXPECT_EQ(decodeUtf8(encodeUtf8(std::u32string(1, c))), std::u32string(1, c)) << static_cast<std::uint32_t>(c);
    }
    // A lone surrogate and a value past U+10FFFF each become EF BF BD.
    EXPECT_EQ(encodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora
