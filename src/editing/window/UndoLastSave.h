#pragma once
// Edit > Undo in the windows that save: the last save is put back and what
// it had changed is said, in the same words wherever it is undone.

#include <QString>
#include <optional>

#include "editing/RomSession.h"

class QWidget;

namespace velmora {

class UserPrompts;

// Puts back the session's last save and gives what it had changed; none,
// after saying why over `over`, when it could not be put back (another
// program changed the file meanwhile, or it could not be written).
[[nodiscard]] std::optional<SaveNote> undoLastSave(RomSession& session, UserPrompts& prompts, QWidget* over);

// "Undone: …": what the undone save had changed.
[[nodiscard]] QString undoneText(const SaveNote& undone);

}  // namespace velmora
