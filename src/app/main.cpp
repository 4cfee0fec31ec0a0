#include <QApplication>

#include "marts/window/MainWindow.h"
#include "ui/window/InterfaceFont.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::registerInterfaceFont();
    velmora::useSystemUiLanguage();
    velmora::QtUserPrompts prompts;
    velmora::MainWindow window(prompts, velmora::DataFiles::locate());
    window.show();
    return app.exec();
}
