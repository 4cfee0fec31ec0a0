#pragma once
// A RomError in words, for a message box: what failed (a string-table entry
// with %1 for the file), then why.

#include <QString>

#include "rom/RomError.h"

namespace velmora {

// `whatFailed` is 1001 ("The file %1 cannot be read:") or 1002 ("... cannot
// be written:").
[[nodiscard]] QString romErrorText(const RomError& error, int whatFailed);

}  // namespace velmora
