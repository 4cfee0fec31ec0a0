#include "rom/FreeSpace.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr char kFree = '\xFF';

std::uint64_t alignedStart(const ByteRange& run)
{
    return (run.begin + kFreeSpaceMargin + 3) & ~std::uint64_t{3};
}

bool holds(const ByteRange& run, std::size_t size)
{
    return alignedStart(run) <= run.end && run.end - alignedStart(run) >= size;
}

bool isFreeOfKnownData(const ByteRange& run, std::span<const ByteRange> inUse)
{
    return std::none_of(inUse.begin(), inUse.end(),
                        [&](const ByteRange& used) { return used.overlaps(run.begin, run.end); });
}

}  // namespace

std::optional<std::uint64_t> findFreeSpace(std::string_view rom, std::size_t size, std::span<const ByteRange> inUse)
{
    std::optional<ByteRange> best;
    std::size_t at = 0;
    while (at < rom.size()) {
        const std::size_t begin = rom.find(kFree, at);
        if (begin == std::string_view::npos) break;
        std::size_t end = rom.find_first_not_of(kFree, begin);
        if (end == std::string_view::npos) end = rom.size();
        const ByteRange run{begin, end};
        if ((!best || run.end - run.begin > best->end - best->begin) && holds(run, size)
            && isFreeOfKnownData(run, inUse))
            best = run;
        at = end;
    }
    if (!best) return std::nullopt;
    return alignedStart(*best);
}

}  // namespace velmora
