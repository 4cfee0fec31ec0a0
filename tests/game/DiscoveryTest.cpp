// Finding the item table and the marts in the ROM itself, also where a ROM
// hack moved them and left the old bytes behind.
#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "game/DiscoveredSection.h"
#include "game/DiscoveryTexts.h"
#include "game/RomIdentification.h"
#include "rom/GbaPointer.h"
#include "strings/StringTable.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/RomHacks.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::martListBytes;
using test::pokemartCommand;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;
using test::WrittenRom;

using test::loadRom;

// Writes the image back over the ROM, as a hacking tool leaves it.
void hack(const WrittenRom& written, const std::function<void(std::string&)>& change)
{
    std::string image = readFile(written.path);
    change(image);
    test::writeFile(written.path, image);
}

const Town& townNumbered(const LoadedRom& rom, int number) { return rom.towns.at(static_cast<std::size_t>(number - 1)); }

TEST(Discovery, TheItemTableIsTheOneTheGamesOwnReferencesName)
{
    const struct {
        const char* name;
        SyntheticRom rom;
        ItemTableSource source;
        std::size_t recordSize;
    } cases[] = {
        {"FireRed", SyntheticRom::fireRed(), ItemTableSource::HeaderPointer, 44},
        {"Emerald", SyntheticRom::emerald(), ItemTableSource::HeaderPointer, 44},
        {"Ruby: no pointer at 0x1C8", SyntheticRom::ruby(), ItemTableSource::CodeReferences, 44},
        {"Japanese FireRed", SyntheticRom::japaneseFireRed(), ItemTableSource::HeaderPointer, 40},
        {"nothing names it", SyntheticRom::ruby().withoutItemTableReferences(), ItemTableSource::DataFile, 44},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto written = SyntheticRom(c.rom).itemTableAt(0x1100).write(dir);
        const LoadedRom rom = loadRom(written);
        EXPECT_EQ(rom.itemsFoundBy, c.source) << c.name;
        EXPECT_EQ(rom.items.firstRecord, 0x1100u) << c.name;
        EXPECT_EQ(rom.items.recordSize, c.recordSize) << c.name;
        EXPECT_EQ(rom.items.count, written.itemCount) << c.name;
        EXPECT_FALSE(rom.listedItemTable) << c.name;
        EXPECT_EQ(discoveryText(rom, "\n"), "") << c.name;
    }
}

// A hack moved the table into free space, appended a dozen items and
// rewrote every reference; the old table is still there.
TEST(Discovery, AMovedAndExtendedItemTableIsFollowedNotTheStaleCopy)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed().size(0x20000).write(dir);
    hack(written, [](std::string& image) { test::repointItemTable(image, 0x1000, 0x10000, 44, 374, 12); });
    const LoadedRom rom = loadRom(written);
    EXPECT_EQ(rom.items.firstRecord, 0x10000u);
    EXPECT_EQ(rom.items.count, 386);
    EXPECT_EQ(rom.listedItemTable, 0x1000u);
    EXPECT_EQ(discoveryText(rom, "\n"),
              loadUiString(1501) + "\nThe item table lies at 0x10000 (65536), not at 0x1000 (4096) as the data file says.\n"
                                   "The item table holds 386 items, 12 more than the game.");

    // Editing reaches the moved table, item 386 included, never the old one.
    const std::string before = readFile(written.path);
    const ItemEditing editing(rom);
    Backups noBackups(false);
    RomWriter writer(written.path, noBackups);
    (void)editing.save(writer, 386, {300, 2, 7, 0x6010});
    (void)editing.save(writer, 5, {300, 2, 7, 0x6010});
    const std::string after = readFile(written.path);
    EXPECT_EQ(after.compare(0x1000, 374 * 44, before, 0x1000, 374 * 44), 0);
    EXPECT_EQ(after.substr(0x10000 + 385 * 44 + 16, 2), std::string("\x2C\x01", 2));
    EXPECT_EQ(after.substr(0x10000 + 4 * 44 + 16, 2), std::string("\x2C\x01", 2));
}

