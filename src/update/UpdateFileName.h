#pragma once
// The name under which a downloaded update is stored. It comes from the
// server (the part of the download address after its last "/"), so only a
// plain file name is taken: one that cannot lead out of the folder it is
// stored in.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Not empty, not "." or "..", no "/" or "\", no control character.
[[nodiscard]] bool isPlainFileName(std::string_view name);

// The part of `address` after its last "/"; none when the address holds no
// "/" or that part is no plain file name.
[[nodiscard]] std::optional<std::string> updateFileNameOf(std::string_view address);

}  // namespace velmora
