#pragma once
// A change to a ROM as the bytes it puts at given offsets, and the one way
// such changes reach the file: all of them, or none.
//
// Every save of the program (a mart, an import, an item, a name, a longer
// or shorter mart list) is a list of patches written by writePatches. The
// bytes a list replaces are a list of patches too, which is what undo
// writes back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct Patch {
    std::uint64_t offset = 0;
    std::string bytes;

    bool operator==(const Patch&) const = default;
};

using Patches = std::vector<Patch>;

// The bytes of the file under each patch, as patches of their own: writing
// them undoes `patches`. Throws RomError (ReadFailed, WriteBeyondEnd when a
// patch reaches past the end).
[[nodiscard]] Patches replacedBytes(const std::filesystem::path& rom, const Patches& patches);

// Writes every patch in place, in order, or leaves the file as it was:
// each patch is checked against the length first (the file is never
// lengthened), the room for it is reserved on disk, and when a write fails
// part-way the bytes already written are put back before the error is
// thrown. The bytes are on disk before it returns. Throws RomError.
void writePatches(const std::filesystem::path& rom, const Patches& patches);

}  // namespace velmora
