// velmora-cli.exe of the Windows build, run under Wine, against the native
// velmora-cli: the same commands on copies of one synthetic ROM with a name
// beyond ASCII must print the same bytes and leave the same ROM. The
// Windows build is named by VELMORA_WINDOWS_CLI (tools/setup test sets it);
// without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/Files.h"
#include "support/RunProgram.h"
#include "support/SyntheticRom.h"
#include "support/Wine.h"

namespace velmora::test {
namespace {

constexpr const char* kRomName = "Pokémon Rubí.gba";

// Each side has its own copy of the ROM and of the data files.
class WindowsCli : public testing::Test {
protected:
    void SetUp() override
    {
        const char* exe = std::getenv("VELMORA_WINDOWS_CLI");
        if (exe == nullptr || *exe == '\0') GTEST_SKIP() << "no Windows build: VELMORA_WINDOWS_CLI is not set";
        windowsCli_ = exe;
        wine_ = prepareWine();
        nativeRom_.emplace(synthetic().write(nativeDir_, kRomName));
        windowsRom_.emplace(synthetic().write(windowsDir_, kRomName));
    }

    static SyntheticRom synthetic()
    {
        return SyntheticRom::fireRed()
            .itemIcons(0x8000, 376, {{13, SyntheticIcon::ball(rgb15(31, 8, 4))}})
            .townNames({"Pallet Town", "Viridian City"})
            .mart(2, 0x9000, {4, 13, 14})
            .mart(3, 0, {})
            .townCount(3);
    }

    // Without backups: their messages name paths, which the two tools spell
    // differently.
    ProgramResult runNative(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), {"--no-backup", "--data", nativeRom_->data.folder().string()});
        return runProgram(VELMORA_CLI, arguments);
    }

    // Every path is given as Windows names it.
    ProgramResult runWindows(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(),
                         {windowsCli_, "--no-backup", "--data", windowsName(windowsRom_->data.folder())});
        return runProgram(wine_, arguments);
    }

    // `command` with the ROM as its first operand.
    void expectSame(const std::vector<std::string>& command) const
    {
        std::vector<std::string> nativeArguments(command);
        std::vector<std::string> windowsArguments(command);
        const auto operand = static_cast<std::ptrdiff_t>(command.front() == "--json" ? 2 : 1);
        nativeArguments.insert(nativeArguments.begin() + operand, nativeRom_->path.string());
        windowsArguments.insert(windowsArguments.begin() + operand, windowsName(windowsRom_->path));
        const ProgramResult native = runNative(nativeArguments);
        const ProgramResult windows = runWindows(windowsArguments);
        EXPECT_EQ(native.status, 0) << native.err;
        EXPECT_EQ(windows.status, native.status) << command[0] << ": " << windows.err;
        EXPECT_EQ(windows.out, native.out) << command[0];
        EXPECT_EQ(windows.err, native.err) << command[0];
        EXPECT_EQ(readFile(windowsRom_->path), readFile(nativeRom_->path)) << command[0];
    }

    std::string windowsCli_;
    std::string wine_;
    TempDir nativeDir_;
    TempDir windowsDir_;
    std::optional<WrittenRom> nativeRom_;
    std::optional<WrittenRom> windowsRom_;
};

TEST_F(WindowsCli, PrintsAndWritesWhatTheNativeToolDoes)
{
    const std::string before = readFile(nativeRom_->path);
    for (const std::vector<std::string>& command : {
             std::vector<std::string>{"info"},
             {"--json", "info"},
             {"towns"},
             {"mart", "2"},
             {"mart", "2", "1=300", "3=20"},
             {"item", "13"},
         })
        expectSame(command);
    EXPECT_NE(readFile(nativeRom_->path), before);  // the mart was written
    EXPECT_EQ(readFile(nativeRom_->path).substr(0x9000, 8), std::string("\x2C\x01\x0D\x00\x14\x00\x00\x00", 8));
}

// libpng and zlib are linked into both tools: the same icon makes the same
// PNG file.
TEST_F(WindowsCli, WritesTheSameIconFile)
{
    const ProgramResult native = runNative({"icon", nativeRom_->path.string(), "13", (nativeDir_ / "13.png").string()});
    const ProgramResult windows =
        runWindows({"icon", windowsName(windowsRom_->path), "13", windowsName(windowsDir_ / "13.png")});
    ASSERT_EQ(native.status, 0) << native.err;
    ASSERT_EQ(windows.status, 0) << windows.err;
    EXPECT_EQ(readFile(windowsDir_ / "13.png"), readFile(nativeDir_ / "13.png"));
}

// A refusal reads the same, with the name of the file it could not open.
TEST_F(WindowsCli, ReportsAMissingRomAlike)
{
    const ProgramResult native = runNative({"info", (nativeDir_.path() / "Missing Rubí.gba").string()});
    const ProgramResult windows = runWindows({"info", windowsName(windowsDir_.path() / "Missing Rubí.gba")});
    EXPECT_EQ(native.status, 1);
    EXPECT_EQ(windows.status, 1);
    EXPECT_NE(windows.err.find("Missing Rubí.gba"), std::string::npos) << windows.err;
}

}  // namespace
}  // namespace velmora::test
