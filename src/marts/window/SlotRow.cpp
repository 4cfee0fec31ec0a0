/*
 * Drives the row of slot balls through their 1-based slot numbers. The constructor has a
 * PointerStatus watch each ball and turns its click into clicked(slot). showCount hides the slots
 * past the count, and closeAll and open copy their pictures from the two sample balls.
 */
#include "marts/window/SlotRow.h"

#include "ui/window/PictureBox.h"
#include "ui/window/PointerStatus.h"

namespace velmora {

SlotRow::SlotRow(const Balls& balls, const PictureBox* openBall, const PictureBox* closedBall, QWidget* cover,
                 QLabel* status, QObject* parent)
    : QObject(parent), balls_(balls), openBall_(openBall), closedBall_(closedBall), cover_(cover)
{
    auto* pointerStatus = new PointerStatus(status, this);
    // Slots run from 1, and ball() subtracts one to index the array.
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) {
        pointerStatus->watch(ball(slot));
        connect(ball(slot), &PictureBox::clicked, this, [this, slot] { emit clicked(slot); });
    }
}

void SlotRow::showCount(int count)
{
    // A count of 3 shows slots 1 to 3 and hides the rest.
    for (int slot = 1; slot <= Mart::kMaxItems; ++slot) ball(slot)->setVisible(count == 0 || slot <= count);
}

void SlotRow::closeAll()
{
    // Every ball closes, the hidden ones too.
    for (PictureBox* slot : balls_) slot->setPicture(closedBall_->picture());
}

void SlotRow::open(int slot)
{
    PictureBox* opened = ball(slot);
    opened->setPicture(openBall_->picture());
    opened->stackUnder(cover_);  // over its neighbours, under the cover
}

void SlotRow::setToolTip(int slot, const QString& text)
{
    ball(slot)->setToolTip(text);
}

}  // namespace velmora
