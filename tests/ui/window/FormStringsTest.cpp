/*
 * Checks applyFormStrings, which replaces widget texts in a window with string-table entries
 * chosen by each widget's "Tag" property, or by the number its caption or tool tip starts with.
 * The fixture builds tagged widgets inside one QMainWindow, and each test calls applyFormStrings
 * on that window. The destructor sets the interface language back to English so later tests see
 * English strings.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMainWindow>

#include "strings/StringTable.h"
#include "support/window/QtPrinting.h"
#include "ui/window/FormStrings.h"

namespace velmora {
namespace {

class FormStrings : public ::testing::Test {
protected:
    ~FormStrings() override { setUiLanguage(UiLanguage::English); }

    // Creates a W owned by the window, with the tag as its Tag property and the given text as its
    // title or caption; the default "layout" is the text that must survive when no entry applies.
    template <typename W>
    W* add(const char* tag, const QString& text = QStringLiteral("layout"))
    {
        auto* widget = new W(&window);
        widget->setProperty("Tag", QString::fromUtf8(tag));
        // QGroupBox has setTitle rather than setText, so the choice is made at compile time and
        // the discarded branch is never instantiated for it.
        if constexpr (std::is_same_v<W, QGroupBox>) widget->setTitle(text);
        else widget->setText(text);
        return widget;
    }

    QMainWindow window;
};

TEST_F(FormStrings, LabelsTakeTheWholeTagOthersItsLeadingNumber)
{
    auto* label = add<QLabel>("110");
    auto* labelWithWord = add<QLabel>("110 word");
    auto* frameWithWord = add<QGroupBox>("110 word");
    auto* labelWithBlanks = add<QLabel>(" 112 ");
    auto* untagged = add<QLabel>("");
    applyFormStrings(&window);
    EXPECT_EQ(label->text(), "Map");
    EXPECT_EQ(labelWithWord->text(), "layout");
    EXPECT_EQ(frameWithWord->title(), "Map");
    EXPECT_EQ(labelWithBlanks->text(), "Item change");
    EXPECT_EQ(untagged->text(), "layout");
}

TEST_F(FormStrings, NumbersWithoutAnEntryKeepTheLayoutText)
{
    // Tags with no entry, negative, beyond any table or not a number at all: none may change the
    // caption.
    const char* tags[] = {"0", "127", "142", "145", "-5", "40000", "abc", "189"};
    std::vector<QPushButton*> buttons;
    for (const char* tag : tags) buttons.push_back(add<QPushButton>(tag));
    auto* box = add<QLineEdit>("110");  // a text box has no caption
    applyFormStrings(&window);
    for (auto* button : buttons) EXPECT_EQ(button->text(), "layout") << button->property("Tag").toString();
    EXPECT_EQ(box->text(), "layout");
}

TEST_F(FormStrings, MenusTakeTheirOwnCaptionAndSeparatorsStay)
{
    setUiLanguage(UiLanguage::French);
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("101"));
    QAction* open = file->addAction(QStringLiteral("102"));
    QAction* separator = file->addSeparator();
    applyFormStrings(&window);
    EXPECT_EQ(file->title(), "&Fichier");
    EXPECT_EQ(open->text(), "&Ouvrir la ROM");
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(separator->text(), "");
}

TEST_F(FormStrings, TheWindowCaptionComesFromItsTagTakenWhole)
{
    // Without a Tag the window keeps its own title.
    window.setWindowTitle(QStringLiteral("Velmora 2005"));
    applyFormStrings(&window);
    EXPECT_EQ(window.windowTitle(), "Velmora 2005");
    window.setProperty("Tag", QStringLiteral("166"));
    setUiLanguage(UiLanguage::German);
    applyFormStrings(&window);
    EXPECT_EQ(window.windowTitle(), "Item-Editor");
}

TEST_F(FormStrings, ToolTipsTakeTheirLeadingNumber)
{
    auto* button = add<QPushButton>("");
    button->setToolTip(QStringLiteral("140 more"));
    applyFormStrings(&window);
    EXPECT_EQ(button->toolTip(), "Search Mart");
}

}  // namespace
}  // namespace velmora
