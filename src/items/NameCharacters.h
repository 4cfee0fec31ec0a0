#pragma once
// Which characters of a new item name cannot be stored as typed.

#include <string>
#include <string_view>

namespace velmora {

// The characters of `name` that the game's encoding cannot hold (they would
// be stored as blanks, or a line feed as the end of the name) and the
// control characters, which have no place in a one-line name; each once,
// in the order they first stand. Empty when the name can be stored.
[[nodiscard]] std::u32string unstorableNameCharacters(std::string_view name);

// The characters for a message, separated by spaces: each as itself,
// control characters, U+FFFD (for bytes that are no UTF-8) and other
// invisible ones as "U+000A".
[[nodiscard]] std::string describeCharacters(std::u32string_view characters);

}  // namespace velmora
