// A run of velmora-cli killed at any system call that changes a file (each
// write, each flush, each rename, each removal, each change of length or
// time) leaves a ROM that the next run finds whole: as it was before the
// change, or as the change leaves it, and never anything between. strace
// kills the run at the n-th call of each kind, for every n the run makes.
#include <cstdlib>

#include "cli/CliHarness.h"
#include "rom/WriteJournal.h"
#include "support/RomHacks.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kList = 0x9000;
constexpr std::uint32_t kSecondClerk = 0xA000;

// The system calls by which a run changes a file.
constexpr const char* kChangingCalls[] = {"pwrite64", "write",    "fsync",  "fdatasync", "ftruncate", "fallocate",
                                          "rename",   "renameat2", "unlink", "unlinkat",  "utimensat"};

std::optional<fs::path> straceProgram()
{
    for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"})
        if (fs::exists(fs::path(folder) / "strace")) return fs::path(folder) / "strace";
    return std::nullopt;
}

struct Change {
    const char* what;
    std::vector<std::string> arguments;  // ROM stands for the ROM's path
};

class CliKillTest : public CliTest {
protected:
    CliKillTest()
    {
        // Two clerks sell from one list, so that a moved list has two
        // pointers to change.
        useRom(SyntheticRom::fireRed()
                   .townNames({"Pallet Town", "Viridian City"})
                   .mart(2, kList, {4, 13, 14})
                   .clerkScript(kSecondClerk, kList)
                   .townCount(3));
        writeFile(dir / "three.mart", "ZENKA\x03" + std::string("\x14\x00\x15\x00\x16\x00\x00\x00", 8) + std::string(18, '\0'));
    }

    std::vector<std::string> withRom(const Change& change) const
    {
        std::vector<std::string> arguments = change.arguments;
        for (std::string& argument : arguments)
            if (argument == "ROM") argument = path();
        return arguments;
    }

    // velmora-cli under strace, killed at the `count`-th call of `call`.
    ProgramResult killedAt(const fs::path& strace, const char* call, int count, const Change& change) const
    {
        std::vector<std::string> arguments = {"-f", "-qq", "-o", "/dev/null", "-e",
                                              std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(count),
                                              VELMORA_CLI, "--data", rom.data.folder().string()};
        const auto rest = withRom(change);
        arguments.insert(arguments.end(), rest.begin(), rest.end());
        return runProgram(strace, arguments);
    }
};

TEST_F(CliKillTest, ARunKilledAtAnyWriteLeavesTheRomWholeForTheNextRun)
{
    const auto strace = straceProgram();
    if (!strace) GTEST_SKIP() << "no strace on this machine";
    const Change changes[] = {
        {"slots", {"mart", "ROM", "2", "1=20", "3=22"}},
        {"a longer list, moved, two pointers", {"mart", "ROM", "2", "--items", "13,14,20,21,22"}},
        {"a shorter list", {"mart", "ROM", "2", "--items", "20"}},
        {"import", {"import", "ROM", "2", (dir / "three.mart").string()}},
        {"price", {"item", "ROM", "5", "--price", "300"}},
        {"a longer description, moved", {"item", "ROM", "5", "--description", "A MUCH LONGER TEXT\\nON TWO LINES"}},
        {"name and description", {"item", "ROM", "5", "--name", "ABC", "--description", "ANOTHER LONGER TEXT HERE"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        writeFile(rom.path, before);
        ASSERT_EQ(cli(withRom(change)).status, 0);
        const std::string after = readFile(rom.path);
        ASSERT_NE(after, before);
        int kills = 0;
        for (const char* call : kChangingCalls) {
            for (int count = 1;; ++count) {
                SCOPED_TRACE(testing::Message() << "killed at " << call << " #" << count);
                writeFile(rom.path, before);
                const ProgramResult run = killedAt(*strace, call, count, change);
                ASSERT_EQ(cli({"info", path()}).status, 0);  // the next run
                const std::string now = readFile(rom.path);
                EXPECT_TRUE(now == before || now == after) << describeDifferences(before, now);
                EXPECT_FALSE(fs::exists(journalPathOf(rom.path)));
                if (run.status != -1) {
                    EXPECT_EQ(run.status, 0) << run.err;
                    EXPECT_EQ(now, after);
                    break;
                }
                ++kills;
            }
        }
        EXPECT_GT(kills, 5) << "the runs were killed while they wrote";
    }
}

}  // namespace
}  // namespace velmora::test
