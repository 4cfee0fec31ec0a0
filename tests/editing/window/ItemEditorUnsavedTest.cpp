// The item editor keeps every edit until the user says otherwise: another
// item, or closing the editor, asks about changes not saved yet; "No Item"
// is no item, so nothing can be edited or saved while it is chosen.
#include <QCloseEvent>
#include <QTest>

#include "ItemEditorHarness.h"

namespace velmora {
namespace {

using test::ItemEditorHarness;
using test::SyntheticRom;
using Answer = UserPrompts::Answer;

constexpr std::size_t kPrice = 16;  // in a 44-byte record

struct Choice {
    const char* what;
    Answer answer;
    int shownAfter;   // the item on show afterwards
    bool written;     // item 1's new price in the file
};

TEST(ItemEditorUnsaved, AnotherItemAsksAboutChangesNotSavedYet)
{
    // Each answer is given to the question asked on choosing item 2 while item 1 has a typed new
    // price: Cancel keeps item 1 and its text, No moves on without writing, and Yes writes the
    // price and then moves on.
    const Choice choices[] = {
        {"cancel: the changes stay", Answer::Cancel, 1, false},
        {"no: dropped", Answer::No, 2, false},
        {"yes: saved first", Answer::Yes, 2, true},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        ItemEditorHarness ui(SyntheticRom::fireRed());
        ui.type("Text2", "300");
        ui.prompts.answer(c.answer);
        ui.choose(2);
        // Exactly one question is asked for each switch.
        ASSERT_EQ(ui.prompts.dialogs.size(), 1u);
        EXPECT_EQ(ui.prompts.dialogs[0].filterOrPrompt, "The item ITEM1 has changes that are not saved yet. Save them?");
        EXPECT_EQ(ui.list()->currentRow(), c.shownAfter);
        if (c.shownAfter == 1) EXPECT_EQ(ui.box("Text2")->text(), "300");
        EXPECT_EQ(ui.changes().empty(), !c.written) << ui.changes();
        if (c.written)
            EXPECT_EQ(test::readFile(ui.rom.path).substr(ui.rom.recordOffset(1) + kPrice, 2), std::string("\x2C\x01", 2));
    }
}

TEST(ItemEditorUnsaved, ClosingAsksAndCancelKeepsTheEditorOpen)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    ui.typeDescription("A NEW TEXT");
    ui.prompts.answer(Answer::Cancel);
    // With Cancel queued, close() returns false and the typed description stays.
    EXPECT_FALSE(ui.window->close());
    EXPECT_TRUE(ui.window->isVisible());
    EXPECT_EQ(ui.description(), "A NEW TEXT");

    ui.prompts.answer(Answer::Cancel);
    // Escape asks the same question, and the editor also stays open on Cancel.
    QTest::keyClick(ui.window.get(), Qt::Key_Escape);
    EXPECT_TRUE(ui.window->isVisible());

    ui.prompts.answer(Answer::No);
    EXPECT_TRUE(ui.window->close());
    EXPECT_EQ(ui.changes(), "");
    // One question is asked for each of the three closing attempts, and the No answer closes
    // without writing.
    EXPECT_EQ(ui.prompts.dialogs.size(), 3u);

    ItemEditorHarness unchanged(SyntheticRom::fireRed());
    EXPECT_TRUE(unchanged.window->close()) << "nothing to ask about";
    EXPECT_TRUE(unchanged.prompts.dialogs.empty());
}

TEST(ItemEditorUnsaved, NoItemShowsNothingAndSavesNothing)
{
    ItemEditorHarness ui(SyntheticRom::fireRed());
    ui.choose(0);
    EXPECT_EQ(ui.list()->currentRow(), 0);
    for (const char* box : {"Text1", "Text2", "Text4"}) {
        EXPECT_EQ(ui.box(box)->text(), "") << box;
        EXPECT_FALSE(ui.box(box)->isEnabled()) << box;
    }
    EXPECT_EQ(ui.description(), "");
    EXPECT_FALSE(ui.descriptionBox()->isEnabled());
    EXPECT_FALSE(ui.find<QAction>("mnu_save")->isEnabled());
    // With No Item chosen, saving, renaming and the offset dialog all do nothing: no dialog asks
    // for the queued name, and no message appears.
    ui.save();
    ui.prompts.answer("MASTER");
    ui.doubleClickItem(0);
    ui.doubleClickDescription();
    EXPECT_TRUE(ui.prompts.dialogs.empty());
    EXPECT_TRUE(ui.prompts.messages.empty());
    EXPECT_EQ(ui.changes(), "");
    // Choosing item 1 again enables the boxes and shows its price.
    ui.choose(1);
    EXPECT_TRUE(ui.box("Text2")->isEnabled());
    EXPECT_EQ(ui.box("Text1")->text(), "10");
}

}  // namespace
}  // namespace velmora
