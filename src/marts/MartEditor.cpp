/*
 * Holds the mart being edited beside the stored copy: show reads it (or leaves it empty without an
 * offset), open picks a slot, choose writes an item there, and save writes the mart and makes it
 * the stored copy.
 */
#include "marts/MartEditor.h"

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
    // Unsaved when the offset or the saved bytes differ.
    return hasMart() && (mart_.offset != stored_.offset || mart_.savedBytes() != stored_.savedBytes());
}

void MartEditor::save(const RomFile& rom)
{
    saveMart(rom, mart_);
    stored_ = mart_;
}

std::uint16_t MartEditor::open(int slot)
{
    if (slot < 1 || slot > mart_.count) throw std::out_of_range("no such slot in this mart");
    openSlot_ = slot;
    return mart_.item(slot);
}

bool MartEditor::choose(std::uint16_t item)
{
    // 0 is refused: it would read as the end mark.
    if (!openSlot_ || item == 0) return false;
    mart_.setItem(*openSlot_, item);
    return true;
}

}  // namespace velmora
