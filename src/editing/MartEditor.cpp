/*
 * Keeps the edited mart, the mart as the file holds it, and an optional open slot. show and clear
 * reset all three; open, choose and removeOpenSlot change only the edited copy; save writes it
 * and, on success, makes it the stored copy.
 */
#include "editing/MartEditor.h"

#include <algorithm>
#include <stdexcept>

namespace velmora {

void MartEditor::show(const RomFile& rom, std::optional<std::uint64_t> offset, std::size_t scriptedCount)
{
    clear();
    if (offset) mart_ = readMart(rom, *offset, scriptedCount);
    stored_ = mart_;
}

void MartEditor::clear()
{
    mart_ = Mart{};
    stored_ = Mart{};
    openSlot_.reset();
}

bool MartEditor::hasUnsavedChanges() const
{
    // A list that moved counts as changed even when its bytes are the same.
    return hasMart() && (mart_.offset != stored_.offset || mart_.savedBytes() != stored_.savedBytes());
}

std::variant<MartListPlan, MartListRefusal> MartEditor::save(LoadedRom& rom, RomWriter& writer, WriteReport& report)
{
    auto result = saveMartItems(rom, mart_, stored_.items(),
                                [&](const Patches& patches) { report = writer.write(patches); });
    if (const auto* plan = std::get_if<MartListPlan>(&result)) {
        mart_.offset = plan->offset;
        // Only a plan updates the stored copy, with the offset the list may have moved to; a
        // refusal leaves both copies, so the changes stay unsaved.
        stored_ = mart_;
    }
    return result;
}

std::uint16_t MartEditor::open(int slot)
{
    if (slot < 1 || slot > mart_.count) throw std::out_of_range("no such slot in this mart");
    openSlot_ = slot;
    return mart_.item(slot);
}

bool MartEditor::removeOpenSlot()
{
    if (!openSlot_ || mart_.count <= 1) return false;
    std::vector<std::uint16_t> items = mart_.items();
    items.erase(items.begin() + (*openSlot_ - 1));
    mart_ = martWithItems(mart_.offset, items);
    // Removing the last of four slots while slot 4 is open leaves slot 3 open.
    openSlot_ = std::min(*openSlot_, mart_.count);
    return true;
}

bool MartEditor::choose(std::uint16_t item)
{
    if (!openSlot_ || item == 0) return false;
    mart_.setItem(*openSlot_, item);
    return true;
}

}  // namespace velmora
