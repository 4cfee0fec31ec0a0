/*
 * Opens ROMs, and files that are not ROMs, in the main window harness and checks what the window
 * then shows: the disabled state before any ROM, header fields in each interface language, the
 * item and town lists, refusals that leave everything as it was, the undoing of an unfinished
 * journalled save, and marts that a hack moved. The OpenRom fixture holds a temporary folder and
 * puts the interface language back to English when each test ends, so tests may change the
 * language freely. WindowState and stateOf take a snapshot of what the window shows, so that a
 * failed open can be compared before and after. MovedMart derives from OpenRom and builds a
 * FireRed image whose town 2 list lies somewhere other than where its data file says.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QScreen>

#include "rom/WriteJournal.h"
#include "strings/StringTable.h"
#ifndef _WIN32
#include "support/Fifo.h"
#endif
#include "support/Files.h"
#include "support/RomHacks.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::SyntheticRom;
using test::TempDir;

class OpenRom : public ::testing::Test {
protected:
    // setUiLanguage is global. Without this reset, a test that switches to French or German would
    // leave later tests expecting English texts to fail.
    ~OpenRom() override { setUiLanguage(UiLanguage::English); }

    // The town list, the item list and the save_rom, ipe and suche actions must all be enabled or
    // disabled together. Import and export are left out because they also depend on whether a mart
    // is on show.
    void expectRomCommandsEnabled(MainWindowHarness& ui, bool enabled)
    {
        EXPECT_EQ(ui.list("List3")->isEnabled(), enabled);
        EXPECT_EQ(ui.list("List1")->isEnabled(), enabled);
        for (const char* command : {"save_rom", "ipe", "suche"})
            EXPECT_EQ(ui.find<QAction>(command)->isEnabled(), enabled) << command;
    }

    TempDir dir;
};

TEST_F(OpenRom, StartsWithNoRomAndEverythingDisabled)
{
    // The harness is given a data folder but no ROM is opened, so every header field still shows
    // its placeholder.
    MainWindowHarness ui(dir / "inis");
    EXPECT_EQ(ui.window->windowTitle(), "Velmora 2005");
    for (const char* field : {"Label4", "Label10", "Label15", "Label17"}) EXPECT_EQ(ui.text(field), "????");
    EXPECT_EQ(ui.text("ro"), "0");
    EXPECT_EQ(ui.text("zahl"), "0");
    EXPECT_EQ(ui.text("Label7"), "Please load a ROM...");
    EXPECT_EQ(ui.text("Label18"), "PROF. OAK's Tip: Click on a city on the map to edit its mart.");
    for (const char* cover : {"Frame1", "Frame2"}) {
        auto* frame = ui.find<QWidget>(cover);
        EXPECT_TRUE(frame->isVisibleTo(ui.window.get())) << cover;
        // A pixel just inside the bottom-left corner must be white. This checks what each cover
        // actually paints, not only that it is visible.
        EXPECT_EQ(frame->grab().toImage().pixelColor(1, frame->height() - 2).name(), "#ffffff") << cover;
    }
    expectRomCommandsEnabled(ui, false);
    for (const char* command : {"mnu_import", "mnu_export"})
        EXPECT_FALSE(ui.find<QAction>(command)->isEnabled());
}

TEST_F(OpenRom, TheWindowHasItsFixedSizeCentredOnTheScreen)
{
    MainWindowHarness ui(dir / "inis");
    const QWidget* area = ui.window->centralWidget();
    // The central area is held at 768 by 544. An equal minimum and maximum size means the window
    // cannot be resized.
    EXPECT_EQ(area->size(), QSize(768, 544));
    EXPECT_EQ(ui.window->minimumSize(), ui.window->maximumSize());
    const QPoint offCentre = ui.window->geometry().center()
                             - ui.window->screen()->availableGeometry().center();
    // The window's centre may lie up to 8 pixels (Manhattan distance) from the centre of the
    // screen's available area, to allow for the window frame.
    EXPECT_LE(offCentre.manhattanLength(), 8) << offCentre.x() << ", " << offCentre.y();  // the frame
}

// The speech box gives the tip of the region's professor until a mart is
// on show, then says nothing of it.
TEST_F(OpenRom, TheProfessorsTipIsTheRegionsAndGoesOnceATownIsChosen)
{
    // Each case pairs an edition with the tip it must show: FireRed gives OAK's tip, Ruby and
    // Emerald both give BIRCH's.
    const struct {
        SyntheticRom rom;
        const char* tip;
    } cases[] = {
        {SyntheticRom::fireRed(), "PROF. OAK's Tip: Click on a city on the map to edit its mart."},
        {SyntheticRom::ruby(), "PROF. BIRCH's Tip: Click on a city on the map to edit its mart."},
        {SyntheticRom::emerald(), "PROF. BIRCH's Tip: Click on a city on the map to edit its mart."},
    };
    for (const auto& c : cases) {
        TempDir romDir;
        // Every edition gets a mart for town 2 only. chooseTown takes a zero-based row, so
        // chooseTown(1) shows that mart and chooseTown(0) shows a town with none.
        const auto rom = SyntheticRom(c.rom).mart(2, 0x9000, {13, 14}).write(romDir);
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        EXPECT_EQ(ui.text("Label18"), c.tip);
        ui.chooseTown(1);
        EXPECT_EQ(ui.text("Label18"), "");
        ui.chooseTown(0);  // no mart
        EXPECT_EQ(ui.text("Label18"), c.tip);
    }
}

TEST_F(OpenRom, MenusFollowTheInterfaceLanguage)
{
    setUiLanguage(UiLanguage::French);
    MainWindowHarness ui(dir / "inis");
    EXPECT_EQ(ui.find<QMenu>("fileTOP")->title(), "&Fichier");
    EXPECT_EQ(ui.find<QAction>("open_rom")->text(), "&Ouvrir la ROM");
    EXPECT_EQ(ui.find<QMenu>("editTOP")->title(), "&Édition");
    EXPECT_EQ(ui.find<QMenu>("mnu_imexport")->title(), "Importer/Exporter");
    // The shortcut and the window title stay the same in every language; only the menu texts
    // change.
    EXPECT_EQ(ui.find<QAction>("open_rom")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(ui.window->windowTitle(), "Velmora 2005");
    EXPECT_EQ(ui.text("Label7"), "Veuillez charger une ROM...");
}

TEST_F(OpenRom, ShowsTheHeaderInEachInterfaceLanguage)
{
    const auto rom = SyntheticRom::fireRed().write(dir);
    const std::pair<UiLanguage, const char*> cases[] = {
        {UiLanguage::English, "English"}, {UiLanguage::German, "Englisch"}, {UiLanguage::French, "Anglais"}};
    // Label15 names the ROM's own language in the interface language: an English ROM is shown as
    // English, Englisch or Anglais.
    for (const auto& [language, languageName] : cases) {
        setUiLanguage(language);
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        EXPECT_EQ(ui.text("Label4"), "POKEMON FIRE");
        EXPECT_EQ(ui.text("Label10"), "BPRE");
        EXPECT_EQ(ui.text("Label15"), languageName);
        EXPECT_EQ(ui.text("Label17"), "Nintendo");
        EXPECT_EQ(ui.find<QLineEdit>("Text25")->text(), "01");
        EXPECT_TRUE(ui.prompts.messages.empty());
    }
}

TEST_F(OpenRom, AsksWithTheOpenDialogsTitleAndFilter)
{
    MainWindowHarness ui(dir / "inis");
    // The harness's prompts record each file dialog and answer it as cancelled. The expected
    // filter uses the pipe-separated description|pattern form.
    ui.trigger("open_rom");  // cancelled: nothing changes
    ASSERT_EQ(ui.prompts.dialogs.size(), 1u);
    EXPECT_EQ(ui.prompts.dialogs[0].title, "Open Pokémon-Advance ROM...");
    EXPECT_EQ(ui.prompts.dialogs[0].filterOrPrompt,
              "GameBoy Advance ROMs (*.gba;*.agb)|*.agb;*.gba|All files (*.*)|*.*");
    EXPECT_EQ(ui.text("Label4"), "????");
    EXPECT_EQ(ui.text("Label7"), "Please load a ROM...");
    EXPECT_TRUE(ui.prompts.messages.empty());
}

TEST_F(OpenRom, LoadsItemNamesTownsAndTheFamilyMap)
{
    const auto rom = SyntheticRom::fireRed().itemName(226, "MIDDLE").itemName(374, "LAST").write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    QListWidget* items = ui.list("List1");
    ASSERT_EQ(items->count(), 375);  // "No Item" and items 1 ... 374, each at its own number
    EXPECT_EQ(items->item(0)->text(), "No Item");
    EXPECT_EQ(items->item(225)->text(), "ITEM225");
    EXPECT_EQ(items->item(226)->text(), "MIDDLE");
    EXPECT_EQ(items->item(374)->text(), "LAST");
    // After a load, the highlight rests on row 1, the first real item, rather than on "No Item".
    EXPECT_EQ(items->currentRow(), 1);
    EXPECT_EQ(ui.list("List3")->count(), 5);
    EXPECT_EQ(ui.list("List3")->item(0)->text(), "Town 1");
    EXPECT_EQ(ui.list("List3")->currentRow(), 0);
    EXPECT_EQ(ui.text("zahl"), "0");  // highlighted, not shown
    EXPECT_EQ(ui.text("Label7"), "There is no mart in this town.");
    // Picture1 is the map that WindowState records as kantoMap; for FireRed it is shown and
    // Picture2 is hidden.
    EXPECT_TRUE(ui.find<QWidget>("Picture1")->isVisibleTo(ui.window.get()));
    EXPECT_FALSE(ui.find<QWidget>("Picture2")->isVisibleTo(ui.window.get()));
    EXPECT_FALSE(ui.find<QWidget>("Frame2")->isVisibleTo(ui.window.get()));
    expectRomCommandsEnabled(ui, true);
    ASSERT_NE(ui.window->loadedRom(), nullptr);
}

TEST_F(OpenRom, ASecondRomReplacesHeaderItemsTownsAndOffsets)
{
    // The two ROMs differ on purpose in edition, town count (7 against the default) and mart
    // offset, so any value carried over from the first open would show up.
    const auto emerald = SyntheticRom::emerald().townCount(7).mart(1, 0x9000, {4}).write(dir);
    TempDir other;
    const auto ruby = SyntheticRom::ruby().mart(1, 0x9100, {5, 6}).write(other);
    MainWindowHarness ui(emerald.data.folder());
    ui.open(emerald.path);
    ui.chooseTown(0);
    // Read anew. File by file: mingw-w64's C++ library copies neither a
    // folder nor a file onto one that exists.
    for (const auto& file : std::filesystem::directory_iterator(ruby.data.folder()))
        test::writeFile(emerald.data.folder() / file.path().filename(), test::readFile(file.path()));
    // This second open must read the data files afresh. The header, the 349 items, the 5 towns and
    // the offset 0x9100 all come from Ruby.
    ui.open(ruby.path);
    EXPECT_EQ(ui.text("Label4"), "POKEMON RUBY");
    EXPECT_EQ(ui.list("List1")->count(), 349);
    EXPECT_EQ(ui.list("List3")->count(), 5);
    EXPECT_EQ(ui.text("zahl"), "0");
    ui.chooseTown(0);
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(0x9100));
    EXPECT_EQ(ui.text("zahl"), "2");
}

// Opening a FIFO used to wait for ever for its other end.
#ifndef _WIN32  // no FIFOs on Windows
TEST_F(OpenRom, AFifoIsRefusedAtOnce)
{
    // waitedFor must stay false: the open has to refuse the FIFO without ever blocking on its
    // other end.
    const test::Fifo fifo(dir / "pipe.gba");
    MainWindowHarness ui(dir.path());
    ui.open(fifo.path());
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "The file " + QString::fromStdString(fifo.path().string())
                                               + " cannot be read.\nIt is not a file.");
    EXPECT_FALSE(fifo.waitedFor());
    expectRomCommandsEnabled(ui, false);
}
#endif

// A save another run left unfinished (killed after its first bytes): the
// window that opens the ROM next puts it back and says so.
TEST_F(OpenRom, ASaveLeftUnfinishedIsUndoneAndToldWhenTheRomOpens)
{
    // The block imitates a save that was cut short. A WriteJournal records the bytes the two-byte
    // patch at 0x9000 replaces, the patch is written, and the scope ends without anything
    // finishing the save. The next open must find that journal, restore the old bytes and report
    // it in one message.
    const auto written = SyntheticRom::fireRed().mart(2, 0x9000, {4, 13}).write(dir);
    const std::string before = test::readFile(written.path);
    {
        const OpenFile file(written.path, FileAccess::Write);
        const Patches change = {{0x9000, std::string("\x14\x00", 2)}};
        const WriteJournal journal(file, change, replacedBytes(file, change));
        writePatches(file, change);
    }
    MainWindowHarness ui(dir / "inis");
    ui.open(written.path);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text,
              "A save to " + QString::fromStdString(written.path.string())
                  + " did not finish (the program was ended during it); it was undone, and the file is as it was"
                    " before that save.");
    EXPECT_EQ(test::readFile(written.path), before);
    expectRomCommandsEnabled(ui, true);
}

// What the window shows of itself and of the ROM open in it.
struct WindowState {
    // Holds the window title first, then the label texts in the order stateOf reads them.
    QStringList texts;
    bool kantoMap = false;
    int towns = 0, town = 0, items = 0;
    // The loaded ROM is compared by address. A failed open that replaced the loaded object would
    // therefore count as a change, even if the contents were the same.
    const void* rom = nullptr;
    // The defaulted comparison covers every field and is what EXPECT_EQ uses; the operator<< below
    // makes a mismatch readable.
    bool operator==(const WindowState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const WindowState& state)
{
    return out << state.texts.join(QStringLiteral(" | ")).toStdString() << ", map " << state.kantoMap << ", "
               << state.towns << " towns, town " << state.town << ", " << state.items << " items";
}

WindowState stateOf(MainWindowHarness& ui)
{
    WindowState state;
    state.texts << ui.window->windowTitle();
    for (const char* label : {"Label4", "Label10", "lblRevision", "Label15", "Label17", "ro", "zahl", "Label7", "Label18"})
        state.texts << ui.text(label);
    state.kantoMap = ui.find<QWidget>("Picture1")->isVisibleTo(ui.window.get());
    state.towns = ui.list("List3")->count();
    state.town = ui.list("List3")->currentRow();
    state.items = ui.list("List1")->count();
    state.rom = ui.window->loadedRom();
    return state;
}

// A file that does not open leaves the window as it was, the ROM open
// before still open and its mart on show; the message alone says why.
TEST_F(OpenRom, AFileThatDoesNotOpenChangesNothingButTheMessage)
{
    const auto emerald = SyntheticRom::emerald().townCount(7).mart(2, 0x9000, {4, 5}).write(dir);
    // 64 KiB of bytes, each derived from its own index, so the content is the same on every run
    // and carries no Pokémon header.
    std::string noise(1 << 16, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    test::writeFile(dir / "noise.gba", noise);
    test::writeFile(dir / "notes.gba", "Shopping list: Potion, Antidote\n");
    test::writeFile(dir / "empty.gba", "");
    TempDir other;
    // A well-formed header of another game, and a FireRed revision that neither the data files nor
    // the item table references lead to. Both are refused, but with different messages.
    const auto wars = SyntheticRom::withHeader("ADVANCE WARS", "AWRE", "69").write(other);
    const auto unknownEdition =
        SyntheticRom::fireRed().revision(1).unknownToDataFiles().withoutItemTableReferences().write(other, "rev1.gba");
    const std::pair<std::filesystem::path, QString> files[] = {
        {dir / "noise.gba", "This is no Pokémon-Advance ROM!"},
        {dir / "notes.gba", "This is no Pokémon-Advance ROM!"},
        {dir / "empty.gba", "The file is empty: it holds no ROM."},
        {wars.path, "This is no Pokémon-Advance ROM!"},
        {unknownEdition.path, "Attention: No offsets found for this language!\r\nLoading process aborted!"},
    };

    // fresh has never opened a ROM, while ui has Emerald open with town 2's mart on show. For both
    // windows, each bad file must give exactly one error and leave stateOf exactly as it was.
    MainWindowHarness fresh(emerald.data.folder());
    MainWindowHarness ui(emerald.data.folder());
    ui.open(emerald.path);
    ui.chooseTown(1);
    for (MainWindowHarness* window : {&fresh, &ui}) {
        const WindowState before = stateOf(*window);
        for (const auto& [file, why] : files) {
            window->prompts.messages.clear();
            window->open(file);
            ASSERT_EQ(window->prompts.messages.size(), 1u) << file;
            EXPECT_EQ(window->prompts.messages[0].icon, UserPrompts::Icon::Error);
            EXPECT_EQ(window->prompts.messages[0].text, why) << file;
            EXPECT_EQ(stateOf(*window), before) << file;
        }
    }
    // mid(1, 4) takes Label4, Label10, lblRevision and Label15: placeholders, with the revision
    // left empty.
    EXPECT_EQ(stateOf(fresh).texts.mid(1, 4), (QStringList{"????", "????", "", "????"}));
    expectRomCommandsEnabled(fresh, false);
    expectRomCommandsEnabled(ui, true);
    EXPECT_EQ(ui.text("zahl"), "2");
    EXPECT_EQ(ui.window->loadedRom()->file.path(), emerald.path);
}

TEST_F(OpenRom, AMovedItemTableAddsALineToTheNoOffsetsMessage)
{
    auto synthetic = SyntheticRom::fireRed();
    // A default record in slot 1 no longer carries its number, so the table does not match the
    // data file and the message gains its third line.
    synthetic.item(1, test::SyntheticItem{});  // record 1 no longer holds its number
    const auto rom = synthetic.write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text,
              "Attention: No offsets found for this language!\r\nLoading process aborted!\r\n"
              "The item table of this ROM is not where the data file says (a modified ROM, or a "
              "wrong section).");
}

TEST_F(OpenRom, AFileCutInsideItsItemTableSaysSo)
{
    // Known to the data files, or known only by the pointer at 0x1C8.
    for (auto synthetic : {SyntheticRom::fireRed(), SyntheticRom::emerald().unknownToDataFiles()}) {
        TempDir folder;
        const auto rom = synthetic.write(folder);
        // Cutting the file at the start of record 100 leaves the rest of the table past the end of
        // the file.
        std::filesystem::resize_file(rom.path, rom.recordOffset(100));
        MainWindowHarness ui(rom.data.folder());
        ui.open(rom.path);
        ASSERT_EQ(ui.prompts.messages.size(), 1u);
        EXPECT_EQ(ui.prompts.messages[0].text,
                  "Attention: The file ends before the end of its item table: the ROM is cut short or damaged."
                  "\r\nLoading process aborted!");
        // Unlike the refusals above, no ROM was loaded before this open, so none remains
        // afterwards.
        EXPECT_EQ(ui.window->loadedRom(), nullptr);
    }
}

TEST_F(OpenRom, AFileThatCannotBeReadShowsAnErrorAndChangesNothing)
{
    const auto rom = SyntheticRom::emerald().write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    // A missing file and a folder: each message must name the path, and the Emerald ROM opened
    // before stays loaded and enabled.
    for (const auto& bad : {dir / "missing.gba", dir.path()}) {
        ui.prompts.messages.clear();
        ui.open(bad);
        ASSERT_EQ(ui.prompts.messages.size(), 1u);
        EXPECT_EQ(ui.prompts.messages[0].icon, UserPrompts::Icon::Error);
        EXPECT_TRUE(ui.prompts.messages[0].text.contains(QString::fromStdString(bad.string())));
        EXPECT_EQ(ui.text("Label4"), "POKEMON EMER");
        EXPECT_NE(ui.window->loadedRom(), nullptr);
        EXPECT_TRUE(ui.list("List1")->isEnabled());
    }
}

TEST_F(OpenRom, AFileShorterThanTheHeaderIsNoGame)
{
    // Seven bytes cannot hold a GBA header, so the file is refused as no game rather than as a
    // short or damaged ROM.
    test::writeFile(dir / "short.gba", "POKEMON");
    MainWindowHarness ui(dir / "inis");
    ui.open(dir / "short.gba");
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_EQ(ui.prompts.messages[0].text, "This is no Pokémon-Advance ROM!");
    EXPECT_EQ(ui.text("Label4"), "????");
}

TEST_F(OpenRom, JapaneseEditionsStepThroughFortyByteRecords)
{
    const auto rom = SyntheticRom::japaneseFireRed().itemName(2, "SECOND").write(dir);
    MainWindowHarness ui(rom.data.folder());
    ui.open(rom.path);
    EXPECT_EQ(ui.text("Label15"), "Japanese");
    ASSERT_EQ(ui.list("List1")->count(), 375);
    EXPECT_EQ(ui.list("List1")->item(2)->text(), "SECOND");
    // Japanese editions are read with 40-byte item records, and item 2 is found at that stride.
    EXPECT_EQ(ui.window->loadedRom()->items.recordSize, 40u);
}

TEST_F(OpenRom, TheHelpMenuOpensTheUpdateAndAboutWindowsModally)
{
    MainWindowHarness ui(dir / "inis");
    // modalOpenedBy returns the object name of the modal window that the action opens.
    EXPECT_EQ(ui.modalOpenedBy("update"), "frmInternetUpdate");
    EXPECT_EQ(ui.modalOpenedBy("about"), "newabout");
    EXPECT_EQ(ui.find<QAction>("update")->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    EXPECT_EQ(ui.find<QAction>("about")->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
}

TEST_F(OpenRom, ExitClosesTheMainWindow)
{
    MainWindowHarness ui(dir / "inis");
    EXPECT_EQ(ui.find<QAction>("beenden")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Ctrl+Q"))}));
    ui.trigger("beenden");
    EXPECT_FALSE(ui.window->isVisible());
}

// A hack moved town 2's list and rewrote its clerk's pointer: the window
// shows the moved list and saves into it, never into the stale copy the
// data file names.
class MovedMart : public OpenRom {
protected:
    MovedMart()
    {
        // The 0x100 bytes at 0xA000 are first set to 0xFF. repointMartList then places five items
        // there and rewrites the pointer that led to 0x9100. The data file still names 0x9100, and
        // the changed image is written back to the ROM.
        image.replace(0xA000, 0x100, std::string(0x100, '\xFF'));
        test::repointMartList(image, test::pokemartPointerOf(0x9100), 0xA000, {20, 21, 22, 23, 24});
        test::writeFile(written.path, image);
    }

    // The exact text expected in the speech box and in its tool tip.
    static constexpr const char* kSaid = "Velmora follows this ROM's own references where they differ from the data "
                                         "files:\nThese marts lie elsewhere: Town 2.";
    // Members are initialised in the order they are declared, so written must stay above image,
    // which reads its file. The constructor body runs after both.
    test::WrittenRom written = SyntheticRom::fireRed().mart(2, 0x9100, {20, 21, 22}).write(dir);
    std::string image = test::readFile(written.path);
};

// Said in the speech box, once per ROM: not again when it is opened again
// or read again after another program changed it; the town on show stays.
TEST_F(MovedMart, TheSpeechBoxSaysItOncePerRom)
{
    MainWindowHarness ui(written.data.folder());
    ui.open(written.path);
    EXPECT_TRUE(ui.prompts.messages.empty());
    EXPECT_EQ(ui.text("Label18"), kSaid);
    EXPECT_EQ(ui.find<QLabel>("Label18")->toolTip(), kSaid);
    // No mart is on show yet: the speech box comes out over the cover.
    ASSERT_TRUE(ui.find<QWidget>("Frame1")->isVisible());
    // The point at the label's centre hits the label itself, so the speech box is drawn above the
    // Frame1 cover.
    EXPECT_EQ(ui.widgetAt(ui.centreOf("Label18")), ui.find<QLabel>("Label18"));

    ui.chooseTown(1);
    // The change at 0x200 makes the save be refused and the file be read again. The town on show,
    // the moved offset and the five items must survive that, and the note must not be repeated.
    test::changeAsAnotherProgram(written.path, 0x200, "other");
    ui.click("Image18");
    ui.list("List1")->setCurrentRow(30);
    ui.trigger("save_rom");  // refused: the file is read again
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_TRUE(ui.prompts.messages[0].text.startsWith("Another program has changed the file"));
    EXPECT_EQ(ui.list("List3")->currentRow(), 1);
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(0xA000));
    EXPECT_EQ(ui.text("zahl"), "5");
    EXPECT_NE(ui.text("Label18"), kSaid);

    ui.open(written.path);
    // Opening the same ROM again adds no prompt and does not bring the note back to the speech
    // box.
    EXPECT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_NE(ui.text("Label18"), kSaid);
}

TEST_F(MovedMart, ItIsShownAndSavedWhereTheGameReadsIt)
{
    MainWindowHarness ui(written.data.folder());
    ui.open(written.path);
    ui.chooseTown(1);
    EXPECT_EQ(ui.text("ro"), MainWindowHarness::offsetText(0xA000));
    EXPECT_EQ(ui.text("zahl"), "5");
    ui.click("Image18");
    ui.list("List1")->setCurrentRow(300);
    ui.trigger("save_rom");
    // Only the two bytes of slot 1 at 0xA000 change; the stale copy at 0x9100 is left untouched.
    EXPECT_EQ(test::describeDifferences(image, test::readFile(written.path)),
              std::to_string(0xA000) + " " + std::to_string(0xA001) + " ");
}

}  // namespace
}  // namespace velmora
