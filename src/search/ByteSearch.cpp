#include "search/ByteSearch.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace velmora {
namespace {

// Past this many candidates, at more than one candidate per kSparseSpan
// bytes, the anchor byte is too common to be worth it.
constexpr std::size_t kDenseChecks = 64;
constexpr std::size_t kSparseSpan = 16;

[[nodiscard]] bool isFillByte(char byte)
{
    return byte == '\x00' || byte == '\xFF';
}

// The position of the needle's first byte that is rare in a ROM image.
[[nodiscard]] std::optional<std::size_t> anchorOf(std::string_view needle)
{
    for (std::size_t i = 0; i < needle.size(); ++i)
        if (!isFillByte(needle[i])) return i;
    return std::nullopt;
}

[[nodiscard]] std::optional<std::size_t> memmemFrom(std::string_view haystack, std::string_view needle,
                                                    std::size_t from)
{
#ifdef __GLIBC__
    const void* hit = ::memmem(haystack.data() + from, haystack.size() - from, needle.data(), needle.size());
    if (hit == nullptr) return std::nullopt;
    return static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data());
#else
    // memmem is a GNU extension; elsewhere a searcher that skips ahead as well.
    const auto rest = haystack.substr(from);
    const auto hit = std::search(rest.begin(), rest.end(),
                                 std::boyer_moore_horspool_searcher(needle.begin(), needle.end()));
    if (hit == rest.end()) return std::nullopt;
    return from + static_cast<std::size_t>(hit - rest.begin());
#endif
}

}  // namespace

std::optional<std::size_t> findBytes(std::string_view haystack, std::string_view needle)
{
    if (needle.empty()) return 0;
    if (needle.size() > haystack.size()) return std::nullopt;
    const auto anchor = anchorOf(needle);
    if (!anchor) return memmemFrom(haystack, needle, 0);

    const std::size_t last = haystack.size() - needle.size();  // the last possible start
    std::size_t from = 0;
    std::size_t checks = 0;
    while (from <= last) {
        const void* hit = std::memchr(haystack.data() + from + *anchor, needle[*anchor], last - from + 1);
        if (hit == nullptr) return std::nullopt;
        const auto start = static_cast<std::size_t>(static_cast<const char*>(hit) - haystack.data()) - *anchor;
        if (std::memcmp(haystack.data() + start, needle.data(), needle.size()) == 0) return start;
        from = start + 1;
        if (++checks > kDenseChecks && checks * kSparseSpan > from) return memmemFrom(haystack, needle, from);
    }
    return std::nullopt;
}

}  // namespace velmora
