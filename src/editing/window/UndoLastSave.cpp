/*
 * Wraps the session's undo so that every window reports a failed undo and describes a successful
 * one in the same words.
 */
#include "editing/window/UndoLastSave.h"

#include <QDir>

#include "game/ErrorTexts.h"
#include "rom/PathText.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"

namespace velmora {

std::optional<SaveNote> undoLastSave(RomSession& session, UserPrompts& prompts, QWidget* over)
{
    if (!session.canUndo()) return std::nullopt;
    try {
        return session.undo();
    } catch (const RomError& error) {
        // A file that another program changed gets its own message, which names the ROM's path
        // with native separators; any other failure uses the shared error text with string 1611.
        const QString text =
            error.kind() == RomErrorKind::ChangedOutside
                ? uiText(1607).arg(QDir::toNativeSeparators(utf8Text(utf8Of(session.writer()->path()))))
                : utf8Text(romErrorText(error, 1611));
        prompts.showMessage(over, UserPrompts::Icon::Error, kProgramTitle, text);
        return std::nullopt;
    }
}

QString undoneText(const SaveNote& undone)
{
    // An empty note falls back to string 1623.
    return uiText(1618).arg(undone.what.empty() ? uiText(1623) : utf8Text(undone.what));
}

}  // namespace velmora
