#pragma once
// Editing the slots of the mart on show: which slot is open, what an item
// choice stores, what saving writes. The main window only wires it up.
//
// An item number is its own list position: the item list shows item n at
// position n (position 0 is "No Item"), so no translation is needed. Item 0
// is never stored into a slot, and only the slots the mart has can be
// opened, so saving can never move or remove the end mark.
//
// It remembers the mart as the file holds it (as read, or as last saved),
// so it can tell whether the mart on show has changes not yet saved.

#include <cstdint>
#include <optional>
#include <variant>

#include "editing/MartSave.h"
#include "marts/Mart.h"
#include "rom/RomWriter.h"

namespace velmora {

class MartEditor {
public:
    // Reads the mart at the offset, a list of `scriptedCount` items when
    // the game's scripts name one there (see readMart); none shows no mart.
    // Throws RomError.
    void show(const RomFile& rom, std::optional<std::uint64_t> offset, std::size_t scriptedCount = 0);
    void clear();

    [[nodiscard]] const Mart& mart() const { return mart_; }
    // The mart as the file holds it (as read, or as last saved).
    [[nodiscard]] const Mart& storedMart() const { return stored_; }
    [[nodiscard]] bool hasMart() const { return mart_.hasItems(); }
    [[nodiscard]] std::optional<int> openSlot() const { return openSlot_; }
    // Whether saving would write other bytes than the file holds.
    [[nodiscard]] bool hasUnsavedChanges() const;

    // Opens slot 1 ... count and gives its item number.
    std::uint16_t open(int slot);
    void closeSlots() { openSlot_.reset(); }
    // Stores the item into the open slot; false when nothing was stored
    // (no open slot, or item 0).
    bool choose(std::uint16_t item);
    // Takes the open slot's item out of the mart: the items behind it move
    // up, the list is one item shorter (saving writes it by the list's
    // rules). False, changing nothing, for the last item a mart has or
    // without an open slot. The open slot stays where it was, or is the
    // last one when it was the last.
    bool removeOpenSlot();

    // Replaces the mart's items, keeping its offset (see MartFile); the
    // file keeps its own until saving.
    void replace(const Mart& mart) { mart_ = mart; openSlot_.reset(); }

    // Writes the mart's items and end mark, or moves its list where that
    // would change another mart's list (see saveMartItems); `report` says
    // what the write did besides. Refusals write nothing. Throws RomError.
    std::variant<MartListPlan, MartListRefusal> save(LoadedRom& rom, RomWriter& writer, WriteReport& report);

private:
    Mart mart_;
    Mart stored_;  // as the file holds it
    std::optional<int> openSlot_;
};

}  // namespace velmora
