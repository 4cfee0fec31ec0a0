#pragma once
// Finding a mart in a ROM file from the items it sells.
//
// A mart's item list is its item numbers, low byte first, ended by 00 00;
// the search bytes are that list for the chosen items, and the scan finds
// them in the file. The file is read in blocks of kScanBlockSize bytes
// through one open, each block one read, never the whole file at once.
// Bytes compare exactly, and an occurrence that crosses the border of two
// blocks is found like any other.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::size_t kScanBlockSize = 60000;

// The bytes of a mart item list ending with `items` in this order. Item
// number 0 stands for "no item chosen" and adds nothing, so gaps close up;
// no items at all give 00 00 alone.
[[nodiscard]] std::string martSearchBytes(std::span<const std::uint16_t> items);

// Told once per block, before the block is searched: the 0-based offset
// where the block starts and the file's length.
using ScanProgress = std::function<void(std::uint64_t blockOffset, std::uint64_t fileSize)>;

// Told the 0-based file offset of each occurrence, in file order; the scan
// goes on while it answers true.
using MatchFound = std::function<bool(std::uint64_t offset)>;

// Every occurrence of `searchBytes` that starts at `start` or later,
// overlapping ones included, in one pass through the file: each block is
// read once however many occurrences it holds, and none is kept. Throws
// RomError when the file cannot be read, std::invalid_argument for empty
// search bytes.
void scanFileForEach(const std::filesystem::path& file, std::string_view searchBytes, std::uint64_t start,
                     const MatchFound& found, const ScanProgress& progress = {});

// The 0-based file offset of the first occurrence of `searchBytes` that
// starts at `start` or later; none when there is none. Throws as
// scanFileForEach.
[[nodiscard]] std::optional<std::uint64_t> scanFile(const std::filesystem::path& file,
                                                    std::string_view searchBytes, std::uint64_t start,
                                                    const ScanProgress& progress = {});

}  // namespace velmora
