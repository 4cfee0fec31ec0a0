/*
 * Describes an item's field and battle use functions: itemUsesOf finds the lowest item with the
 * same pointer, and useOf adds the file offset.
 */
#include "editing/ItemUses.h"

#include "editing/ItemEditing.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

ItemUse useOf(std::uint32_t pointer, std::uint64_t romSize, const std::optional<int>& likeItem)
{
    if (pointer == 0) return {};
    ItemUse use{.pointer = pointer, .likeItem = likeItem};
    // Bit 0 is cleared before the lookup; the offset stays unset when romOffsetOf finds none.
    if (const auto offset = romOffsetOf(pointer & ~1U, romSize)) use.offset = *offset;
    return use;
}

}  // namespace

ItemUses itemUsesOf(const ItemEditing& editing, int item)
{
    const ItemRecord record = editing.read(item);
    std::optional<int> fieldLike;
    std::optional<int> battleLike;
    // The item always matches itself, so likeItem never exceeds item; the loop stops once both are
    // found.
    for (int other = 1; other <= item && !(fieldLike && battleLike); ++other) {
        const ItemRecord candidate = other == item ? record : editing.read(other);
        if (!fieldLike && candidate.fieldUsePointer() == record.fieldUsePointer()) fieldLike = other;
        if (!battleLike && candidate.battleUsePointer() == record.battleUsePointer()) battleLike = other;
    }
    const std::uint64_t romSize = editing.rom().file.size();
    return {useOf(record.fieldUsePointer(), romSize, fieldLike), useOf(record.battleUsePointer(), romSize, battleLike)};
}

}  // namespace velmora
