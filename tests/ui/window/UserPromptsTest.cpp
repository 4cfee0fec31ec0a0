/*
 * Checks the Qt side of the user prompts: turning classic "description|patterns" filter strings
 * into Qt name filters, and the modal question box and text entry of QtUserPrompts. Each dialog
 * test queues a zero-delay timer before opening the dialog. The timer fires inside the dialog's
 * own event loop and finds the dialog as the active modal widget. It then reads what the dialog
 * shows and clicks a button, presses Escape or closes it, so the blocking call returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "strings/StringTable.h"
#include "support/window/QtPrinting.h"
#include "ui/window/UserPrompts.h"

namespace velmora {
namespace {

TEST(UserPrompts, ClassicFiltersBecomeQtNameFilters)
{
    // The description's own bracketed list is replaced by the patterns after the bar, in their
    // order, with spaces for semicolons; pairs are joined by two semicolons.
    EXPECT_EQ(qtNameFilters(QStringLiteral("GameBoy Advance ROMs (*.gba;*.agb)|*.agb;*.gba|All files (*.*)|*.*")),
              "GameBoy Advance ROMs (*.agb *.gba);;All files (*.*)");
    EXPECT_EQ(qtNameFilters(QStringLiteral("Velmora Export (*.mart)|*.mart")), "Velmora Export (*.mart)");
    // A trailing bar adds no empty filter, and a description without bracketed patterns gets them
    // appended.
    EXPECT_EQ(qtNameFilters(QStringLiteral("Alle Dateien|*.*|")), "Alle Dateien (*.*)");
}

// The real question box: each button gives its answer, and closing the box
// with Escape cancels.
TEST(UserPrompts, TheQuestionBoxAnswersYesNoOrCancel)
{
    const struct {
        QMessageBox::StandardButton button;  // NoButton: Escape
        UserPrompts::Answer answer;
    } cases[] = {
        {QMessageBox::Yes, UserPrompts::Answer::Yes},
        {QMessageBox::No, UserPrompts::Answer::No},
        {QMessageBox::Cancel, UserPrompts::Answer::Cancel},
        {QMessageBox::NoButton, UserPrompts::Answer::Cancel},
    };
    for (const auto& c : cases) {
        QString shownText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No modal box means the dialog did not open; returning leaves shownText empty so the
            // check below fails rather than clicking through a null pointer.
            if (box == nullptr) return;
            shownText = box->text();
            if (c.button == QMessageBox::NoButton) QTest::keyClick(box, Qt::Key_Escape);
            else box->button(c.button)->click();
        });
        QtUserPrompts prompts;
        EXPECT_EQ(prompts.askYesNoCancel(nullptr, QStringLiteral("Velmora"), QStringLiteral("Save?")), c.answer);
        EXPECT_EQ(shownText, "Save?");
    }
}

// Qt's buttons say Yes, No and Cancel in English: the question box and the
// text entry speak the interface language.
TEST(UserPrompts, TheButtonsSpeakTheInterfaceLanguage)
{
    const struct {
        UiLanguage language;
        QStringList questionButtons;  // Yes, No, Cancel
        QString entryCancel;
    } cases[] = {
        {UiLanguage::German, {"&Ja", "&Nein", "Abbrechen"}, "Abbrechen"},
        {UiLanguage::English, {"&Yes", "&No", "Cancel"}, "Cancel"},
        {UiLanguage::French, {"&Oui", "&Non", "Annuler"}, "Annuler"},
    };
    for (const auto& c : cases) {
        setUiLanguage(c.language);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            for (const auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                shown << box->button(button)->text();
            box->button(QMessageBox::Cancel)->click();
        });
        QtUserPrompts prompts;
        (void)prompts.askYesNoCancel(nullptr, QStringLiteral("Velmora"), QStringLiteral("Save?"));
        EXPECT_EQ(shown, c.questionButtons);

        QString cancel;
        QTimer::singleShot(0, [&] {
            QWidget* entry = QApplication::activeModalWidget();
            if (entry == nullptr) return;
            // The text entry's buttons are told apart by being default or not; the default one is
            // taken as OK, so the last other one is the cancel button.
            for (auto* button : entry->findChildren<QPushButton*>())
                if (!button->isDefault()) cancel = button->text();
            entry->close();
        });
        (void)prompts.textEntry(nullptr, QStringLiteral("Name"), QStringLiteral("Velmora"), QString());
        EXPECT_EQ(cancel, c.entryCancel);
    }
    setUiLanguage(UiLanguage::English);
}

}  // namespace
}  // namespace velmora
