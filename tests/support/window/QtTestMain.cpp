// main() of the window tests: a QApplication on the offscreen platform, so
// the tests run without a display (also when CTest lists them at build
// time, without its environment), and English texts unless a test asks
// for another language.
#include <QApplication>
#include <cstdlib>
#include <gmock/gmock.h>

#include "ui/StringTable.h"

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    velmora::setUiLanguage(velmora::UiLanguage::English);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
