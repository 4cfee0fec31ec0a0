#pragma once
// The ROM byte routines in their text forms: offsets as hex offset text,
// bytes as HexBytes or RawBytes (see HexText.h). Each call opens the ROM
// file and closes it again; failures throw RomError.

#include <cstdint>
#include <string_view>

#include "rom/HexText.h"
#include "rom/RomFile.h"

namespace velmora {

// `count` bytes from the offset as HexBytes; fewer where the file ends.
// A count of 0 or less gives the empty text (the file is still opened).
[[nodiscard]] HexBytes readHexBytes(const RomFile& rom, std::string_view offsetHex,
                                    std::int16_t count);

// The bytes from the offset up to, not including, the first byte whose
// upper-case hex form without leading zero equals `terminator` ("FF"),
// at most `maximum` bytes.
[[nodiscard]] RawBytes readBytesUntil(const RomFile& rom, std::string_view offsetHex,
                                      std::int16_t maximum, std::string_view terminator);

// Writes the bytes (pair rule) from the offset on, all or nothing (see
// writePatches). When they would pass the end of the file nothing is
// written and RomError is thrown.
void writeHexBytes(const RomFile& rom, std::string_view offsetHex, std::string_view bytes);

}  // namespace velmora
