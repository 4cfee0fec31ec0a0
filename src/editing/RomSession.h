#pragma once
// The ROM the main window edits: the loaded ROM and the one RomWriter every
// save of this window and of the item editor goes through, with its undo
// and its guard against another program's changes. It holds no widgets:
// the window asks it and shows what it says.

#include <filesystem>
#include <optional>

#include "game/LoadedRom.h"
#include "game/RomIdentification.h"
#include "rom/DataFiles.h"
#include "rom/RomWriter.h"

namespace velmora {

class RomSession {
public:
    explicit RomSession(DataFiles data) : data_(std::move(data)) {}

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
    // Puts back the bytes of the last write not yet undone. Throws RomError
    // (ChangedOutside when another program changed the file meanwhile).
    void undo();
    // Reads the open ROM's lists and towns again, as the file holds them
    // now (an undone list change may have moved a list back). Throws
    // RomError.
    void reread();

private:
    DataFiles data_;
    Backups backups_;  // of this run of the program
    std::optional<LoadedRom> rom_;
    std::optional<RomWriter> writer_;
};

}  // namespace velmora
