#pragma once
// A ROM's discovery written as a section of offsets.ini, so that later
// opens of that ROM tie its towns as found, also for an edition the
// shipped data files do not know. Such sections go into the user's own
// data folder; the shipped files are never changed.

#include <filesystem>
#include <string>

#include "game/LoadedRom.h"

namespace velmora {

// "[RomKey]", Itemdata, then Shops(n) for every town tied to a list (or
// listed as having none); towns tied to nothing are left out, so that
// later opens look for them again. Comments say how the table was found
// and which lists no town names.
[[nodiscard]] std::string discoveredSection(const LoadedRom& rom);

// Writes the section into offsets.ini of `folder` (created when missing),
// in place of a section of the same name. Throws RomError when it cannot.
void saveDiscoveredSection(const std::filesystem::path& folder, const LoadedRom& rom);

}  // namespace velmora
