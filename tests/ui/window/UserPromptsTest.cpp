#include <gtest/gtest.h>

#include "support/window/QtPrinting.h"
#include "ui/window/UserPrompts.h"

namespace velmora {
namespace {

TEST(UserPrompts, ClassicFiltersBecomeQtNameFilters)
{
    EXPECT_EQ(qtNameFilters(QStringLiteral("GameBoy Advance ROMs (*.gba;*.agb)|*.agb;*.gba|All files (*.*)|*.*")),
              "GameBoy Advance ROMs (*.agb *.gba);;All files (*.*)");
    EXPECT_EQ(qtNameFilters(QStringLiteral("Velmora Export (*.mart)|*.mart")), "Velmora Export (*.mart)");
    EXPECT_EQ(qtNameFilters(QStringLiteral("Alle Dateien|*.*|")), "Alle Dateien (*.*)");
}

}  // namespace
}  // namespace velmora
