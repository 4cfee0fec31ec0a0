// Renders the windows offscreen over a synthetic FireRed-like ROM (its item
// icons simple shapes drawn for it), so that the README's pictures can be
// made again at any time:
//   velmora-screenshot [--rom ROM] [--town N] OUTPUT.png [main|items|search|martlist|update|about]
// (main, the default: the main window with a mart open). With --rom, the
// user's own ROM (a copy is opened; the installed data files) in place of
// the synthetic one, Viridian City's mart on show: a picture of the game's
// own icons to look at, never to commit. --town chooses another town of
// the list (1 = first; Viridian City is 2). Run it with QT_SCALE_FACTOR=2 for
// the pictures of a screen of twice the density. It keeps its settings in
// its temporary folder: the ROM it opens never lands in the user's recent
// ROMs.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/window/MainWindow.h"
#include "editing/MartWriteRule.h"
#include "editing/RomSession.h"
#include "editing/window/ItemEditorWindow.h"
#include "editing/window/MartListDialog.h"
#include "rom/HexText.h"
#include "search/window/MartSearchWindow.h"
#include "search/window/SearchListsNotice.h"
#include "strings/StringTable.h"
#include "support/SyntheticRom.h"
#include "support/window/FakePrompts.h"
#include "text/TextCodec.h"
#include "ui/window/AboutDialog.h"
#include "ui/window/InterfaceFont.h"
#include "update/window/UpdateDialog.h"

