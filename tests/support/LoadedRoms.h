#pragma once
// Synthetic ROMs opened as the program opens a ROM.

#include "game/LoadedRom.h"
#include "support/SyntheticRom.h"

namespace velmora::test {

// Throws std::runtime_error when the ROM is refused.
[[nodiscard]] LoadedRom loadRom(const WrittenRom& written, const DataFiles& data);
[[nodiscard]] LoadedRom loadRom(const WrittenRom& written);

}  // namespace velmora::test
