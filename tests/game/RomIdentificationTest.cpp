/*
 * Tests `identifyRom`. It reads a ROM file's header, looks up the data-file section for that
 * edition and returns a verdict. Loaded carries the family, item table and shop count. The
 * refusals are NotSupported, UnknownEdition, ItemTableMismatch and ItemTableCut. Synthetic ROMs
 * are written into temporary directories, and each case gets a directory of its own. The item
 * table is checked record by record against the offset the data file gives. A path that cannot be
 * read throws `RomError` instead of giving a verdict.
 */
#include <gtest/gtest.h>

#include "editing/ItemNames.h"
#include "game/RomIdentification.h"
#include "support/Files.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::SyntheticRom;
using test::TempDir;

RomIdentification identify(const test::WrittenRom& rom)
{
    // The data files come from the synthetic writer, so they list this edition's section unless
    // the builder said `unknownToDataFiles`.
    return identifyRom(RomFile(rom.path), rom.data);
}

TEST(RomIdentification, AKnownGameLoadsWithItsFamilyTableAndTowns)
{
    TempDir dir;
    // `townCount(24)` is the value that comes back below as `shopCount`.
    const auto written = SyntheticRom::fireRed().townCount(24).write(dir);
    const auto result = identify(written);
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    const LoadedRom& rom = *result.rom;
    // The key here is the title followed by the game code, and for revision 0 it names the
    // data-file section unchanged.
    EXPECT_EQ(rom.header.romKey(), "POKEMON FIREBPRE");
    EXPECT_EQ(rom.section, "POKEMON FIREBPRE");
    EXPECT_EQ(rom.family, GameFamily::RG);
    EXPECT_EQ(rom.items.count, 374);
    EXPECT_EQ(rom.items.recordSize, 44u);
    // `firstRecord` must equal the offset where the synthetic writer placed the table.
    EXPECT_EQ(rom.items.firstRecord, written.itemData);
    EXPECT_EQ(rom.shopCount, 24);
}

TEST(RomIdentification, TheHeaderFieldsAreKeptByteForByte)
{
    TempDir dir;
    // The title holds NUL bytes, so it is built with an explicit length of 12; a plain literal
    // would stop at the first NUL.
    const auto written = SyntheticRom::withHeader(std::string("POKEMON\0\0\0\0\0", 12), "BPRP", "69")
                             .unknownToDataFiles().withoutItemTableReferences().write(dir);
    const auto result = identify(written);
    ASSERT_TRUE(result.header);
    EXPECT_EQ(result.header->title, std::string("POKEMON\0\0\0\0\0", 12));
    // The key stays 16 bytes long, because the NUL padding of the title is kept rather than
    // trimmed.
    EXPECT_EQ(result.header->romKey().size(), 16u);
    EXPECT_EQ(result.header->family(), GameFamily::None);
    EXPECT_FALSE(languageStringNumber(result.header->languageLetter()));
    EXPECT_EQ(makerName(result.header->makerCode), "Unknown");
    // A title the data files don't know still gives UnknownEdition here, while the "ADVANCE WARS"
    // title in the next test gives NotSupported.
    EXPECT_EQ(result.verdict, RomVerdict::UnknownEdition);
}

TEST(RomIdentification, RefusesWhatIsNoGameOrUnknownToTheDataFiles)
{
    TempDir dir;
    struct Case {
        const char* name;
        SyntheticRom rom;
        RomVerdict verdict;
    };
    // The last case shows that revision 1 with no section of its own is refused as UnknownEdition.
    const Case cases[] = {
        {"no Pokemon title", SyntheticRom::withHeader("ADVANCE WARS", "AWRE"), RomVerdict::NotSupported},
        {"unknown edition", SyntheticRom::fireRed().unknownToDataFiles().withoutItemTableReferences(),
         RomVerdict::UnknownEdition},
        {"revision without a section",
         SyntheticRom::fireRed().revision(1).unknownToDataFiles().withoutItemTableReferences(),
         RomVerdict::UnknownEdition},
    };
    for (const Case& c : cases) {
        // Each case writes into its own directory, so one case's file never stands in for
        // another's.
        TempDir one;
        EXPECT_EQ(identify(c.rom.write(one)).verdict, c.verdict) << c.name;
    }
}

TEST(RomIdentification, AFileShorterThanTheHeaderIsNoGame)
{
    TempDir dir;
    // 0xBF bytes is too short for a header. The result is NotSupported with no header, not an
    // exception.
    test::writeFile(dir / "short.gba", std::string(0xBF, 'P'));
    const auto result = identifyRom(RomFile(dir / "short.gba"), DataFiles(dir / "inis"));
    EXPECT_EQ(result.verdict, RomVerdict::NotSupported);
    EXPECT_FALSE(result.header);
}

