/*
 * Builds std::string texts from the UI string table: the message for a RomError, and the text for
 * a refused ROM.
 */
#include "ui/ErrorTexts.h"

#include <cstring>

#include "ui/StringTable.h"

namespace velmora {
namespace {

std::string reasonOf(const RomError& error)
{
    std::string reason;
    switch (error.kind()) {
    case RomErrorKind::CannotOpen: reason = LoadUiString(1003); break;
    case RomErrorKind::NotARegularFile: reason = LoadUiString(1004); break;
    case RomErrorKind::ReadFailed: reason = LoadUiString(1005); break;
    case RomErrorKind::WriteFailed: reason = LoadUiString(1006); break;
    case RomErrorKind::WriteBeyondEnd:
        // The offset fills the entry's first argument in decimal.
        reason = FormatUiString(1007, {std::to_string(error.offset())});
        break;
    }
    // An error that carries a system error number gets its strerror text appended in parentheses.
    if (error.systemError() != 0) reason += " (" + std::string(std::strerror(error.systemError())) + ")";
    return reason;
}

}  // namespace

std::string romErrorText(const RomError& error, int whatFailed)
{
    return FormatUiString(whatFailed, {error.path().string()}) + "\n" + reasonOf(error);
}

std::string refusalText(RomVerdict verdict, std::string_view lineBreak)
{
    // Shared by two verdicts; `lineBreak` goes between the second and the third entry.
    const std::string noOffsets =
        LoadUiString(134) + " " + LoadUiString(133) + std::string(lineBreak) + LoadUiString(135);
    switch (verdict) {
    // Loaded is no refusal and gives an empty text; the final return covers any value outside the
    // enum.
    case RomVerdict::Loaded: return {};
    case RomVerdict::NotSupported: return LoadUiString(137);
    case RomVerdict::UnknownEdition: return noOffsets;
    case RomVerdict::ItemTableMismatch: return noOffsets + std::string(lineBreak) + LoadUiString(1010);
    case RomVerdict::NoShopCount: return LoadUiString(1009);
    }
    return {};
}

}  // namespace velmora