TEST(Discovery, MartsAreTheListsThatPokemartCommandsName)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed()
                             .mart(1, 0x9000, {13, 14, 20})
                             .mart(2, 0x9100, {4})
                             .clerkScript(0x9200, 0x9000)  // a second clerk selling the same list
                             .unscriptedMart(3, 0x9300, {13, 17})
                             .clerkScript(0x9400, 0x9500)  // an unused item: no list
                             .bytes(0x9500, std::string("\x0D\x00\x34\x00\x00\x00", 6))
                             .clerkScript(0x9600, 0x9701)  // at an odd offset: no list
                             .bytes(0x9701, std::string("\x0D\x00\x00\x00", 4))
                             .clerkScript(0x9800, 0x9900)  // an item the game lacks: no list
                             .bytes(0x9900, std::string("\x0D\x00\x77\x01\x00\x00", 6))
                             // 0x86 and a pointer to a list, then no script: chance bytes
                             .bytes(0x9A00, "\x86" + le32Bytes(pointerTo(0x9300)) + "\x45\x45")
                             .write(dir);
    const LoadedRom rom = loadRom(written);
    ASSERT_EQ(rom.martLists.size(), 2u);
    EXPECT_EQ(rom.martLists[0].offset, 0x9000u);
    EXPECT_EQ(rom.martLists[0].items, (std::vector<std::uint16_t>{13, 14, 20}));
    EXPECT_EQ(rom.martLists[0].references, (std::vector<std::uint64_t>{0x9000 - 14, 0x9200 + 2}));
    EXPECT_EQ(rom.martLists[1].offset, 0x9100u);
    EXPECT_EQ(townNumbered(rom, 1).references.size(), 2u);
    // The data file's list that no script names is still shown, and said so.
    EXPECT_EQ(townNumbered(rom, 3).martOffset, std::to_string(0x9300));
    EXPECT_TRUE(townNumbered(rom, 3).references.empty());
    EXPECT_EQ(rom.townFindings.unused, std::vector<int>{3});
    EXPECT_EQ(rom.towns.size(), 5u);
}

TEST(Discovery, CodeAndGraphicsAroundTheMartsMakeNoMartsOfTheirOwn)
{
    TempDir dir;
    const auto written = SyntheticRom::emerald()
                             .size(4 << 20)
                             .noise(1234)
                             .mart(1, 0x200000, {13, 14, 20})
                             .mart(2, 0x300000, {4, 3})
                             .mart(3, 0x3FF000, {300})
                             .write(dir);
    const LoadedRom rom = loadRom(written);
    ASSERT_EQ(rom.martLists.size(), 3u);
    EXPECT_EQ(rom.townFindings.unlisted, 0);
    EXPECT_EQ(rom.itemsFoundBy, ItemTableSource::HeaderPointer);
}

// A hack moved town 2's list into free space and rewrote the pointer of
// its clerk's script; the old list is still there.
TEST(Discovery, AMovedMartIsFollowedAndTheStaleCopyLeftAlone)
{
    TempDir dir;
    const auto written = SyntheticRom::ruby().mart(1, 0x9000, {13, 14}).mart(2, 0x9100, {20, 21, 22}).write(dir);
    hack(written, [](std::string& image) {
        image.replace(0xA000, 0x100, std::string(0x100, '\xFF'));
        test::repointMartList(image, test::pokemartPointerOf(0x9100), 0xA000, {20, 21, 22, 23, 24});
    });
    const LoadedRom rom = loadRom(written);
    const Town& moved = townNumbered(rom, 2);
    EXPECT_EQ(moved.martOffset, std::to_string(0xA000));
    EXPECT_EQ(moved.listedOffset, 0x9100u);
    EXPECT_EQ(moved.references, std::vector<std::uint64_t>{test::pokemartPointerOf(0x9100)});
    EXPECT_EQ(townNumbered(rom, 1).martOffset, std::to_string(0x9000));
    EXPECT_EQ(rom.townFindings.moved, std::vector<int>{2});
    EXPECT_EQ(rom.townFindings.unlisted, 0);
    EXPECT_EQ(discoveryText(rom, "\n"), loadUiString(1501) + "\nThese marts lie elsewhere: Town 2.");
}

