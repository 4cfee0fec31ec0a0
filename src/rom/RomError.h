#pragma once
// The one error type of ROM file access. It carries what went wrong and
// where; the windows and the command-line tool turn it into words.

#include <cstdint>
#include <filesystem>
#include <stdexcept>

namespace velmora {

enum class RomErrorKind {
    CannotOpen,       // missing, no permission, ...
    NotARegularFile,  // a folder, a device, ...
    ReadFailed,
    WriteFailed,
    WriteBeyondEnd,   // the write would lengthen the file
    BackupFailed,     // no copy of the ROM could be kept, so nothing was written
    ChangedOutside,   // another program changed the file since it was read
    Busy,             // another program kept writing the file for longer than a writer waits
    IsTheRom,         // a mart file would be written over the ROM itself
    NotAMartFile,     // a mart file would be written over another kind of file
    JournalFailed,    // the journal that keeps a save whole could not be written beside the ROM, so nothing was written
    JournalDamaged,   // a journal left beside the ROM is not whole: nothing is rolled back, the ROM is not written
    UnfinishedSave,   // a save left unfinished must be undone first, and the ROM cannot be written
};

class RomError : public std::runtime_error {
public:
    RomError(RomErrorKind kind, std::filesystem::path path, int systemError = 0,
             std::uint64_t offset = 0);

    [[nodiscard]] RomErrorKind kind() const { return kind_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // errno of the failed call, 0 when the failure is our own check.
    [[nodiscard]] int systemError() const { return systemError_; }
    [[nodiscard]] std::uint64_t offset() const { return offset_; }

private:
    RomErrorKind kind_;
    std::filesystem::path path_;
    int systemError_;
    std::uint64_t offset_;
};

}  // namespace velmora
