// "velmora [ROM]": what the command line asks for, and the ROM given opened
// in the window as File > Open opens it.
#include <gtest/gtest.h>

#include <QDir>
#include <QWindow>

#include "app/window/ProgramCommandLine.h"
#include "support/RunProgram.h"
#include "support/window/MainWindowHarness.h"
#include "ui/window/RecentRoms.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

ProgramCommandLine read(QStringList arguments)
{
    // The parser is given a whole argument list, so the program's name goes first and the tests
    // list only what follows it.
    arguments.prepend(QStringLiteral("velmora"));
    return readProgramCommandLine(arguments);
}

// The program's working folder for the length of a test.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) { QDir::setCurrent(QString::fromStdString(folder.string())); }
    ~InFolder() { QDir::setCurrent(before_); }
    // Copying is refused, so the folder change is undone once, by the one object that made it.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    // This initialiser runs before the constructor body changes folder, so before_ holds the
    // earlier folder, which the destructor puts back.
    QString before_ = QDir::currentPath();
};

TEST(ProgramCommandLine, TakesOneRomAndMakesItsPathAbsolute)
{
    const TempDir dir;
    const InFolder folder(dir.path());
    const QString here = QDir::currentPath();
    // On Linux rootPath() is "/", so this case is "/roms/b.gba", which must come back unchanged.
    const QString absolute = QDir::rootPath() + "roms/b.gba";  // on Windows with its drive
    // No arguments give an empty path. A relative path is joined to the working folder and
    // cleaned, so "../hacks/./a.gba" becomes here + "/../hacks/a.gba", cleaned. After "--",
    // "-dash.gba" is read as a ROM, not an option.
    const std::pair<QStringList, QString> cases[] = {
        {{}, {}},
        {{"my-hack.gba"}, here + "/my-hack.gba"},
        {{"../hacks/./a.gba"}, QDir::cleanPath(here + "/../hacks/a.gba")},
        {{absolute}, absolute},
        {{"--", "-dash.gba"}, here + "/-dash.gba"},
    };
    for (const auto& [arguments, rom] : cases) {
        const ProgramCommandLine commandLine = read(arguments);
        // An empty exitStatus means the program goes on to open its window. The arguments are
        // printed when this fails.
        EXPECT_FALSE(commandLine.exitStatus) << arguments.join(' ').toStdString();
        EXPECT_EQ(commandLine.rom, rom);
    }
}

TEST(ProgramCommandLine, AnswersHelpAndVersionAndRefusesWhatItCannotUse)
{
    const struct {
        QStringList arguments;
        int status;
        const char* begins;
    } cases[] = {
        {{"-h"}, 0, "Usage: velmora [ROM]\nEdits the Poké Marts"},
        {{"--help", "a.gba"}, 0, "Usage: velmora [ROM]\n"},
        {{"-v"}, 0, "Velmora " VELMORA_VERSION_TEXT "\n"},
        {{"--version"}, 0, "Velmora " VELMORA_VERSION_TEXT "\n"},
        {{"a.gba", "b.gba"}, 2, "velmora: Only one ROM can be opened.\nUsage: velmora [ROM]\n"},
        {{"--bogus"}, 2, "velmora: Unknown option 'bogus'.\n"},
    };
    for (const auto& c : cases) {
        const ProgramCommandLine commandLine = read(c.arguments);
        // The next line dereferences exitStatus, so an empty one stops the test here.
        ASSERT_TRUE(commandLine.exitStatus) << c.begins;
        EXPECT_EQ(*commandLine.exitStatus, c.status) << c.begins;
        // Only the start of the message is compared, so later lines of the help text can change
        // without breaking this.
        EXPECT_TRUE(commandLine.message.startsWith(QString::fromUtf8(c.begins))) << commandLine.message;
    }
}

TEST(ProgramCommandLine, TheRomGivenOpensInTheWindowAndTheTitleNamesIt)
{
    // The recent list is cleared before and after, so it holds only this ROM, and no entry is left
    // for other tests.
    RecentRoms().clear();
    const TempDir dir;
    const auto rom = SyntheticRom::fireRed().write(dir, "my-hack.gba");
    // The working folder changes after the ROM is written, so the relative "my-hack.gba" resolves
    // to that file.
    const InFolder folder(dir.path());
    const ProgramCommandLine commandLine = read({"my-hack.gba"});
    MainWindowHarness ui(rom.data.folder());
    ui.window->openRomFile(commandLine.rom);
    EXPECT_EQ(ui.text("Label4"), "POKEMON FIRE");
    EXPECT_EQ(ui.window->windowHandle()->title(), "Velmora \u2013 my-hack.gba");
    EXPECT_EQ(RecentRoms().paths(), QStringList{QString::fromStdString(rom.path.generic_string())});
    EXPECT_TRUE(ui.prompts.dialogs.empty());
    RecentRoms().clear();
}

TEST(ProgramCommandLine, ARomThatCannotBeOpenedIsReportedAsByFileOpen)
{
    const TempDir dir;
    const auto missing = dir / "missing.gba";
    // The same missing file is opened through File > Open and through openRomFile, and the two
    // messages must match word for word.
    MainWindowHarness byDialog(dir / "inis");
    byDialog.open(missing);
    MainWindowHarness byCommandLine(dir / "inis");
    byCommandLine.window->openRomFile(QString::fromStdString(missing.string()));
    ASSERT_EQ(byCommandLine.prompts.messages.size(), 1u);
    EXPECT_EQ(byCommandLine.prompts.messages[0].text, byDialog.prompts.messages.at(0).text);
    EXPECT_EQ(byCommandLine.window->windowHandle()->title(), "Velmora 2005");
}

// What the program printed, with its line ends as on Linux: it writes
// through the C library's text mode, which ends lines with \r\n on Windows.
std::string printed(std::string text)
{
    // Dropping every '\r' turns "\r\n" into "\n". Text without '\r' is unchanged.
    std::erase(text, '\r');
    return text;
}

// The program itself: help and version need no display (Qt is told to use
// X11, and there is none), a fault ends it with status 2.
TEST(ProgramCommandLine, TheProgramAnswersWithoutADisplay)
{
    // DISPLAY's presence is kept apart from its value, so an unset variable can stay unset
    // afterwards.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool hasDisplay = qEnvironmentVariableIsSet("DISPLAY");
    const QByteArray display = qgetenv("DISPLAY");
    // With xcb and no DISPLAY, any attempt to open a display fails. A zero status shows that
    // version and help answer without one.
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("DISPLAY");
    const auto version = test::runProgram(VELMORA_PROGRAM, {"--version"});
    const auto help = test::runProgram(VELMORA_PROGRAM, {"-h"});
    qputenv("QT_QPA_PLATFORM", platform);
    // DISPLAY is still unset here, so the two-ROM refusal is also reached without a display.
    const auto twoRoms = test::runProgram(VELMORA_PROGRAM, {"a.gba", "b.gba"});
    // DISPLAY is put back only when it was set before.
    if (hasDisplay) qputenv("DISPLAY", display);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(printed(version.out), "Velmora " VELMORA_VERSION_TEXT "\n");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(printed(help.out).starts_with("Usage: velmora [ROM]\n")) << help.out;
    EXPECT_EQ(twoRoms.status, 2);
    // find is used rather than an exact match, so the usage line that follows the error does not
    // matter.
    EXPECT_TRUE(printed(twoRoms.err).find("velmora: Only one ROM can be opened.\n") != std::string::npos)
        << twoRoms.err;
}

}  // namespace
}  // namespace velmora
