/*
 * Tests identifyRom. It reads a ROM's header, picks the data-file section for its game and
 * revision, and checks the item table named there. Synthetic ROMs written to temporary folders
 * cover a loaded game with its family, items and shops, and header fields kept byte for byte. They
 * also cover each refusal verdict, short and unreadable files, revisions, Japanese record sizes,
 * and a mismatched item table that leaves the file untouched.
 */
#include <gtest/gtest.h>

#include "rom/RomIdentification.h"
#include "support/Files.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::SyntheticRom;
using test::TempDir;

// The written file is identified against the data files that came with the synthetic ROM.
RomIdentification identify(const test::WrittenRom& rom)
{
    return identifyRom(RomFile(rom.path), rom.data);
}

TEST(RomIdentification, AKnownGameLoadsWithItsFamilyTableAndTowns)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed().townCount(24).write(dir);
    const auto result = identify(written);
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    const LoadedRom& rom = *result.rom;
    // The key is the 12-byte title followed by the 4-byte game code.
    EXPECT_EQ(rom.header.romKey(), "POKEMON FIREBPRE");
    EXPECT_EQ(rom.section, "POKEMON FIREBPRE");
    EXPECT_EQ(rom.family, GameFamily::RG);
    EXPECT_EQ(rom.items.count, 374);
    EXPECT_EQ(rom.items.recordSize, 44u);
    EXPECT_EQ(rom.items.firstRecord, written.itemData);
    // The shop count follows the 24 towns written.
    EXPECT_EQ(rom.shopCount, 24);
}

TEST(RomIdentification, TheHeaderFieldsAreKeptByteForByte)
{
    TempDir dir;
    // unknownToDataFiles keeps this edition out of the data files, so only the header can be read.
    const auto written = SyntheticRom::withHeader(std::string("POKEMON\0\0\0\0\0", 12), "BPRP", "69")
                             .unknownToDataFiles().write(dir);
    const auto result = identify(written);
    ASSERT_TRUE(result.header);
    EXPECT_EQ(result.header->title, std::string("POKEMON\0\0\0\0\0", 12));
    // The NUL bytes of the title are kept, so the key is still 16 bytes long.
    EXPECT_EQ(result.header->romKey().size(), 16u);
    EXPECT_EQ(result.header->family(), GameFamily::None);
    EXPECT_FALSE(languageStringNumber(result.header->languageLetter()));
    EXPECT_EQ(makerName(result.header->makerCode), "Unknown");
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
    const Case cases[] = {
        {"no Pokemon title", SyntheticRom::withHeader("ADVANCE WARS", "AWRE"), RomVerdict::NotSupported},
        {"unknown edition", SyntheticRom::fireRed().unknownToDataFiles(), RomVerdict::UnknownEdition},
        {"revision without a section", SyntheticRom::fireRed().revision(1).unknownToDataFiles(),
         RomVerdict::UnknownEdition},
    };
    for (const Case& c : cases) {
        TempDir one;
        EXPECT_EQ(identify(c.rom.write(one)).verdict, c.verdict) << c.name;
    }
}

TEST(RomIdentification, AFileShorterThanTheHeaderIsNoGame)
{
    TempDir dir;
    // 0xBF bytes are too few for a header, so no header is returned at all.
    test::writeFile(dir / "short.gba", std::string(0xBF, 'P'));
    const auto result = identifyRom(RomFile(dir / "short.gba"), DataFiles(dir / "inis"));
    EXPECT_EQ(result.verdict, RomVerdict::NotSupported);
    EXPECT_FALSE(result.header);
}

TEST(RomIdentification, EachRevisionUsesItsOwnSection)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed().revision(1).itemTableAt(0x1100).write(dir);
    const auto result = identify(written);
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    EXPECT_EQ(result.rom->section, "POKEMON FIREBPRE.1");
    EXPECT_EQ(result.rom->items.firstRecord, 0x1100u);
}

TEST(RomIdentification, AnItemTableThatIsNotWhereTheDataFileSaysIsRefused)
{
    TempDir dir;
    auto rom = SyntheticRom::fireRed();
    auto item = test::SyntheticItem{};
    // The record is put into the table at 374, but its own number field says 0, so the table fails
    // the check.
    item.index = 0;  // the last record does not hold its own number
    rom.item(374, item);
    const auto written = rom.write(dir);
    const std::string before = test::readFile(written.path);
    EXPECT_EQ(identify(written).verdict, RomVerdict::ItemTableMismatch);
    // The file is compared byte for byte, so a refused identification writes nothing.
    EXPECT_EQ(test::readFile(written.path), before);
}

TEST(RomIdentification, JapaneseEditionsUseFortyByteRecords)
{
    TempDir dir;
    const auto result = identify(SyntheticRom::japaneseFireRed().write(dir));
    ASSERT_EQ(result.verdict, RomVerdict::Loaded);
    // Japanese records are 40 bytes, against 44 for the edition in the first test.
    EXPECT_EQ(result.rom->items.recordSize, 40u);
    EXPECT_TRUE(result.rom->header.isJapanese());
}

TEST(RomIdentification, AnUnreadableFileIsAnError)
{
    TempDir dir;
    // A missing file and a folder both throw rather than give a verdict.
    EXPECT_THROW((void)identifyRom(RomFile(dir / "missing.gba"), DataFiles(dir.path())), RomError);
    EXPECT_THROW((void)identifyRom(RomFile(dir.path()), DataFiles(dir.path())), RomError);
}

}  // namespace
}  // namespace velmora
