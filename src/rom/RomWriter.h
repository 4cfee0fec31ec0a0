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

#include <filesystem>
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

class RomWriter {
public:
    // Notes how the file is now: that is the state the first write expects.
    // Throws RomError.
    RomWriter(std::filesystem::path rom, Backups& backups);

    [[nodiscard]] const std::filesystem::path& path() const { return rom_; }

    // Throws RomError: ChangedOutside, BackupFailed, WriteBeyondEnd,
    // WriteFailed, ... The file is as it was whenever it throws.
    WriteReport write(const Patches& patches);

    // Whether another program changed the file since it was read or last
    // written here. Throws RomError.
    [[nodiscard]] bool changedOutside() const;

    [[nodiscard]] bool canUndo() const { return !undo_.empty(); }
    // Puts back the bytes of the last write not yet undone. Throws RomError
    // (ChangedOutside when another program changed the file meanwhile;
    // then nothing is undone).
    void undo();

    // Takes the file as it is now, after another program changed it, as the
    // state the next write expects; the writes before cannot be undone any
    // more. Throws RomError.
    void startOver();

private:
    void expectUnchanged() const;
    void note();

    std::filesystem::path rom_;
    Backups& backups_;
    FileStamp seen_;
    std::vector<Patches> undo_;
};

}  // namespace velmora
