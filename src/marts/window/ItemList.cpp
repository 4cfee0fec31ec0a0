#include "marts/window/ItemList.h"

#include <QListWidget>
#include <QProgressBar>
#include <QScopeGuard>

#include "items/ItemNames.h"
#include "ui/window/ListSelection.h"
#include "ui/window/UiText.h"

namespace velmora {
namespace {

constexpr int kNoItem = 121;

}  // namespace

ItemList::ItemList(QListWidget* list, QProgressBar* progress, QObject* parent)
    : QObject(parent), list_(list), progress_(progress)
{
    connect(list_, &QListWidget::currentRowChanged, this, &ItemList::choose);
    keepSelectionOnCurrent(list_);
}

QStringList ItemList::readNames(const LoadedRom& rom) const
{
    progress_->setRange(0, rom.items.count);
    progress_->setValue(0);
    progress_->show();
    const auto hideProgress = qScopeGuard([this] { progress_->hide(); });  // also when a read fails
    QStringList entries{uiText(kNoItem)};
    for (const std::string& name : readItemNames(rom, [this](int item) { progress_->setValue(item); }))
        entries << utf8Text(name);
    return entries;
}

void ItemList::show(const QStringList& entries)
{
    const QSignalBlocker blocker(list_);
    list_->clear();
    list_->addItems(entries);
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
    if (item >= list_->count()) return std::nullopt;
    return list_->item(item)->text();
}

void ItemList::setEnabled(bool enabled)
{
    list_->setEnabled(enabled);
}

void ItemList::selectFirst()
{
    list_->setCurrentRow(0);
}

bool ItemList::select(std::uint16_t item)
{
    if (item < list_->count()) {
        list_->setCurrentRow(item);
        return true;
    }
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(-1);
    return false;
}

void ItemList::choose(int row)
{
    if (row < 0) return;
    if (row == 0) {
        list_->setCurrentRow(1);
        return;
    }
    emit chosen(static_cast<std::uint16_t>(row));
}

}  // namespace velmora
