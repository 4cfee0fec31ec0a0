/*
 * Tests `ItemRecord`'s accessors over the 44-byte record and the 40-byte Japanese one. In the
 * 40-byte layout every field after the name sits 4 bytes earlier. Byte i of the record holds the
 * value i, so each expected value is built from the offset it is read at. Each setter must change
 * only its own bytes, and the result must survive a `fromBytes`/`toBytes` round trip.
 */
#include <gtest/gtest.h>

#include "items/ItemRecord.h"

namespace velmora {
namespace {

// Record bytes 0, 1, 2, ... with a name of two bytes; the Japanese record
// has every field after the name 4 bytes earlier.
TEST(ItemRecord, ReadsAndWritesEachFieldAtItsPlaceInBothLayouts)
{
    for (const std::size_t size : {std::size_t{44}, std::size_t{40}}) {
        const std::size_t shift = size == 44 ? 0 : 4;
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i);
        // The 0xFF at byte 2 ends the name, so `nameBytes` is bytes 0 and 1.
        bytes[2] = '\xFF';
        ItemRecord record = ItemRecord::fromBytes(bytes);
        SCOPED_TRACE(size);
        EXPECT_EQ(record.nameBytes(), std::string("\x00\x01", 2));
        // Fields are little-endian. For 44 bytes the index reads bytes 14 and 15, giving 0x0F0E.
        EXPECT_EQ(record.index(), (15 - shift) << 8 | (14 - shift));
        EXPECT_EQ(record.price(), (17 - shift) << 8 | (16 - shift));
        EXPECT_EQ(record.effectValue(), 19 - shift);
        EXPECT_EQ(record.pocket(), 26 - shift);
        EXPECT_EQ(record.holdEffect(), 18 - shift);
        EXPECT_EQ(record.importance(), 24 - shift);
        EXPECT_EQ(record.registrability(), 25 - shift);
        EXPECT_EQ(record.type(), 27 - shift);
        EXPECT_EQ(record.battleUsage(), 32 - shift);
        EXPECT_EQ(record.secondaryId(), 40 - shift);
        // Rebuilds the little-endian 32-bit word at `at`, moved by the layout's shift.
        const auto word = [shift](std::size_t at) {
            at -= shift;
            return static_cast<std::uint32_t>((at + 3) << 24 | (at + 2) << 16 | (at + 1) << 8 | at);
        };
        EXPECT_EQ(record.fieldUsePointer(), word(28));
        EXPECT_EQ(record.battleUsePointer(), word(36));
        // The pointer's fourth byte is not looked at.
        EXPECT_EQ(record.descriptionOffset(), (22 - shift) << 16 | (21 - shift) << 8 | (20 - shift));

        record.setPrice(0x012C);
        record.setEffectValue(200);
        record.setPocket(5);
        record.setDescriptionOffset(0x1A2B3C);
        std::string expected = bytes;
        // The price 0x012C (300) is stored low byte first.
        expected.replace(16 - shift, 2, "\x2C\x01");
        expected[19 - shift] = '\xC8';
        // `descriptionOffset` reads only the low three bytes, but the setter writes 0x08 into the
        // fourth.
        expected.replace(20 - shift, 4, "\x3C\x2B\x1A\x08");
        expected[26 - shift] = '\x05';
        EXPECT_EQ(record.toBytes(), expected);
        // A record read back from its own bytes must write the same bytes again.
        EXPECT_EQ(ItemRecord::fromBytes(record.toBytes()).toBytes(), expected);
    }
}

TEST(ItemRecord, ANameWithoutItsEndByteIsTheWholeRecord)
{
    // With no 0xFF byte, the name runs to the end of the record in both layouts.
    for (const std::size_t size : {std::size_t{44}, std::size_t{40}})
        EXPECT_EQ(ItemRecord::fromBytes(std::string(size, 'A')).nameBytes(), std::string(size, 'A'));
}

}  // namespace
}  // namespace velmora
