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
    EXPECT_EQ(decodeUtf8(std::string_view("\0A", 2)), std::u32string(U"\0A", 2));
}

TEST(Utf8, EachMaximalInvalidPartBecomesOneReplacementCharacter)
{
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

}  // namespace
}  // namespace velmora
