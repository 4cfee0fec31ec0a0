#pragma once
// Copies of a ROM kept before Velmora first writes to it in a run of the
// program: the whole file, in a folder `backups` beside the ROM, named
// after the ROM with the local date and time, <name>.YYYY-MM-DD_HHMMSS.bak
// (a second copy in the same second gets _2, _3, ... before .bak). The
// newest ten copies of each ROM are kept; copies of other ROMs are never
// touched.
//
// A copy is written under a hidden temporary name, reaches the disk and
// only then takes its name, so a run that is killed half-way leaves no
// half copy among the backups. Its modification time is the moment it was
// made, and that, not the name, orders the copies: a change of time zone
// or of daylight saving time turns names back, never the order.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <vector>

namespace velmora {

class OpenFile;

inline constexpr std::size_t kKeptBackups = 10;

[[nodiscard]] std::filesystem::path backupFolderOf(const std::filesystem::path& rom);

// The backups of this ROM in its backup folder, oldest first: by the time
// each was made (its modification time), where a time still to come (a
// clock that ran ahead when the copy was made) counts as older than any
// time gone by.
[[nodiscard]] std::vector<std::filesystem::path> backupsOf(const std::filesystem::path& rom);

// Copies the open ROM whole into its backup folder (made when missing),
// named after `now` in local time, flushed to disk. Copies of this ROM
// that a killed run left half-made are removed. Gives the copy's path.
// Throws RomError (BackupFailed) and leaves no partial copy behind.
std::filesystem::path makeBackup(const OpenFile& rom, std::chrono::system_clock::time_point now);

// Deletes all but the newest `keep` backups of this ROM; `made`, the copy
// just made, is never deleted (it counts among the `keep`).
void pruneBackups(const std::filesystem::path& rom, const std::filesystem::path& made,
                  std::size_t keep = kKeptBackups);

// Which ROMs were copied in this run of the program, so that each is
// copied once, before its first write; old copies go only once a write
// after a new copy has succeeded.
class Backups {
public:
    explicit Backups(bool enabled = true) : enabled_(enabled) {}

    [[nodiscard]] bool enabled() const { return enabled_; }
    // Makes the ROM's backup unless it was made in this run already (or
    // backups are off); the copy's path when it was made now. Throws
    // RomError (BackupFailed).
    std::optional<std::filesystem::path> beforeWriting(const OpenFile& rom);
    // The write after beforeWriting() succeeded: the oldest copies beyond
    // the newest ten go, when a copy was made for it.
    void afterWriting(const std::filesystem::path& rom);

private:
    bool enabled_;
    std::set<std::filesystem::path> made_;
    std::map<std::filesystem::path, std::filesystem::path> toPrune_;  // the ROM, the copy made of it
};

}  // namespace velmora
