#pragma once
// The item list (List1): "No Item", then item 1 ... the item count, each
// item at the position of its own number. Choosing an entry chooses that
// item for the open slot; "No Item" is never chosen: the first item is.

#include <QObject>
#include <QStringList>
#include <cstdint>

#include "rom/LoadedRom.h"

class QListWidget;
class QProgressBar;

namespace velmora {

class ItemList : public QObject {
    Q_OBJECT

public:
    // `progress` runs over the status line while names are read.
    ItemList(QListWidget* list, QProgressBar* progress, QObject* parent);

    // The entries for the ROM's items, read while the progress bar runs.
    // Throws RomError.
    [[nodiscard]] QStringList readNames(const LoadedRom& rom) const;
    // Shows the entries readNames() gave.
    void show(const QStringList& entries);

    [[nodiscard]] QStringList entries() const;
    [[nodiscard]] int count() const;
    // The item's name; none for an item the list does not hold.
    [[nodiscard]] std::optional<QString> name(std::uint16_t item) const;

    void setEnabled(bool enabled);
    // Selects the first item (and so chooses it).
    void selectFirst();
    // Selects the item as the open slot's (and so chooses it again); false,
    // with nothing selected, when the list does not hold it.
    bool select(std::uint16_t item);

signals:
    void chosen(std::uint16_t item);

private:
    void choose(int row);

    QListWidget* list_;
    QProgressBar* progress_;
};

}  // namespace velmora
