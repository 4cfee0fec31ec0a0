#pragma once
// A change to a ROM as the bytes it puts at given offsets, and the one way
// such changes reach the file: all of them, or none.
//
// Every save of the program (a mart, an import, an item, a name, a longer
// or shorter mart list) is a list of patches written by writePatches. The
// bytes a list replaces are a list of patches too, which is what undo
// writes back.
//
// A patch overwrites bytes inside the file, unless it says otherwise: only
// a patch that lengthens the file (a list placed behind its end) may reach
// past it, and only a patch that undoes that may cut the file short.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

class OpenFile;

enum class PatchKind {
    Overwrite,  // bytes inside the file
    Extend,     // bytes from the file's end on (offset: its length); the file grows by them
    Truncate,   // the file is cut to `offset` bytes (no bytes)
};

struct Patch {
    std::uint64_t offset = 0;
    std::string bytes;
    PatchKind kind = PatchKind::Overwrite;

    bool operator==(const Patch&) const = default;
};

using Patches = std::vector<Patch>;

// The same change in fewer, larger patches when there are many: patches
// that overwrite bytes close to each other (a list's pointers in thousands
// of scripts) become the spans that hold them, read from the file and
// changed in the patches' order, so that writing and undoing them takes a
// few calls instead of one per patch. Bytes between the patches are written
// as the file holds them. Patches that lengthen or cut the file follow as
// they are. Throws RomError (ReadFailed, WriteBeyondEnd).
[[nodiscard]] Patches coalesced(const OpenFile& rom, const Patches& patches);

// The bytes of the file under each patch, as patches of their own: writing
// them, the last one first, undoes `patches`. Throws RomError (ReadFailed,
// WriteBeyondEnd when a patch reaches past the end, when an Extend patch
// does not begin at the end or would make the file longer than a cartridge).
[[nodiscard]] Patches replacedBytes(const OpenFile& rom, const Patches& patches);
[[nodiscard]] Patches replacedBytes(const std::filesystem::path& rom, const Patches& patches);

// Writes every patch, in order, or leaves the file as it was: each patch is
// checked against the length first, the room for it is reserved on disk,
// and when a write fails part-way the bytes already written are put back
// (and the length) before the error is thrown. The bytes are on disk
// before it returns. Throws RomError.
void writePatches(const OpenFile& rom, const Patches& patches);
void writePatches(const std::filesystem::path& rom, const Patches& patches);
// The same, for a caller that has read replacedBytes(rom, patches) already
// (and kept the file from changing since).
void writePatches(const OpenFile& rom, const Patches& patches, const Patches& before);

}  // namespace velmora
