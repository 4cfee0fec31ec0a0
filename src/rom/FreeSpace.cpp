/*
 * Places bytes a margin past the last byte that is not 0xFF, 4-byte aligned: one patch when they
 * fit inside the file, else a patch for the part inside plus an Extend patch that grows the file.
 */
#include "rom/FreeSpace.h"

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

constexpr char kFree = '\xFF';

std::uint64_t alignedUp(std::uint64_t offset)
{
    // Rounds up to a multiple of 4: 0x91 gives 0x94.
    return (offset + 3) & ~std::uint64_t{3};
}

}  // namespace

std::optional<FreeSpacePlacement> placeInFreeSpace(std::string_view rom, const std::string& bytes)
{
    const std::size_t lastData = rom.find_last_not_of(kFree);
    // An empty or all-0xFF file gives 0, so data starts at 16.
    const std::uint64_t dataEnd = lastData == std::string_view::npos ? 0 : lastData + 1;
    const std::uint64_t start = alignedUp(dataEnd + kFreeSpaceMargin);
    const std::uint64_t end = start + bytes.size();
    // E.g. last data byte at 0x80: start 0x94, and 8 bytes end at 0x9C.
    if (end <= rom.size()) return FreeSpacePlacement{start, {{start, bytes}}};

    const std::uint64_t grownTo = alignedUp(end);
    if (grownTo > kMaxRomSize) return std::nullopt;
    FreeSpacePlacement placement{start, {}};
    // Inside the file the padding takes the first bytes; behind its end the
    // file grows by the rest, 0xFF before and after them.
    const std::uint64_t inside = start < rom.size() ? rom.size() - start : 0;
    if (inside > 0) placement.patches.push_back({start, bytes.substr(0, static_cast<std::size_t>(inside))});
    std::string grown(static_cast<std::size_t>(grownTo - rom.size()), kFree);
    const std::uint64_t from = start > rom.size() ? start - rom.size() : 0;
    // E.g. a file 0xA0 long with 16 bytes at 0x94: 12 go inside, and the 4 grown bytes take the
    // last 4.
    grown.replace(static_cast<std::size_t>(from), bytes.size() - inside, bytes, static_cast<std::size_t>(inside));
    placement.patches.push_back({rom.size(), std::move(grown), PatchKind::Extend});
    return placement;
}

}  // namespace velmora
