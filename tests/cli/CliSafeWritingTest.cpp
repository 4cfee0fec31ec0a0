// What velmora-cli writes lands whole or not at all, after a backup copy of
// the ROM; export never writes over the ROM or a file that is no .mart file.
#include <algorithm>

#include "cli/CliHarness.h"
#include "rom/RomBackups.h"
#include "support/FileSizeLimit.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kMart = 0x9000;
constexpr std::uint64_t kItemFive = 0x1000 + 4 * 44;
constexpr std::uint64_t kDescriptionFive = 0x6050;

struct PartWay {
    const char* what;
    std::vector<std::string> arguments;  // after the ROM
    std::uint64_t fullDiskAt;            // inside the first bytes written
};

// The disk fills up after the first bytes of a change: what was written is
// put back, the message says why, and the ROM is byte for byte as before.
TEST_F(CliTest, AWriteThatFailsPartWayLeavesTheRomAsItWas)
{
    writeFile(dir / "three.mart", "ZENKA\x03" + std::string("\x14\x00\x15\x00\x16\x00\x00\x00", 8) + std::string(18, '\0'));
    const PartWay cases[] = {
        {"mart save", {"mart", path(), "2", "1=20", "3=22"}, kMart + 1},
        {"import", {"import", path(), "2", (dir / "three.mart").string()}, kMart + 1},
        {"rename", {"item", path(), "5", "--name", "ABC"}, kItemFive + 1},
        {"item save", {"item", path(), "5", "--price", "300", "--pocket", "2", "--value", "9"}, kItemFive + 20},
        {"item save and rename", {"item", path(), "5", "--price", "300", "--name", "ABC"}, kItemFive + 20},
        {"description in place", {"item", path(), "5", "--description", "NEW"}, kDescriptionFive + 1},
    };
    for (const PartWay& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), "--no-backup");
        ProgramResult result;
        {
            const FileSizeLimit fullDisk(c.fullDiskAt);
            result = cli(arguments);
        }
        EXPECT_EQ(result.status, 1) << result.out;
        EXPECT_NE(result.err.find("cannot be written.\nWriting failed."), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");

        // The same change without --no-backup stops at the copy: still nothing written.
        {
            const FileSizeLimit fullDisk(c.fullDiskAt);
            result = cli(c.arguments);
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("No backup copy could be made"), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
        EXPECT_TRUE(backupsOf(rom.path).empty());

        EXPECT_EQ(cli(arguments).status, 0) << "the change itself is fine";
        writeFile(rom.path, before);
    }
}

TEST_F(CliTest, EveryRunThatWritesKeepsACopyFirstAndNamesIt)
{
    const auto result = cli({"mart", path(), "2", "1=20"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto copies = backupsOf(rom.path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].parent_path(), dir / "backups");
    EXPECT_EQ(readFile(copies[0]), before);
    EXPECT_EQ(result.err, "velmora-cli: A copy of the ROM as it was before this change is kept in "
                              + copies[0].string() + ".\n");

    EXPECT_EQ(cli({"mart", path(), "2"}).err, "") << "showing a mart writes nothing";
    const auto quiet = cli({"--no-backup", "item", path(), "5", "--price", "1"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(backupsOf(rom.path).size(), 1u);

    for (int run = 0; run < 10; ++run) ASSERT_EQ(cli({"item", path(), "5", "--price", std::to_string(run)}).status, 0);
    const auto kept = backupsOf(rom.path);
    EXPECT_EQ(kept.size(), kKeptBackups);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), copies[0]), 0) << "the oldest copy goes";
}

// A run killed while it copies the ROM (here by passing a file size limit)
// leaves no half copy that counts as a backup, and the ROM as it was; the
// next run clears the half copy away.
TEST_F(CliTest, ARunKilledWhileCopyingLeavesNoHalfBackup)
{
    ProgramResult killed;
    {
        const FileSizeLimit killedAt(before.size() / 2, FileSizeLimit::Passing::Kills);
        killed = cli({"mart", path(), "2", "1=20"});
    }
    EXPECT_EQ(killed.status, -1) << "killed: " << killed.err;
    EXPECT_EQ(changes(), "");
    EXPECT_TRUE(backupsOf(rom.path).empty());

    ASSERT_EQ(cli({"mart", path(), "2", "1=20"}).status, 0);
    const auto copies = backupsOf(rom.path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), before);
    EXPECT_EQ(namesIn(dir / "backups"), std::vector<std::string>{copies[0].filename().string()});
}

