/*
 * Checks windowTitleFor by showing a real widget with that title and its modified flag, then
 * reading back the title the window system receives, so Qt's "[*]" placeholder handling is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "support/window/QtPrinting.h"
#include "ui/window/WindowTitle.h"

namespace velmora {
namespace {

// The title as the window system shows it, with the window modified or not.
QString shownTitle(const QString& romPath, bool modified)
{
    QWidget window;
    window.setWindowTitle(windowTitleFor(romPath));
    window.setWindowModified(modified);
    window.show();
    // The handle exists only once the widget is shown; its title has the placeholder already
    // replaced by "*" or by nothing.
    return window.windowHandle()->title();
}

TEST(WindowTitle, NamesTheRomAndMarksUnsavedChanges)
{
    const struct {
        const char* romPath;
        bool modified;
        const char* shown;
    } cases[] = {
        {"", false, "Velmora 2005"},
        {"/home/ash/hacks/my-hack.gba", false, "Velmora \u2013 my-hack.gba"},
        {"/home/ash/hacks/my-hack.gba", true, "Velmora \u2013 my-hack.gba*"},
        {"relative/fire.agb", true, "Velmora \u2013 fire.agb*"},
        {"/odd/[*]name.gba", false, "Velmora \u2013 [*]name.gba"},  // not taken for the mark
        {"/odd/[*]name.gba", true, "Velmora \u2013 [*]name.gba*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownTitle(QString::fromUtf8(c.romPath), c.modified), QString::fromUtf8(c.shown)) << c.romPath;
}

}  // namespace
}  // namespace velmora
