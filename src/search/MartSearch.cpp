#include "search/MartSearch.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "rom/OpenFile.h"
#include "search/ByteSearch.h"

namespace velmora {

std::string martSearchBytes(std::span<const std::uint16_t> items)
{
    std::string bytes;
    for (const std::uint16_t item : items) {
        if (item == 0) continue;
        bytes += static_cast<char>(item & 0xFF);
        bytes += static_cast<char>(item >> 8);
    }
    bytes.append(2, '\0');
    return bytes;
}

namespace {

// Tells every occurrence in `window`; false once `found` wants no more.
bool reportAll(std::string_view window, std::string_view searchBytes, std::uint64_t windowOffset,
               const MatchFound& found)
{
    for (std::size_t from = 0;;) {
        const auto hit = findBytes(window.substr(from), searchBytes);
        if (!hit) return true;
        if (!found(windowOffset + from + *hit)) return false;
        from += *hit + 1;
    }
}

}  // namespace

// Each block is searched together with the last searchBytes.size() - 1
// bytes before it, so an occurrence that begins in one block and ends in
// the next lies whole in the second window; one that begins in those kept
// bytes was too long to lie whole in the first, so none is told twice.
void scanFileForEach(const std::filesystem::path& file, std::string_view searchBytes, std::uint64_t start,
                     const MatchFound& found, const ScanProgress& progress)
{
    if (searchBytes.empty()) throw std::invalid_argument("scanFile: no search bytes");
    const OpenFile rom(file, FileAccess::Read);
    const std::size_t overlap = searchBytes.size() - 1;
    std::string buffer(overlap + kScanBlockSize, '\0');
    std::size_t kept = 0;  // bytes in front of the block, from before it
    for (std::uint64_t block = start; block < rom.size(); block += kScanBlockSize) {
        if (progress) progress(block, rom.size());
        const std::size_t got = rom.readAt(block, buffer.data() + kept, kScanBlockSize);
        if (got == 0) break;  // the file shrank meanwhile
        const std::string_view window(buffer.data(), kept + got);
        if (!reportAll(window, searchBytes, block - kept, found)) return;
        kept = std::min(overlap, window.size());
        std::memmove(buffer.data(), window.data() + window.size() - kept, kept);
    }
}

std::optional<std::uint64_t> scanFile(const std::filesystem::path& file, std::string_view searchBytes,
                                      std::uint64_t start, const ScanProgress& progress)
{
    std::optional<std::uint64_t> first;
    scanFileForEach(
        file, searchBytes, start,
        [&](std::uint64_t offset) {
            first = offset;
            return false;
        },
        progress);
    return first;
}

}  // namespace velmora
