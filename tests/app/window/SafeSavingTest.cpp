// Saving from the main window: a backup copy first, Edit > Undo back to the
// file as opened, and another program's changes never written over.
#include <gtest/gtest.h>

#include <QDir>

#include "editing/RomSession.h"
#include "rom/RomBackups.h"
#include "support/SyntheticMaps.h"
#include "ViridianMart.h"

namespace velmora {
namespace {

using test::readFile;

class SafeSaving : public test::ViridianMart {
protected:
    void saveSlot(const char* slot, int item)
    {
        ui.click(slot);
        ui.list("List1")->setCurrentRow(item);
        ui.trigger("save_rom");
    }

    [[nodiscard]] QAction* undo() const { return ui.find<QAction>("mnu_undo"); }
    [[nodiscard]] int shownItem(int slot) const { return ui.window->martEditor().mart().item(slot); }
    [[nodiscard]] QString onlyMessage() const
    {
        return ui.prompts.messages.size() == 1 ? ui.prompts.messages[0].text
                                               : QStringLiteral("%1 messages").arg(ui.prompts.messages.size());
    }
};

TEST_F(SafeSaving, TheFirstSaveKeepsACopyAndTheSpeechBoxNamesIt)
{
    saveSlot("Image19", 20);
    const auto copies = backupsOf(rom.path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), before);
    EXPECT_EQ(ui.text("Label18"), "Saved: Viridian City: slot 2: ITEM20 (was ITEM13)\nA copy of the ROM as it was "
                                  "before this change is kept beside it in "
                                      + QDir::toNativeSeparators(QStringLiteral("backups/")
                                                                 + QString::fromStdString(copies[0].filename().string()))
                                      + ".");
    EXPECT_EQ(ui.text("Label7"), "Saved: Viridian City: slot 2: ITEM20 (was ITEM13)");
    saveSlot("Image20", 21);
    EXPECT_EQ(backupsOf(rom.path).size(), 1u) << "one copy per run";
    EXPECT_TRUE(ui.prompts.messages.empty());
}

TEST_F(SafeSaving, EditUndoGoesBackSaveBySaveToTheFileAsOpened)
{
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_EQ(undo()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    saveSlot("Image19", 20);
    const std::string afterFirst = readFile(rom.path);
    saveSlot("Image20", 21);
    ASSERT_NE(readFile(rom.path), afterFirst);
    ASSERT_TRUE(undo()->isEnabled());

    undo()->trigger();
    EXPECT_EQ(readFile(rom.path), afterFirst);
    EXPECT_EQ(shownItem(3), 14);
    EXPECT_EQ(ui.text("Label7"), "Undone: Viridian City: slot 3: ITEM21 (was ITEM14)");
    EXPECT_EQ(ui.text("Label18"), ui.text("Label7"));
    undo()->trigger();
    EXPECT_EQ(readFile(rom.path), before);
    EXPECT_EQ(shownItem(2), 13);
    EXPECT_FALSE(ui.window->isWindowModified());
    EXPECT_FALSE(undo()->isEnabled());
    EXPECT_TRUE(ui.prompts.messages.empty());
}

// Every save says what it wrote, also after an undo.
TEST_F(SafeSaving, ASaveAfterAnUndoSaysWhatItWrote)
{
    saveSlot("Image19", 20);
    undo()->trigger();
    saveSlot("Image20", 22);
    EXPECT_EQ(ui.text("Label7"), "Saved: Viridian City: slot 3: ITEM22 (was ITEM14)");
    EXPECT_TRUE(ui.text("Label18").startsWith("Saved: Viridian City: slot 3: ITEM22 (was ITEM14)"));
}

TEST_F(SafeSaving, UndoIsRefusedAfterAnotherProgramChangedTheFile)
{
    saveSlot("Image19", 20);
    test::changeAsAnotherProgram(rom.path, 0x200, "other");
    const std::string changed = readFile(rom.path);
    undo()->trigger();
    EXPECT_EQ(onlyMessage(), "Another program has changed the file " + QString::fromStdString(rom.path.string())
                                 + " since the last save; the save cannot be undone.");
    EXPECT_EQ(readFile(rom.path), changed);
}

// The file on disk wins: the window says so, writes nothing, and shows the
// mart as the other program left it.
TEST_F(SafeSaving, SavingOverAnotherProgramsChangeWarnsAndReadsTheFileAgain)
{
    test::changeAsAnotherProgram(rom.path, kMart, std::string("\x05\x00", 2));  // slot 1: item 5
    const std::string changed = readFile(rom.path);
    saveSlot("Image19", 20);
    EXPECT_EQ(onlyMessage(), "Another program has changed the file " + QString::fromStdString(rom.path.string())
                                 + " since Velmora read it. Nothing was written; Velmora has read it again.");
    EXPECT_EQ(readFile(rom.path), changed);
    EXPECT_EQ(shownItem(1), 5);
    EXPECT_EQ(shownItem(2), 13);
    EXPECT_FALSE(ui.window->isWindowModified());
    EXPECT_TRUE(backupsOf(rom.path).empty());

    ui.prompts.messages.clear();
    saveSlot("Image19", 20);  // now over the file as read again
    EXPECT_TRUE(ui.prompts.messages.empty());
    EXPECT_EQ(readFile(rom.path).substr(kMart, 4), std::string("\x05\x00\x14\x00", 4));
}

// Undo takes back the last change: slot changes not saved yet go first,
// without a write, then the saves one by one, each said and its mart
// shown, whichever town is on show.
TEST(EditUndo, DropsChangesNotSavedFirstThenTakesBackEachSaveAndShowsItsMart)
{
    test::TempDir dir;
    const auto rom = test::SyntheticRom::fireRed()
                         .townNames({"Pallet Town", "Viridian City", "Pewter City"})
                         .mart(2, 0x9000, {4, 13, 14})
                         .mart(3, 0x9100, {13, 14, 18})
                         .townCount(3)
                         .write(dir);
    const std::string before = readFile(rom.path);
    test::MainWindowHarness ui{rom.data.folder()};
    ui.open(rom.path);
    ui.chooseTown(1);
    ui.click("Image18");
    ui.list("List1")->setCurrentRow(20);
    ui.trigger("save_rom");
    const std::string saved = readFile(rom.path);
    ui.chooseTown(2);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(21);
    ASSERT_TRUE(ui.window->isWindowModified());

    ui.trigger("mnu_undo");
    EXPECT_EQ(readFile(rom.path), saved);
    EXPECT_FALSE(ui.window->isWindowModified());
    EXPECT_EQ(ui.window->martEditor().mart().item(2), 14);
    EXPECT_EQ(ui.text("Label18"), "The changes of Pewter City that were not saved were undone; nothing was written.");

    ui.trigger("mnu_undo");
    EXPECT_EQ(readFile(rom.path), before);
    EXPECT_EQ(ui.list("List3")->currentRow(), 1) << "the mart of the save undone";
    EXPECT_EQ(ui.window->martEditor().mart().item(1), 4);
    EXPECT_EQ(ui.text("Label18"), "Undone: Viridian City: slot 1: ITEM20 (was ITEM4)");
    EXPECT_FALSE(ui.find<QAction>("mnu_undo")->isEnabled());
    EXPECT_TRUE(ui.prompts.messages.empty());
}

// Another program (velmora-cli beside the window) writes after the window
// has read the ROM but before it takes the ROM for editing: the window's
// first save finds that change and refuses instead of writing over it.
TEST(ASaveAfterOpening, NeverWritesOverAChangeMadeWhileTheRomWasRead)
{
    test::TempDir dir;
    const auto rom = test::SyntheticRom::fireRed().mart(2, 0x9000, {4, 13, 14}).write(dir);
    RomSession session(rom.data);
    const RomIdentification identified = session.identify(rom.path);
    ASSERT_TRUE(identified.rom);
    test::changeAsAnotherProgram(rom.path, 0x9000, std::string("\x05\x00", 2));
    const std::string changed = readFile(rom.path);
    session.adopt(*identified.rom);
    try {
        (void)session.writer()->write({{0x9002, std::string("\x14\x00", 2)}});
        ADD_FAILURE() << "the save wrote over the other program's change";
    } catch (const RomError& error) {
        EXPECT_EQ(error.kind(), RomErrorKind::ChangedOutside);
    }
    EXPECT_EQ(readFile(rom.path), changed);
}

// The data file names a list no script opens (a hack moved it): the town
// shows no mart and says why, and saving writes nothing.
TEST(AListTheGameDoesNotUse, ShowsNoMartAndIsNeverWritten)
{
    test::TempDir dir;
    const auto rom = test::SyntheticRom::fireRed()
                         .townNames({"Pallet Town", "Four Island"})
                         .unscriptedMart(2, 0xA000, {4, 13, 14})
                         .mart(3, 0x9000, {4, 13, 14})
                         .write(dir, "hack.gba");
    const std::string before = readFile(rom.path);
    test::MainWindowHarness ui{rom.data.folder()};
    ui.open(rom.path);
    ui.chooseTown(1);
    EXPECT_EQ(ui.text("zahl"), "0");
    EXPECT_EQ(ui.text("Label7"), "The game does not use the list at 0xA000 (40960) as a mart.");
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(20);
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path), before);
}