namespace {

using velmora::test::SyntheticIcon;
using velmora::test::SyntheticRom;

// Balls of twelve colours for items 1 ... 12, bottles for the medicine.
std::map<int, SyntheticIcon> syntheticIcons()
{
    using velmora::test::rgb15;
    std::map<int, SyntheticIcon> icons;
    const std::uint16_t balls[] = {rgb15(20, 6, 26), rgb15(8, 8, 10),  rgb15(6, 12, 30), rgb15(30, 6, 4),
                                   rgb15(8, 22, 6),  rgb15(4, 22, 24), rgb15(6, 14, 28), rgb15(16, 26, 6),
                                   rgb15(31, 20, 4), rgb15(28, 28, 28), rgb15(12, 10, 12), rgb15(31, 31, 31)};
    for (int n = 1; n <= 12; ++n) icons.emplace(n, SyntheticIcon::ball(balls[n - 1]));
    const std::uint16_t medicine[] = {rgb15(20, 8, 30), rgb15(6, 20, 8),  rgb15(30, 12, 4), rgb15(10, 24, 31),
                                      rgb15(31, 28, 6), rgb15(31, 16, 20), rgb15(28, 4, 8),  rgb15(18, 4, 26),
                                      rgb15(4, 12, 30), rgb15(31, 10, 18)};
    for (int n = 13; n <= 22; ++n) icons.emplace(n, SyntheticIcon::bottle(medicine[n - 13]));
    return icons;
}

SyntheticRom viridianLikeRom()
{
    const char* names[] = {"MASTER BALL", "ULTRA BALL", "GREAT BALL", "POKE BALL", "SAFARI BALL",
                           "NET BALL", "DIVE BALL", "NEST BALL", "REPEAT BALL", "TIMER BALL",
                           "LUXURY BALL", "PREMIER BALL", "POTION", "ANTIDOTE", "BURN HEAL",
                           "ICE HEAL", "AWAKENING", "PARLYZ HEAL", "FULL RESTORE", "MAX POTION",
                           "HYPER POTION", "SUPER POTION"};
    auto rom = SyntheticRom::fireRed()
                   .townNames({"Pallet Town", "Viridian City", "Pewter City", "Cerulean City", "Vermilion City",
                               "Lavender Town"})
                   .townSections({0x58, 0x59, 0x5A, 0x5B, 0x5D, 0x5C});
    for (int n = 1; n <= 22; ++n) rom.itemName(n, names[n - 1]);
    // The item editor's first item says what the game says of it, in three lines.
    constexpr std::uint32_t kMasterBallText = 0x8800;
    rom.item(1, {velmora::test::gameText("MASTER BALL"), 1, 0, 0, kMasterBallText, 3});
    rom.bytes(kMasterBallText, velmora::hexToRaw(velmora::encodeText("The best BALL with the ultimate\r\n"
                                                                     "performance. It will catch any wild\r\n"
                                                                     "POK\u00E9MON without fail.", -1))
                                   + "\xFF");
    return rom.mart(2, 0x9000, {4, 13, 14, 18, 15, 16, 17}).itemIcons(0xA000, 376, syntheticIcons());
}

// The window to picture, shown over the main window.
QPixmap grabWindow(const QString& which, velmora::MainWindow& main, velmora::UserPrompts& prompts,
                   const velmora::DataFiles& data)
{
    if (which == QLatin1String("items")) {
        velmora::RomSession session(data, false);
        session.adopt(*main.loadedRom());
        velmora::ItemEditorWindow editor(session, prompts, main.itemIcons(), &main);
        editor.load();
        editor.show();
        // The description box lays out its lines once it is shown.
        QApplication::processEvents();
        return editor.grab();
    }
    if (which == QLatin1String("search")) {
        velmora::SearchListsNotice notice(main.itemListEntries(), prompts, &main, *main.loadedRom());
        velmora::MartSearchWindow& search = notice.fillSearchWindow();
        search.show();
        // The last three items of Viridian City's mart: the match names it.
        const int chosen[] = {15, 16, 17};
        for (auto* list : search.findChildren<QComboBox*>(QStringLiteral("Combo1"))) {
            const int index = list->property("Index").toInt();
            if (index < 3) list->setCurrentIndex(chosen[index]);
        }
        search.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        return search.grab();
    }
    if (which == QLatin1String("martlist")) {
        velmora::MartListDialog list(main.martEditor().mart().items(), main.itemListEntries(),
                                     velmora::sellableItems(*main.loadedRom()),
                                     main.findChild<QListWidget*>(QStringLiteral("List3"))->currentItem()->text(),
                                     [](const auto&) { return false; },
                                     &main.itemIcons(), &main);
        list.show();
        return list.grab();
    }
    if (which == QLatin1String("update")) {
        velmora::UpdateDialog update(&main, prompts, velmora::UpdateDialog::Places::ofProgram(main.loadedRom()->data));
        update.show();
        return update.grab();
    }
    if (which == QLatin1String("about")) {
        velmora::AboutDialog about(&main);
        about.show();
        QTest::qWait(6000);  // let the credits scroll into view
        return about.grab();
    }
    return main.grab();
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string userRom;
    int town = 2;
    if (arguments.size() >= 2 && arguments[0] == "--rom") {
        userRom = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() >= 2 && arguments[0] == "--town") {
        town = std::atoi(arguments[1].c_str());
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.empty() || arguments.size() > 2 || town < 1) {
        std::fprintf(stderr, "usage: velmora-screenshot [--rom ROM] [--town N] OUTPUT.png "
                             "[main|items|search|martlist|update|about]\n");
        return 2;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    velmora::registerInterfaceFont();
    velmora::setUiLanguage(velmora::UiLanguage::English);

    const velmora::test::TempDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
    std::filesystem::path romPath;
    std::optional<velmora::DataFiles> data;
    if (userRom.empty()) {
        const auto rom = viridianLikeRom().write(dir);
        romPath = rom.path;
        data = rom.data;
    } else {  // a copy: nothing is ever written to the user's file
        romPath = dir / "game.gba";
        std::filesystem::copy_file(userRom, romPath);
        data = velmora::DataFiles::locate();
    }
    velmora::test::FakePrompts prompts;
    prompts.answer(QString::fromStdString(romPath.string()));
    velmora::MainWindow window(prompts, *data);
    window.show();
    window.openRom();
    auto* towns = window.findChild<QListWidget*>(QStringLiteral("List3"));
    towns->setCurrentRow(town - 1);
    // Slot 3 opened as the pointer opens it: through what lies over its ball.
    QWidget* area = window.centralWidget();
    const QWidget* ball = window.findChild<QWidget*>(QStringLiteral("Image20"));
    const QPoint middle = ball->mapTo(area, ball->rect().center());
    QWidget* under = area->childAt(middle);
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(area, middle));
    const QString which = arguments.size() == 2 ? QString::fromStdString(arguments[1]) : QStringLiteral("main");
    return grabWindow(which, window, prompts, *data).save(QString::fromStdString(arguments[0])) ? 0 : 1;
}