// Without offsets for the edition, the towns are tied to the lists that
// sell the family's items for them; other lists follow under their offset.
TEST(Discovery, AnEditionWithoutOffsetsOpensFromWhatTheRomNames)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed()
                             .revision(1)
                             .unknownToDataFiles()
                             .mart(1, 0x9000, {13, 14})
                             .mart(2, 0, {})
                             .mart(3, 0x9100, {20, 21})
                             .clerkScript(0x9200, 0x9300)
                             .bytes(0x9300, std::string("\x04\x00\x00\x00", 4))
                             .write(dir);
    const LoadedRom rom = loadRom(written);
    EXPECT_TRUE(rom.section.empty());
    EXPECT_EQ(townNumbered(rom, 1).martOffset, std::to_string(0x9000));
    EXPECT_EQ(townNumbered(rom, 2).martOffset, "0");
    EXPECT_EQ(townNumbered(rom, 3).martOffset, std::to_string(0x9100));
    ASSERT_EQ(rom.towns.size(), 6u);
    EXPECT_EQ(rom.towns[5].name, "Mart at 0x9300 (37632)");
    EXPECT_FALSE(rom.towns[5].number);
    EXPECT_EQ(rom.towns[5].martOffset, std::to_string(0x9300));
    EXPECT_EQ(discoveryText(rom, "\n"),
              loadUiString(1501) + "\n" + loadUiString(1502)
                  + "\n1 further marts that the data files do not list stand at the end of the town list.");
}

// The discovery, saved as a section of the user's own offsets.ini, is what
// later opens use; the shipped data files stay as they are.
TEST(Discovery, ASavedSectionServesLaterOpens)
{
    TempDir dir;
    const auto written = SyntheticRom::fireRed().unknownToDataFiles().mart(2, 0x9000, {13, 14}).write(dir);
    const std::string shipped = readFile(written.data.offsetsFile());
    const DataFiles data = written.data.withUserFolder(dir / "user");
    saveDiscoveredSection(data.userFolder(), loadRom(written, data));
    saveDiscoveredSection(data.userFolder(), loadRom(written, data));  // replaces, never doubles

    const std::string saved = readFile(dir / "user" / "offsets.ini");
    EXPECT_EQ(saved, "[POKEMON FIREBPRE]\n"
                     "; found in the ROM by Velmora (item table: pointer at 0x1C8, 374 items)\n"
                     "Itemdata=4096\nShops(1)=0\nShops(2)=36864\nShops(3)=0\nShops(4)=0\nShops(5)=0\n");
    EXPECT_EQ(readFile(written.data.offsetsFile()), shipped);
    const LoadedRom again = loadRom(written, data);
    EXPECT_EQ(again.section, "POKEMON FIREBPRE");
    EXPECT_EQ(townNumbered(again, 2).martOffset, std::to_string(0x9000));
    EXPECT_EQ(discoveryText(again, "\n"), "");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Discovery holds no more than its budget, which grows with the file: a
// ROM whose commands name more offsets, or lists of more items in all, is
// refused as a whole; one just inside the budget opens.
TEST(Discovery, AHostileRomIsRefusedInsteadOfFillingTheMemory)
{
    const DiscoveryBudget budget = DiscoveryBudget::forRomSize(0x10000);
    ASSERT_EQ(budget.offsets, 4096u);
    ASSERT_EQ(budget.items, 65536u);
    EXPECT_EQ(DiscoveryBudget::forRomSize(0x2000000).offsets, 131072u);
    EXPECT_EQ(DiscoveryBudget::forRomSize(0x2000000).items, 0x200000u);

    // `commands` commands at 0x8000 ..., the i-th naming 0x10000 + 2 i,
    // where a list of 1,024 items lies, or nothing but zeros.
    const auto commandsInto = [](std::size_t commands, bool list) {
        std::string named;
        for (std::size_t i = 0; i < commands; ++i) named += pokemartCommand(static_cast<std::uint32_t>(0x10000 + 2 * i));
        auto rom = SyntheticRom::fireRed().size(0x20000).bytes(0x8000, named);
        if (list) rom.bytes(0x10000, martListBytes(std::vector<std::uint16_t>(1024, 13)));
        return rom;
    };
    const struct {
        const char* what;
        SyntheticRom rom;
        RomVerdict verdict;
    } cases[] = {
        {"4,096 offsets named", commandsInto(4096, false), RomVerdict::Loaded},
        {"4,097 offsets named", commandsInto(4097, false), RomVerdict::TooManyLists},
        {"66 lists sharing a tail: 65,439 items", commandsInto(66, true), RomVerdict::Loaded},
        {"67 lists sharing a tail: 66,397 items", commandsInto(67, true), RomVerdict::TooManyLists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const WrittenRom written = c.rom.write(dir);
        EXPECT_EQ(identifyRom(RomFile(written.path), written.data).verdict, c.verdict);
    }
}

}  // namespace
}  // namespace velmora
