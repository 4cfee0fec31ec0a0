/*
 * Checks the item editor in two layers. The first is the free functions that turn typed text into
 * a price, item value, pocket, description offset or encoded name, each returning a value or an
 * ItemEditError. The second is ItemEditing on a synthetic FireRed ROM in its Western and Japanese
 * record layouts. Rule tests run tables of text against expected outcomes, with values and errors
 * folded into one string by outcome(). ROM tests write the ROM to a TempDir, identify it, then
 * compare the file after a save or rename byte for byte with a copy patched by hand, so any stray
 * write shows up.
 */
#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "editing/ItemNames.h"
#include "game/RomIdentification.h"
#include "support/Files.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::readFile;
using test::SyntheticRom;
using test::TempDir;

// Short names so each table row fits on one line.
constexpr auto kPrice = ItemEditError::PriceNotAWholeNumber;
constexpr auto kValue = ItemEditError::ItemValueNotAWholeNumber;
constexpr auto kNotHex = ItemEditError::OffsetNotHex;
constexpr auto kOutside = ItemEditError::OffsetOutsideFile;

// The value as text, or the error's number, so one table holds both.
template <typename T>
std::string outcome(const Checked<T>& checked)
{
    // An error becomes "error " plus its enum number, the same text that error() builds, so a row
    // expecting an error matches only that exact error.
    if (!checked) return "error " + std::to_string(static_cast<int>(checked.error()));
    if constexpr (std::is_same_v<T, std::string>) return *checked;
    else return std::to_string(*checked);
}

std::string error(ItemEditError e)
{
    return "error " + std::to_string(static_cast<int>(e));
}

