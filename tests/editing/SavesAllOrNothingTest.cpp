// Every kind of save, as the windows and the command-line tool make it,
// lands whole or not at all when the disk fills up part-way.
#include <functional>
#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "editing/MartEditor.h"
#include "exchange/MartFile.h"
#include "game/RomIdentification.h"
#include "rom/WriteJournal.h"
#include "support/Files.h"
#include "support/FileSizeLimit.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::readFile;
using test::SyntheticRom;
using test::TempDir;

// The mart list the mart save and the import both change. Their full-disk limits sit one byte past
// its start, so the write fails inside the list.
constexpr std::uint64_t kMart = 0x9000;

// One save as a window or the tool makes it. The same action runs twice: first with the disk
// filling at fullDiskAt, then with room.
struct Save {
    const char* what;
    std::uint64_t fullDiskAt;  // inside the bytes the save writes
    std::function<void(const LoadedRom&, RomWriter&)> run;
};

TEST(SavesAllOrNothing, ASaveThatFailsPartWayLeavesTheFileByteForByte)
{
    // Item 5's record lies at 0x1000 + 4 * 44, as checked at the top of the loop. The item save's
    // limit (+20) and the rename's limit (+1) therefore fall inside that record.
    const auto recordOf = [](const LoadedRom& rom, int item) { return rom.items.recordOffset(item); };
    const Save saves[] = {
        {"mart save", kMart + 1,
         [](const LoadedRom& rom, RomWriter& writer) {
             // Slot 1 gets item 20 and slot 3 gets item 22. This touches bytes from kMart on.
             MartEditor editor;
             editor.show(rom.file, kMart);
             editor.open(1);
             editor.choose(20);
             editor.open(3);
             editor.choose(22);
             // The save takes a LoadedRom it may change, so it works on a copy and leaves the
             // shared one for the second run.
             LoadedRom edited = rom;
             WriteReport report;
             (void)editor.save(edited, writer, report);
         }},
        {"import", kMart + 1,
         [](const LoadedRom& rom, RomWriter& writer) {
             // A mart file given as bytes is parsed and imported into the list at kMart, limited
             // to the ROM's item count. The resulting mart is then written as patches.
             const std::string bytes = "ZENKA\x02" + std::string("\x14\x00\x15\x00\x00\x00", 6) + std::string(20, '\0');
             const auto file = std::get<MartFile>(parseMartFile(bytes));
             const auto imported = importInto(readMart(rom.file, kMart), file, rom.items.count);
             (void)writer.write(martPatches(std::get<Mart>(imported)));
         }},
        {"item save", 0x1000 + 4 * 44 + 20,
         [](const LoadedRom& rom, RomWriter& writer) {
             (void)ItemEditing(rom).save(writer, 5, {300, 2, 9, 0x6010});
         }},
        {"rename", 0x1000 + 4 * 44 + 1,
         [](const LoadedRom& rom, RomWriter& writer) {
             ASSERT_TRUE(ItemEditing(rom).rename(writer, 5, "POTION").ok());
         }},
    };
    // Each case starts from a freshly written ROM with a three-item mart at kMart.
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        TempDir dir;
        const auto written = SyntheticRom::fireRed().mart(1, kMart, {4, 13, 14}).write(dir);
        const LoadedRom rom = identifyRom(RomFile(written.path), written.data).rom.value();
        ASSERT_EQ(recordOf(rom, 5), 0x1000u + 4 * 44);
        const std::string before = readFile(written.path);
        // Backups are turned off, so the failed save can leave no other file behind.
        Backups noBackups(false);
        RomWriter writer(written.path, noBackups);
        try {
            // The limit lives only inside this try block. The second run below therefore has room.
            const test::FileSizeLimit fullDisk(save.fullDiskAt);
            save.run(rom, writer);
            // Reached only if the save returned without throwing under the limit.
            ADD_FAILURE() << "the save went through";
        } catch (const RomError& error) {
            EXPECT_EQ(error.kind(), RomErrorKind::WriteFailed);
        }
        // An empty description of differences means the file is byte-for-byte as before.
        EXPECT_EQ(test::describeDifferences(before, readFile(written.path)), "");
        EXPECT_FALSE(std::filesystem::exists(journalPathOf(written.path))) << "the journal goes with the failed save";
        // The same writer is reused after the failure. That shows a failed save leaves it able to
        // write.
        save.run(rom, writer);  // with room on the disk it does write
        EXPECT_NE(readFile(written.path), before);
    }
}

}  // namespace
}  // namespace velmora
