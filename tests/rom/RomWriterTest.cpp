#include "rom/RomWriter.h"

#include <gtest/gtest.h>

#include "rom/RomError.h"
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
using test::TempDir;
using test::writeFile;

class RomWriterTest : public ::testing::Test {
protected:
    RomWriterTest() { writeFile(rom, original); }

    [[nodiscard]] RomErrorKind failureOf(const std::function<void()>& action) const
    {
        try {
            action();
        } catch (const RomError& error) {
            return error.kind();
        }
        ADD_FAILURE() << "nothing was refused";
        return RomErrorKind::CannotOpen;
    }

    TempDir dir;
    fs::path rom = dir / "rom.gba";
    std::string original = numberedBytes(4096);
    Backups noBackups{false};
};

TEST_F(RomWriterTest, UndoesEveryWriteLastFirstBackToTheFileAsOpened)
{
    RomWriter writer(rom, noBackups);
    EXPECT_FALSE(writer.canUndo());
    writer.write({{16, "ab"}, {17, "X"}});
    const std::string afterFirst = readFile(rom);
    writer.write({{16, "cd"}, {4000, "efgh"}});
    EXPECT_NE(readFile(rom), afterFirst);

    writer.undo();
    EXPECT_EQ(readFile(rom), afterFirst);
    writer.undo();
    EXPECT_EQ(readFile(rom), original);
    EXPECT_FALSE(writer.canUndo());
    writer.undo();  // nothing left: nothing happens
    EXPECT_EQ(readFile(rom), original);
}

// Neither a write nor an undo goes over what another program wrote; once
// the program takes the file as it is now, writing goes on.
TEST_F(RomWriterTest, AnotherProgramsChangeIsNeverWrittenOver)
{
    RomWriter writer(rom, noBackups);
    test::changeAsAnotherProgram(rom, 100, "outside");
    const std::string changed = readFile(rom);
    EXPECT_TRUE(writer.changedOutside());
    EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::ChangedOutside);
    EXPECT_EQ(readFile(rom), changed);

    writer.startOver();
    writer.write({{16, "ab"}});
    test::changeAsAnotherProgram(rom, 200, "again");
    const std::string changedAgain = readFile(rom);
    EXPECT_EQ(failureOf([&] { writer.undo(); }), RomErrorKind::ChangedOutside);
    EXPECT_EQ(readFile(rom), changedAgain);
}

#ifndef _WIN32  // no file size limit to set on Windows
// A write that fails part-way is put back, and the writer knows the file
// is as it left it: the next write is not taken for another program's.
TEST_F(RomWriterTest, AWriteThatFailsPartWayLeavesTheFileAndTheWriterReady)
{
    RomWriter writer(rom, noBackups);
    {
        const test::FileSizeLimit fullDiskAt(2048);
        EXPECT_EQ(failureOf([&] { writer.write({{10, "ab"}, {2040, std::string(16, 'z')}}); }),
                  RomErrorKind::WriteFailed);
    }
    EXPECT_EQ(readFile(rom), original);
    EXPECT_FALSE(writer.canUndo());
    writer.write({{10, "ab"}});
    EXPECT_EQ(readFile(rom).substr(10, 2), "ab");
}
#endif

TEST_F(RomWriterTest, TheFirstWriteOfARunKeepsACopyOfTheWholeRomFirst)
{
    Backups backups;
    RomWriter writer(rom, backups);
    const WriteReport first = writer.write({{16, "ab"}});
    ASSERT_TRUE(first.backup);
    EXPECT_EQ(first.backup->parent_path(), dir / "backups");
    EXPECT_TRUE(first.backup->filename().string().starts_with("rom.gba.20"));
    EXPECT_TRUE(first.backup->filename().string().ends_with(".bak"));
    EXPECT_EQ(readFile(*first.backup), original);

    EXPECT_FALSE(writer.write({{20, "cd"}}).backup);
    EXPECT_FALSE(RomWriter(rom, backups).write({{30, "ef"}}).backup);  // opened again in the same run
    EXPECT_EQ(backupsOf(rom).size(), 1u);
    Backups nextRun;
    EXPECT_TRUE(RomWriter(rom, nextRun).write({{40, "gh"}}).backup);
}

// Without a copy nothing is written: neither where the folder cannot be
// made nor where the copy stops half-way (that copy is not left behind).
TEST_F(RomWriterTest, NoCopyNoWrite)
{
    {
        writeFile(dir / "backups", "a file, not a folder");
        Backups backups;
        RomWriter writer(rom, backups);
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::BackupFailed);
        EXPECT_EQ(readFile(rom), original);
        fs::remove(dir / "backups");
    }
#ifndef _WIN32  // no file size limit to set on Windows
    Backups backups;
    RomWriter writer(rom, backups);
    {
        const test::FileSizeLimit fullDiskAt(1000);
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::BackupFailed);
    }
    EXPECT_EQ(readFile(rom), original);
    EXPECT_TRUE(fs::is_empty(dir / "backups"));
    EXPECT_FALSE(writer.canUndo());
#endif
}

TEST_F(RomWriterTest, TheNewestTenCopiesOfEachRomAreKept)
{
    fs::create_directory(dir / "backups");
    for (int i = 10; i < 21; ++i) writeFile(dir / "backups" / ("rom.gba.2020-01-01_0000" + std::to_string(i) + ".bak"), "old");
    const std::vector<std::string> others = {"other.gba.2019-01-01_000000.bak", "rom.gba.notes.bak",
                                             "rom.gba.2019-01-01_000000.txt", "rom.gb.2019-01-01_000000.bak"};
    for (const std::string& name : others) writeFile(dir / "backups" / name, "not ours");

    const fs::path made = makeBackup(rom, std::time(nullptr));
    const auto kept = backupsOf(rom);
    ASSERT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.front().filename(), "rom.gba.2020-01-01_000012.bak");
    EXPECT_EQ(kept.back(), made);
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(dir / "backups" / name)) << name;
}

TEST_F(RomWriterTest, TwoCopiesInOneSecondHaveTheirOwnNamesInOrder)
{
    const std::time_t now = std::time(nullptr);
    const fs::path first = makeBackup(rom, now);
    writeFile(rom, "changed");
    const fs::path second = makeBackup(rom, now);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.filename().string().ends_with("_2.bak"));
    EXPECT_EQ(backupsOf(rom), (std::vector<fs::path>{first, second}));
    EXPECT_EQ(readFile(second), "changed");
}

}  // namespace
}  // namespace velmora