TEST(ItemEditingRules, PriceIsAWholeNumberFrom0To65535)
{
    // Surrounding spaces and leading zeros are accepted. Signs, decimals, exponents, trailing
    // letters and blanks are refused, and 65536 is one past the 16-bit limit.
    const std::pair<const char*, std::string> cases[] = {
        {"0", "0"},        {"300", "300"},   {"65535", "65535"}, {" 42 ", "42"},
        {"00300", "300"},  {"65536", error(kPrice)}, {"99999", error(kPrice)},
        {"-1", error(kPrice)}, {"+5", error(kPrice)}, {"3.5", error(kPrice)},
        {"1e3", error(kPrice)}, {"12a", error(kPrice)}, {"", error(kPrice)}, {"  ", error(kPrice)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(parsePrice(text)), expected) << text;
}

TEST(ItemEditingRules, ItemValueIsAWholeNumberFrom0To255)
{
    // "-0" is refused though its value is zero, just as a signed price is.
    const std::pair<const char*, std::string> parsed[] = {
        {"0", "0"}, {"255", "255"}, {" 7", "7"}, {"007", "7"},
        {"-0", error(kValue)}, {" -0 ", error(kValue)}, {"+1", error(kValue)},  // as a price refuses them
        {"256", error(kValue)}, {"300", error(kValue)}, {"-1", error(kValue)}, {"-", error(kValue)},
        {"1.5", error(kValue)}, {"x", error(kValue)}, {"", error(kValue)},
    };
    for (const auto& [text, expected] : parsed) EXPECT_EQ(outcome(parseItemValue(text)), expected) << text;
}

TEST(ItemEditingRules, PocketIsOneOfTheSixEntries)
{
    for (int entry = 0; entry <= 5; ++entry) EXPECT_EQ(outcome(parsePocket(entry)), std::to_string(entry));
    // Only entries 0 to 5 are pockets; any other index means none was chosen.
    for (int entry : {-1, 6, 255}) EXPECT_EQ(parsePocket(entry).error(), ItemEditError::NoPocketChosen);
}

TEST(ItemEditingRules, DescriptionOffsetIsOneToSevenHexDigitsInsideTheFile)
{
    // Offsets must be below the file size, so 0x1AFFFF is the last valid offset for kSize and
    // 0x1B0000 is outside.
    constexpr std::uint64_t kSize = 0x1B0000;
    constexpr std::uint64_t kCartridge = 0x2000000;
    // Seven hex digits parse but can be outside the file, while eight are never hex. A "0x" prefix
    // is accepted, and a decimal in parentheses is accepted only when it equals the hex value, as
    // 60 does for 0x3C.
    const std::pair<const char*, std::string> cases[] = {
        {"1A2B3C", std::to_string(0x1A2B3C)}, {"1a2b3c", std::to_string(0x1A2B3C)},
        {"3C", "60"}, {"0", "0"}, {" 00003C ", "60"}, {"1AFFFF", std::to_string(0x1AFFFF)},
        {"1B0000", error(kOutside)}, {"FFFFFF", error(kOutside)},
        {"", error(kNotHex)}, {"1234567", error(kOutside)}, {"12345678", error(kNotHex)}, {"0x", error(kNotHex)},
        {"0x12", "18"}, {"0x3C (60)", "60"}, {"0x3C (61)", error(kNotHex)},
        {"G1", error(kNotHex)}, {"12 34", error(kNotHex)}, {"-3C", error(kNotHex)},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(outcome(parseDescriptionOffset(text, kSize)), expected) << text;
    // A 32 MiB cartridge: its second half takes seven digits.
    EXPECT_EQ(outcome(parseDescriptionOffset("1800000", kCartridge)), std::to_string(0x1800000));
    EXPECT_EQ(outcome(parseDescriptionOffset("1FFFFFF", kCartridge)), std::to_string(0x1FFFFFF));
    EXPECT_EQ(outcome(parseDescriptionOffset("2000000", kCartridge)), error(kOutside));
    // Formatting is uppercase and padded to six digits, with a seventh digit only when the value
    // needs it.
    EXPECT_EQ(descriptionOffsetText(0x3C), "00003C");
    EXPECT_EQ(descriptionOffsetText(0x1A2B3C), "1A2B3C");
    EXPECT_EQ(descriptionOffsetText(0xFFFFFF), "FFFFFF");
    EXPECT_EQ(descriptionOffsetText(0x1000000), "1000000");
    EXPECT_EQ(descriptionOffsetText(0x1A2B3C4), "1A2B3C4");
}

TEST(ItemEditingRules, NameBytesAreTheEncodedNameTheEndByteAndTheFillers)
{
    // Each expected value is the encoded characters, then FF as the end byte, then 00 fillers, as
    // counted in the notes. A bracketed code such as [PK] is one byte. [&HFF] spells the end byte
    // itself: alone it leaves nothing before it and is refused as empty, and inside a name it is
    // refused as NameHoldsEndByte.
    const std::pair<const char*, std::string> cases[] = {
        {"A", "BBFF" + std::string(14, '0')},                      // 1 + 1 + 7
        {"POTION", "CAC9CEC3C9C8FF00000000"},                     // 6 + 1 + 4
        {"ABCDEFGHIJKL", "BBBCBDBEBFC0C1C2C3C4C5C6FF00"},          // exactly 14
        {"ABCDEFGHIJK", "BBBCBDBEBFC0C1C2C3C4C5FF0000"},           // 11 + 1 + 2
        {"[PK]", "53FF0000000000"},                                // 4 characters, 1 byte
        {"", error(ItemEditError::NameEmpty)},
        {"[&HFF]", error(ItemEditError::NameEmpty)},  // the end byte alone: nothing before it
        {"AB[&HFF]CD", error(ItemEditError::NameHoldsEndByte)},
        {"ABCDEFGHIJKLM", error(ItemEditError::NameTooLong)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(nameBytes(text, 14)), expected) << text;
    // Characters are counted, not UTF-8 bytes: twelve "é" are 24 bytes of text.
    std::string twelveAcute, encoded;
    for (int i = 0; i < 12; ++i) {
        twelveAcute += "\u00E9";
        encoded += "1B";
    }
    // Each "é" encodes to the single byte 1B, so twelve of them plus FF and one filler fill
    // exactly 14 bytes.
    EXPECT_EQ(outcome(nameBytes(twelveAcute, 14)), encoded + "FF00");
    // A shorter field (the Japanese record's 12 bytes) is never overrun.
    EXPECT_EQ(nameBytes("ABCDEFGHIJKL", 12).error(), ItemEditError::NameDoesNotFit);
    EXPECT_TRUE(nameBytes("ABCDEFGH", 12).ok());  // 8 + 1 + 3
}

class ItemEditingOnRom : public ::testing::TestWithParam<bool> {
protected:
    // A true parameter selects the Japanese layout, whose records are 40 bytes against the Western
    // 44.
    SyntheticRom synthetic() const
    {
        return GetParam() ? SyntheticRom::japaneseFireRed() : SyntheticRom::fireRed();
    }

    [[nodiscard]] LoadedRom load(const test::WrittenRom& rom) const
    {
        return identifyRom(RomFile(rom.path), rom.data).rom.value();
    }

    TempDir dir;
    Backups noBackups{false};
};

// Price, pocket, value and pointer of item 7, and nothing else of the file.
TEST_P(ItemEditingOnRom, SavingWritesOnlyTheFourFields)
{
    // The ROM is grown to 0x1B0000 bytes so that offset 0x1A2B3C lies inside the file.
    const auto written = synthetic().size(0x1B0000).write(dir);
    const LoadedRom rom = load(written);
    const ItemEditing editing(rom);
    std::string expected = readFile(written.path);
    // In the Japanese record, each of these fields lies 4 bytes earlier.
    const std::size_t shift = GetParam() ? 4 : 0;
    const std::uint64_t at = written.recordOffset(7);
    // 300 is 0x012C, stored little-endian.
    expected.replace(at + 16 - shift, 2, "\x2C\x01");
    expected[at + 19 - shift] = '\xC8';
    // The pointer is the offset plus 0x08000000: 0x1A2B3C is stored as 0x081A2B3C, little-endian.
    expected.replace(at + 20 - shift, 4, "\x3C\x2B\x1A\x08");
    expected[at + 26 - shift] = '\x02';

    // The entries are price text, pocket index, item value text and offset text, in that order.
    const auto change = editing.check({"300", 2, "200", "1A2B3C"});
    ASSERT_TRUE(change.ok());
    RomWriter writer(written.path, noBackups);
    (void)editing.save(writer, 7, *change);

    EXPECT_EQ(test::describeDifferences(expected, readFile(written.path)), "");
    const ItemRecord record = editing.read(7);
    EXPECT_EQ(record.price(), 300);
    EXPECT_EQ(record.descriptionOffset(), 0x1A2B3Cu);
}

TEST_P(ItemEditingOnRom, ChecksInTheOrderOfTheFieldsAndAgainstTheFileSize)
{
    const auto written = synthetic().write(dir);
    const LoadedRom rom = load(written);
    const ItemEditing editing(rom);
    // Each row makes the earlier fields valid, so the first failing field in the order price,
    // pocket, value, offset is the one reported.
    const std::pair<ItemEntries, ItemEditError> cases[] = {
        {{"x", -1, "x", "x"}, kPrice},
        {{"1", -1, "x", "x"}, ItemEditError::NoPocketChosen},
        {{"1", 0, "x", "x"}, kValue},
        {{"1", 0, "1", "x"}, kNotHex},
        {{"1", 0, "1", "10000"}, kOutside},  // the file has 0x10000 bytes
    };
    for (const auto& [entries, expected] : cases) EXPECT_EQ(editing.check(entries).error(), expected);
    // 0xFFFF is the last byte of the 0x10000-byte file.
    EXPECT_TRUE(editing.check({"1", 0, "1", "FFFF"}).ok());
}

TEST_P(ItemEditingOnRom, RenamingWritesTheNameRunOnWesternEditionsOnly)
{
    const auto written = synthetic().write(dir);
    const LoadedRom rom = load(written);
    const ItemEditing editing(rom);
    const std::string before = readFile(written.path);

    RomWriter writer(written.path, noBackups);
    const auto renamed = editing.rename(writer, 3, "POTION");

    // On the Japanese layout the rename is refused and the file stays byte for byte as it was.
    if (GetParam()) {
        EXPECT_EQ(renamed.error(), ItemEditError::NameOfJapaneseEdition);
        EXPECT_EQ(readFile(written.path), before);
        return;
    }
    std::string expected = before;
    // The name occupies the start of the record, 11 bytes for "POTION".
    expected.replace(written.recordOffset(3), 11, hexToRaw("CAC9CEC3C9C8FF00000000"));
    EXPECT_EQ(test::describeDifferences(expected, readFile(written.path)), "");
    // A refused rename leaves the file as the first rename wrote it.
    EXPECT_EQ(editing.rename(writer, 3, "ABCDEFGHIJKLM").error(), ItemEditError::NameTooLong);
    EXPECT_EQ(test::describeDifferences(expected, readFile(written.path)), "");
}

TEST_P(ItemEditingOnRom, ARecordCutOffByTheEndOfTheFileIsAReadError)
{
    const auto written = synthetic().write(dir);
    const LoadedRom rom = load(written);
    std::string image = readFile(written.path);
    // The file now ends 10 bytes into the record read below, so reading that record must throw
    // rather than return a partial record.
    image.resize(written.recordOffset(rom.items.count) + 10);
    test::writeFile(written.path, image);
    EXPECT_THROW((void)ItemEditing(rom).read(rom.items.count), RomError);
}

INSTANTIATE_TEST_SUITE_P(Records, ItemEditingOnRom, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Japanese40" : "Western44"; });

// An item table beyond 4 GiB is read and written where it lies, not 4 GiB
// lower, where the same low 32 bits lead to the game's own table.
TEST(ItemEditingFarOffsets, RecordsBeyond4GiBAreReadAndWrittenWhereTheyLie)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed().write(dir);
    LoadedRom rom = identifyRom(RomFile(written.path), written.data).rom.value();
    const std::uint64_t near = rom.items.firstRecord;
    // The far table differs from the near one only above bit 31, so a 32-bit offset would land on
    // the game's own table.
    const std::uint64_t far = (std::uint64_t{1} << 32) + near;
    std::error_code error;
    // Growing the file this way is expected to make it sparse; if the filesystem refuses, the test
    // is skipped rather than failed.
    std::filesystem::resize_file(written.path, far + rom.items.byteLength() + 0x100, error);
    if (error) GTEST_SKIP() << "no room for a sparse file beyond 4 GiB: " << error.message();

    const std::string nearTable = rom.file.read(near, rom.items.byteLength());
    std::string farTable = nearTable;
    // This is the price field of item 7 in 44-byte Western records: 777 is 0x0309, stored
    // little-endian.
    farTable.replace(6 * 44 + 16, 2, std::string("\x09\x03", 2));  // item 7 costs 777 there
    writePatches(written.path, {{far, farTable}});
    // From here on, the editor reads and writes the copy beyond 4 GiB.
    rom.items.firstRecord = far;

    const ItemEditing editing(rom);
    EXPECT_EQ(editing.read(7).price(), 777);
    Backups noBackups(false);
    RomWriter writer(written.path, noBackups);
    (void)editing.save(writer, 7, {300, 2, 7, 0x6010});
    ASSERT_TRUE(editing.rename(writer, 8, "FAR").ok());

    EXPECT_EQ(editing.read(7).price(), 300);
    EXPECT_EQ(readItemName(rom, 8), "FAR");
    // The near table is unchanged, so the save and the rename both went to the far table.
    EXPECT_EQ(rom.file.read(near, rom.items.byteLength()), nearTable);
}

}  // namespace
}  // namespace velmora
