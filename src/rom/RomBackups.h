#pragma once
// Copies of a ROM kept before Velmora first writes to it in a run of the
// program: the whole file, in a folder `backups` beside the ROM, named
// after the ROM with the date and time, <name>.YYYY-MM-DD_HHMMSS.bak (a
// second copy in the same second gets _2, _3, ... before .bak). The
// newest ten copies of each ROM are kept; copies of other ROMs are never
// touched.

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace velmora {

inline constexpr std::size_t kKeptBackups = 10;

[[nodiscard]] std::filesystem::path backupFolderOf(const std::filesystem::path& rom);

// The backups of this ROM in its backup folder, oldest first.
[[nodiscard]] std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& rom);

// Copies the ROM whole into its backup folder (made when missing), named
// after the local time `now`, flushed to disk; then deletes all but the
// newest `keep` backups of this ROM. Gives the copy's path. Throws
// RomError (BackupFailed) and leaves no partial copy behind.
std::filesystem::path makeBackup(const std::filesystem::path& rom, std::time_t now,
                                 std::size_t keep = kKeptBackups);

// Which ROMs were copied in this run of the program, so that each is
// copied once, before its first write.
class Backups {
public:
    explicit Backups(bool enabled = true) : enabled_(enabled) {}

    [[nodiscard]] bool enabled() const { return enabled_; }
    // Makes the ROM's backup unless it was made in this run already (or
    // backups are off); the copy's path when it was made now. Throws
    // RomError (BackupFailed).
    std::optional<std::filesystem::path> beforeWriting(const std::filesystem::path& rom);

private:
    bool enabled_;
    std::set<std::filesystem::path> made_;
};

}  // namespace velmora