// A ROM of some MiB with its padding at the end, as the games have: the
// backup copy each run makes first takes a while.
SyntheticRom largeRom()
{
    constexpr std::uint32_t kSize = 4 << 20;
    return SyntheticRom::fireRed()
        .size(kSize)
        .mart(1, 0x8000, {4, 13})
        .mart(2, 0x9000, {4, 13, 14})
        .townCount(3)
        .bytes(kSize / 2, std::string(kSize / 2, '\xFF'));
}

// Runs velmora-cli twice at once, each with its own arguments, on the ROM
// as it was before, many times; `check` looks at the towns afterwards for
// each run that says it wrote. The other run must have refused.
class CliRaceTest : public CliTest {
protected:
    template <typename Check>
    void runTwiceAtOnce(const std::vector<std::string> (&arguments)[2], const Check& check)
    {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(trial);
            writeFile(rom.path, before);
            std::vector<std::string> first{"--data", rom.data.folder().string()};
            std::vector<std::string> second = first;
            first.insert(first.end(), arguments[0].begin(), arguments[0].end());
            second.insert(second.end(), arguments[1].begin(), arguments[1].end());
            StartedProgram one(VELMORA_CLI, first);
            StartedProgram other(VELMORA_CLI, second);
            const ProgramResult results[] = {one.wait(), other.wait()};
            const std::string towns = cli({"towns", path()}).out;
            for (int i = 0; i < 2; ++i) {
                if (results[i].status == 0) {
                    check(i, towns);
                    continue;
                }
                EXPECT_EQ(results[i].status, 1);
                EXPECT_NE(results[i].err.find("Another program has changed it since Velmora read it"),
                          std::string::npos)
                    << results[i].err;
            }
        }
    }
};

// Two runs started together set two slots of one mart: each takes its turn,
// and the second finds the first one's change and refuses; no run says it
// wrote and has lost its change.
TEST_F(CliRaceTest, TwoRunsAtOnceNeverLoseAChange)
{
    useRom(largeRom());
    const std::vector<std::string> arguments[2] = {{"mart", path(), "2", "1=20"}, {"mart", path(), "2", "2=21"}};
    runTwiceAtOnce(arguments, [](int run, const std::string& towns) {
        EXPECT_NE(towns.find(run == 0 ? "\t20," : ",21,"), std::string::npos) << "run " << run << " lost its change:\n" << towns;
    });
}

// Two runs started together give two towns longer lists: each list goes
// into its own place, or the second run refuses; never two towns on one
// list, never a run that says it wrote and lost its list.
TEST_F(CliRaceTest, TwoGrowingRunsAtOnceNeverShareAList)
{
    useRom(largeRom());
    const std::string lists[] = {"20,21,22,23,24,25,26,27,28,29", "30,31,32,33,34,35,36,37,38,39"};
    const std::vector<std::string> arguments[2] = {{"mart", path(), "1", "--items", lists[0]},
                                                   {"mart", path(), "2", "--items", lists[1]}};
    runTwiceAtOnce(arguments, [&](int run, const std::string& towns) {
        EXPECT_NE(towns.find("\t10\t" + lists[run] + "\n"), std::string::npos) << "run " << run << " lost its list:\n" << towns;
    });
}

TEST_F(CliTest, ExportNeverWritesOverTheRomOrAnotherFile)
{
    fs::create_hard_link(rom.path, dir / "linked.gba");
    writeFile(dir / "notes.txt", "not a mart file, but long enough to be written over");
    const std::pair<fs::path, const char*> refused[] = {
        {rom.path, "It is the ROM itself"},
        {dir / "linked.gba", "It is the ROM itself"},
        {dir / "notes.txt", "It is no mart file"},
    };
    for (const auto& [target, why] : refused) {
        const std::string kept = readFile(target);
        const auto result = cli({"export", path(), "2", target.string()});
        EXPECT_EQ(result.status, 1) << target;
        EXPECT_NE(result.err.find(why), std::string::npos) << result.err;
        EXPECT_EQ(readFile(target), kept) << target;
    }
    EXPECT_EQ(changes(), "");
}

TEST_F(CliTest, AFailedExportLeavesNoFileBehind)
{
    const auto listed = namesIn(dir.path());
    ProgramResult result;
    {
        const FileSizeLimit fullDisk(10);
        result = cli({"export", path(), "2", (dir / "new.mart").string()});
    }
    EXPECT_EQ(result.status, 1);  // its message is cut short too: the limit holds for every file
    EXPECT_EQ(namesIn(dir.path()), listed);
}

}  // namespace
}  // namespace velmora::test