// A copy of a list that no map reaches: saving asks first, and writes only
// on Yes.
TEST(AStaleCopy, IsSavedOnlyWhenTheUserSaysSo)
{
    test::TempDir dir;
    test::SyntheticRom synthetic = test::SyntheticRom::fireRed()
                                       .size(0x20000)
                                       .townNames({"Pallet Town", "Viridian City", "Old Viridian"})
                                       .mart(2, 0x9000, {4, 13, 14})
                                       .unscriptedMart(3, 0xA000, {4, 13})
                                       .clerkScript(0xB000, 0xA000);
    test::SyntheticMaps maps(0x18000);
    maps.map(0, 0, 0x58).person(1, 2, 3, 0x9000 - test::SyntheticRom::kClerkScriptSize);
    maps.applyTo(synthetic);
    const auto rom = synthetic.write(dir, "hack.gba");
    const std::string before = readFile(rom.path);
    test::MainWindowHarness ui{rom.data.folder()};
    ui.open(rom.path);
    ui.chooseTown(2);
    ui.click("Image19");
    ui.list("List1")->setCurrentRow(20);

    ui.prompts.answer(UserPrompts::Answer::No);
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path), before);
    ASSERT_FALSE(ui.prompts.dialogs.empty());
    EXPECT_TRUE(ui.prompts.dialogs.back().filterOrPrompt.startsWith(
        "The list at 0xA000 (40960) is a copy that no map of the game reaches"));

    ui.prompts.answer(UserPrompts::Answer::Yes);
    ui.trigger("save_rom");
    EXPECT_EQ(readFile(rom.path).substr(0xA002, 2), std::string("\x14\x00", 2));
}

}  // namespace
}  // namespace velmora
