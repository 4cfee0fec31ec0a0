/*
 * Fills the item list widget and guards the choices made in it. readNames() reads every name while
 * the progress bar runs, with "No Item" put first. show() puts the names in rows, so the row
 * number equals the item number, gives rows lazy icons and disables the items refusedItem()
 * reports. choose() and the viewport's event filter turn row changes and clicks into chosen,
 * noItemChosen or unusableChosen. chosen_ holds the last accepted row, so that a refused row can
 * be undone.
 */
#include "editing/window/ItemList.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScopeGuard>

#include "editing/ItemNames.h"
#include "editing/MartWriteRule.h"
#include "editing/window/ItemIconCache.h"
#include "ui/window/ListSelection.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

constexpr int kNoItem = 121;
constexpr int kNoMartSellsIt = 1770;

}  // namespace

ItemList::ItemList(QListWidget* list, QProgressBar* progress, ItemIconCache& icons, QObject* parent)
    : QObject(parent), list_(list), progress_(progress), icons_(icons), wordsOnlyIconSize_(list->iconSize())
{
    connect(list_, &QListWidget::currentRowChanged, this, &ItemList::choose);
    keepSelectionOnCurrent(list_);
    // A click on a disabled entry does not make it current, so currentRowChanged never fires for
    // it; only this filter on the viewport sees such a click.
    list_->viewport()->installEventFilter(this);
}

QStringList ItemList::readNames(const LoadedRom& rom) const
{
    progress_->setRange(0, rom.items.count);
    progress_->setValue(0);
    progress_->show();
    // The guard hides the bar on any exit, including when readItemNames throws.
    const auto hideProgress = qScopeGuard([this] { progress_->hide(); });  // also when a read fails
    // "No Item" takes row 0, which puts each name read after it at the row of its own item number.
    QStringList entries{uiText(kNoItem)};
    for (const std::string& name : readItemNames(rom, [this](int item) { progress_->setValue(item); }))
        entries << utf8Text(name);
    return entries;
}

void ItemList::show(const QStringList& entries, const LoadedRom& rom)
{
    // Blocked so that clearing and refilling do not send row changes into choose() for entries
    // that are going away.
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->addItems(entries);
    list_->setIconSize(icons_.hasIcons() ? QSize(kItemIconSide, kItemIconSide) : wordsOnlyIconSize_);
    // Rows start at 1 because "No Item" has no icon; the loop ends at once when the cache has no
    // icons.
    for (int row = 1; row < list_->count() && icons_.hasIcons(); ++row) list_->item(row)->setIcon(icons_.icon(row));
    chosen_ = -1;
    for (int row = 1; row < list_->count(); ++row) {
        const auto item = static_cast<std::uint16_t>(row);
        // Each item is checked on its own, as a one-element span.
        if (!refusedItem(rom.items, rom.usedItems, std::span(&item, 1))) continue;
        QListWidgetItem* entry = list_->item(row);
        // Without these two flags the entry is greyed, and the keys pass over it.
        entry->setFlags(entry->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
        entry->setToolTip(uiText(kNoMartSellsIt));
    }
}

bool ItemList::isUnusable(int row) const
{
    const QListWidgetItem* entry = list_->item(row);
    // Row 0 is never unusable, and neither is a row past the end, where item() gives null.
    return row > 0 && entry != nullptr && !entry->flags().testFlag(Qt::ItemIsEnabled);
}

// A click on an entry that cannot be chosen changes nothing in the list;
// it is told, so that the window can say why.
bool ItemList::eventFilter(QObject* watched, QEvent* event)
{
    // Only left-button releases on an enabled list are looked at; the event is always passed on,
    // so the list still handles it.
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease && list_->isEnabled()) {
        const auto* click = static_cast<QMouseEvent*>(event);
        const QListWidgetItem* entry = list_->itemAt(click->position().toPoint());
        if (click->button() == Qt::LeftButton && entry != nullptr && isUnusable(list_->row(entry)))
            emit unusableChosen(static_cast<std::uint16_t>(list_->row(entry)));
    }
    return QObject::eventFilter(watched, event);
}

QStringList ItemList::entries() const
{
    QStringList entries;
    for (int row = 0; row < list_->count(); ++row) entries << list_->item(row)->text();
    return entries;
}

int ItemList::count() const
{
    return list_->count();
}

std::optional<QString> ItemList::name(std::uint16_t item) const
{
    // The item number doubles as the row, so item 0 names "No Item"; with 5 rows, item 5 gives
    // none.
    if (item >= list_->count()) return std::nullopt;
    return list_->item(item)->text();
}

void ItemList::setEnabled(bool enabled)
{
    list_->setEnabled(enabled);
}

void ItemList::highlightFirstItem()
{
    const QSignalBlocker blocker(list_);
    // Row 1 is the first real item, or row 0 when the list holds only "No Item"; signals are
    // blocked, so nothing is chosen.
    chosen_ = list_->count() > 1 ? 1 : 0;
    list_->setCurrentRow(chosen_);
}

ItemList::Selected ItemList::select(std::uint16_t item)
{
    if (item < list_->count() && !isUnusable(item)) {
        // Signals are not blocked here, so the row change runs choose(), which emits chosen.
        list_->setCurrentRow(item);
        return Selected::Yes;
    }
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(-1);
    chosen_ = -1;
    // A number below the count has a row, so it was refused for being disabled.
    return item < list_->count() ? Selected::Unusable : Selected::NotInList;
}

void ItemList::choose(int row)
{
    // -1 comes from a cleared or emptied list and chooses nothing.
    if (row < 0) return;
    if (row == 0) {
        chosen_ = 0;
        emit noItemChosen();
        return;
    }
    if (isUnusable(row)) {
        {
            // The earlier row is put back silently, and the blocker ends before the signal, so
            // listeners see the list unblocked.
            const QSignalBlocker blocker(list_);
            list_->setCurrentRow(chosen_);
        }
        emit unusableChosen(static_cast<std::uint16_t>(row));
        return;
    }
    chosen_ = row;
    emit chosen(static_cast<std::uint16_t>(row));
}

}  // namespace velmora
