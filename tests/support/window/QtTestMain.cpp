// main() of the window tests: a QApplication on the offscreen platform, so
// the tests run without a display (also when CTest lists them at build
// time, without its environment), English texts unless a test asks for
// another language, and the user's configuration (recent ROMs) in a folder
// of its own that goes with the process, so no test ever reads or changes
// the real one.
#include <QApplication>
#include <QSettings>
#include <gmock/gmock.h>

#include "strings/StringTable.h"
#include "support/TempDir.h"

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const velmora::test::TempDir configuration;
    const QString folder = QString::fromStdString(configuration.path().string());
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    QApplication app(argc, argv);
    // Windows keeps the configuration in an .ini file, not the registry.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
    velmora::setUiLanguage(velmora::UiLanguage::English);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
