#pragma once
// The cartridge header fields that identify a game. Every byte is kept as
// it is: nothing is trimmed and a 0x00 byte stays in the text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rom/GameFamily.h"

namespace velmora {

struct RomHeader {
    static constexpr std::size_t kTitleOffset = 0xA0;
    static constexpr std::size_t kGameCodeOffset = 0xAC;
    static constexpr std::size_t kLanguageOffset = 0xAF;
    static constexpr std::size_t kMakerOffset = 0xB0;
    static constexpr std::size_t kRevisionOffset = 0xBC;
    // A file shorter than the whole header is no game.
    static constexpr std::size_t kSize = 0xC0;

    std::string title;     // 12 bytes
    std::string gameCode;  // 4 bytes, the last one the language letter
    std::string makerCode; // 2 bytes
    std::uint8_t revision = 0;

    // Needs at least kSize bytes from the start of the file.
    [[nodiscard]] static RomHeader fromBytes(std::string_view bytes);

    [[nodiscard]] char languageLetter() const { return gameCode.empty() ? '\0' : gameCode.back(); }
    [[nodiscard]] bool isJapanese() const { return languageLetter() == 'J'; }
    // Title followed by game code, 16 characters.
    [[nodiscard]] std::string romKey() const { return title + gameCode; }
    [[nodiscard]] bool isSupported() const { return romKey().starts_with("POKEMON"); }
    [[nodiscard]] GameFamily family() const { return familyOfTitle(title); }
};

// The string number of the language name, none for "Unknown".
[[nodiscard]] std::optional<int> languageStringNumber(char languageLetter);

// "Nintendo", "Capcom", ... or "Unknown".
[[nodiscard]] std::string_view makerName(std::string_view makerCode);

// Shown in every interface language for a letter or code not in the tables.
inline constexpr std::string_view kUnknownName = "Unknown";

}  // namespace velmora
