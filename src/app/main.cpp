#include <QApplication>

#include "marts/MainWindow.h"
#include "ui/InterfaceFont.h"
#include "ui/UiText.h"
#include "ui/UserPrompts.h"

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
