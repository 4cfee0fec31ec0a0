/*
 * Opens a written synthetic ROM through the program's own identification and returns the loaded
 * ROM, throwing for any verdict but Loaded. The one-argument form uses the data files written with
 * the ROM.
 */
#include "support/LoadedRoms.h"

#include <stdexcept>

#include "game/RomIdentification.h"

namespace velmora::test {

LoadedRom loadRom(const WrittenRom& written, const DataFiles& data)
{
    auto identification = identifyRom(RomFile(written.path), data);
    if (identification.verdict != RomVerdict::Loaded) throw std::runtime_error("the ROM was refused");
    return std::move(*identification.rom);
}

LoadedRom loadRom(const WrittenRom& written) { return loadRom(written, written.data); }

}  // namespace velmora::test
