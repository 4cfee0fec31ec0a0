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

std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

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
        EXPECT_NE(result.err.find("cannot be written:\nWriting failed."), std::string::npos) << result.err;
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
