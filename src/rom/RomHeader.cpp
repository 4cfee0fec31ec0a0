/*
 * Turns raw header bytes into RomHeader fields and maps header codes to names through fixed
 * tables; either lookup falls back (no value, or "Unknown") for anything outside its table.
 */
#include "rom/RomHeader.h"

#include <array>
#include <utility>

namespace velmora {

RomHeader RomHeader::fromBytes(std::string_view bytes)
{
    RomHeader header;
    // substr keeps the bytes as they are and throws std::out_of_range when the input ends before
    // an offset; the at call below throws likewise when the revision byte is missing.
    header.title = std::string(bytes.substr(kTitleOffset, 12));
    header.gameCode = std::string(bytes.substr(kGameCodeOffset, 4));
    header.makerCode = std::string(bytes.substr(kMakerOffset, 2));
    header.revision = static_cast<std::uint8_t>(bytes.at(kRevisionOffset));
    return header;
}

std::optional<int> languageStringNumber(char languageLetter)
{
    switch (languageLetter) {
    case 'J': return 131;
    case 'E': return 130;
    case 'D': return 129;
    case 'S': return 178;
    case 'I': return 179;
    case 'F': return 180;
    default: return std::nullopt;
    }
}

std::string_view makerName(std::string_view makerCode)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kMakers{{
        {"70", "Infograms"},
        {"01", "Nintendo"},
        {"9B", "Tecmo"},
        {"B2", "Bandai"},
        {"7D", "Universal I. S."},
        {"A4", "Konami"},
        {"08", "Capcom"},
    }};
    for (const auto& [code, name] : kMakers)
        if (code == makerCode) return name;
    return kUnknownName;
}

}  // namespace velmora
