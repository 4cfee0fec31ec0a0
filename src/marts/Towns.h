#pragma once
// The towns of the loaded game, one per mart, in the order of the data
// files: the town list shows their names and keeps their mart offsets.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rom/LoadedRom.h"

namespace velmora {

struct Town {
    std::string name;        // "error" when names.ini lacks it
    std::string martOffset;  // decimal; "0" for no mart, "error" when unknown
};

[[nodiscard]] std::vector<Town> loadTowns(const LoadedRom& rom);

// The offset of the town's mart; none for "0", "error" or anything else
// that is no offset.
[[nodiscard]] std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText);

}  // namespace velmora
