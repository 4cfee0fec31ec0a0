// Renders the main window with a mart open, offscreen, from a synthetic
// FireRed-like ROM, so that the README's picture can be made again at any
// time: velmora-screenshot OUTPUT.png
#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "marts/MainWindow.h"
#include "support/FakePrompts.h"
#include "support/SyntheticRom.h"
#include "ui/InterfaceFont.h"
#include "ui/StringTable.h"

namespace {

using velmora::test::SyntheticRom;

SyntheticRom viridianLikeRom()
{
    const char* names[] = {"MASTER BALL", "ULTRA BALL", "GREAT BALL", "POKE BALL", "SAFARI BALL",
                           "NET BALL", "DIVE BALL", "NEST BALL", "REPEAT BALL", "TIMER BALL",
                           "LUXURY BALL", "PREMIER BALL", "POTION", "ANTIDOTE", "BURN HEAL",
                           "ICE HEAL", "AWAKENING", "PARLYZ HEAL", "FULL RESTORE", "MAX POTION",
                           "HYPER POTION", "SUPER POTION"};
    auto rom = SyntheticRom::fireRed().townNames({"Pallet Town", "Viridian City", "Pewter City",
                                                  "Cerulean City", "Vermilion City", "Lavender Town"});
    for (int n = 1; n <= 22; ++n) rom.itemName(n, names[n - 1]);
    return rom.mart(2, 0x9000, {4, 13, 14, 18, 15, 16, 17});
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-screenshot OUTPUT.png\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    velmora::registerInterfaceFont();
    velmora::setUiLanguage(velmora::UiLanguage::English);

    const velmora::test::TempDir dir;
    const auto rom = viridianLikeRom().write(dir);
    velmora::test::FakePrompts prompts;
    prompts.answer(QString::fromStdString(rom.path.string()));
    velmora::MainWindow window(prompts, rom.data);
    window.show();
    window.openRom();
    auto* towns = window.findChild<QListWidget*>(QStringLiteral("List3"));
    towns->setCurrentRow(1);
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("Image20")), Qt::LeftButton, {}, QPoint(16, 16));
    return window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
