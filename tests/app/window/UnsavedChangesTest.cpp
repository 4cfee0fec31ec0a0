// Slot changes not yet saved: the title marks them, and closing the window
// or opening another ROM asks whether to save them first.
#include <gtest/gtest.h>

#include <QWindow>

#include "ViridianMart.h"

namespace velmora {
namespace {

using test::MainWindowHarness;
using test::readFile;
using test::SyntheticRom;
using test::TempDir;
using Answer = UserPrompts::Answer;

class UnsavedChanges : public test::ViridianMart {
protected:
    // Puts item 20 into slot 2 (item 13 before).
    void changeSlotTwo()
    {
        ui.click("Image19");
        ui.list("List1")->setCurrentRow(20);
    }

    [[nodiscard]] QString shownTitle() const { return ui.window->windowHandle()->title(); }

    // Another window on the file as written, Viridian City's slot 2 changed.
    [[nodiscard]] std::unique_ptr<MainWindowHarness> windowWithSlotTwoChanged()
    {
        test::writeFile(rom.path, before);
        auto window = std::make_unique<MainWindowHarness>(rom.data.folder());
        window->open(rom.path);
        window->chooseTown(1);
        window->click("Image19");
        window->list("List1")->setCurrentRow(20);
        return window;
    }
};

TEST_F(UnsavedChanges, TheTitleMarksThemUntilSaved)
{
    EXPECT_EQ(shownTitle(), "Velmora \u2013 hack.gba");
    changeSlotTwo();
    EXPECT_TRUE(ui.window->isWindowModified());
    EXPECT_EQ(shownTitle(), "Velmora \u2013 hack.gba*");
    ui.list("List1")->setCurrentRow(13);  // the stored item again: nothing to save
    EXPECT_EQ(shownTitle(), "Velmora \u2013 hack.gba");
    ui.list("List1")->setCurrentRow(20);
    ui.trigger("save_rom");
    EXPECT_EQ(shownTitle(), "Velmora \u2013 hack.gba");
    EXPECT_EQ(changes(), std::to_string(kMart + 2) + " ");
}

// Choosing another town, in the list or on the map, asks as closing does;
// Cancel keeps the changed mart on show and its town highlighted.
TEST_F(UnsavedChanges, ChoosingAnotherTownAsksFirst)
{
    const struct {
        Answer answer;
        bool onTheMap;
        int shownTown;
        std::string changes;
    } cases[] = {
        {Answer::Cancel, false, 1, ""},
        {Answer::Cancel, true, 1, ""},
        {Answer::No, false, 0, ""},
        {Answer::Yes, true, 0, std::to_string(kMart + 2) + " "},
    };
    for (const auto& c : cases) {
        const auto changed = windowWithSlotTwoChanged();
        MainWindowHarness& window = *changed;
        window.prompts.answer(c.answer);
        int highlightedWhileAsked = -1;  // the ring stays with the mart the question is about
        window.prompts.whileAsking = [&] { highlightedWhileAsked = window.list("List3")->currentRow(); };
        if (c.onTheMap) window.click(window.element("Image1", 0));
        else window.chooseTown(0);
        ASSERT_EQ(window.prompts.dialogs.size(), 2u);
        EXPECT_EQ(window.prompts.dialogs[1].filterOrPrompt,
                  "The mart of Viridian City has changes that are not saved yet. Save them into hack.gba?");
        EXPECT_EQ(highlightedWhileAsked, 1);
        QListWidget* towns = window.list("List3");
        EXPECT_EQ(towns->currentRow(), c.shownTown);
        ASSERT_EQ(towns->selectedItems().size(), 1);
        EXPECT_EQ(towns->row(towns->selectedItems()[0]), c.shownTown);
        EXPECT_EQ(window.text("ro"), c.shownTown == 1 ? MainWindowHarness::offsetText(kMart) : "0");
        EXPECT_EQ(window.window->isWindowModified(), c.answer == Answer::Cancel);
        EXPECT_EQ(changes(), c.changes);
    }
}

TEST_F(UnsavedChanges, ClosingAsksAndFollowsTheAnswer)
{
    const struct {
        Answer answer;
        bool closed;
        std::string changes;
        bool stillUnsaved;
    } cases[] = {
        {Answer::Cancel, false, "", true},
        {Answer::No, true, "", true},
        {Answer::Yes, true, std::to_string(kMart + 2) + " ", false},
    };
    for (const auto& c : cases) {
        const auto changed = windowWithSlotTwoChanged();
        MainWindowHarness& window = *changed;
        window.prompts.answer(c.answer);
        EXPECT_EQ(window.window->close(), c.closed);
        ASSERT_EQ(window.prompts.dialogs.size(), 2u);  // the open dialog, then the question
        EXPECT_EQ(window.prompts.dialogs[1].kind, "question");
        EXPECT_EQ(window.prompts.dialogs[1].title, "Velmora 2005");
        EXPECT_EQ(window.prompts.dialogs[1].filterOrPrompt,
                  "The mart of Viridian City has changes that are not saved yet. Save them into hack.gba?");
        EXPECT_EQ(changes(), c.changes);
        EXPECT_EQ(window.window->isWindowModified(), c.stillUnsaved);
    }
}

TEST_F(UnsavedChanges, NothingToSaveAsksNothing)
{
    EXPECT_TRUE(ui.window->close());
    EXPECT_EQ(ui.prompts.dialogs.size(), 1u);  // the open dialog only
}

TEST_F(UnsavedChanges, OpeningAnotherRomAsksFirst)
{
    const auto other = SyntheticRom::fireRed().write(dir, "other.gba");
    changeSlotTwo();
    ui.prompts.answer(Answer::Cancel);
    ui.open(other.path);
    EXPECT_EQ(shownTitle(), "Velmora \u2013 hack.gba*");  // the mart stays, changed
    EXPECT_EQ(ui.text("zahl"), "3");

    ui.prompts.answer(Answer::Yes);
    ui.open(other.path);
    EXPECT_EQ(shownTitle(), "Velmora \u2013 other.gba");
    EXPECT_EQ(changes(), std::to_string(kMart + 2) + " ");
    EXPECT_EQ(ui.prompts.dialogs.back().kind, "question");
}

// A save that fails keeps the window open and the changes marked: nothing
// the user asked to keep is lost.
TEST_F(UnsavedChanges, AFailedSaveKeepsTheWindowOpen)
{
    changeSlotTwo();
    std::filesystem::remove(rom.path);
    std::filesystem::create_directory(rom.path);  // can no longer be written, even by root
    ui.prompts.answer(Answer::Yes);
    EXPECT_FALSE(ui.window->close());
    ASSERT_EQ(ui.prompts.messages.size(), 1u);
    EXPECT_TRUE(ui.prompts.messages[0].text.startsWith("The file " + QString::fromStdString(rom.path.string())
                                                       + " cannot be written."));
    EXPECT_TRUE(ui.window->isWindowModified());
}

}  // namespace
}  // namespace velmora
