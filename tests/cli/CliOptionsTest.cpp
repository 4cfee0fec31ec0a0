// The command line's grammar: "--" ends the options, -h and --version,
// values after "=", options among the operands, and every fault a usage
// error (2) named on standard error by the tool.
#include "cli/CliHarness.h"

namespace velmora::test {
namespace {

const std::string kDashPotion = "AECAC9CEC3C9C8\n";  // "-POTION": the games' dash is AE

// Each case must exit 0 with nothing on standard error. After "--", words such as "--japanese",
// "-h" and "--" itself are text to encode, not options. The last case shows that without a "--" an
// option may still follow the operands.
TEST_F(CliTest, DoubleDashEndsTheOptionsWhereverItStands)
{
    // Each case pairs the arguments given to cli with the whole of standard output expected back.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {{"encode", "--", "-POTION"}, kDashPotion},
        {{"--", "encode", "-POTION"}, kDashPotion},  // before the command: its options end too
        {{"--json", "--", "encode", "-POTION"}, "{\"hex\":\"AECAC9CEC3C9C8\"}\n"},
        {{"encode", "--", "--japanese"}, "AEAEDED5E4D5E2D9E7D9\n"},
        {{"encode", "--", "-h"}, "AEDC\n"},
        {{"encode", "--", "--"}, "AEAE\n"},
        {{"encode", "--japanese", "--", "-"}, "AE\n"},
        {{"encode", "-"}, "AE\n"},  // a dash alone is no option
        {{"decode", "0A", "--japanese"}, "ko\n"},  // options after the operands
    };
    // On a failure, the messages identify the case by its first argument (with standard error) or
    // by its last argument.
    for (const auto& c : cases) {
        const auto result = cli(c.arguments);
        EXPECT_EQ(result.status, 0) << c.arguments.front() << ' ' << result.err;
        EXPECT_EQ(result.out, c.out) << c.arguments.back();
        EXPECT_EQ(result.err, "");
    }
}

// Both spellings of an option value are checked on item 2's name record by reading its first three
// bytes back after each run. The second run writes over the first run's name.
TEST_F(CliTest, ValuesMayFollowTheirOptionOrBeJoinedWithEquals)
{
    const auto record = rom.recordOffset(2);
    ASSERT_EQ(cli({"item", path(), "2", "--name=-X", "--price=300"}).status, 0);
    EXPECT_EQ(readFile(rom.path).substr(record, 3), "\xAE\xD2\xFF");  // "-X" and the end byte
    ASSERT_EQ(cli({"item", "--name", "-Y", path(), "2"}).status, 0);  // a value is taken as it is
    EXPECT_EQ(readFile(rom.path).substr(record, 3), "\xAE\xD3\xFF");
    // The program is run directly so that the data folder can be given in the joined form
    // --data=FOLDER. Only its exit status is checked.
    EXPECT_EQ(runProgram(VELMORA_CLI, {"--data=" + rom.data.folder().string(), "items", path()}).status, 0);
}

// Grammar faults exit 2. "-5" and "-1" stand where operands are due, so they are taken as operands
// and fail the range check with 1. Standard output stays empty in every case. Messages are matched
// by prefix, so a case may stop short or end with the newline to pin the whole line.
TEST_F(CliTest, AnArgumentThatLooksLikeAnOptionIsNeverTakenByChance)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"encode", "-POTION"}, 2, "velmora-cli: unknown option -POTION (an argument that begins with a dash goes after --)\n"},
        {{"info", "--bogus", path()}, 2, "velmora-cli: unknown option --bogus"},
        {{"--json=yes", "info", path()}, 2, "velmora-cli: --json takes no value\n"},
        {{"item", path(), "5", "--price"}, 2, "velmora-cli: --price needs a value\n"},
        {{"encode", "--", "A", "B"}, 2, "velmora-cli: usage: encode [--japanese] TEXT\n"},
        {{"item", path(), "-5"}, 1, "velmora-cli: NUMBER must be a whole number from 1 to 374, not \"-5\"."},
        {{"search", path(), "13", "-1"}, 1, "velmora-cli: ITEM must be a whole number from 1 to 374"},
    };
    for (const auto& c : cases) {
        const auto result = cli(c.arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_TRUE(result.err.starts_with(c.message)) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // Checked once, after all cases: neither usage faults nor range faults changed the ROM.
    EXPECT_EQ(changes(), "");
}

TEST_F(CliTest, AnswersVersionAndHelpBeforeAnythingElse)
{
    const std::string version = "velmora-cli " + std::to_string(VELMORA_VERSION_MAJOR) + "."
                                + std::to_string(VELMORA_VERSION_MINOR) + "." + std::to_string(VELMORA_VERSION_PATCH)
                                + "\n";
    // --version wins even over "--json" before it and over an unknown command after it, which
    // alone would be a usage error.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"--json", "--version"}, {"--version", "no-such-command"}}) {
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, version);
    }
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"-h"}, {"--help"}}) {
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: velmora-cli [--data DIR] [--json] [--no-backup] COMMAND ...\n"));
        EXPECT_NE(result.out.find("  --           end the options"), std::string::npos);
    }
    // A command's -h answers with that command's own usage, even after a full set of operands and
    // an option with its value.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"encode", "-h"}, {"item", "-h"}, {"item", path(), "--name", "X", "-h"}}) {
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, 0) << arguments.back();
        EXPECT_TRUE(result.out.starts_with("Usage: velmora-cli [--data DIR] [--json] [--no-backup] " + arguments.front()));
    }
    EXPECT_EQ(changes(), "");  // help never runs the command
}

}  // namespace
}  // namespace velmora::test
