// Items the game leaves unused ("????????") are sold by no mart: the slots
// refuse them as Change the Mart's Items does, with the same message.
#include <gtest/gtest.h>

#include "ViridianMart.h"

namespace velmora {
namespace {

constexpr int kUnused = 52;  // 52 ... 62 are unused in every family

class UnusedItems : public test::ViridianMart {
protected:
    UnusedItems() { ui.click("Image19"); }  // slot 2: item 13

    [[nodiscard]] QListWidget* items() const { return ui.list("List1"); }
    [[nodiscard]] int selectedRow() const
    {
        const auto selected = items()->selectedItems();
        return selected.size() == 1 ? items()->row(selected[0]) : -1;
    }
};

TEST_F(UnusedItems, TheyAreGreyedAndSaySo)
{
    const QListWidgetItem* unused = items()->item(kUnused);
    EXPECT_FALSE(unused->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(unused->toolTip(), "The game does not use this item; no mart can sell it.");
    EXPECT_TRUE(items()->item(kUnused - 1)->flags().testFlag(Qt::ItemIsEnabled));
}

// A click, or code that makes the item current: refused, the slot and the
// list as they were.
TEST_F(UnusedItems, ChoosingOneForASlotIsRefusedNamingTheSlot)
{
    const std::function<void()> ways[] = {[this] { ui.clickEntry("List1", kUnused); },
                                          [this] { items()->setCurrentRow(kUnused); }};
    for (const auto& choose : ways) {
        ui.prompts.messages.clear();
        choose();
        ASSERT_EQ(ui.prompts.messages.size(), 1u);
        EXPECT_EQ(ui.prompts.messages[0].text, "Slot 2, number 52, is an item the game does not use.");
        EXPECT_EQ(ui.window->martEditor().mart().item(2), 13);
        EXPECT_EQ(items()->currentRow(), 13);
        EXPECT_EQ(selectedRow(), 13);
        EXPECT_FALSE(ui.window->isWindowModified());
    }
    ui.trigger("save_rom");
    EXPECT_EQ(changes(), "");
}

TEST_F(UnusedItems, TheKeysPassOverThem)
{
    items()->setCurrentRow(kUnused - 1);
    QTest::keyClick(items(), Qt::Key_Down);
    EXPECT_EQ(items()->currentRow(), 63);
    EXPECT_EQ(ui.window->martEditor().mart().item(2), 63);
    EXPECT_TRUE(ui.prompts.messages.empty());
}

}  // namespace
}  // namespace velmora
