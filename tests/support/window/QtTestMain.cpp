// main() of the window tests: a QApplication on the offscreen platform, so
// the tests run without a display (also when CTest lists them at build
// time, without its environment), English texts unless a test asks for
// another language, and the user's configuration (recent ROMs) in a folder
// of its own that goes with the process, so no test ever reads or changes
// the real one.
#include <QApplication>
#include <QSettings>
#include <cstdlib>
#include <gmock/gmock.h>

#include "strings/StringTable.h"
#include "support/TempDir.h"

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const velmora::test::TempDir configuration;
    ::setenv("XDG_CONFIG_HOME", configuration.path().c_str(), 1);
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(configuration.path().string()));
    velmora::setUiLanguage(velmora::UiLanguage::English);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
