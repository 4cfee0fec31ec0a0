#pragma once
// List rows tall enough for the accents over capitals: a small interface
// font (Tahoma at 8.25 points) sets the dots of Ü and Ä above its ascent,
// and a row of the font's height cut them off (BLÜTENBURG CITY showed as
// BLUTENBURG CITY).

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace velmora {

class RoomyRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The usual size, and room for the tallest accent above the text: one
    // pixel above and below the font's height.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Gives the view's rows that room.
void giveRowsRoomForAccents(QAbstractItemView* view);

}  // namespace velmora
