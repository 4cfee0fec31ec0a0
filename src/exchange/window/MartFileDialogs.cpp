/*
 * Runs the file dialogs for mart import and export and turns every failure into an error box,
 * returning an empty optional so that the caller changes nothing. Import reads, checks and merges
 * the file into a copy of the mart on show, then applies the slot rule a save applies. Export
 * refuses a long mart before any dialog, then writes the file with the ROM's path passed along.
 */
#include "exchange/window/MartFileDialogs.h"

#include "editing/MartListTexts.h"
#include "editing/MartWriteRule.h"
#include "exchange/MartFile.h"
#include "exchange/MartFileMessages.h"
#include "game/ErrorTexts.h"
#include "rom/PathText.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"

namespace velmora {
namespace {

const QString kMartFileFilter = QStringLiteral("Velmora Export (*.mart)|*.mart");

void refuse(QWidget* parent, UserPrompts& prompts, const QString& title, const std::string& why)
{
    prompts.showMessage(parent, UserPrompts::Icon::Error, title, utf8Text(why));
}

}  // namespace

// The whole file is read and checked before the mart on show changes.
std::optional<ImportedMart> askForImportedMart(QWidget* parent, UserPrompts& prompts, const LoadedRom& rom,
                                               const MartEditor& shown)
{
    const QString path = prompts.openFileName(parent, uiText(174), kMartFileFilter);
    // An empty path means the dialog was cancelled, so nothing is said.
    if (path.isEmpty()) return std::nullopt;
    MartFileResult<Mart> imported;
    try {
        // The chosen name goes through UTF-8 to a filesystem path so that non-ASCII names arrive
        // unchanged.
        imported = importMartFile(pathFromUtf8(path.toStdString()), shown.mart(), rom.items.count);
    } catch (const RomError& error) {
        refuse(parent, prompts, kProgramTitle, romErrorText(error, 1001));
        return std::nullopt;
    }
    if (const auto* error = std::get_if<MartFileError>(&imported)) {
        refuse(parent, prompts, kProgramTitle, martFileErrorText(*error, path.toStdString()));
        return std::nullopt;
    }
    // The slots follow the rule every write of a mart follows.
    const Mart& mart = std::get<Mart>(imported);
    // The new items are checked against the items stored for this mart, not only the ones on show.
    const auto refusal = martWriteRefusal(rom, mart.offset, mart.items(), shown.storedMart().items());
    // Only an EndsInOtherList refusal is let through; any other refusal stops the import.
    if (refusal && refusal->kind != MartListRefusalKind::EndsInOtherList) {
        refuse(parent, prompts, kProgramTitle, martListRefusalText(*refusal, rom.items.count));
        return std::nullopt;
    }
    return ImportedMart{mart, path};
}

std::optional<QString> askToExportMart(QWidget* parent, UserPrompts& prompts, const Mart& shown,
                                       const std::filesystem::path& rom)
{
    // The mart's count is shown in the message, and no file dialog opens.
    if (shown.isLong()) {
        prompts.showMessage(parent, UserPrompts::Icon::Error, kProgramTitle, uiText(1814).arg(shown.count));
        return std::nullopt;
    }
    const QString path = prompts.saveFileName(parent, uiText(175), kMartFileFilter, QStringLiteral("mart"));
    if (path.isEmpty()) return std::nullopt;
    try {
        exportMartFile(pathFromUtf8(path.toStdString()), MartFile::fromMart(shown), rom);
    } catch (const RomError& error) {
        refuse(parent, prompts, kProgramTitle, romErrorText(error, 1002));
        return std::nullopt;
    }
    // The returned path is the name as the user chose it in the dialog.
    return path;
}

}  // namespace velmora
