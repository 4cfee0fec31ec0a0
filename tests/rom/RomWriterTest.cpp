#include "rom/RomWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "rom/OpenFile.h"
#include "rom/RomError.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif
#include "support/Files.h"
#ifdef __linux__
#include "support/OpenCounter.h"
#endif
#include "support/ReadOnlyFile.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using test::numberedBytes;
using test::readFile;
using test::TempDir;
using test::writeFile;

fs::path backupOf(const fs::path& rom, Clock::time_point now)
{
    return makeBackup(OpenFile(rom, FileAccess::Read), now);
}

// TZ for the length of a test (POSIX rules, which the C library reads
// without a time-zone database).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* now = std::getenv("TZ")) previous_ = now;
        set(zone);
    }
    ~ScopedTimeZone() { set(previous_ ? previous_->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void set(const char* zone)
    {
#ifdef _WIN32
        _putenv_s("TZ", zone ? zone : "");
        _tzset();
#else
        if (zone) ::setenv("TZ", zone, 1);
        else ::unsetenv("TZ");
        ::tzset();
#endif
    }

private:
    std::optional<std::string> previous_;
};

Clock::time_point utc(int year, int month, int day, int hour, int minute)
{
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute);
}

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

    // Ten backups of this ROM, made long ago.
    [[nodiscard]] std::vector<fs::path> tenOldBackups() const
    {
        fs::create_directory(dir / "backups");
        for (int i = 10; i < 20; ++i) {
            const fs::path old = dir / "backups" / ("rom.gba.2020-01-01_0000" + std::to_string(i) + ".bak");
            writeFile(old, "old");
            fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 - i));
        }
        return backupsOf(rom);
    }

    TempDir dir;
    fs::path rom = dir / "rom.gba";
    std::string original = numberedBytes(4096);
    Backups noBackups{false};
};

// While one writer holds the file, another waits a little and then gives
// up, without a copy and with the file as it was; afterwards it writes.
TEST_F(RomWriterTest, WritersTakeTurns)
{
    Backups backups;
    RomWriter writer(rom, backups, std::chrono::milliseconds(100));
    {
        const OpenFile other(rom, FileAccess::Write);
        ASSERT_TRUE(other.tryLock());
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::Busy);
        EXPECT_EQ(readFile(rom), original);
        EXPECT_TRUE(backupsOf(rom).empty());
        EXPECT_FALSE(writer.canUndo());
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::Busy);
    }
    writer.write({{16, "ab"}});
    EXPECT_EQ(readFile(rom).substr(16, 2), "ab");
}

// Another program's change is never written over, even when it keeps the
// file's times (cp -p, rsync -t, tar) or puts another file under its name.
TEST_F(RomWriterTest, AChangeThatKeepsTheTimesOrReplacesTheFileIsNotWrittenOver)
{
    const auto times = fs::last_write_time(rom);
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"same length and times", [&] {
             writeFile(rom, "other bytes" + original.substr(11));
             fs::last_write_time(rom, times);  // as cp -p sets them
         }},
        {"another file renamed over it", [&] {
             writeFile(dir / "other.gba", original);
             fs::last_write_time(dir / "other.gba", times);
             fs::rename(dir / "other.gba", rom);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        writeFile(rom, original);
        fs::last_write_time(rom, times);
        RomWriter writer(rom, noBackups);
        test::waitForTheFileClock(dir.path());  // the other program comes later
        change();
        const std::string changed = readFile(rom);
        EXPECT_TRUE(writer.changedOutside());
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::ChangedOutside);
        EXPECT_EQ(readFile(rom), changed);
    }
}

