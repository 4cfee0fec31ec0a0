#pragma once
// Free space in a ROM: runs of 0xFF bytes, where ROM hacking tools place
// new data. The first bytes of a run may still belong to the data before
// it (a text ends on 0xFF, many lists on 0xFFFF), so new data keeps a
// margin from the run's start; it starts 4-byte aligned, as the games'
// pointers expect.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velmora {

// Bytes [begin, end) of the file.
struct ByteRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;

    [[nodiscard]] bool overlaps(std::uint64_t otherBegin, std::uint64_t otherEnd) const
    {
        return begin < otherEnd && otherBegin < end;
    }
};

inline constexpr std::size_t kFreeSpaceMargin = 16;

// Where `size` bytes can go: inside the largest run of 0xFF bytes that
// holds them after the margin and overlaps none of `inUse` (the lists and
// tables the program knows); the lowest such run among equals. None when no
// run is large enough.
[[nodiscard]] std::optional<std::uint64_t> findFreeSpace(std::string_view rom, std::size_t size,
                                                         std::span<const ByteRange> inUse);

}  // namespace velmora
