#pragma once
// The words for changing an item's description, in the current interface
// language: why a text was refused, where it went, whom it is shared with.

#include <cstdint>
#include <string>
#include <vector>

#include "items/DescriptionBox.h"
#include "items/DescriptionText.h"

namespace velmora {

[[nodiscard]] std::string descriptionRefusalText(const DescriptionRefusal& refusal);

// "The description was written into free space at 7F1234; ..."
[[nodiscard]] std::string descriptionMovedText(std::uint32_t offset);

// "This text is also the description of POTION, ANTIDOTE and 3 more. ..."
// for the names of the other items that share it.
[[nodiscard]] std::string sharedDescriptionText(const std::vector<std::string>& names);

// "Pointers outside the item table name this text too (2 of them; ...": the text is
// referenced outside the item table.
[[nodiscard]] std::string referencedDescriptionText(int pointers);

// "In the game: 3 lines of at most 200 pixels"
[[nodiscard]] std::string descriptionBoxText(const DescriptionBox& box);

}  // namespace velmora
