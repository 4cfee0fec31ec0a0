/*
 * Tests the item editor window end to end over synthetic ROMs, each case on a fresh
 * ItemEditorHarness so no state passes between cases. It covers the window's texts and layout, how
 * choosing an item fills the fields, which bytes of an item record a save writes, how the editor
 * opens from the main window, Edit > Undo, and a save refused after another program changed the
 * file. Byte checks either build the expected file from the harness's before copy and compare it
 * with changesFrom, or list the changed offsets with changes(). Either way, every byte not named
 * must stay as it was.
 */
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QTimer>

#include "editing/window/LoadingNotice.h"
#include "ItemEditorHarness.h"
#include "strings/StringTable.h"
#include "support/window/MainWindowHarness.h"

namespace velmora {
namespace {

using test::ItemEditorHarness;
using test::SyntheticRom;

// Packs a value as two little-endian bytes, low byte first: le16(300) gives 0x2C then 0x01.
// Building the std::string from two chars keeps a zero byte. A string literal such as "\x05\x00"
// would end at that byte.
std::string le16(std::uint16_t value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

TEST(ItemEditor, OpensWithTheTableTextsAndShowsItem1)
{
    const ItemEditorHarness ui(SyntheticRom::fireRed());
    EXPECT_EQ(ui.window->objectName(), "Preis");
    EXPECT_EQ(ui.window->windowTitle(), "Item Editor");
    const std::pair<const char*, const char*> frames[] = {
        {"Frame1", "Item"}, {"Frame2", "Price"}, {"Frame3", "Description"},
        {"Frame4", "Bag Slot"}, {"Frame5", "Item Value"}};
    for (const auto& [frame, title] : frames) EXPECT_EQ(ui.find<QGroupBox>(frame)->title(), title);
    EXPECT_EQ(ui.find<QLabel>("Label1")->text(), "Old price:");
    EXPECT_EQ(ui.find<QLabel>("Label2")->text(), "New price:");
    EXPECT_EQ(ui.find<QLabel>("Label4")->text(), "Item Editor");
    EXPECT_EQ(ui.find<QLabel>("Label5")->text(), "Edit your Items");
    EXPECT_EQ(ui.find<QMenu>("menuTOP")->title(), "Menu");
    EXPECT_EQ(ui.find<QAction>("mnu_save")->text(), "Save...");
    EXPECT_EQ(ui.find<QAction>("mnu_save")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(ui.find<QAction>("mnu_back")->text(), "Back to Velmora 2005");
    EXPECT_EQ(ui.find<QAction>("mnu_back")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_TRUE(ui.find<QMenu>("menuTOP")->actions().at(1)->isSeparator());
    EXPECT_TRUE(ui.box("Text1")->isReadOnly());
    EXPECT_EQ(ui.box("Text2")->maxLength(), 5);
    EXPECT_TRUE(ui.find<QLabel>("Label3")->font().italic());
    EXPECT_EQ(ui.find<QLabel>("LabelOffset")->text(), "Offset:");
    EXPECT_EQ(ui.find<QLabel>("Label3")->toolTip(), "Double-click to enter another offset.");
    EXPECT_EQ(ui.descriptionBox()->toolTip(), "In the game: 3 lines of at most 200 pixels");
    EXPECT_FALSE(ui.descriptionBox()->isReadOnly());

    // Item 0 is "No Item" and the synthetic names run from ITEM1 to ITEM374, 375 rows in all;
    // after loading, row 1 is the one chosen, not row 0.
    ASSERT_EQ(ui.list()->count(), 375);
    EXPECT_EQ(ui.list()->item(0)->text(), "No Item");
    EXPECT_EQ(ui.list()->item(374)->text(), "ITEM374");
    EXPECT_EQ(ui.list()->currentRow(), 1);
    // Item 1's stored price of 10 shows as the old price, while the new-price box starts empty.
    EXPECT_EQ(ui.box("Text1")->text(), "10");
    EXPECT_EQ(ui.box("Text2")->text(), "");
    // Index 2 is "Key Items" in the FireRed bag order checked further down.
    EXPECT_EQ(ui.pockets()->currentIndex(), 2);
    EXPECT_EQ(ui.box("Text4")->text(), "1");
    // descriptionOffset() gives six hex digits, while Label3 shows the same offset as 0x6010
    // followed by its decimal, 24592.
    EXPECT_EQ(ui.window->descriptionOffset(), "006010");
    EXPECT_EQ(ui.find<QLabel>("Label3")->text(), "0x6010 (24592)") << "as every offset shows";
    EXPECT_EQ(ui.description(), "DESC1");
    EXPECT_EQ(ui.descriptionNote(), "");
    // The loading notice must be gone once load() has returned.
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == "frmLoading" && top->isVisible());
    // Opening the editor writes nothing to the file.
    EXPECT_EQ(ui.changes(), "");
}

// The banner across the top speaks the interface language too.
TEST(ItemEditor, TheBannerSpeaksTheInterfaceLanguage)
{
    const struct {
        UiLanguage language;
        const char* title;
        const char* subtitle;
    } cases[] = {
        {UiLanguage::German, "Item-Editor", "Bearbeite deine Items"},
        {UiLanguage::French, "Éditeur d'objets", "Modifiez vos objets"},
    };
    for (const auto& c : cases) {
        // The language is global: each case sets it before the harness builds its window, and
        // English is put back at the end so later tests see English texts.
        setUiLanguage(c.language);
        const ItemEditorHarness ui(SyntheticRom::fireRed());
        EXPECT_EQ(ui.find<QLabel>("Label4")->text(), c.title);
        EXPECT_EQ(ui.find<QLabel>("Label5")->text(), c.subtitle);
    }
    setUiLanguage(UiLanguage::English);
}

TEST(ItemEditor, LoadingNoticeIsACentredBusyWindowWithoutButtons)
{
    // The notice is built on its own, without an editor or a ROM.
    LoadingNotice notice;
    EXPECT_EQ(notice.objectName(), "frmLoading");
    EXPECT_EQ(notice.windowTitle(), "Loading Item-Data, please wait...");
    const auto* label = notice.findChild<QLabel*>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Loading Item-Data, please wait...");
    EXPECT_EQ(label->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(notice.cursor().shape(), Qt::WaitCursor);
    // Neither the close-button hint nor the minimise or maximise hints may be set.
    EXPECT_FALSE(notice.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(notice.isModal());
}

TEST(ItemEditor, SelectingShowsTheItem)
{
    const ItemEditorHarness ui(SyntheticRom::emerald());
    ui.choose(13);
    // Emerald item 13 has price 130, value 13 and pocket index 4, which is "Berries" in Emerald's
    // order.
    EXPECT_EQ(ui.box("Text1")->text(), "130");
    EXPECT_EQ(ui.box("Text4")->text(), "13");
    EXPECT_EQ(ui.pockets()->currentIndex(), 4);
    EXPECT_EQ(ui.description(), "DESC13");
}

TEST(ItemEditor, PocketEntriesFollowTheBagOfTheGame)
{
    const QStringList fireRed{"N/A", "Items", "Key Items", "Poké Balls", "TMs & HMs", "Berries"};
    const QStringList others{"N/A", "Items", "Poké Balls", "TMs & HMs", "Berries", "Key Items"};
    // LeafGreen is made by giving the header its title and game code, and it must use FireRed's
    // order; Ruby and Emerald share the other order.
    const std::pair<SyntheticRom, QStringList> cases[] = {
        {SyntheticRom::fireRed(), fireRed},
        {SyntheticRom::withHeader("POKEMON LEAF", "BPGE"), fireRed},
        {SyntheticRom::ruby(), others},
        {SyntheticRom::emerald(), others},
    };
    for (const auto& [synthetic, expected] : cases) {
        const ItemEditorHarness ui(synthetic);
        QStringList shown;
        for (int i = 0; i < ui.pockets()->count(); ++i) shown << ui.pockets()->itemText(i);
        EXPECT_EQ(shown, expected);
    }
}

// A value out of range stays as typed and is refused with the rule, as a
// price is and as velmora-cli refuses it; nothing is written.
TEST(ItemEditor, AnItemValueOutOfRangeIsRefusedNotClamped)
{
    // Each value gets a fresh harness, so the message list and the file start clean; the typed
    // text must stay in the box as typed.
    for (const char* typed : {"300", "-5"}) {
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.type("Text4", typed);
        EXPECT_EQ(ui.box("Text4")->text(), typed);
        ui.save();
        EXPECT_EQ(ui.onlyMessage(), "E:The item value must be a whole number from 0 to 255.\nThe item was not saved!");
        EXPECT_EQ(ui.changes(), "");
    }
}

// Each row: the new price typed, the bytes stored.
TEST(ItemEditor, SavingAPriceChangesOnlyThePriceBytes)
{
    // 300 is 0x012C, stored as 2C 01; 65535 is the top of the range. An empty new price keeps item
    // 7's old price of 70, so the file holds the same bytes and changesFrom still finds nothing.
    const std::pair<const char*, std::string> cases[] = {
        {"300", "\x2C\x01"}, {"5", le16(5)}, {"65535", "\xFF\xFF"}, {"", le16(70)}};
    for (const SyntheticRom& synthetic : {SyntheticRom::fireRed(), SyntheticRom::japaneseFireRed()}) {
        for (const auto& [typed, stored] : cases) {
            ItemEditorHarness ui(synthetic);
            // In 44-byte records the price is at byte 16; in records of the other size, as in the
            // Japanese edition, it is at byte 12.
            const std::size_t price = ui.rom.recordSize == 44 ? 16 : 12;
            std::string expected = ui.before;
            expected.replace(ui.rom.recordOffset(7) + price, 2, stored);
            ui.choose(7);
            ui.type("Text2", typed);
            ui.save();
            EXPECT_EQ(ui.changesFrom(expected), "") << typed << " " << ui.rom.recordSize;
            EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
            // After a save the old-price box shows what was stored and the new-price box is
            // emptied, with item 7 still chosen.
            EXPECT_EQ(ui.box("Text1")->text(), typed[0] ? typed : "70");
            EXPECT_EQ(ui.box("Text2")->text(), "");
            EXPECT_EQ(ui.list()->currentRow(), 7);
        }
    }
}

TEST(ItemEditor, SavingWritesPocketValueAndAPointerEndingIn08)
{
    // The byte poked here is the one the test reads back as recordOffset(3) + 23, the top byte of
    // item 3's description pointer, set to 0x09.
    ItemEditorHarness ui(SyntheticRom::ruby().bytes(0x1000 + 2 * 44 + 23, "\x09"));
    ui.choose(3);
    EXPECT_EQ(ui.window->descriptionOffset(), "006030");  // the fourth byte is not looked at
    ui.pockets()->setCurrentIndex(5);
    ui.type("Text4", "200");
    ui.save();
    std::string expected = ui.before;
    const std::uint64_t at = ui.rom.recordOffset(3);
    // Value 200 lands at byte 19 as 0xC8. The pointer's top byte at byte 23 is rewritten as 0x08,
    // and pocket index 5 is written at byte 26.
    expected[at + 19] = '\xC8';
    expected[at + 23] = '\x08';
    expected[at + 26] = '\x05';
    EXPECT_EQ(ui.changesFrom(expected), "");
    EXPECT_EQ(ui.pockets()->currentIndex(), 5);
    EXPECT_EQ(ui.box("Text4")->text(), "200");
}

// A 32 MiB cartridge: a description in its second half (pointer 0x09...)
// is shown where it lies, and a price change keeps the pointer's bytes.
TEST(ItemEditor, ADescriptionInTheSecondHalfOfA32MiBRomIsShownAndKept)
{
    // The ROM is grown to 32 MiB, and item 5's description pointer is set to 0x1800000, which lies
    // in the upper half.
    ItemEditorHarness ui(SyntheticRom::fireRed().size(0x2000000).item(5, {test::gameText("FAR"), 5, 50, 5, 0x1800000, 1}));
    ui.choose(5);
    EXPECT_EQ(ui.window->descriptionOffset(), "1800000");
    EXPECT_EQ(ui.description(), "DESC5");
    ui.type("Text2", "300");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    const std::uint64_t at = ui.rom.recordOffset(5);
    // changes() lists each differing offset followed by a space. Only the two price bytes at 16
    // and 17 change, so the pointer is kept as it was read.
    EXPECT_EQ(ui.changes(), std::to_string(at + 16) + " " + std::to_string(at + 17) + " ");
    EXPECT_EQ(ui.description(), "DESC5");
}

// Only what the user changes is checked and written: a pocket byte above 5
// shows no entry and stays as it is through a price change, until the
// user chooses a pocket.
TEST(ItemEditor, APocketByteAbove5ChoosesNoEntryAndStaysUntilOneIsChosen)
{
    SyntheticRom synthetic = SyntheticRom::fireRed();
    // Item 5's pocket byte at record offset 26 is set to 7, which matches no entry of the combo
    // box.
    ItemEditorHarness ui(synthetic.bytes(0x1000 + 4 * 44 + 26, "\x07"));
    ui.choose(5);
    EXPECT_EQ(ui.pockets()->currentIndex(), -1);
    EXPECT_EQ(ui.pockets()->currentText(), "");
    ui.type("Text2", "300");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    const std::uint64_t at = ui.rom.recordOffset(5);
    // The price save leaves the pocket byte at 7.
    EXPECT_EQ(ui.changes(), std::to_string(at + 16) + " " + std::to_string(at + 17) + " ");
    ui.prompts.messages.clear();
    ui.pockets()->setCurrentIndex(1);
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    // Once a pocket is chosen, byte 26 is written too.
    EXPECT_EQ(ui.changes(), std::to_string(at + 16) + " " + std::to_string(at + 17) + " " + std::to_string(at + 26) + " ");
}

TEST(ItemEditor, OpensModallyFromTheToolsMenuOfTheMainWindow)
{
    // The main window needs the ROM in a folder with its data files, so the ROM is written here
    // instead of through ItemEditorHarness.
    test::TempDir dir;
    const auto rom = SyntheticRom::fireRed().write(dir);
    test::MainWindowHarness main(rom.data.folder());
    main.open(rom.path);
    QString seen;
    // The editor is modal once loaded: look for it until it is there.
    QTimer watch;
    watch.setInterval(10);
    // Every 10 ms the timer looks for a modal widget, so it runs while trigger is still busy with
    // the modal editor. It records the widget's name, whether the main window owns it and the list
    // size, then closes the widget so trigger can return.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        watch.stop();
        seen = modal->objectName() + (modal->parentWidget() == main.window.get() ? " owned" : "");
        if (const auto* list = modal->findChild<QListWidget*>("List3000"))
            seen += QStringLiteral(" %1").arg(list->count());
        modal->close();
    });
    watch.start();
    main.trigger("ipe");
    EXPECT_EQ(seen, "Preis owned 375");
}

// Edit > Undo puts back a save and a rename, last first, and shows the
// item and its name as the file holds them again.
TEST(ItemEditor, EditUndoGoesBackSaveBySave)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    QAction* undo = ui.find<QAction>("mnu_undo");
    EXPECT_EQ(ui.find<QMenu>("editTOP")->title(), "&Edit");
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_FALSE(undo->isEnabled());
    ui.choose(7);
    ui.type("Text2", "300");
    ui.save();
    // This is the file after the price save, which the first undo must give back.
    const std::string afterSave = test::readFile(ui.rom.path);
    // The queued answer is the name the rename dialog returns on the double click.
    ui.prompts.answer(QStringLiteral("POTION"));
    ui.doubleClickItem(7);
    ASSERT_EQ(ui.list()->item(7)->text(), "POTION");
    ASSERT_TRUE(undo->isEnabled());

    // The first undo takes back only the rename, so the file matches the snapshot and the list
    // shows ITEM7 again.
    undo->trigger();
    EXPECT_EQ(test::readFile(ui.rom.path), afterSave);
    EXPECT_EQ(ui.list()->item(7)->text(), "ITEM7");
    // The second undo takes back the price, which leaves the file as first written and undo
    // disabled with nothing left to undo.
    undo->trigger();
    EXPECT_EQ(ui.changes(), "");
    EXPECT_EQ(ui.box("Text1")->text(), "70");
    EXPECT_FALSE(undo->isEnabled());
}

// Another program's change is not written over: the save says so, and the
// editor shows the item as the file now holds it.
TEST(ItemEditor, SavingOverAnotherProgramsChangeWarnsAndReadsTheItemAgain)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    ui.choose(7);
    // The price bytes at record offset 16 are set to 555 behind the editor's back, after item 7 is
    // already shown.
    test::changeAsAnotherProgram(ui.rom.path, ui.rom.recordOffset(7) + 16, le16(555));
    const std::string changed = test::readFile(ui.rom.path);
    ui.type("Text2", "300");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "E:The file " + QString::fromStdString(ui.rom.path.string())
                                    + " cannot be written.\nAnother program has changed it since Velmora read it;"
                                      " nothing was written.\nThe item was not saved!");
    EXPECT_EQ(test::readFile(ui.rom.path), changed);
    // The refused save reads item 7 again, so the old-price box shows 555.
    EXPECT_EQ(ui.box("Text1")->text(), "555");

    ui.prompts.messages.clear();
    // With the file's state read again, the same entry now saves.
    ui.type("Text2", "300");
    ui.save();
    EXPECT_EQ(ui.onlyMessage(), "I:Item changed!");
    EXPECT_EQ(ui.box("Text1")->text(), "300");
}

}  // namespace
}  // namespace velmora
