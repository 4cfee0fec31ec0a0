#pragma once
// The row of the mart's 13 slots: one ball picture per slot (Image18 ...
// Image29, Image37), closed, or open for the one slot an item choice goes
// into; only the slots the mart has are shown. Each ball's tool tip names
// its item, and the status line names the ball under the pointer.
//
// The balls overlap (32 pixels wide, 16 apart), so the pointer is never
// left to whichever picture lies on top: an invisible area over the row
// takes the clicks, and each of its parts belongs to the shown ball whose
// middle is nearest (see nearestBall). Clicks, tool tips and the status
// line therefore name the ball under the pointer, whichever was opened
// last.
//
// In FireRed, LeafGreen and Emerald each slot shows its item's icon over
// the ball, which stays as the frame: closed, or open (its glow around the
// icon) for the open slot. Ruby and Sapphire have no icons: the balls alone.

#include <QObject>
#include <QRect>
#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "marts/Mart.h"

class QLabel;
class QWidget;

namespace velmora {

class PictureBox;

// Which of `balls` the point belongs to: of those whose square holds it,
// the one whose middle is nearest, the first of them on a tie; -1 for none.
[[nodiscard]] int nearestBall(const std::vector<QRect>& balls, QPoint point);

class SlotRow : public QObject {
    Q_OBJECT

public:
    using Balls = std::array<PictureBox*, Mart::kMaxItems>;

    // `openBall` and `closedBall` carry the two pictures; `cover` is the
    // frame that hides the slots while no mart is shown.
    SlotRow(const Balls& balls, const PictureBox* openBall, const PictureBox* closedBall, QWidget* cover,
            QLabel* status, QObject* parent);

    // Shows the slots 1 ... count; all of them for 0 (the cover hides them).
    void showCount(int count);
    void closeAll();
    void open(int slot);
    void setToolTip(int slot, const QString& text);
    // The item's icon over the slot's ball; a null image for the ball alone.
    void setIcon(int slot, const QImage& icon);

signals:
    void clicked(int slot);

private:
    [[nodiscard]] PictureBox* ball(int slot) const { return balls_[static_cast<std::size_t>(slot - 1)]; }
    [[nodiscard]] PictureBox* area(int slot) const { return areas_[static_cast<std::size_t>(slot - 1)]; }
    // Gives each shown ball's area the points nearest to its middle.
    void shareOutAreas();

    Balls balls_;
    Balls areas_{};  // the parts of the invisible area over the row, one per ball
    const PictureBox* openBall_;
    const PictureBox* closedBall_;
};

}  // namespace velmora
