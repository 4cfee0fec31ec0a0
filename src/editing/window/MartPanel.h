#pragma once
// The mart on show: its offset (ro, in hex with the decimal beside it) and
// item count (zahl), the slot row,
// the item list and the cover (Frame1) that hides the slots while no mart
// is shown, with the status line that tells which slot is open. Which slot
// is open and what it holds is MartEditor's; nothing is written here: the
// window saves what editor() holds.

#include <QObject>
#include <QString>

#include "editing/MartEditor.h"
#include "editing/MartWriteRule.h"
#include "editing/RomSession.h"
#include "editing/window/SlotRow.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QWidget;

namespace velmora {

class ItemIconCache;
class ItemList;

class MartPanel : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QLabel* offset;  // ro
        QLabel* count;   // zahl
        QWidget* cover;  // Frame1
        QLabel* status;  // Label7
        SlotRow::Balls balls;
        const PictureBox* openBall;
        const PictureBox* closedBall;
        QListWidget* items;      // List1
        QProgressBar* progress;  // ProgressBar1
        ItemIconCache* icons;    // the pictures of the slots and the list
    };

    // `session` tells whether a ROM with data is loaded, and which lists its
    // scripts name.
    MartPanel(const Controls& controls, const RomSession& session, QObject* parent);

    [[nodiscard]] const MartEditor& editor() const { return marts_; }
    [[nodiscard]] ItemList& items() { return *items_; }
    [[nodiscard]] const ItemList& items() const { return *items_; }

    // Shows the mart at the offset text (a town's List2 entry; "0" is none)
    // and opens slot 1. Throws RomError; then no mart is shown.
    void show(const QString& offsetText);
    // Lets go of the mart on show, changes and all.
    void clear();
    // Replaces the mart's items (an import), keeping its offset, and opens
    // slot 1.
    void replace(const Mart& mart);
    // Writes the mart's items and end mark. Throws RomError.
    // See MartEditor::save.
    std::variant<MartListPlan, MartListRefusal> save(LoadedRom& rom, RomWriter& writer, WriteReport& report);

    // No slot open, every slot closed, the status line ready.
    void reset();
    void clickSlot(int slot);

signals:
    // The mart on show, its items or whether they are saved changed.
    void changed();
    // An item was chosen for the open slot that no mart may sell; the slot
    // keeps its item.
    void refused(const MartListRefusal& refusal);
    // Words for the speech box: what a change did, or what the slots do
    // not show.
    void told(const QString& text);

private:
    void setCount(int count);
    void chooseItem(std::uint16_t item);
    // "No Item" for the open slot: its item leaves the mart.
    void removeItem();
    void refuseItem(std::uint16_t item);
    [[nodiscard]] static MartListRefusal unusedIn(int slot, std::uint16_t item);
    // The tool tips and icons of the slots, as the mart holds them.
    void showSlotTexts();
    [[nodiscard]] QString slotItemText(int slot) const;
    [[nodiscard]] QString noMartText() const;
    // Where the slots do not show every item of a longer list, the status
    // line says where the rest is.
    void tellItemsBeyondSlots();
    void tell(const QString& text);
    void setStatus(const QString& text);

    Controls controls_;
    SlotRow* slots_;
    ItemList* items_;
    MartEditor marts_;
    const RomSession& session_;
    std::optional<std::uint64_t> offset_;  // of the mart on show, as its town names it
};

}  // namespace velmora
