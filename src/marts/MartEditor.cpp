#include "marts/MartEditor.h"

#include <stdexcept>

namespace velmora {

void MartEditor::show(const RomFile& rom, std::optional<std::uint64_t> offset)
{
    clear();
    if (offset) mart_ = readMart(rom, *offset);
}

void MartEditor::clear()
{
    mart_ = Mart{};
    openSlot_.reset();
}

std::uint16_t MartEditor::open(int slot)
{
    if (slot < 1 || slot > mart_.count) throw std::out_of_range("no such slot in this mart");
    openSlot_ = slot;
    return mart_.item(slot);
}

bool MartEditor::choose(std::uint16_t item)
{
    if (!openSlot_ || item == 0) return false;
    mart_.setItem(*openSlot_, item);
    return true;
}

}  // namespace velmora
