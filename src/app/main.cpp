// velmora [ROM]: the main window, opening the ROM given.
#include <QApplication>
#include <cstdio>

#include "app/window/MainWindow.h"
#include "app/window/ProgramCommandLine.h"
#include "ui/window/InterfaceFont.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"

namespace {

// Needs an exit status, as it is read unchecked: 0 prints to stdout, any other to stderr, and it
// becomes the program's status.
int finish(const velmora::ProgramCommandLine& commandLine)
{
    std::FILE* stream = *commandLine.exitStatus == 0 ? stdout : stderr;
    std::fputs(commandLine.message.toLocal8Bit().constData(), stream);
    return *commandLine.exitStatus;
}

// Read before QApplication exists, each argument through the local 8-bit encoding.
QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv)
{
    velmora::useSystemUiLanguage();
    // Help and version are answered before Qt looks for a display. Other
    // faults wait until Qt has taken its own options (-platform, -style).
    const velmora::ProgramCommandLine early = velmora::readProgramCommandLine(rawArguments(argc, argv));
    // Holds only for a status of exactly 0; a failing one waits, so Qt's own options are not
    // called faults.
    if (early.exitStatus == 0) return finish(early);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(velmora::programVersionText());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    const velmora::ProgramCommandLine commandLine = velmora::readProgramCommandLine(QApplication::arguments());
    // Now any status ends the program before a window is made.
    if (commandLine.exitStatus) return finish(commandLine);

    velmora::registerInterfaceFont();
    velmora::QtUserPrompts prompts;
    velmora::MainWindow window(prompts, velmora::DataFiles::locate());
    window.show();
    // Queued, so the ROM opens once the event loop runs; commandLine outlives exec(), so the
    // reference capture holds.
    if (!commandLine.rom.isEmpty())
        QMetaObject::invokeMethod(&window, [&window, &commandLine] { window.openRomFile(commandLine.rom); },
                                  Qt::QueuedConnection);
    return app.exec();
}
