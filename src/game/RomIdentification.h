#pragma once
// Deciding whether a file is a game the program can edit, and finding its
// item table and marts in the ROM itself.

#include <optional>

#include "game/LoadedRom.h"
#include "rom/RomWriter.h"
#include "rom/WriteJournal.h"

namespace velmora {

enum class RomVerdict {
    Loaded,
    Empty,              // no byte at all
    NotSupported,       // no Pokémon game, or shorter than its header
    TooLarge,           // longer than the 32 MiB a cartridge holds
    TooManyLists,       // its commands name more lists than a ROM of its size holds (see DiscoveryBudget)
    UnknownEdition,     // no item table in the ROM, and offsets.ini has no section (or no item table) for it
    ItemTableMismatch,  // no item table in the ROM, and none where offsets.ini says
    ItemTableCut,       // the file ends before the item table offsets.ini or the ROM names ends
    NoShopCount,        // settings.ini has no usable Shopcount for the family
};

struct RomIdentification {
    RomVerdict verdict = RomVerdict::NotSupported;
    std::optional<RomHeader> header;  // none for a file shorter than the header
    std::optional<LoadedRom> rom;     // set when Loaded
    // A save that an earlier run left unfinished, found as the ROM was opened.
    LeftoverJournal leftover = LeftoverJournal::None;
};

// Reads the header, finds the item table and the marts through the game's
// own references and ties them to the data files' towns. The ROM is viewed
// once, whole (see FileView), and nothing of it is kept; a file longer than
// the 32 MiB a cartridge holds is refused (only its header is read), since
// the game could not reach its end and no pointer could name it. Nothing is
// written.
// Throws RomError when the file cannot be read at all.
[[nodiscard]] RomIdentification identifyRom(const RomFile& file, const DataFiles& data);

}  // namespace velmora

namespace velmora {

// Opens a ROM as every window and command does: a save another run left
// unfinished is undone first (see WriteJournal.h; it may wait `lockWait`
// for a writer), then the ROM is identified. Throws RomError.
[[nodiscard]] RomIdentification openRomFile(const std::filesystem::path& path, const DataFiles& data,
                                            std::chrono::milliseconds lockWait = kLockWait);

}  // namespace velmora