#ifdef __linux__
// The writer opened the ROM, then waited for the lock while another file
// took its name: it finds out under the lock and writes nowhere.
TEST_F(RomWriterTest, AFileThatTakesTheRomsNameWhileTheWriterWaitsIsNeverWritten)
{
    RomWriter writer(rom, noBackups, std::chrono::hours(1));  // waits for the holder, however slow the machine
    auto holder = std::make_unique<OpenFile>(rom, FileAccess::Write);
    ASSERT_TRUE(holder->tryLock());
    test::OpenCounter opens(dir.path());
    std::optional<RomErrorKind> failure;
    std::thread saving([&] {
        try {
            writer.write({{16, "ab"}});
        } catch (const RomError& error) {
            failure = error.kind();
        }
    });
    opens.waitForOpen("rom.gba");  // the writer's handle, now waiting for the lock
    writeFile(dir / "other.gba", "the other file");
    fs::rename(dir / "other.gba", rom);
    holder.reset();
    saving.join();
    EXPECT_EQ(failure, RomErrorKind::ChangedOutside);
    EXPECT_EQ(readFile(rom), "the other file");
}
#endif

// A write moves the modification time on even where the file system's
// clock would not (here: a time in the future, which a write sets back),
// so a writer that read the file before can always tell.
TEST_F(RomWriterTest, EveryWriteMovesTheStampOn)
{
    fs::last_write_time(rom, fs::file_time_type::clock::now() + std::chrono::hours(1));
    // Read back through OpenFile: std::filesystem keeps whole seconds on
    // some platforms.
    const std::int64_t future = OpenFile(rom, FileAccess::Read).stamp().modifiedNanoseconds;
    RomWriter first(rom, noBackups);
    RomWriter second(rom, noBackups);
    first.write({{16, "ab"}});
    EXPECT_GT(OpenFile(rom, FileAccess::Read).stamp().modifiedNanoseconds, future);
    EXPECT_TRUE(second.changedOutside());
    EXPECT_EQ(failureOf([&] { second.write({{20, "cd"}}); }), RomErrorKind::ChangedOutside);
    first.undo();
    EXPECT_EQ(readFile(rom), original);
}

// A ROM that cannot be written is refused before anything is copied:
// failing ten times leaves the ten backups there were.
TEST_F(RomWriterTest, AWriteThatCannotHappenMakesNoCopyAndRemovesNone)
{
    const auto old = tenOldBackups();
    const test::ReadOnlyFile readOnly(rom);
    try {
        const OpenFile probe(rom, FileAccess::Write);
        GTEST_SKIP() << "this user may write a read-only file here (root under Wine)";
    } catch (const RomError&) {
    }
    for (int run = 0; run < 10; ++run) {
        Backups backups;
        RomWriter writer(rom, backups);
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}}); }), RomErrorKind::CannotOpen);
    }
    EXPECT_EQ(backupsOf(rom), old);
    EXPECT_EQ(readFile(rom), original);
}

#ifndef _WIN32  // no file size limit to set on Windows
// A write that fails after the copy keeps every old copy; they go after
// the next write that succeeds, leaving ten.
TEST_F(RomWriterTest, OldCopiesGoOnlyAfterAWriteThatSucceeds)
{
    const auto old = tenOldBackups();
    Backups backups;
    RomWriter writer(rom, backups);
    {
        const test::FileSizeLimit fullDiskAt(original.size() + 100);
        EXPECT_EQ(failureOf([&] { writer.write({{16, "ab"}, {original.size(), std::string(400, 'x'), PatchKind::Extend}}); }),
                  RomErrorKind::WriteFailed);
    }
    EXPECT_EQ(readFile(rom), original);
    const auto afterFailure = backupsOf(rom);
    ASSERT_EQ(afterFailure.size(), 11u);
    EXPECT_EQ(std::vector<fs::path>(afterFailure.begin(), afterFailure.end() - 1), old);

    writer.write({{16, "ab"}});
    const auto kept = backupsOf(rom);
    EXPECT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.back(), afterFailure.back());
    EXPECT_EQ(kept.front(), old[1]);
}
#endif

