/*
 * Hooks the list's selection-change signal so that, whenever the current item exists but is not
 * selected, selecting the current row again brings highlight and current entry back together.
 */
#include "ui/window/ListSelection.h"

#include <QListWidget>

namespace velmora {

void keepSelectionOnCurrent(QListWidget* list)
{
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        const QListWidgetItem* current = list->currentItem();
        if (current != nullptr && !current->isSelected()) list->setCurrentRow(list->currentRow());
    });
}

}  // namespace velmora
