#pragma once
// Free space in a ROM: only the 0xFF padding at the end of the file, where
// the games' build pads the cartridge image and ROM hacking tools place new
// data. A run of 0xFF bytes inside the data is never free: graphics, sound
// and tables hold such runs, and a file whose padding was cut off (as
// trimming tools do) has nothing else.
//
// The first bytes of the padding may still belong to the data before it (a
// text ends on 0xFF, many lists on 0xFFFF), so new data keeps a margin from
// the last byte that is not 0xFF; it starts 4-byte aligned, as the games'
// pointers expect. When the padding is too short the file grows: to a
// length that is a multiple of 4, the bytes new data does not fill being
// 0xFF, and never beyond the 32 MiB a cartridge holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rom/RomPatch.h"

namespace velmora {

inline constexpr std::size_t kFreeSpaceMargin = 16;

struct FreeSpacePlacement {
    std::uint64_t offset = 0;  // where the data starts
    Patches patches;           // what writes it there, growing the file when needed
};

// Where `bytes` go in this ROM image, and the patches that put them there;
// none when the file would have to grow beyond 32 MiB.
[[nodiscard]] std::optional<FreeSpacePlacement> placeInFreeSpace(std::string_view rom, const std::string& bytes);

}  // namespace velmora
