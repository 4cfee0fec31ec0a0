/*
 * Maps each refusal kind to a localized message filled with the path and the numbers that kind
 * records in MartFileError.
 */
#include "exchange/MartFileMessages.h"

#include "strings/StringTable.h"

namespace velmora {

std::string martFileErrorText(const MartFileError& error, const std::string& path)
{
    // Formatted once, since most kinds report the file's count.
    const std::string fileCount = std::to_string(error.fileCount);
    switch (error.kind) {
    // The NoMagic text takes no arguments, not even the path.
    case MartFileErrorKind::NoMagic: return loadUiString(176);
    case MartFileErrorKind::TooShort: return formatUiString(1301, {path, std::to_string(error.length)});
    case MartFileErrorKind::CountOutOfRange: return formatUiString(1302, {path, fileCount});
    case MartFileErrorKind::EndMarkInItems:
        return formatUiString(1303, {path, std::to_string(error.slot), fileCount});
    case MartFileErrorKind::NoEndMark: return formatUiString(1304, {path, fileCount});
    case MartFileErrorKind::MoreItemsThanMart:
        return formatUiString(1305, {path, fileCount, std::to_string(error.martCount)});
    case MartFileErrorKind::UnknownItem:
        return formatUiString(1306, {path, std::to_string(error.slot), std::to_string(error.item),
                                     std::to_string(error.itemCount)});
    }
    // Reached only for a value outside the listed kinds; it falls back to the NoMagic text.
    return loadUiString(176);
}

}  // namespace velmora
