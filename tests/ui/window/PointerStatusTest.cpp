/*
 * Checks PointerStatus, which shows a watched widget's tool tip on a status label while the
 * pointer is over it. It restores the label's earlier text when the pointer leaves or the widget
 * is hidden. The fixture builds a window with the label and three child widgets and watches all
 * three. It sends synthetic enter and leave events straight to each widget instead of moving a
 * real pointer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QWidget>

#include "support/window/QtPrinting.h"
#include "ui/window/PointerStatus.h"

namespace velmora {
namespace {

class PointerStatusTest : public ::testing::Test {
protected:
    PointerStatusTest()
    {
        status->setText(QStringLiteral("Ready"));
        first->setToolTip(QStringLiteral("Item 1: POTION"));
        second->setToolTip(QStringLiteral("Item 2: ANTIDOTE"));
        pointer.watch(first);
        pointer.watch(second);
        pointer.watch(bare);
        // Shown so that hiding a widget later is a real change of visibility.
        window.show();
    }

    static void enter(QWidget* widget)
    {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    }
    static void leave(QWidget* widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    QWidget window;
    QLabel* status = new QLabel(&window);
    QWidget* first = new QWidget(&window);
    QWidget* second = new QWidget(&window);
    QWidget* bare = new QWidget(&window);
    // Declared last, so the label and widgets it is given are already built, since members are
    // initialised in declaration order.
    PointerStatus pointer{status, &window};
};

TEST_F(PointerStatusTest, ShowsTheToolTipUnderThePointerAndGivesTheLineBack)
{
    enter(first);
    EXPECT_EQ(status->text(), "Item 1: POTION");
    leave(first);
    enter(second);  // straight from one to the next
    EXPECT_EQ(status->text(), "Item 2: ANTIDOTE");
    // A tool tip changed while the pointer rests shows at once.
    second->setToolTip(QStringLiteral("Item 2: AWAKENING"));
    EXPECT_EQ(status->text(), "Item 2: AWAKENING");
    leave(second);
    EXPECT_EQ(status->text(), "Ready");
    enter(bare);  // no tool tip: the line keeps its text
    EXPECT_EQ(status->text(), "Ready");
    leave(bare);
    EXPECT_EQ(status->text(), "Ready");
}

// A click writes the line while the pointer rests; that text stays.
TEST_F(PointerStatusTest, TextWrittenMeanwhileIsKept)
{
    enter(first);
    status->setText(QStringLiteral("Item 1"));
    first->setToolTip(QStringLiteral("Item 1: ETHER"));
    EXPECT_EQ(status->text(), "Item 1");
    leave(first);
    EXPECT_EQ(status->text(), "Item 1");
}

TEST_F(PointerStatusTest, AWidgetHiddenUnderThePointerGivesTheLineBack)
{
    enter(first);
    first->hide();
    EXPECT_EQ(status->text(), "Ready");
}

}  // namespace
}  // namespace velmora
