#pragma once
// The words for changing what a mart sells, in the current interface
// language: why a list was refused, and what became of it.

#include <cstdint>
#include <string>

#include "editing/MartListChange.h"

namespace velmora {

[[nodiscard]] std::string martListRefusalText(const MartListRefusal& refusal, int itemCount);
// The same for an item chosen for one slot of the mart on show: the
// refusal's position is the slot.
[[nodiscard]] std::string martSlotRefusalText(const MartListRefusal& refusal, int itemCount);

// "The mart now sells 20 items." and, for a list that moved, where to and
// how many pointers lead there now.
[[nodiscard]] std::string martListResultText(const MartListPlan& plan, std::uint64_t before, std::size_t count);

}  // namespace velmora
