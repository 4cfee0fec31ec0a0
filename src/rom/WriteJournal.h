#pragma once
// What makes a save whole or absent even when the program is killed or the
// power fails half-way through it.
//
// Before the first byte of a save reaches the ROM, the bytes it replaces
// and the file's length are written whole into a journal beside the ROM
// (".NAME.velmora-journal": a new file that reaches the disk and only then
// takes its name). The journal goes once the save's last byte is on disk.
// A journal left behind is a save that did not finish: whoever next writes
// or opens the ROM puts back the bytes it holds and the length, under the
// ROM's lock, so that the file is as it was before that save; then the
// journal goes.
//
// The ROM is changed in place, so it keeps its owner, its permissions, its
// hard links and whatever else names the file; the journal costs the bytes
// a save replaces, not a copy of the ROM.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rom/OpenFile.h"
#include "rom/RomPatch.h"

namespace velmora {

[[nodiscard]] std::filesystem::path journalPathOf(const std::filesystem::path& rom);

// The file as it was before a save: its length, and for every range the
// save overwrites or cuts off inside that length the bytes it held and
// the bytes the save puts there (none where it cuts them off). The bytes
// the save puts there tell a file the save left half-done from one that
// another program changed afterwards.
struct JournalContents {
    std::uint64_t length = 0;
    struct Range {
        std::uint64_t offset = 0;
        std::string before;
        std::string after;  // as long as `before`, or empty where the save cuts the file
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> ranges;

    bool operator==(const JournalContents&) const = default;

    // From a save's patches and those that undo it (see replacedBytes),
    // `length` the file's length before it.
    [[nodiscard]] static JournalContents of(std::uint64_t length, const Patches& change, const Patches& before);
    [[nodiscard]] std::string toBytes() const;
    // None for bytes that are not a whole journal (cut short, damaged).
    [[nodiscard]] static std::optional<JournalContents> fromBytes(std::string_view bytes);
};

// The journal of one save: on disk once made; it goes with finish().
// Throws RomError (JournalFailed: the journal cannot be written beside the
// ROM; nothing was written to the ROM then).
class WriteJournal {
public:
    WriteJournal(const OpenFile& rom, const Patches& change, const Patches& before);
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    // The save is on disk: the journal goes. Throws RomError.
    void finish();
    // The save failed part-way: the ROM is put back as the journal says,
    // and the journal goes; when that fails too it stays for the next
    // opening. Never throws.
    void rollBack() noexcept;

private:
    const OpenFile& rom_;
    JournalContents contents_;
};

enum class LeftoverJournal {
    None,        // no save was left unfinished
    RolledBack,  // one was, and the file is as it was before it
    LeftAlone,   // one was, but the file holds other bytes than that save
                 // could have left (another program changed it since): it
                 // is left as it is, and the journal goes
};

// Puts back the save a leftover journal describes, on a ROM open for
// writing whose lock the caller holds. Only bytes that differ are written,
// so a ROM the save had not touched yet keeps its stamp. Throws RomError
// (JournalDamaged: the journal is no whole journal, and stays; WriteFailed,
// ...).
LeftoverJournal rollBackLeftoverJournal(const OpenFile& rom);

// For whoever opens a ROM: when a journal lies beside it, takes the ROM's
// lock (waiting up to `lockWait` for a writer) and rolls the journal back.
// Throws RomError (CannotOpen when the ROM cannot be written, Busy, ...).
LeftoverJournal recoverInterruptedSave(const std::filesystem::path& rom, std::chrono::milliseconds lockWait);

}  // namespace velmora
