#pragma once
// The words for a refused mart file, in the current interface language.

#include <string>

#include "exchange/MartFile.h"

namespace velmora {

[[nodiscard]] std::string martFileErrorText(const MartFileError& error, const std::string& path);

}  // namespace velmora
