// The item editor writes through the main window's session: what it saves
// shows in the main window at once (the item list, the slots' tool tips),
// the speech box says what it saved, and the main window's Edit > Undo
// takes it back, saying which save it was.
#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>

#include "ViridianMart.h"

namespace velmora {
namespace {

using test::readFile;

class ItemEditorFromMainWindow : public test::ViridianMart {
protected:
    // Opens the item editor, renames item 13 there and closes it.
    void renameInTheEditor(const QString& name)
    {
        ui.prompts.answer(name);
        bool renamed = false;
        ui.whenModalOpens([&](QWidget& editor) {
            auto* list = editor.findChild<QListWidget*>(QStringLiteral("List3000"));
            list->setCurrentRow(13);
            emit list->itemDoubleClicked(list->item(13));
            renamed = list->item(13)->text() == name;
            editor.close();
        });
        ui.trigger("ipe");
        EXPECT_TRUE(renamed);
    }
};

TEST_F(ItemEditorFromMainWindow, ARenameReachesTheMainWindowAndItsUndo)
{
    renameInTheEditor("NEWNAME");
    EXPECT_EQ(ui.list("List1")->item(13)->text(), "NEWNAME");
    EXPECT_EQ(ui.find<QWidget>("Image19")->toolTip(), "Item 2: NEWNAME");
    EXPECT_EQ(ui.text("Label7"), "Saved: NEWNAME: the name (was ITEM13)");
    EXPECT_EQ(ui.window->itemListEntries().at(13), "NEWNAME") << "what the other windows are given";

    ui.trigger("mnu_undo");
    EXPECT_EQ(readFile(rom.path), before);
    EXPECT_EQ(ui.list("List1")->item(13)->text(), "ITEM13");
    EXPECT_EQ(ui.find<QWidget>("Image19")->toolTip(), "Item 2: ITEM13");
    EXPECT_EQ(ui.text("Label7"), "Undone: NEWNAME: the name (was ITEM13)");
}

}  // namespace
}  // namespace velmora
