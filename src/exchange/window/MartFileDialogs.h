#pragma once
// File > Import/Export: the mart on show into a .mart file and back, the
// file chosen with the file dialog. Whatever goes wrong is said in a
// message box and changes nothing.

#include <filesystem>
#include <optional>

#include "editing/MartEditor.h"
#include "game/LoadedRom.h"

class QWidget;

namespace velmora {

class UserPrompts;

// The mart on show with the items of the file the user chooses; none when
// the user cancels, or the file cannot be read, is refused (see
// importMartFile) or puts items no mart may sell where the mart does not
// hold them already (see MartWriteRule.h).
[[nodiscard]] std::optional<Mart> askForImportedMart(QWidget* parent, UserPrompts& prompts, const LoadedRom& rom,
                                                     const MartEditor& shown);

// Writes `shown` into the file the user chooses; `rom` is never replaced.
void askToExportMart(QWidget* parent, UserPrompts& prompts, const Mart& shown, const std::filesystem::path& rom);

}  // namespace velmora