// The copies are ordered as they were made, whatever the local time said:
// after a change of time zone, or when daylight saving time ends and the
// clock is set back, the newest copy has the older name and still stays.
TEST_F(RomWriterTest, CopiesGoInTheOrderTheyWereMadeNotByTheirNames)
{
    const struct {
        const char* what;
        const char* zoneBefore;
        const char* zoneAfter;
        Clock::time_point first;
        Clock::time_point second;
    } cases[] = {
        {"to another time zone", "AAA-2", "UTC0", utc(2024, 5, 1, 12, 0), utc(2024, 5, 1, 12, 1)},
#ifndef _WIN32  // the Windows C library knows no rules for the change
        {"end of summer time", "CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3",
         utc(2023, 10, 29, 0, 30), utc(2023, 10, 29, 1, 10)},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "backups");
        std::vector<fs::path> made;
        {
            const ScopedTimeZone zone(c.zoneBefore);
            made.push_back(backupOf(rom, c.first));
        }
        {
            const ScopedTimeZone zone(c.zoneAfter);
            made.push_back(backupOf(rom, c.second));
        }
        EXPECT_GT(made[0].filename(), made[1].filename()) << "the newer copy has the older name";
        EXPECT_EQ(backupsOf(rom), made);
        pruneBackups(rom, made[1], 1);
        EXPECT_EQ(backupsOf(rom), std::vector<fs::path>{made[1]});
    }
}

// A copy is written under a hidden name first: one left by a run killed
// half-way is no backup, and the next copy clears it away.
TEST_F(RomWriterTest, AHalfMadeCopyIsNeverABackup)
{
    fs::create_directory(dir / "backups");
    const fs::path half = dir / "backups" / ".rom.gba.2024-01-01_120000.bak.part";
    writeFile(half, original.substr(0, 100));
    // The copy of another ROM, "rom.gba.old", that its own writer may be making now.
    const fs::path others = dir / "backups" / ".rom.gba.old.2024-01-01_120000.bak.part";
    writeFile(others, original.substr(0, 100));
    EXPECT_TRUE(backupsOf(rom).empty());
    Backups backups;
    RomWriter(rom, backups).write({{16, "ab"}});
    EXPECT_FALSE(fs::exists(half));
    EXPECT_TRUE(fs::exists(others));
    ASSERT_EQ(backupsOf(rom).size(), 1u);
    EXPECT_EQ(readFile(backupsOf(rom)[0]), original);
}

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

    // Older than the copy made now, as their names say.
    const auto yesterday = fs::file_time_type::clock::now() - 24h;
    for (const auto& entry : fs::directory_iterator(dir / "backups")) fs::last_write_time(entry.path(), yesterday);
    const fs::path made = backupOf(rom, Clock::now());
    pruneBackups(rom, made);
    const auto kept = backupsOf(rom);
    ASSERT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.front().filename(), "rom.gba.2020-01-01_000012.bak");
    EXPECT_EQ(kept.back(), made);
    for (const std::string& name : others) EXPECT_TRUE(fs::exists(dir / "backups" / name)) << name;
}

// Copies whose times lie ahead (made while the clock ran fast) count as
// older than any made since; the copy just made is never pruned, so the
// copy a write names is there.
TEST_F(RomWriterTest, CopiesFromAClockThatRanAheadNeverTakeTheNewCopysPlace)
{
    fs::create_directory(dir / "backups");
    const auto ahead = fs::file_time_type::clock::now() + 24h * 365;
    for (int i = 10; i < 20; ++i) {
        const fs::path copy = dir / "backups" / ("rom.gba.2030-01-01_0000" + std::to_string(i) + ".bak");
        writeFile(copy, "ahead");
        fs::last_write_time(copy, ahead + std::chrono::seconds(i));
    }
    Backups backups;
    RomWriter writer(rom, backups);
    const auto made = writer.write({{16, "ab"}}).backup;
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::exists(*made));
    const auto kept = backupsOf(rom);
    ASSERT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(kept.back(), *made);
    EXPECT_EQ(kept.front().filename(), "rom.gba.2030-01-01_000011.bak") << "the oldest of those ahead went";
}

TEST_F(RomWriterTest, TwoCopiesInOneSecondHaveTheirOwnNamesInOrder)
{
    const auto now = Clock::now();
    const fs::path first = backupOf(rom, now);
    writeFile(rom, "changed");
    const fs::path second = backupOf(rom, now + 1ms);
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.filename().string().ends_with("_2.bak"));
    EXPECT_EQ(backupsOf(rom), (std::vector<fs::path>{first, second}));
    EXPECT_EQ(readFile(second), "changed");
}

}  // namespace
}  // namespace velmora
