#include <gtest/gtest.h>

#include "items/DescriptionBox.h"

using namespace std::string_literals;

namespace velmora {
namespace {

struct BoxCase {
    GameFamily family;
    bool japanese;
    std::uint8_t pocket;
    int lines;
    int lineWidth;
    int widthOfA;   // "A", BB
    int widthOfKa;  // byte 06: "ka" in the Japanese set, "Ë" in the Western one
};

TEST(DescriptionBox, EachFamilyAndPocketHasItsWindow)
{
    const BoxCase cases[] = {
        {GameFamily::RS, false, 1, 3, 104, 6, 6},    {GameFamily::RS, false, 4, 3, 104, 6, 6},
        {GameFamily::RS, true, 1, 3, 104, 8, 8},     {GameFamily::None, false, 1, 3, 104, 6, 6},
        {GameFamily::E, false, 1, 3, 109, 6, 6},     {GameFamily::E, false, 5, 3, 109, 6, 6},
        {GameFamily::E, true, 2, 3, 109, 8, 8},
        {GameFamily::RG, false, 1, 3, 200, 6, 6},    {GameFamily::RG, false, 3, 3, 200, 6, 6},
        {GameFamily::RG, false, 4, 4, 142, 6, 6},    {GameFamily::RG, false, 5, 2, 200, 6, 6},
        {GameFamily::RG, false, 0, 3, 200, 6, 6},
        // Japanese glyphs with the window's letter spacing.
        {GameFamily::RG, true, 1, 3, 200, 6 + 2, 10 + 2}, {GameFamily::RG, true, 4, 4, 142, 6 + 1, 10 + 1},
        {GameFamily::RG, true, 5, 2, 200, 6 + 2, 10 + 2},
    };
    for (const BoxCase& c : cases) {
        const DescriptionBox box = descriptionBoxOf(c.family, c.japanese, c.pocket);
        const std::string name = std::string(familyCode(c.family)) + (c.japanese ? " J" : "") + " pocket "
                                 + std::to_string(c.pocket);
        EXPECT_EQ(box.lines, c.lines) << name;
        EXPECT_EQ(box.lineWidth, c.lineWidth) << name;
        EXPECT_EQ(box.widthOf(0xBB), c.widthOfA) << name;
        EXPECT_EQ(box.widthOf(0x06), c.widthOfKa) << name;
    }
}

TEST(DescriptionBox, ALineFitsUpToTheLastPixel)
{
    const DescriptionBox box = descriptionBoxOf(GameFamily::E, false, 1);  // 109 pixels
    // "W" (D1) is 6 pixels in Emerald's font, "i" (DD) 4, the space 3.
    std::string line(17, '\xD1');  // 102
    line += "\xDD\x00"s;           // 106, 109
    EXPECT_EQ(overflowOf(box, line), std::nullopt);
    const auto over = overflowOf(box, "\xFE" + line + "\x00"s);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->line, 2);
    EXPECT_FALSE(over->tooManyLines);
    EXPECT_EQ(over->lineStart, 1u);
    EXPECT_EQ(over->fitting, line.size());
}

TEST(DescriptionBox, LinesAreCountedAtEveryBreakByte)
{
    const DescriptionBox box = descriptionBoxOf(GameFamily::RS, false, 1);
    for (const char* breaks : {"\xFE\xFE", "\xFA\xFE", "\xFB\xFB"}) {
        EXPECT_EQ(overflowOf(box, std::string("A") + breaks + "B"), std::nullopt) << breaks;
        const auto over = overflowOf(box, std::string("A") + breaks + "B\xFE" + "C");
        ASSERT_TRUE(over) << breaks;
        EXPECT_TRUE(over->tooManyLines);
        EXPECT_EQ(over->line, 4);
    }
}

TEST(DescriptionBox, ControlCodesTakeNoRoomAndPlaceholdersTheirLongestText)
{
    const DescriptionBox box = descriptionBoxOf(GameFamily::RS, false, 1);  // 104 pixels
    // Sixteen "A" and a colour code: 96 pixels, the code and its argument none.
    std::string colour = "\xFC\x01" + std::string(16, '\xBB');
    EXPECT_EQ(overflowOf(box, colour), std::nullopt);
    // A name may be nine letters of up to 6 pixels: 54 pixels, so 8 letters
    // more fit and 9 do not.
    EXPECT_EQ(overflowOf(box, "\xFD\x01" + std::string(8, '\xBB')), std::nullopt);
    EXPECT_TRUE(overflowOf(box, "\xFD\x01" + std::string(9, '\xBB')));
}

}  // namespace
}  // namespace velmora
