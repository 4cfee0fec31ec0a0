#pragma once
// The ROM the main window edits: the loaded ROM and the one RomWriter every
// save of this window and of the item editor goes through, with its undo
// and its guard against another program's changes. It holds no widgets:
// the window asks it and shows what it says.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/LoadedRom.h"
#include "game/RomIdentification.h"
#include "rom/DataFiles.h"
#include "rom/RomWriter.h"

namespace velmora {

// What a save changed, as the windows tell it: in words of the interface
// language, and the town whose mart it changed (its row in the town list),
// if it changed one.
struct SaveNote {
    std::string what;
    int town = -1;
};

class RomSession {
public:
    // Without `backups`, no copy of a ROM is made before its first save.
    explicit RomSession(DataFiles data, bool backups = true) : data_(std::move(data)), backups_(backups) {}

    [[nodiscard]] const DataFiles& data() const { return data_; }

    // What the file is, read without changing the session; a save another
    // run left unfinished in it is undone first (see openRomFile). Throws
    // RomError when it cannot be read.
    [[nodiscard]] RomIdentification identify(const std::filesystem::path& file) const;

    // Edits `rom` from now on, through a writer of its own. Throws RomError;
    // then the ROM edited before stays.
    void adopt(const LoadedRom& rom);
    void close();

    // The ROM being edited; none while closed.
    [[nodiscard]] const LoadedRom* rom() const { return rom_ ? &*rom_ : nullptr; }
    [[nodiscard]] LoadedRom* rom() { return rom_ ? &*rom_ : nullptr; }
    [[nodiscard]] RomWriter* writer() { return writer_ ? &*writer_ : nullptr; }

    [[nodiscard]] bool canUndo() const { return writer_ && writer_->canUndo(); }
    // Notes what the write just made through writer() changed, for Undo to
    // tell. A write left without a note is told without words.
    void noteSave(SaveNote note);
    // How often the file was written or put back through this session: a
    // window tells by it whether another changed the file meanwhile.
    [[nodiscard]] std::size_t changes() const { return changes_; }
    // What the last write not yet undone changed; none when there is none.
    [[nodiscard]] std::optional<SaveNote> lastSave() const;
    // Puts back the bytes of the last write not yet undone and gives what
    // it had changed. Throws RomError (ChangedOutside when another program
    // changed the file meanwhile; then nothing is undone).
    SaveNote undo();
    // Takes the file as it is now, after another program changed it; the
    // saves before cannot be undone any more. Throws RomError.
    void startOver();
    // Reads the open ROM's lists and towns again, as the file holds them
    // now (an undone list change may have moved a list back). Throws
    // RomError.
    void reread();

private:
    DataFiles data_;
    Backups backups_;  // of this run of the program
    std::optional<LoadedRom> rom_;
    std::optional<RomWriter> writer_;
    std::vector<SaveNote> notes_;  // of the writes undo() can put back, the last one last
    std::size_t changes_ = 0;
};

}  // namespace velmora
