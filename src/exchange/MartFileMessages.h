#pragma once
// The words for a refused mart file, in the interface language.

#include <QString>

#include "exchange/MartFile.h"

namespace velmora {

// The text of the message box that refuses the file at `path`.
[[nodiscard]] QString martFileErrorText(const MartFileError& error, const QString& path);

}  // namespace velmora
