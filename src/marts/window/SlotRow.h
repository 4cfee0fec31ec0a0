#pragma once
// The row of the mart's 13 slots: one ball picture per slot (Image18 ...
// Image29, Image37), closed, or open for the one slot an item choice goes
// into; only the slots the mart has are shown. Each ball's tool tip names
// its item, and the status line names the ball under the pointer.

#include <QObject>
#include <QString>
#include <array>

#include "marts/Mart.h"

class QLabel;
class QWidget;

namespace velmora {

class PictureBox;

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

signals:
    void clicked(int slot);

private:
    [[nodiscard]] PictureBox* ball(int slot) const { return balls_[static_cast<std::size_t>(slot - 1)]; }

    Balls balls_;
    const PictureBox* openBall_;
    const PictureBox* closedBall_;
    QWidget* cover_;
};

}  // namespace velmora
