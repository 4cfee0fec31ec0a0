#pragma once
// File > Import/Export: the mart on show into a .mart file and back, the
// file chosen with the file dialog. Whatever goes wrong is said in a
// message box and changes nothing.

#include <filesystem>
#include <QString>
#include <optional>

#include "editing/MartEditor.h"
#include "game/LoadedRom.h"

class QWidget;

namespace velmora {

class UserPrompts;

struct ImportedMart {
    Mart mart;     // the mart on show with the file's items
    QString file;  // the file's name, as the user chose it
};

// The mart on show with the items of the file the user chooses; none when
// the user cancels, or the file cannot be read, is refused (see
// importMartFile) or puts items no mart may sell where the mart does not
// hold them already (see MartWriteRule.h). Where another mart shares the
// list, saving moves it (see saveMartItems): that is no refusal.
[[nodiscard]] std::optional<ImportedMart> askForImportedMart(QWidget* parent, UserPrompts& prompts,
                                                             const LoadedRom& rom, const MartEditor& shown);

// Writes `shown` into the file the user chooses; `rom` is never replaced.
// The file written; none when the user cancelled or it failed (and was
// said).
std::optional<QString> askToExportMart(QWidget* parent, UserPrompts& prompts, const Mart& shown,
                                       const std::filesystem::path& rom);

}  // namespace velmora
