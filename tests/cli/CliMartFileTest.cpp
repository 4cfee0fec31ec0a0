/*
 * Tests velmora-cli's search, export and import commands. The tests cover exact-match search of
 * mart lists, a single read of the ROM per search, a round trip through a .mart file, and refusal
 * of malformed .mart files. They also check that FIFOs are rejected without blocking. The FIFO and
 * open-counting helpers are included only outside Windows.
 */
#include "cli/CliHarness.h"
#ifndef _WIN32
#include "support/Fifo.h"
#include "support/OpenCounter.h"
#endif

namespace velmora::test {
namespace {

TEST_F(CliTest, SearchListsEveryExactMatch)
{
    // Two more copies of the list are placed at odd offsets, at 0xA001 and 0xA101, and only the
    // first matches.
    useRom(SyntheticRom::fireRed()
               .townNames({"Pallet Town", "Viridian City"})
               .mart(2, 0x9000, {4, 13, 14})
               .bytes(0xA001, std::string("\x04\x00\x0D\x00\x0E\x00\x00\x00", 8))
               .bytes(0xA101, std::string("\x04\x00\x0D\x00\x4E\x00\x00\x00", 8)));  // 0x4E is not 0x0E
    const auto result = cli({"search", path(), "4", "13", "14"});
    EXPECT_EQ(result.status, 0) << result.err;
    // 36864 is 0x9000 and 40961 is 0xA001, so matches at unaligned offsets are found too.
    EXPECT_EQ(result.out, "36864\n40961\n");
    EXPECT_EQ(cli({"--json", "search", path(), "4", "13", "14"}).out, "{\"offsets\":[36864,40961]}\n");
    // 4 and 14 are not next to each other in any list, so nothing matches and nothing is printed.
    EXPECT_EQ(cli({"search", path(), "4", "14"}).out, "");
    EXPECT_EQ(cli({"search", path(), "375"}).status, 1);
}

TEST_F(CliTest, SearchReadsTheRomOnceHoweverManyMatchesItHolds)
{
    // 512 marts selling item 13 alone, and one across the border of the
    // scan's first two blocks.
    const std::string match("\x0D\x00\x00\x00", 4);
    std::string many;
    for (int i = 0; i < 512; ++i) many += match;
    useRom(SyntheticRom::fireRed().bytes(0xB000, many).bytes(59998, match));
    OpenCounter counter(dir.path());
    const auto one = cli({"search", path(), "4", "13", "14"});
    // Opens are counted by file name in the watched folder, so the single-match search sets the
    // baseline.
    const auto opensForOne = counter.opens()["rom.gba"];
    const auto all = cli({"search", path(), "13"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(counter.opens()["rom.gba"], opensForOne);

    std::string expected;
    // The 512 matches follow each other at 4-byte steps from 0xB000.
    for (int i = 0; i < 512; ++i) expected += std::to_string(0xB000 + 4 * i) + "\n";
    EXPECT_NE(all.out.find(expected + "59998\n"), std::string::npos) << all.out.substr(0, 200);
}

TEST_F(CliTest, ExportThenImportGivesTheMartBack)
{
    const auto file = dir / "viridian.mart";
    const auto exported = cli({"export", path(), "2", file.string()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    // A .mart file is "ZENKA", a count byte, and then the 26 list bytes copied from the mart.
    EXPECT_EQ(readFile(file), "ZENKA\x03" + before.substr(0x9000, 26));

    ASSERT_EQ(cli({"mart", path(), "2", "1=20", "2=21", "3=22"}).status, 0);
    const auto imported = cli({"import", path(), "Viridian City", file.string()});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The import restores the bytes that the slot edits changed, so the ROM matches the original
    // copy.
    EXPECT_EQ(changes(), "");
}

TEST_F(CliTest, ImportRefusesFilesTheMartCannotTake)
{
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"ZENKA\x04" + std::string("\x01\x00\x02\x00\x03\x00\x04\x00", 8) + std::string(18, '\0'),
         "holds 4 items, but this mart sells only 3"},
        {"zenka\x01" + std::string(26, '\0'), "No Velmora file!"},
        {"ZENKA\x01\x01\x00", "too short"},
        {"ZENKA\x01" + std::string("\x77\x01\x00\x00", 4) + std::string(22, '\0'), "only 374 items"},
    };
    for (const auto& c : cases) {
        writeFile(dir / "bad.mart", c.bytes);
        const auto result = cli({"import", path(), "2", (dir / "bad.mart").string()});
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
    }
    // Town 1 has no mart, so the import fails even before the file is read.
    EXPECT_EQ(cli({"import", path(), "1", (dir / "bad.mart").string()}).status, 1);  // no mart
    // An export into a folder that does not exist fails.
    EXPECT_EQ(cli({"export", path(), "2", (dir / "missing" / "x.mart").string()}).status, 1);
}

#ifndef _WIN32  // no FIFOs on Windows
// Each used to wait for ever for the FIFO's other end.
TEST_F(CliTest, AFifoIsRefusedAtOnceAsTheRomTheFileToImportOrTheExportTarget)
{
    const Fifo fifo(dir / "pipe");
    const std::vector<std::string> commands[] = {
        {"info", fifo.path().string()},
        {"import", path(), "2", fifo.path().string()},
        {"export", path(), "2", fifo.path().string()},
    };
    for (const auto& command : commands) {
        const auto result = cli(command);
        EXPECT_EQ(result.status, 1) << command[0];
        EXPECT_NE(result.err.find("It is not a file."), std::string::npos) << result.err;
    }
    // The FIFO helper records whether anyone opened its other end, which a blocking open would
    // have needed.
    EXPECT_FALSE(fifo.waitedFor());
    EXPECT_EQ(changes(), "");
}
#endif

}  // namespace
}  // namespace velmora::test
