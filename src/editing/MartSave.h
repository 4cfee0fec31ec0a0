#pragma once
// Saving a mart's slots or an imported list: the items and the end mark
// where the list lies, as the rules of MartWriteRule.h allow.
//
// Where another list a script names shares bytes the save would change
// (a `pokemart` command that opens this list from its middle, or this
// list from the middle of another), writing in place would change that
// other mart too. The list moves instead, as a new list does (see
// MartListChange.h): this mart's commands name the new list, and the other
// mart keeps its items.

#include <span>
#include <variant>

#include "editing/MartListChange.h"
#include "marts/Mart.h"

namespace velmora {

// `stored` is the list as the file holds it. Refusals change nothing;
// `write` puts the patches into the file all or nothing. A moved list is
// brought into the loaded ROM (its towns' offsets). Throws RomError.
[[nodiscard]] std::variant<MartListPlan, MartListRefusal> saveMartItems(LoadedRom& rom, const Mart& mart,
                                                                        std::span<const std::uint16_t> stored,
                                                                        const PatchWriter& write);

}  // namespace velmora
