#pragma once
// Deciding whether a file is a game the program can edit.

#include <optional>

#include "rom/LoadedRom.h"

namespace velmora {

enum class RomVerdict {
    Loaded,
    NotSupported,       // no Pokémon game, or shorter than its header
    UnknownEdition,     // offsets.ini has no section (or no item table) for it
    ItemTableMismatch,  // the item table is not where offsets.ini says
    NoShopCount,        // settings.ini has no usable Shopcount for the family
};

struct RomIdentification {
    RomVerdict verdict = RomVerdict::NotSupported;
    std::optional<RomHeader> header;  // none for a file shorter than the header
    std::optional<LoadedRom> rom;     // set when Loaded
};

// Reads the header and looks the game up. Nothing is written. Throws
// RomError when the file cannot be read at all.
[[nodiscard]] RomIdentification identifyRom(const RomFile& file, const DataFiles& data);

}  // namespace velmora
