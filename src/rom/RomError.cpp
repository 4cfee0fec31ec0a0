/*
 * Builds a RomError's message from its kind's phrase, the file's path as UTF-8, the offset for a
 * write past the end and the system's text for a nonzero error number, and keeps those parts for
 * callers to read.
 */
#include "rom/RomError.h"

#include <cstring>
#include <string>

#include "rom/PathText.h"

namespace velmora {
namespace {

std::string describe(RomErrorKind kind, const std::filesystem::path& path, int systemError,
                     std::uint64_t offset)
{
    std::string text;
    switch (kind) {
    case RomErrorKind::CannotOpen: text = "cannot open"; break;
    case RomErrorKind::NotARegularFile: text = "not a file"; break;
    case RomErrorKind::ReadFailed: text = "cannot read"; break;
    case RomErrorKind::WriteFailed: text = "cannot write"; break;
    case RomErrorKind::WriteBeyondEnd:
        text = "write at offset " + std::to_string(offset) + " would pass the end of";
        break;
    case RomErrorKind::BackupFailed: text = "cannot keep a backup copy of"; break;
    case RomErrorKind::ChangedOutside: text = "another program changed"; break;
    case RomErrorKind::Busy: text = "another program is still writing"; break;
    case RomErrorKind::IsTheRom: text = "a mart file would replace the ROM"; break;
    case RomErrorKind::NotAMartFile: text = "a mart file would replace the other file"; break;
    case RomErrorKind::JournalFailed: text = "cannot keep the journal of a save beside"; break;
    case RomErrorKind::JournalDamaged: text = "a damaged journal lies beside"; break;
    case RomErrorKind::UnfinishedSave: text = "a save left unfinished must be undone first in"; break;
    }
    // Each phrase ends where the path follows, e.g. "cannot read " + path, then ": " + the
    // strerror text.
    text += " " + utf8Of(path);
    // A systemError of 0 adds nothing, so an error not raised by a system call reads as phrase and
    // path alone.
    if (systemError != 0) text += ": " + std::string(std::strerror(systemError));
    return text;
}

}  // namespace

// The base class is built before the members, so describe still sees `path` before it is moved
// into path_.
RomError::RomError(RomErrorKind kind, std::filesystem::path path, int systemError,
                   std::uint64_t offset)
    : std::runtime_error(describe(kind, path, systemError, offset))
    , kind_(kind)
    , path_(std::move(path))
    , systemError_(systemError)
    , offset_(offset)
{
}

}  // namespace velmora
