/*
 * Drives the About dialog in the offscreen test application. A panel of texts and pictures scrolls
 * up inside a viewport on a timer, comes back below it once fully gone, pauses and resumes on
 * clicks in free space, and opens a web site from a link picture through the callback given to the
 * constructor. The fixture shows the dialog, records every opened URL, finds children by object
 * name and delivers timer ticks by hand, so positions can be checked without waiting.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>
#include <optional>

#include "strings/StringTable.h"
#include "support/window/QtPrinting.h"
#include "ui/window/AboutDialog.h"
#include "ui/window/PictureBox.h"

namespace velmora {
namespace {

class AboutDialogTest : public ::testing::Test {
protected:
    // The callback only records each URL, so tests can check what would open without opening
    // anything.
    AboutDialogTest() : dialog(nullptr, [this](const QUrl& url) { opened.push_back(url); })
    {
        dialog.show();
    }

    QWidget* viewport() { return dialog.findChild<QWidget*>("Picture1"); }
    QWidget* panel() { return dialog.findChild<QWidget*>("Picture2"); }
    QTimer* timer() { return dialog.findChild<QTimer*>("Timer1"); }

    // One tick of the running timer, as the event loop would deliver it.
    void tick()
    {
        // A QTimerEvent with the timer's own id makes QTimer emit timeout at once; a stopped timer
        // fails the check first, so a tick never runs while the dialog would not scroll.
        ASSERT_TRUE(timer()->isActive());
        QTimerEvent event(timer()->timerId());
        QCoreApplication::sendEvent(timer(), &event);
    }

    // A point of the panel that no label or picture covers (not 0,0: Qt
    // Test clicks the middle of the widget for that).
    QPoint panelFreeSpace()
    {
        // Searches a 4-pixel grid from (2,2) and returns the first point with no child; childAt
        // takes panel coordinates.
        for (int y = 2; y < panel()->height(); y += 4)
            for (int x = 2; x < panel()->width(); x += 4)
                if (panel()->childAt(x, y) == nullptr) return {x, y};
        ADD_FAILURE() << "the panel has no free space";
        return {};
    }

    std::vector<QUrl> opened;
    AboutDialog dialog;
};

TEST_F(AboutDialogTest, ShowsTheVersionAndItsFixedTexts)
{
    EXPECT_EQ(dialog.objectName(), "newabout");
    EXPECT_EQ(dialog.windowTitle(), "About Velmora");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblVersion")->text(), "Version: 6.5.2");
    EXPECT_EQ(dialog.findChild<QPushButton*>("Command1")->text(), "&OK");
    EXPECT_EQ(dialog.size(), QSize(425, 317));
    EXPECT_EQ(viewport()->geometry(), QRect(8, 16, 401, 257));
    EXPECT_EQ(panel()->size(), QSize(409, 297));

    // The French dialog is built while French is set, and English is restored before any check so
    // later tests are unaffected; the title stays English either way.
    setUiLanguage(UiLanguage::French);
    AboutDialog french;
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(french.windowTitle(), "About Velmora");
}

TEST_F(AboutDialogTest, OpensScrollingWithThePanelJustBelowTheViewport)
{
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 25);
    // Opening puts the panel's top at the viewport's bottom edge, just out of view, with a 25 ms
    // interval.
    EXPECT_EQ(panel()->y(), viewport()->height());
}

TEST_F(AboutDialogTest, EachTickMovesThePanelUpOnePixel)
{
    const int start = panel()->y();
    tick();
    EXPECT_EQ(panel()->y(), start - 1);
    // 40 ticks of 25 ms make one second of scrolling.
    for (int i = 0; i < 40; ++i) tick();  // one second
    EXPECT_EQ(panel()->y(), start - 41);
}

TEST_F(AboutDialogTest, ThePanelComesBackFromBelowOnceItHasLeftAtTheTop)
{
    const int height = panel()->height();
    // At -height + 2 one tick leaves one line in view; the next tick puts the panel back at the
    // viewport's height instead of moving it fully out.
    panel()->move(0, -height + 2);
    tick();
    EXPECT_EQ(panel()->y(), -height + 1) << "its last line is still in view";
    tick();
    EXPECT_EQ(panel()->y(), viewport()->height());
}

TEST_F(AboutDialogTest, ClicksOnFreeSpacePauseAndResumeWhereTheScrollingStopped)
{
    panel()->move(0, 0);
    const QPoint free = panelFreeSpace();
    QTest::mouseClick(panel(), Qt::LeftButton, {}, free);
    EXPECT_FALSE(timer()->isActive());
    // Waiting 60 ms, more than two intervals, shows that the paused panel also stays put in the
    // event loop.
    QTest::qWait(60);
    EXPECT_EQ(panel()->y(), 0);
    QTest::mouseClick(panel(), Qt::LeftButton, {}, free);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(panel()->y(), 0) << "resumes where it stopped";

    // The viewport's own free space, below the panel.
    panel()->move(0, viewport()->height() - 10);
    // With the panel moved near the viewport's bottom, (5,5) lies outside it, so the click reaches
    // the viewport itself.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(timer()->isActive());
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(timer()->isActive());
}

TEST_F(AboutDialogTest, ClicksOnTextsAndPicturesDoNotPause)
{
    panel()->move(0, 0);
    // Labels and pictures take the click themselves, so none of them pauses the timer or opens a
    // URL.
    for (const char* name : {"lblVersion", "lblThanksHeading", "lblGreet4", "imgLogo", "imgBadge"}) {
        auto* child = panel()->findChild<QWidget*>(name);
        ASSERT_NE(child, nullptr) << name;
        QTest::mouseClick(child, Qt::LeftButton, {}, child->rect().center());
        EXPECT_TRUE(timer()->isActive()) << name;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(AboutDialogTest, TheLinkPictureOpensTheWebSiteAndTheDialogStays)
{
    panel()->move(0, 0);
    auto* link = panel()->findChild<PictureBox*>("imgLink");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    // The link leaves the timer running and the dialog open; only the panel's own space shows the
    // arrow cursor.
    EXPECT_EQ(opened, std::vector<QUrl>{AboutDialog::webSite()});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(timer()->isActive());
    EXPECT_FALSE(link->toolTip().isEmpty());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(panel()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutDialogTest, OkClosesAndTheNextOpeningStartsAfresh)
{
    // Pauses first and moves the panel, so the reopening below must reset both the timer and the
    // position.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // paused
    panel()->move(0, -20);
    QTest::mouseClick(dialog.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // OK accepts the dialog and stops the timer; showing it again restarts the scrolling from just
    // below the viewport.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(timer()->isActive());

    dialog.show();
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(panel()->y(), viewport()->height());
}

}  // namespace
}  // namespace velmora
