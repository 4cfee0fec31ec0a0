#pragma once
// Exact search for a short byte string in a block of bytes.
//
// ROM images hold long runs of 0x00 and 0xFF, exactly where a general
// search such as memmem slows down most when the search bytes end in
// 00 00 (as every mart list does). So the search runs over the first byte
// of the search bytes that is neither 0x00 nor 0xFF with memchr and
// compares whole candidates only there; where that byte turns out to be
// common too, it hands the rest of the block to memmem.

#include <cstddef>
#include <optional>
#include <string_view>

namespace velmora {

// The offset in `haystack` of the first occurrence of `needle`, bytes
// compared exactly; 0 for an empty needle.
[[nodiscard]] std::optional<std::size_t> findBytes(std::string_view haystack, std::string_view needle);

}  // namespace velmora
