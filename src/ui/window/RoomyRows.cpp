/*
 * A delegate that keeps the default row size but raises its height to the font's height plus two
 * pixels. For example, a 13-pixel font gives rows of at least 15.
 */
#include "ui/window/RoomyRows.h"

#include <QAbstractItemView>

namespace velmora {

QSize RoomyRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize usual = QStyledItemDelegate::sizeHint(option, index);
    return usual.expandedTo(QSize(0, option.fontMetrics.height() + 2));
}

void giveRowsRoomForAccents(QAbstractItemView* view)
{
    // The delegate is parented to the view, so the view's destruction deletes it.
    view->setItemDelegate(new RoomyRows(view));
}

}  // namespace velmora
