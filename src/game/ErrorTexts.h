#pragma once
// The words for failures the windows and the command-line tool share, in
// the current interface language.

#include <string>
#include <string_view>

#include "game/RomIdentification.h"
#include "rom/RomError.h"

namespace velmora {

// "The file X cannot be read." (1001) or "... cannot be written." (1002),
// a line break, and the reason.
[[nodiscard]] std::string romErrorText(const RomError& error, int whatFailed);

// What opening a ROM found of a save an earlier run left unfinished; empty
// when there was none.
[[nodiscard]] std::string leftoverSaveText(LeftoverJournal leftover, const std::filesystem::path& rom);

// Why a ROM is refused, lines joined by `lineBreak`; empty for Loaded.
[[nodiscard]] std::string refusalText(RomVerdict verdict, std::string_view lineBreak);

}  // namespace velmora
