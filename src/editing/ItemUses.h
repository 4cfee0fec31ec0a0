#pragma once
// What the bag and a battle do with an item: the function its record
// names, told by where that function lies and by the first item whose
// record names the same one ("works like POTION").

#include <cstdint>
#include <optional>

namespace velmora {

class ItemEditing;

struct ItemUse {
    std::uint32_t pointer = 0;  // as the record holds it; 0 for none
    // Where the function's code starts in the file (the Thumb bit cleared);
    // none for no function or one outside the file.
    std::optional<std::uint32_t> offset;
    // The lowest item number whose record names the same function; none
    // for no function.
    std::optional<int> likeItem;
};

struct ItemUses {
    ItemUse field;
    ItemUse battle;
};

[[nodiscard]] ItemUses itemUsesOf(const ItemEditing& editing, int item);

}  // namespace velmora
