// The ways to a ROM besides File > Open: a file dropped on the window and
// File > Recent ROMs; and the title that names the open ROM.
#include <gtest/gtest.h>

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include "support/window/MainWindowHarness.h"
#include "ui/window/RecentRoms.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

// A file name as Qt gives it from a drop or keeps it in the recent list:
// with forward slashes, also on Windows.
QString qPath(const std::filesystem::path& path)
{
    // generic_string() yields forward slashes on every platform, so expected paths match what a
    // drop delivers and what the recent list stores.
    return QString::fromStdString(path.generic_string());
}

// A file name as the window shows it: with the platform's separators.
QString shownPath(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(qPath(path));
}

class RomSources : public ::testing::Test {
protected:
    // The recent list outlives any one window (a second harness in the newest-first test reads it
    // back), so clearing it before and after each test keeps one test's opens out of the next
    // test's menu.
    RomSources() { RecentRoms().clear(); }
    ~RomSources() override { RecentRoms().clear(); }

    // Drags the URLs over the map and drops them there, as a file manager
    // does; says whether the window took the drag and the drop.
    static std::pair<bool, bool> drop(MainWindowHarness& ui, const QList<QUrl>& urls)
    {
        // Both events point at this QMimeData, so it must outlive both sendEvent calls.
        QMimeData data;
        data.setUrls(urls);
        QWidget* map = ui.find<QWidget>("Picture1");
        const QPointF place(20, 20);
        QDragEnterEvent enter(place.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map, &enter);
        QDropEvent dropped(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // As in Qt's drag protocol, a refused enter gets no drop, so the second value of the pair
        // can only be true when the first is.
        if (enter.isAccepted()) QApplication::sendEvent(map, &dropped);
        // Without this, checks made right after the drop would find no ROM open yet.
        QCoreApplication::processEvents();  // the ROM opens once the drop is over
        return {enter.isAccepted(), enter.isAccepted() && dropped.isAccepted()};
    }

    // Counts only visible entries named mnu_recent_rom, so hidden spare entries and the clear
    // action are left out; texts keep their accelerator marks, e.g. "&1 a.gba".
    static QStringList recentEntries(MainWindowHarness& ui)
    {
        QStringList entries;
        for (const QAction* entry : ui.find<QMenu>("mnu_recent")->actions())
            if (entry->objectName() == "mnu_recent_rom" && entry->isVisible()) entries << entry->text();
        return entries;
    }

    // Unlike recentEntries, this counts hidden entries too, so row 0 is the first recent entry
    // whether or not it is shown.
    static QAction* recentEntry(MainWindowHarness& ui, int row)
    {
        QList<QAction*> entries;
        for (QAction* entry : ui.find<QMenu>("mnu_recent")->actions())
            if (entry->objectName() == "mnu_recent_rom") entries << entry;
        return entries.at(row);
    }

    // Reads the title the platform window carries rather than the widget's own title property.
    static QString shownTitle(MainWindowHarness& ui) { return ui.window->windowHandle()->title(); }

    TempDir dir;
};

TEST_F(RomSources, TheTitleNamesTheOpenRom)
{
    const auto rom = SyntheticRom::fireRed().write(dir, "my-hack.gba");
    MainWindowHarness ui(rom.data.folder());
    // With no ROM open, the title is the program name alone.
    EXPECT_EQ(shownTitle(ui), "Velmora 2005");
    ui.open(rom.path);
    EXPECT_EQ(shownTitle(ui), "Velmora \u2013 my-hack.gba");
    // A ROM just opened has nothing to save, so it must not be marked modified.
    EXPECT_FALSE(ui.window->isWindowModified());
}

TEST_F(RomSources, AFileThatIsNoGameIsNeitherNamedNorKept)
{
    // A header that names no supported game leaves the title untouched and adds nothing to the
    // recent list.
    const auto rom = SyntheticRom::withHeader("ADVANCE WARS", "AWRE", "69").write(dir, "wars.gba");
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    EXPECT_EQ(shownTitle(ui), "Velmora 2005");
    EXPECT_TRUE(recentEntries(ui).isEmpty());
}

TEST_F(RomSources, DroppingARomOnTheWindowOpensIt)
{
    // The mart holds one item, so after the first town is chosen the count in "zahl" reads 1.
    const auto rom = SyntheticRom::emerald().mart(1, 0x9000, {4}).write(dir, "dropped.gba");
    MainWindowHarness ui(rom.data.folder());
    EXPECT_EQ(drop(ui, {QUrl::fromLocalFile(qPath(rom.path))}), std::make_pair(true, true));
    EXPECT_EQ(ui.text("Label4"), "POKEMON EMER");
    EXPECT_EQ(shownTitle(ui), "Velmora \u2013 dropped.gba");
    // A drop opens the file directly; it never goes through the open dialog.
    EXPECT_TRUE(ui.prompts.dialogs.empty());  // no open dialog
    ui.chooseTown(0);
    EXPECT_EQ(ui.text("zahl"), "1");
}

TEST_F(RomSources, ADroppedFileThatCannotBeReadIsReportedAsByFileOpen)
{
    const auto rom = SyntheticRom::emerald().write(dir);
    MainWindowHarness byDialog(rom.data.folder());
    // The dialog route with the same missing file supplies the reference message, and the drop
    // must report that exact text.
    byDialog.open(qPath(dir / "missing.gba").toStdString());  // as a file dialog names it
    MainWindowHarness byDrop(rom.data.folder());
    drop(byDrop, {QUrl::fromLocalFile(qPath(dir / "missing.gba"))});
    ASSERT_EQ(byDrop.prompts.messages.size(), 1u);
    EXPECT_EQ(byDrop.prompts.messages[0].text, byDialog.prompts.messages.at(0).text);
    // Nothing was opened, so the game label keeps its placeholder.
    EXPECT_EQ(byDrop.text("Label4"), "????");
}

TEST_F(RomSources, OnlyOneLocalFileCanBeDropped)
{
    const auto rom = SyntheticRom::emerald().write(dir);
    MainWindowHarness ui(rom.data.folder());
    const QUrl file = QUrl::fromLocalFile(qPath(rom.path));
    // Each of these drags is refused at enter, so no drop is ever sent.
    const std::pair<const char*, QList<QUrl>> refused[] = {
        {"two files", {file, file}},
        {"a web address", {QUrl(QStringLiteral("https://example.org/rom.gba"))}},
        {"no address", {}},
    };
    for (const auto& [what, urls] : refused) {
        EXPECT_EQ(drop(ui, urls), std::make_pair(false, false)) << what;
        EXPECT_EQ(ui.text("Label4"), "????") << what;
    }
}

TEST_F(RomSources, RecentRomsListsWhatWasOpenedNewestFirst)
{
    // The "&" in the file name is doubled in the menu text so Qt does not read it as an
    // accelerator: "fire && ice.gba".
    const auto fire = SyntheticRom::fireRed().write(dir, "fire & ice.gba");
    const auto second = SyntheticRom::fireRed().write(dir, "second.gba");
    MainWindowHarness ui(fire.data.folder());
    // An empty recent list leaves the submenu disabled.
    EXPECT_FALSE(ui.find<QMenu>("mnu_recent")->isEnabled());
    ui.open(fire.path);
    ui.open(second.path);
    // Opening fire again moves it to the front rather than adding a duplicate: three opens, two
    // entries.
    ui.open(fire.path);
    EXPECT_EQ(recentEntries(ui), (QStringList{"&1 fire && ice.gba", "&2 second.gba"}));
    // The tool tip shows the full path with the platform's separators, while the entry text shows
    // only the file name.
    EXPECT_EQ(recentEntry(ui, 0)->toolTip(), shownPath(fire.path));
    EXPECT_TRUE(ui.find<QMenu>("mnu_recent")->isEnabled());

    MainWindowHarness later(fire.data.folder());  // kept for the next start
    EXPECT_EQ(recentEntries(later), (QStringList{"&1 fire && ice.gba", "&2 second.gba"}));
}

TEST_F(RomSources, ARecentRomOpensFromTheMenu)
{
    const auto rom = SyntheticRom::fireRed().write(dir, "again.gba");
    // Added before the window is built, so the menu lists it from the start.
    RecentRoms().add(qPath(rom.path));
    MainWindowHarness ui(rom.data.folder());
    recentEntry(ui, 0)->trigger();
    EXPECT_EQ(ui.text("Label4"), "POKEMON FIRE");
    EXPECT_EQ(shownTitle(ui), "Velmora \u2013 again.gba");
    EXPECT_TRUE(ui.prompts.dialogs.empty());
}

TEST_F(RomSources, AMissingRecentRomIsDroppedFromTheListWithAMessage)
{
    const auto rom = SyntheticRom::fireRed().write(dir, "gone.gba");
    // kept.gba is never written; only the entry that is triggered is checked for existence, so
    // this one stays listed.
    RecentRoms().add(qPath(dir / "kept.gba"));
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    // Removing the file after opening it leaves the newest entry, at row 0, naming a file that is
    // gone.
    std::filesystem::remove(rom.path);
    recentEntry(ui, 0)->trigger();
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
    EXPECT_EQ(ui.prompts.messages[0].text, "The file " + shownPath(rom.path)
                                               + " no longer exists; it was removed from the list of recent ROMs.");
    EXPECT_EQ(recentEntries(ui), QStringList{"&1 kept.gba"});
    // The removal reaches the stored list as well, not only the menu.
    EXPECT_EQ(RecentRoms().paths(), QStringList{qPath(dir / "kept.gba")});
    EXPECT_EQ(ui.text("Label4"), "POKEMON FIRE");  // the open ROM stays
}

TEST_F(RomSources, TheListIsReadAnewWhenTheFileMenuOpens)
{
    MainWindowHarness ui(dir / "inis");
    // Changed after the window was built, so the menu does not show it until the File menu is
    // opened.
    RecentRoms().add(QStringLiteral("/roms/elsewhere.gba"));  // by another running Velmora
    EXPECT_TRUE(recentEntries(ui).isEmpty());
    QMenu* file = ui.find<QMenu>("fileTOP");
    // Showing the File menu is what makes it read the stored list again; hiding it straight away
    // keeps the test from waiting.
    file->popup(ui.window->mapToGlobal(QPoint(0, 0)));
    file->hide();
    EXPECT_EQ(recentEntries(ui), QStringList{"&1 elsewhere.gba"});
    EXPECT_TRUE(ui.find<QMenu>("mnu_recent")->isEnabled());
}

TEST_F(RomSources, ClearListEmptiesTheMenu)
{
    RecentRoms().add(QStringLiteral("/roms/a.gba"));
    MainWindowHarness ui(dir / "inis");
    EXPECT_EQ(recentEntries(ui), QStringList{"&1 a.gba"});
    ui.trigger("mnu_recent_clear");
    EXPECT_TRUE(recentEntries(ui).isEmpty());
    EXPECT_FALSE(ui.find<QMenu>("mnu_recent")->isEnabled());
    // Clearing empties the stored list too, so a window started later would show no entries.
    EXPECT_TRUE(RecentRoms().paths().isEmpty());
}

}  // namespace
}  // namespace velmora
