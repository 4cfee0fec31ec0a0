/*
 * Checks the hex text helpers: numbers and bytes to upper-case hex, hex back to numbers and raw
 * bytes, an offset to its pointer bytes and back, an offset shown two ways, and the digit check.
 * Each test compares fixed values, or every value of a range, with the text expected.
 */
#include <gtest/gtest.h>

#include "rom/HexText.h"

namespace velmora {
namespace {

TEST(HexText, NumberToEvenHexHasAnEvenNumberOfUpperCaseDigits)
{
    // A value with an odd count of digits gets one leading zero, so 0xFFF gives "0FFF" and 0x12345
    // gives "012345".
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "00"},       {5, "05"},         {255, "FF"},         {0x100, "0100"},
        {0xFFF, "0FFF"}, {0x12345, "012345"}, {0x123456, "123456"}, {0xABCDEF, "ABCDEF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numberToEvenHex(value), text) << value;
}

TEST(HexText, HexToNumberReadsEitherCaseAndTheEmptyTextIsZero)
{
    // The empty text reads as 0 and is not refused.
    EXPECT_EQ(hexToNumber(""), 0);
    EXPECT_EQ(hexToNumber("ff"), 255);
    EXPECT_EQ(hexToNumber("FF"), 255);
    EXPECT_EQ(hexToNumber("00003C"), 0x3C);
    EXPECT_EQ(hexToNumber("7FFFFFFF"), 0x7FFFFFFF);
}

TEST(HexText, ByteToHexAndHexToByteAreInverseForEveryByte)
{
    // All 256 byte values are run, so the round trip is checked for every byte and not just a
    // sample.
    for (int b = 0; b < 256; ++b) {
        const std::string hex = byteToHex(static_cast<unsigned char>(b));
        ASSERT_EQ(hex.size(), 2u);
        EXPECT_EQ(hexToByte(hex), b);
    }
}

TEST(HexText, HexToRawTakesPairsFromTheLeftAndALoneDigitIsAByte)
{
    EXPECT_EQ(hexToRaw(""), "");
    EXPECT_EQ(hexToRaw("5"), std::string("\x05", 1));
    // Pairs are taken from the left, so "123" splits as "12" and "3", giving the bytes 0x12 and
    // 0x03.
    EXPECT_EQ(hexToRaw("123"), std::string("\x12\x03", 2));
    EXPECT_EQ(hexToRaw("0A1BFF"), std::string("\x0A\x1B\xFF", 3));
    EXPECT_EQ(rawToHex(std::string("\x00\xAB", 2)), "00AB");
}

TEST(HexText, PointerBytesOfAndOffsetOfPointerSwapTheOffsetIntoPointerOrder)
{
    // The three offset bytes 12 34 56 come out reversed as 56 34 12, followed by 08 as the top
    // byte. offsetOfPointer strips the 08 and reverses them back.
    EXPECT_EQ(pointerBytesOf("123456"), "56341208");
    EXPECT_EQ(offsetOfPointer("56341208"), "123456");
    EXPECT_EQ(pointerBytesOf("ABCDE"), "DECDAB08");  // five digits: not the pointer to ABCDE
    // The step 0x10101 gives about 256 offsets up to 0xFFFFFF. Each offset is padded to six
    // digits, because a five-digit text does not round trip, as the case above shows.
    for (std::uint32_t x = 0; x <= 0xFFFFFF; x += 0x10101) {
        std::string six = numberToEvenHex(x);
        six.insert(0, 6 - six.size(), '0');
        EXPECT_EQ(offsetOfPointer(pointerBytesOf(six)), six);
    }
}

TEST(HexText, HexAndDecimalGivesBothFormsOfAnOffset)
{
    EXPECT_EQ(hexAndDecimal(0), "0x0 (0)");
    EXPECT_EQ(hexAndDecimal(0x9000), "0x9000 (36864)");
    // 0x1FFFFFFFF needs more than 32 bits, so the parameter must be at least 64 bits wide.
    EXPECT_EQ(hexAndDecimal(0x1FFFFFFFFULL), "0x1FFFFFFFF (8589934591)");
}

TEST(HexText, IsHexDigitsNeedsAtLeastOneDigit)
{
    EXPECT_FALSE(isHexDigits(""));
    EXPECT_TRUE(isHexDigits("0aF9"));
    // One bad character, here ']', spoils the whole text.
    EXPECT_FALSE(isHexDigits("4]"));
    EXPECT_FALSE(isHexDigits("G"));
}

}  // namespace
}  // namespace velmora
