#pragma once
// The item list (List1): "No Item", then item 1 ... the item count, each
// item at the position of its own number. Choosing an entry chooses that
// item for the open slot; "No Item" is never chosen: the first item is.
//
// Items no mart may sell (those the game leaves unused, see
// MartWriteRule.h) are shown greyed and cannot be chosen: the keys pass
// over them, and a click on one, or code that makes one current, is
// refused with the item named (unusableChosen) and the choice as it was.
//
// Where the ROM has item icons, each item shows its icon beside its name,
// decoded when the entry is first painted; without them the list is words
// only, as before.

#include <QObject>
#include <QSize>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "game/LoadedRom.h"

class QListWidget;
class QProgressBar;

namespace velmora {

class ItemIconCache;

class ItemList : public QObject {
    Q_OBJECT

public:
    enum class Selected { Yes, NotInList, Unusable };

    // `progress` runs over the status line while names are read; `icons`
    // gives the entries their pictures.
    ItemList(QListWidget* list, QProgressBar* progress, ItemIconCache& icons, QObject* parent);

    // The entries for the ROM's items, read while the progress bar runs.
    // Throws RomError.
    [[nodiscard]] QStringList readNames(const LoadedRom& rom) const;
    // Shows the entries readNames() gave; `rom` tells which items no mart
    // may sell.
    void show(const QStringList& entries, const LoadedRom& rom);

    [[nodiscard]] QStringList entries() const;
    [[nodiscard]] int count() const;
    // The item's name; none for an item the list does not hold.
    [[nodiscard]] std::optional<QString> name(std::uint16_t item) const;

    void setEnabled(bool enabled);
    // Highlights the first item without choosing it: no slot is open.
    void highlightFirstItem();
    // Selects the item as the open slot's (and so chooses it again); with
    // nothing selected when the list does not hold it or it cannot be chosen.
    Selected select(std::uint16_t item);

signals:
    void chosen(std::uint16_t item);
    // "No Item" was chosen: the open slot's item is to go.
    void noItemChosen();
    // An item that cannot be chosen was clicked or made current.
    void unusableChosen(std::uint16_t item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int row);
    [[nodiscard]] bool isUnusable(int row) const;

    QListWidget* list_;
    QProgressBar* progress_;
    ItemIconCache& icons_;
    QSize wordsOnlyIconSize_;  // the list's icon size before any icons
    int chosen_ = -1;  // the row chosen last, put back when a choice is refused
};

}  // namespace velmora
