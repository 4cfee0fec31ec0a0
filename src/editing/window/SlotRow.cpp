/*
 * Builds an invisible click area over each mart slot ball and gives each area, by a mask, only the
 * pixels nearer to its ball's middle than to any other shown ball's, so overlapping balls each get
 * their own zone. The constructor creates the areas and forwards their clicks as slot numbers.
 * showCount changes which balls are shown and must then call shareOutAreas, because the masks
 * depend on the shown balls. open, closeAll, setIcon and setToolTip change only pictures and
 * texts; setToolTip also sets the area's text, because the area is what lies under the pointer.
 */
#include "editing/window/SlotRow.h"

#include <QRegion>

#include "ui/window/PictureBox.h"
#include "ui/window/PointerStatus.h"

namespace velmora {
namespace {

// Twice the distance squared, in whole numbers: pixel middles and ball
// middles both lie on half pixels.
long long distanceToMiddle(const QRect& ball, QPoint point)
{
    // Doubling keeps half-pixel middles whole: for a ball at x 16, 32 wide, the doubled middle is
    // 64, and pixel 20 doubles to 41, so dx is -23.
    const long long dx = 2LL * point.x() + 1 - (2LL * ball.x() + ball.width());
    const long long dy = 2LL * point.y() + 1 - (2LL * ball.y() + ball.height());
    return dx * dx + dy * dy;
}

}  // namespace

int nearestBall(const std::vector<QRect>& balls, QPoint point)
{
    int nearest = -1;
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        const QRect& ball = balls[static_cast<std::size_t>(i)];
        if (!ball.contains(point)) continue;
        // The strict less-than keeps the earlier ball on a tie. Example: balls at x 0 and x 16,
        // both 32 wide; point x 24 lies in both, with dx 17 against -15, so the second ball wins.
        if (nearest < 0
            || distanceToMiddle(ball, point) < distanceToMiddle(balls[static_cast<std::size_t>(nearest)], point))
            nearest = i;
    }
    return nearest;
}

SlotRow::SlotRow(const Balls& balls, const PictureBox* openBall, const PictureBox* closedBall, QWidget* cover,
                 QLabel* status, QObject* parent)
    : QObject(parent), balls_(balls), openBall_(openBall), closedBall_(closedBall)
{
    auto* pointerStatus = new PointerStatus(status, this);
    // Areas are made for every slot, hidden ones too, so areas_ is filled once and later only
    // their visibility changes.
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) {
        auto* part = new PictureBox(ball(slot)->parentWidget());
        part->setObjectName(QStringLiteral("SlotArea"));
        part->setProperty("Index", slot - 1);
        part->setGeometry(ball(slot)->geometry());
        part->stackUnder(cover);  // over every ball, under the cover
        areas_[static_cast<std::size_t>(slot - 1)] = part;
        pointerStatus->watch(part);
        // The lambda captures the 1-based slot, so clicked reports 1 ... kMaxItems.
        connect(part, &PictureBox::clicked, this, [this, slot] { emit clicked(slot); });
    }
    // The masks must match the balls shown at construction, so they are shared out once here.
    shareOutAreas();
}

void SlotRow::shareOutAreas()
{
    std::vector<int> shown;
    std::vector<QRect> places;
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) {
        // Each area follows its ball's visibility, so a hidden slot takes no clicks.
        area(slot)->setVisible(!ball(slot)->isHidden());
        if (ball(slot)->isHidden()) continue;
        shown.push_back(slot);
        places.push_back(ball(slot)->geometry());
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QRect& place = places[i];
        QRegion nearest;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                // nearestBall sees only the shown balls, so i is an index among them and is mapped
                // back to a slot through shown[i].
                if (nearestBall(places, QPoint(x, y)) != static_cast<int>(i)) continue;
                int end = x;  // a run of points on this line
                while (end + 1 <= place.right() && nearestBall(places, QPoint(end + 1, y)) == static_cast<int>(i))
                    ++end;
                // Mask coordinates are relative to the area, hence the offset by the place's top
                // left; each run of neighbouring pixels on a line becomes one rectangle instead of
                // one per pixel.
                nearest += QRect(x - place.left(), y - place.top(), end - x + 1, 1);
                x = end;
            }
        }
        area(shown[i])->setMask(nearest);
    }
}

void SlotRow::showCount(int count)
{
    // A count of 0 shows every slot.
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) ball(slot)->setVisible(count == 0 || slot <= count);
    shareOutAreas();
}

void SlotRow::closeAll()
{
    for (PictureBox* slot : balls_) slot->setPicture(closedBall_->picture());
}

void SlotRow::open(int slot)
{
    PictureBox* opened = ball(slot);
    opened->setPicture(openBall_->picture());
    // Each area was stacked directly under the cover as it was made, so area(1) is the lowest of
    // them; placing the ball under it keeps the ball below every area but above the other balls.
    opened->stackUnder(area(1));  // over its neighbours, under the areas that take the pointer
}

void SlotRow::setIcon(int slot, const QImage& icon)
{
    ball(slot)->setOverlay(icon);
}

void SlotRow::setToolTip(int slot, const QString& text)
{
    ball(slot)->setToolTip(text);
    area(slot)->setToolTip(text);
}

}  // namespace velmora
