#include "rom/PointerCensus.h"

#include <algorithm>
#include <bit>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// Words are looked at a block at a time: which of a block's words have the
// top byte 08 or 09 is found for four of them at once where the processor
// has vector instructions, and only those are looked at one by one.
constexpr std::size_t kBlockWords = 16;
// The block's bytes are taken as words as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the census reads ROM words in place");

std::uint32_t pointerLikeWords(const std::uint32_t (&words)[kBlockWords])
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(0x08 >> 1);
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kBlockWords; i += 4) {
        const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words + i));
        const __m128i top = _mm_cmpeq_epi32(_mm_srli_epi32(lanes, 25), four);
        mask |= static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(top))) << i;
    }
    return mask;
#else
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < kBlockWords; ++i)
        mask |= static_cast<std::uint32_t>((words[i] >> 25) == (0x08u >> 1)) << i;
    return mask;
#endif
}

}  // namespace

PointerCensus::PointerCensus(std::string_view rom)
{
    const std::uint64_t size = rom.size();
    const auto add = [&](std::uint32_t word, std::uint64_t at) {
        const std::uint32_t target = word & 0x01FFFFFFu;
        if (target < size && target % 4 == 0) words_.push_back({target, static_cast<std::uint32_t>(at)});
    };
    std::uint64_t at = 0;
    for (; at + kBlockWords * 4 <= size; at += kBlockWords * 4) {
        std::uint32_t words[kBlockWords];
        std::memcpy(words, rom.data() + at, sizeof words);
        for (std::uint32_t mask = pointerLikeWords(words); mask != 0; mask &= mask - 1) {
            const int i = std::countr_zero(mask);
            add(words[i], at + 4 * static_cast<std::uint64_t>(i));
        }
    }
    for (; at + 4 <= size; at += 4) {
        const std::uint32_t word = readLe32(rom, at);
        if ((word >> 25) == (0x08u >> 1)) add(word, at);
    }
    std::sort(words_.begin(), words_.end(),
              [](const Word& a, const Word& b) { return a.target != b.target ? a.target < b.target : a.at < b.at; });
}

std::vector<std::uint32_t> PointerCensus::referencesTo(std::uint32_t offset) const
{
    const auto first = std::lower_bound(words_.begin(), words_.end(), offset,
                                        [](const Word& word, std::uint32_t target) { return word.target < target; });
    std::vector<std::uint32_t> references;
    for (auto word = first; word != words_.end() && word->target == offset; ++word) references.push_back(word->at);
    return references;
}

}  // namespace velmora
