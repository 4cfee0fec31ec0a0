// A save killed at any point is undone by the next opening of the ROM:
// the journal holds what the save replaces until its last byte is on disk.
#include "rom/WriteJournal.h"

#include <gtest/gtest.h>

#include "rom/RomFile.h"
#include "rom/RomWriter.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::numberedBytes;
using test::readFile;
using test::writeFile;

TEST(JournalContents, ReadsBackWholeAndRefusesAnythingCutOrDamaged)
{
    const Patches change = {{16, "abcd"}, {4090, "xyz!"}, {4096, "tail", PatchKind::Extend}};
    const Patches before = {{16, "0123"}, {4090, "ABCD"}, {4096, "", PatchKind::Truncate}};
    const JournalContents contents = JournalContents::of(4096, change, before);
    ASSERT_EQ(contents.ranges.size(), 2u) << "what lies past the old end is cut off, not kept";
    const std::string bytes = contents.toBytes();
    EXPECT_EQ(JournalContents::fromBytes(bytes), contents);
    for (const std::size_t length : {std::size_t{0}, std::size_t{15}, std::size_t{40}, bytes.size() - 8, bytes.size() - 1})
        EXPECT_EQ(JournalContents::fromBytes(bytes.substr(0, length)), std::nullopt) << "cut to " << length;
    std::string damaged = bytes;
    damaged[30] ^= 1;
    EXPECT_EQ(JournalContents::fromBytes(damaged), std::nullopt);
}

class WriteJournalTest : public ::testing::Test {
protected:
    WriteJournalTest() { writeFile(rom, original); }

    // A save of `change` as a run killed after writing the first `whole`
    // patches and `part` bytes of the next one leaves it.
    void interrupt(const Patches& change, std::size_t whole, std::size_t part = 0) const
    {
        const OpenFile file(rom, FileAccess::Write);
        const Patches before = replacedBytes(file, change);
        const WriteJournal journal(file, change, before);
        writePatches(file, Patches(change.begin(), change.begin() + static_cast<std::ptrdiff_t>(whole)));
        if (part > 0) file.writeAt(change[whole].offset, change[whole].bytes.substr(0, part));
    }

    [[nodiscard]] bool journalLeft() const { return fs::exists(journalPathOf(rom)); }

    test::TempDir dir;
    fs::path rom = dir / "rom.gba";
    std::string original = numberedBytes(4096);
    Backups noBackups{false};
};

// Killed before its first byte, half-way through a patch, between
// patches, after the file grew, after its last byte: the next opening
// finds the ROM as it was before the save, and no journal.
TEST_F(WriteJournalTest, ASaveKilledAtAnyPointIsUndoneByTheNextOpening)
{
    const Patches change = {{16, "abcd"}, {2000, "wxyz"}, {4096, "a longer list", PatchKind::Extend}, {100, "ptr!"}};
    for (std::size_t whole = 0; whole <= change.size(); ++whole) {
        for (const std::size_t part : {std::size_t{0}, std::size_t{2}}) {
            if (whole == change.size() && part > 0) continue;
            SCOPED_TRACE(testing::Message() << whole << " patches and " << part << " bytes");
            writeFile(rom, original);
            interrupt(change, whole, part);
            ASSERT_TRUE(journalLeft());
            const FileStamp stamp = RomFile(rom).stamp();
            EXPECT_EQ(recoverInterruptedSave(rom, kLockWait), LeftoverJournal::RolledBack);
            EXPECT_EQ(test::describeDifferences(original, readFile(rom)), "");
            EXPECT_FALSE(journalLeft());
            if (whole == 0 && part == 0) EXPECT_EQ(RomFile(rom).stamp(), stamp) << "a ROM the save never touched";
            EXPECT_EQ(recoverInterruptedSave(rom, kLockWait), LeftoverJournal::None);
        }
    }
}

// The file was changed after the run was killed (another ROM copied over
// it, say): bytes the save covers hold neither what they held nor what the
// save puts there, so putting the journal's bytes back would mix two
// files; the file stays as it is.
TEST_F(WriteJournalTest, AFileChangedSinceTheKillIsLeftAsItIs)
{
    interrupt({{16, "abcd"}, {40, "efgh"}}, 1);
    const std::string replaced = std::string(original).replace(40, 4, "zzzz");
    writeFile(rom, replaced);
    EXPECT_EQ(recoverInterruptedSave(rom, kLockWait), LeftoverJournal::LeftAlone);
    EXPECT_EQ(readFile(rom), replaced);
    EXPECT_FALSE(journalLeft());
}

TEST_F(WriteJournalTest, ADamagedJournalStaysAndNothingIsWritten)
{
    interrupt({{16, "abcd"}}, 1);
    std::string journal = readFile(journalPathOf(rom));
    journal[20] ^= 0x55;
    writeFile(journalPathOf(rom), journal);
    const std::string now = readFile(rom);
    try {
        (void)recoverInterruptedSave(rom, kLockWait);
        ADD_FAILURE() << "a damaged journal was taken";
    } catch (const RomError& error) {
        EXPECT_EQ(error.kind(), RomErrorKind::JournalDamaged);
        EXPECT_EQ(error.path(), journalPathOf(rom));
    }
    RomWriter writer(rom, noBackups);
    EXPECT_THROW(writer.write({{100, "x"}}), RomError);
    EXPECT_EQ(readFile(rom), now);
    EXPECT_TRUE(journalLeft());
}

// A window that had the ROM open when another run was killed: its next
// save puts the killed save back first and, as the file changed meanwhile,
// writes nothing; a save killed before its first byte changed nothing.
TEST_F(WriteJournalTest, TheNextSaveUndoesAKilledSaveFirst)
{
    RomWriter window(rom, noBackups);
    interrupt({{16, "abcd"}}, 1);
    EXPECT_THROW(window.write({{100, "x"}}), RomError);
    EXPECT_EQ(readFile(rom), original);
    EXPECT_FALSE(journalLeft());

    RomWriter again(rom, noBackups);
    interrupt({{16, "abcd"}}, 0);
    again.write({{100, "x"}});
    EXPECT_EQ(test::describeDifferences(original, readFile(rom)), "100 ");
    EXPECT_FALSE(journalLeft());
    again.undo();
    EXPECT_EQ(readFile(rom), original);
    EXPECT_FALSE(journalLeft());
}

#ifndef _WIN32
// No journal, no save: the ROM is not touched when the journal cannot be
// written (here its first bytes pass a full disk).
TEST_F(WriteJournalTest, ASaveWithoutItsJournalWritesNothing)
{
    RomWriter writer(rom, noBackups);
    try {
        const test::FileSizeLimit fullDisk(20);
        writer.write({{16, "ab"}});
        ADD_FAILURE() << "the save went through";
    } catch (const RomError& error) {
        EXPECT_EQ(error.kind(), RomErrorKind::JournalFailed);
    }
    EXPECT_EQ(readFile(rom), original);
    EXPECT_EQ(test::namesIn(dir.path()), std::vector<std::string>{"rom.gba"});
}
#endif

}  // namespace
}  // namespace velmora
