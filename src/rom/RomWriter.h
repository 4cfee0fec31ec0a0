#pragma once
// The one way a ROM is changed while it is open in the program: every save
// of a mart, an import, an item or a name is a list of patches handed to
// write().
//
// A write lands whole or not at all (see writePatches); it is refused
// before anything is written when another program changed the file since
// the program read it or last wrote it (its length or modification time
// differ), and the first write of a run keeps a backup copy of the ROM
// first (see Backups). Each write can be undone, the last one first, back
// to the file as it was opened.
//
// Writers take turns: from the check of the file's stamp through the
// backup to the last byte written, a writer holds the file's lock (see
// OpenFile::tryLock). A second writer, of this or another program, waits
// for it a little while and then gives up (Busy); once it has the lock it
// finds the first writer's change and refuses (ChangedOutside). Every
// write moves the modification time on, even where the file system's
// clock is too coarse to tell two writes apart.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "rom/OpenFile.h"
#include "rom/RomBackups.h"
#include "rom/RomPatch.h"

namespace velmora {

// What a write did besides writing.
struct WriteReport {
    std::optional<std::filesystem::path> backup;  // the copy made before it, when one was
};

// How long a writer waits for another one to finish.
inline constexpr std::chrono::milliseconds kLockWait{5000};

class RomWriter {
public:
    // Notes how the file is now: that is the state the first write expects.
    // Throws RomError.
    RomWriter(std::filesystem::path rom, Backups& backups, std::chrono::milliseconds lockWait = kLockWait);
    // Expects the file as `seen` says, taken before its bytes were read
    // (LoadedRom::stamp): a change made since is never written over.
    RomWriter(std::filesystem::path rom, Backups& backups, const FileStamp& seen,
              std::chrono::milliseconds lockWait = kLockWait);

    [[nodiscard]] const std::filesystem::path& path() const { return rom_; }

    // Throws RomError: CannotOpen (the file cannot be written: no copy is
    // made then), Busy, ChangedOutside, BackupFailed, WriteBeyondEnd,
    // WriteFailed, ... The file is as it was whenever it throws.
    WriteReport write(const Patches& patches);

    // Whether another program changed the file since it was read or last
    // written here. Throws RomError.
    [[nodiscard]] bool changedOutside() const;

    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    // How many writes undo() can still put back.
    [[nodiscard]] std::size_t undoDepth() const { return undo_.size(); }
    // Puts back the bytes of the last write not yet undone. Throws RomError
    // (Busy, or ChangedOutside when another program changed the file
    // meanwhile; then nothing is undone).
    void undo();

    // Takes the file as it is now, after another program changed it, as the
    // state the next write expects; the writes before cannot be undone any
    // more. Throws RomError.
    void startOver();

private:
    // Opens the file for writing and takes its lock, checks that nobody
    // changed it, then runs `change` on it and notes the stamp it leaves.
    void underLock(const std::function<void(const OpenFile&)>& change);
    void note();

    std::filesystem::path rom_;
    Backups& backups_;
    std::chrono::milliseconds lockWait_;
    FileStamp seen_;
    std::vector<Patches> undo_;
};

}  // namespace velmora