TEST(RomIdentification, EachRevisionUsesItsOwnSection)
{
    TempDir dir;
    // The table is moved to 0x1100, away from 0x1000 where the other cases place it. Finding it
    // there shows the offset comes from the ".1" section.
    const auto written = SyntheticRom::fireRed().revision(1).itemTableAt(0x1100).write(dir);
    const auto result = identify(written);
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    EXPECT_EQ(result.rom->section, "POKEMON FIREBPRE.1");
    EXPECT_EQ(result.rom->items.firstRecord, 0x1100u);
}

// Unused items hold 0 instead of their own number; Ruby and Sapphire end on
// two of them. Any other number, or a table one record off, is refused
// (here nothing in the ROM names the table, so the data file's word is all
// there is).
TEST(RomIdentification, TheItemTableIsCheckedRecordByRecord)
{
    // Returns a copy of the ROM whose record `item` holds `number` in its index field.
    const auto holding = [](SyntheticRom rom, int item, std::uint16_t number) {
        test::SyntheticItem record;
        record.index = number;
        return rom.item(item, record);
    };
    struct Case {
        const char* name;
        SyntheticRom rom;
        RomVerdict verdict;
    };
    // Records are 44 bytes, so `listItemTableAt(0x1000 + 44)` points the data file one record past
    // a table that starts at 0x1000.
    const Case cases[] = {
        {"Ruby ending on unused items", SyntheticRom::ruby(), RomVerdict::Loaded},
        {"Sapphire ending on unused items", SyntheticRom::withHeader("POKEMON SAPP", "AXPE"),
         RomVerdict::Loaded},
        {"FireRed", SyntheticRom::fireRed(), RomVerdict::Loaded},
        {"Emerald", SyntheticRom::emerald(), RomVerdict::Loaded},
        {"Japanese FireRed", SyntheticRom::japaneseFireRed(), RomVerdict::Loaded},
        {"one more item unused", holding(SyntheticRom::ruby(), 346, 0), RomVerdict::Loaded},
        {"data file one record late", SyntheticRom::ruby().listItemTableAt(0x1000 + 44),
         RomVerdict::ItemTableMismatch},
        {"data file one record early", SyntheticRom::ruby().itemTableAt(0x1100).listItemTableAt(0x1100 - 44),
         RomVerdict::ItemTableMismatch},
        {"item 1 unused", holding(SyntheticRom::fireRed(), 1, 0), RomVerdict::ItemTableMismatch},
        {"a record holding another number", holding(SyntheticRom::emerald(), 200, 201),
         RomVerdict::ItemTableMismatch},
        {"the last record holding another number", holding(SyntheticRom::ruby(), 348, 1),
         RomVerdict::ItemTableMismatch},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // With no references in the ROM, only the data file's offset locates the table, so the
        // record-by-record check alone decides.
        const auto written = SyntheticRom(c.rom).withoutItemTableReferences().write(dir);
        const std::string before = test::readFile(written.path);
        EXPECT_EQ(identify(written).verdict, c.verdict) << c.name;
        // Comparing the bytes before and after shows that identification leaves the file
        // unchanged, whether it loads or refuses.
        EXPECT_EQ(test::readFile(written.path), before) << c.name;
    }
    TempDir dir;
    const auto cut = SyntheticRom::ruby().withoutItemTableReferences().write(dir);
    // Cutting the file at record 300 leaves Ruby's table, checked up to record 348 above, running
    // past the end of the file.
    std::filesystem::resize_file(cut.path, cut.recordOffset(300));
    EXPECT_EQ(identify(cut).verdict, RomVerdict::ItemTableCut) << "table cut by the end of the file";
}

// The names of unused items read as the games show them.
TEST(RomIdentification, UnusedItemsReadAsQuestionMarks)
{
    TempDir dir;
    const auto result = identify(SyntheticRom::ruby().write(dir));
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    // Record 348 holds 0 as an unused item and reads as question marks; record 346 holds its own
    // number and keeps its synthetic name.
    EXPECT_EQ(readItemName(*result.rom, 348), "????????");
    EXPECT_EQ(readItemName(*result.rom, 346), "ITEM346");
}

TEST(RomIdentification, JapaneseEditionsUseFortyByteRecords)
{
    TempDir dir;
    const auto result = identify(SyntheticRom::japaneseFireRed().write(dir));
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    EXPECT_EQ(result.rom->items.recordSize, 40u);
    EXPECT_TRUE(result.rom->header.isJapanese());
}

TEST(RomIdentification, AnUnreadableFileIsAnError)
{
    TempDir dir;
    // A missing file and a directory both throw; neither yields a verdict.
    EXPECT_THROW((void)identifyRom(RomFile(dir / "missing.gba"), DataFiles(dir.path())), RomError);
    EXPECT_THROW((void)identifyRom(RomFile(dir.path()), DataFiles(dir.path())), RomError);
}

}  // namespace
}  // namespace velmora
