// The Windows zip as a user meets it: unpacked into a folder whose path
// holds spaces and letters beyond ASCII, it holds the programs, the DLLs
// and plugins they need, the data files, the README and the licences; its
// velmora.exe starts under Wine with the windows platform plugin on an X
// server of the test's own, opens the ROM named on its command line, saves
// a mart change made from the keyboard, and the zip's velmora-cli.exe reads
// the change back. The zip is named by VELMORA_WINDOWS_ZIP (tools/setup
// test sets it); without it the tests are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/Files.h"
#include "support/RunProgram.h"
#include "support/SyntheticRom.h"
#include "support/VirtualDisplay.h"
#include "support/Wine.h"

namespace velmora::test {
namespace {

constexpr const char* kFolderName = "Velmora für Prüfer – 日本語 ü";
constexpr const char* kRomName = "Pokémon Rubí.gba";

// Unpacks the zip once for every case: the folder it holds, or empty when
// no zip is named.
class UnpackedZip {
public:
    UnpackedZip()
    {
        const char* zip = std::getenv("VELMORA_WINDOWS_ZIP");
        if (zip == nullptr || *zip == '\0') return;
        const auto into = dir_ / kFolderName;
        std::filesystem::create_directory(into);
        const ProgramResult unpacked =
            runProgram(VELMORA_CMAKE, {"-E", "chdir", into.string(), VELMORA_CMAKE, "-E", "tar", "xf", zip});
        if (unpacked.status != 0) throw std::runtime_error("cannot unpack " + std::string(zip) + ": " + unpacked.err);
        // The zip holds one folder, named as the zip is.
        for (const auto& entry : std::filesystem::directory_iterator(into)) folder_ = entry.path();
    }

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

private:
    TempDir dir_;
    std::filesystem::path folder_;
};

class WindowsZip : public testing::Test {
protected:
    static void SetUpTestSuite() { zip_ = std::make_unique<UnpackedZip>(); }
    static void TearDownTestSuite() { zip_.reset(); }

    void SetUp() override
    {
        if (zip_->folder().empty()) GTEST_SKIP() << "no Windows zip: VELMORA_WINDOWS_ZIP is not set";
    }

    [[nodiscard]] static std::filesystem::path inZip(const std::filesystem::path& name)
    {
        return zip_->folder() / name;
    }

    static std::unique_ptr<UnpackedZip> zip_;
};

std::unique_ptr<UnpackedZip> WindowsZip::zip_;

TEST_F(WindowsZip, HoldsTheProgramsWhatTheyNeedTheDataFilesAndTheTextsForTheUser)
{
    EXPECT_EQ(zip_->folder().filename().string().rfind("velmora-", 0), 0u) << zip_->folder();
    for (const char* name : {"velmora.exe", "velmora-cli.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                             "Qt6Network.dll", "Qt6Svg.dll", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
                             "libwinpthread-1.dll", "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
                             "imageformats/qsvg.dll", "iconengines/qsvgicon.dll", "inis/offsets.ini",
                             "inis/settings.ini", "inis/names.ini", "README.txt", "licenses/qt/LGPL-3.0-only.txt",
                             "licenses/qt/GPL-3.0-only.txt", "licenses/qt/THIRD-PARTY.txt", "licenses/libpng.txt",
                             "licenses/zlib.txt", "licenses/mingw-w64-gcc-runtime.txt",
                             "licenses/mingw-w64-crt-and-winpthreads.txt", "licenses/GPL-3.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(inZip(name))) << name;
    // What only the tests use stays out.
    for (const char* name : {"Qt6Test.dll", "platforms/qoffscreen.dll"})
        EXPECT_FALSE(std::filesystem::exists(inZip(name))) << name;
    EXPECT_NE(readFile(inZip("README.txt")).find("# Velmora 2005"), std::string::npos);
}

// The program under Wine on a display of its own, driven with xdotool as a
// user drives it with the keyboard.
class RunningProgram {
public:
    RunningProgram(const std::filesystem::path& exe, const std::filesystem::path& rom)
    {
        ::setenv("DISPLAY", display_.name().c_str(), 1);
        // Wine hands no QT_* variable of ours to a Windows program (a
        // Linux Qt's settings would mislead it); WINEQT_* reach it as QT_*.
        // The windows platform is the one a user gets, and the only one the
        // zip holds.
        ::setenv("WINEQT_QPA_PLATFORM", "windows", 1);
        program_ = std::make_unique<StartedProgram>(prepareWine(),
                                                    std::vector<std::string>{exe.string(), windowsName(rom)});
    }

    // Waits for a window whose title matches `pattern` (xdotool's regular
    // expression) and gives it the keyboard; a generous limit keeps a
    // program that never shows one from hanging the test.
    std::string awaitWindow(const std::string& pattern)
    {
        const ProgramResult found =
            runProgram("/usr/bin/timeout", {"120", "xdotool", "search", "--sync", "--name", pattern});
        if (found.status != 0) throw std::runtime_error("no window titled " + pattern + ": " + found.err);
        const std::string window = found.out.substr(0, found.out.find('\n'));
        runProgram("/usr/bin/xdotool", {"windowfocus", "--sync", window});
        return window;
    }

    void press(const std::string& keys) { runProgram("/usr/bin/xdotool", {"key", "--delay", "100", keys}); }

    ProgramResult wait() { return program_->wait(); }

    // A test that failed half-way leaves no program behind.
    ~RunningProgram() { program_->stop(); }

private:
    VirtualDisplay display_;
    std::unique_ptr<StartedProgram> program_;
};

// Viridian City (town 2, the list's second row) sells items 4, 13 and 14;
// opening it opens slot 1, whose item is the one chosen in the item list.
// The row below it is item 5.
TEST_F(WindowsZip, TheProgramSavesAMartChangeThatTheToolReadsBack)
{
    TempDir dir;
    const WrittenRom rom = SyntheticRom::fireRed()
                               .townNames({"Pallet Town", "Viridian City"})
                               .mart(2, 0x9000, {4, 13, 14})
                               .townCount(3)
                               .write(dir, kRomName);
    // The ROM lies beside the program, and the program finds the ROM's data
    // files in inis\ there, in place of the shipped ones.
    const auto romInZip = inZip(kRomName);
    std::filesystem::rename(rom.path, romInZip);
    std::filesystem::copy(rom.data.folder(), inZip("inis"),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);

    RunningProgram program(inZip("velmora.exe"), romInZip);
    program.awaitWindow("Rub.*\\.gba$");  // the ROM is open
    program.press("Down");                // Viridian City
    program.press("Tab");                 // to the item list
    program.press("Down");                // item 5 into slot 1
    program.awaitWindow("\\*$");          // the change is not saved yet
    program.press("ctrl+s");
    program.awaitWindow("\\.gba$");
    program.press("ctrl+q");
    const ProgramResult ended = program.wait();
    EXPECT_EQ(ended.status, 0) << ended.err;

    EXPECT_EQ(readFile(romInZip).substr(0x9000, 8), std::string("\x05\x00\x0D\x00\x0E\x00\x00\x00", 8));
    const ProgramResult read =
        runProgram(prepareWine(), {inZip("velmora-cli.exe").string(), "mart", windowsName(romInZip), "2"});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "Town: 2 Viridian City\nOffset: 36864\nItems: 3\n1\t5\tITEM5\n2\t13\tITEM13\n"
                        "3\t14\tITEM14\n");
}

}  // namespace
}  // namespace velmora::test
