/*
 * Turns the program's argument list into a ProgramCommandLine with QCommandLineParser, knowing
 * only -h/--help, -v/--version and at most one ROM. Help and version end the run with status 0 and
 * their text. A parse error or a second ROM ends it with status 2, the reason and the help text.
 * Otherwise no exit status is set, and the ROM, when one is given, is made absolute.
 */
#include "app/window/ProgramCommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "ui/window/UiText.h"

namespace velmora {
namespace {

constexpr int kUsageStatus = 2;  // as velmora-cli

QString helpText()
{
    return QStringLiteral("Usage: velmora [ROM]\n%1\n\n"
                          "  ROM            %2\n"
                          "  -h, --help     %3\n"
                          "  -v, --version  %4\n"
                          "  --             %5\n")
        .arg(uiText(1756), uiText(1757), uiText(1759), uiText(1760), uiText(1761));
}

// Setting exitStatus is what tells the caller to print `message` and stop; `rom` stays empty.
ProgramCommandLine finish(int status, const QString& message)
{
    ProgramCommandLine result;
    result.exitStatus = status;
    result.message = message;
    return result;
}

ProgramCommandLine usageError(const QString& why)
{
    return finish(kUsageStatus, QStringLiteral("velmora: %1\n%2").arg(why, helpText()));
}

}  // namespace

ProgramCommandLine readProgramCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);
    // parse() returns false on an unknown option rather than ending the program, so the error
    // comes back as a usage result.
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    if (parser.isSet(help)) return finish(0, helpText());
    if (parser.isSet(version)) return finish(0, QStringLiteral("Velmora %1\n").arg(programVersionText()));
    const QStringList roms = parser.positionalArguments();
    // For example, "velmora a.gba b.gba" gives status 2.
    if (roms.size() > 1) return usageError(uiText(1758));
    ProgramCommandLine result;
    // Resolved against the current working directory at start.
    if (!roms.isEmpty()) result.rom = QFileInfo(roms.front()).absoluteFilePath();
    return result;
}

}  // namespace velmora
