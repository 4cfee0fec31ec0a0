/*
 * Turns RomError values, leftover-journal states and ROM verdicts into localized text.
 * romErrorText puts the caller's what-failed line, filled with the error's path, above a reason
 * line from reasonOf. leftoverSaveText and refusalText pick their strings by enum value and give
 * an empty string for cases that need no message.
 */
#include "game/ErrorTexts.h"

#include <cstring>

#include "rom/HexText.h"
#include "rom/PathText.h"
#include "strings/StringTable.h"

namespace velmora {
namespace {

std::string reasonOf(const RomError& error)
{
    // A kind outside this switch leaves the reason empty, but any system error is still appended.
    std::string reason;
    switch (error.kind()) {
    case RomErrorKind::CannotOpen: reason = loadUiString(1003); break;
    case RomErrorKind::NotARegularFile: reason = loadUiString(1004); break;
    case RomErrorKind::ReadFailed: reason = loadUiString(1005); break;
    case RomErrorKind::WriteFailed: reason = loadUiString(1006); break;
    case RomErrorKind::WriteBeyondEnd:
        reason = formatUiString(1007, {hexAndDecimal(error.offset())});
        break;
    case RomErrorKind::BackupFailed: reason = loadUiString(1601); break;
    case RomErrorKind::ChangedOutside: reason = loadUiString(1602); break;
    case RomErrorKind::Busy: reason = loadUiString(1612); break;
    case RomErrorKind::IsTheRom: reason = loadUiString(1603); break;
    case RomErrorKind::NotAMartFile: reason = loadUiString(1604); break;
    case RomErrorKind::JournalFailed: reason = loadUiString(1615); break;
    case RomErrorKind::JournalDamaged: reason = loadUiString(1616); break;
    case RomErrorKind::UnfinishedSave: reason = loadUiString(1617); break;
    }
    // strerror gives the C library's text for the system error code kept with the error; 0 means
    // that none was recorded.
    if (error.systemError() != 0) reason += " (" + std::string(std::strerror(error.systemError())) + ")";
    return reason;
}

}  // namespace

std::string romErrorText(const RomError& error, int whatFailed)
{
    // whatFailed names a string that takes the path as its one argument, such as 1001 for an
    // import that fails and 1002 for an export.
    return formatUiString(whatFailed, {utf8Of(error.path())}) + "\n" + reasonOf(error);
}

std::string leftoverSaveText(LeftoverJournal leftover, const std::filesystem::path& rom)
{
    switch (leftover) {
    case LeftoverJournal::None: return {};
    case LeftoverJournal::RolledBack: return formatUiString(1613, {utf8Of(rom)});
    case LeftoverJournal::LeftAlone: return formatUiString(1614, {utf8Of(rom)});
    }
    // Reached only for a value outside the listed states.
    return {};
}

std::string refusalText(RomVerdict verdict, std::string_view lineBreak)
{
    // Built up front because UnknownEdition and ItemTableMismatch share it; ItemTableMismatch adds
    // one more line.
    const std::string noOffsets =
        loadUiString(134) + " " + loadUiString(133) + std::string(lineBreak) + loadUiString(135);
    switch (verdict) {
    // Loaded needs no message, so callers get an empty string.
    case RomVerdict::Loaded: return {};
    case RomVerdict::Empty: return loadUiString(1906);
    case RomVerdict::NotSupported: return loadUiString(137);
    case RomVerdict::TooLarge: return loadUiString(134) + " " + loadUiString(1705);
    case RomVerdict::TooManyLists: return loadUiString(134) + " " + loadUiString(1706);
    case RomVerdict::UnknownEdition: return noOffsets;
    case RomVerdict::ItemTableMismatch: return noOffsets + std::string(lineBreak) + loadUiString(1010);
    case RomVerdict::NoShopCount: return loadUiString(1009);
    case RomVerdict::ItemTableCut:
        return loadUiString(134) + " " + loadUiString(1702) + std::string(lineBreak) + loadUiString(135);
    }
    return {};
}

}  // namespace velmora
