// The main window gives every text the room it needs: the town list and the
// item list show each name whole (wrapped onto a second line rather than
// cut or scrolled sideways), and the speech box shows a five-line message
// whole and scrolls a longer one.
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <filesystem>

#include "strings/StringTable.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

// The room a text takes depends on the font the windows are laid out for
// (Tahoma, as on Windows). Under Wine, the offscreen platform the tests
// use finds no such font and measures with a far wider one, so there the
// measures prove nothing; the zip's test and its pictures show the real
// window under Wine.
#ifdef _WIN32
#define SKIP_WITHOUT_THE_WINDOWS_FONT() GTEST_SKIP() << "no measure of the windows' font under Wine's offscreen platform"
#else
#define SKIP_WITHOUT_THE_WINDOWS_FONT() (void)0
#endif

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

// No sideways scrolling, every row inside the list's width and as tall as
// its text wrapped to that width, the accents over its capitals (the dots
// of Ü) inside the row: the text's lines stand in the middle of the row.
void expectEveryRowWhole(const QListWidget* list)
{
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << list->objectName();
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        const QRect rect = list->visualItemRect(list->item(row));
        EXPECT_LE(rect.right(), list->viewport()->width()) << text;
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, rect.width(), 1000), Qt::TextWordWrap, text);
        EXPECT_GE(rect.height(), wrapped.height()) << text;
        const int lines = wrapped.height() / metrics.lineSpacing();
        const int firstBaseline = (rect.height() - lines * metrics.lineSpacing()) / 2 + metrics.ascent();
        EXPECT_GE(firstBaseline + metrics.boundingRect(text.section(QLatin1Char(' '), 0, 0)).top(), 0) << text;
    }
}

TEST(NoTextCut, TheListsShowEveryNameWhole)
{
    SKIP_WITHOUT_THE_WINDOWS_FONT();
    TempDir dir;
    const auto rom = SyntheticRom::fireRed()
                         .townNames({"BL\u00DCTENBURG CITY", "Celadon Dept. 5F X Items", "Rustboro City (Devon Goods returned)",
                                     "Two Island (Lostelle saved)", "Two Island (Ruby & Sapphire found)",
                                     "Copy at 0x1A2B3C (1715004) that no map reaches, of a list of the first town"})
                         .mart(2, 0x9000, {13, 14})
                         .write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    ui.chooseTown(1);
    expectEveryRowWhole(ui.list("List3"));
    expectEveryRowWhole(ui.list("List1"));
}

// Every label of one line holds its text whole, in each interface
// language, with a ROM's texts shown.
TEST(NoTextCut, EveryLabelHoldsItsTextInEachLanguage)
{
    SKIP_WITHOUT_THE_WINDOWS_FONT();
    TempDir dir;
    const auto rom = SyntheticRom::fireRed().mart(2, 0x9000, {13, 14}).write(dir);
    for (const auto language : {UiLanguage::German, UiLanguage::English, UiLanguage::French}) {
        setUiLanguage(language);
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        ui.chooseTown(1);
        for (const QLabel* label : ui.window->findChildren<QLabel*>()) {
            if (label->wordWrap() || !label->isVisibleTo(ui.window.get()) || label->text().isEmpty()) continue;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->objectName().toStdString() << ": " << label->text().toStdString();
        }
    }
    setUiLanguage(UiLanguage::English);
}

// The copy a first save keeps is named in the speech box, after what the
// save wrote: four or five lines, read whole however deep the folder.
TEST(NoTextCut, TheSpeechBoxShowsFiveLinesWholeAndScrollsMore)
{
    SKIP_WITHOUT_THE_WINDOWS_FONT();
    TempDir dir;
    const auto folder = dir / "Pokemon ROM hacks in progress" / "FireRed with the Sevii Islands marts";
    std::filesystem::create_directories(folder);
    const auto rom = SyntheticRom::fireRed().mart(2, 0x9000, {13, 14}).write(dir);
    const auto hack = folder / "hack.gba";
    std::filesystem::copy_file(rom.path, hack);
    MainWindowHarness ui(rom.data.folder());
    ui.open(hack);
    ui.chooseTown(1);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(20);
    ui.trigger("save_rom");

    auto* said = ui.find<QLabel>("Label18");
    ASSERT_TRUE(said->text().contains(QDir::toNativeSeparators(QStringLiteral("backups/hack.gba."))))
        << said->text().toStdString();
    const auto* box = ui.find<QScrollArea>("Label18Scroll");
    const int lines = said->heightForWidth(box->viewport()->width()) / said->fontMetrics().lineSpacing();
    EXPECT_GE(lines, 4) << said->text().toStdString();
    EXPECT_LE(said->heightForWidth(box->viewport()->width()), box->viewport()->height()) << said->text().toStdString();
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());

    said->setText(said->text() + QStringLiteral("\n\n") + said->text());
    QApplication::processEvents();
    EXPECT_TRUE(box->verticalScrollBar()->isVisible());
    EXPECT_GE(said->height(), said->heightForWidth(said->width()));
}

}  // namespace
}  // namespace velmora
