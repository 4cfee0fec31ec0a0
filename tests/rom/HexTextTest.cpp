#include <gtest/gtest.h>

#include "rom/HexText.h"

namespace velmora {
namespace {

TEST(HexText, HexEvenHasAnEvenNumberOfUpperCaseDigits)
{
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00"},       {5, "05"},         {255, "FF"},         {0x100, "0100"},
        {0xFFF, "0FFF"}, {0x12345, "012345"}, {0x123456, "123456"}, {0xABCDEF, "ABCDEF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(HexEven(value), text) << value;
}

TEST(HexText, HexToLongReadsEitherCaseAndTheEmptyTextIsZero)
{
    EXPECT_EQ(HexToLong(""), 0);
    EXPECT_EQ(HexToLong("ff"), 255);
    EXPECT_EQ(HexToLong("FF"), 255);
    EXPECT_EQ(HexToLong("00003C"), 0x3C);
    EXPECT_EQ(HexToLong("7FFFFFFF"), 0x7FFFFFFF);
}

TEST(HexText, CharToHexAndHexToCharAreInverseForEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        const std::string hex = CharToHex(static_cast<unsigned char>(b));
        ASSERT_EQ(hex.size(), 2u);
        EXPECT_EQ(HexToChar(hex), b);
    }
}

TEST(HexText, HexToTextTakesPairsFromTheLeftAndALoneDigitIsAByte)
{
    EXPECT_EQ(HexToText(""), "");
    EXPECT_EQ(HexToText("5"), std::string("\x05", 1));
    EXPECT_EQ(HexToText("123"), std::string("\x12\x03", 2));
    EXPECT_EQ(HexToText("0A1BFF"), std::string("\x0A\x1B\xFF", 3));
    EXPECT_EQ(TextToHex(std::string("\x00\xAB", 2)), "00AB");
}

TEST(HexText, TurnBytesAndReTurnBytesSwapTheOffsetIntoPointerOrder)
{
    EXPECT_EQ(TurnBytes("123456"), "56341208");
    EXPECT_EQ(ReTurnBytes("56341208"), "123456");
    EXPECT_EQ(TurnBytes("ABCDE"), "DECDAB08");  // five digits: not the pointer to ABCDE
    for (std::uint32_t x = 0; x <= 0xFFFFFF; x += 0x10101) {
        std::string six = HexEven(x);
        six.insert(0, 6 - six.size(), '0');
        EXPECT_EQ(ReTurnBytes(TurnBytes(six)), six);
    }
}

TEST(HexText, IsHexStringNeedsAtLeastOneDigit)
{
    EXPECT_FALSE(IsHexString(""));
    EXPECT_TRUE(IsHexString("0aF9"));
    EXPECT_FALSE(IsHexString("4]"));
    EXPECT_FALSE(IsHexString("G"));
}

}  // namespace
}  // namespace velmora
