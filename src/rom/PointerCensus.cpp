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

// Which of the 64 places of a block hold `opcode` with a pointer's top
// byte (08 or 09) four bytes on, as a command that names a place in the
// ROM; the bytes up to 68 past the block's start are read.
std::uint64_t commandsInBlock(const char* block, char opcode)
{
    std::uint64_t mask = 0;
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi8(opcode);
    const __m128i eight = _mm_set1_epi8(0x08);
    const __m128i nine = _mm_set1_epi8(0x09);
    for (int part = 0; part < 4; ++part) {
        const auto* bytes = reinterpret_cast<const __m128i*>(block + 16 * part);
        const __m128i op = _mm_cmpeq_epi8(_mm_loadu_si128(bytes), wanted);
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part + 4));
        const __m128i pointer = _mm_or_si128(_mm_cmpeq_epi8(top, eight), _mm_cmpeq_epi8(top, nine));
        mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_and_si128(op, pointer))))
                << (16 * part);
    }
#else
    for (int i = 0; i < 64; ++i)
        if (block[i] == opcode && (block[i + 4] == '\x08' || block[i + 4] == '\x09')) mask |= std::uint64_t{1} << i;
#endif
    return mask;
}

}  // namespace

PointerCensus::PointerCensus(std::string_view rom) : PointerCensus(rom, std::nullopt) {}

PointerCensus::PointerCensus(std::string_view rom, std::optional<std::uint8_t> commandOpcode)
{
    const std::uint64_t size = rom.size();
    const auto add = [&](std::uint32_t word, std::uint64_t at) {
        const std::uint32_t target = word & 0x01FFFFFFu;
        if (target < size && target % 4 == 0) words_.push_back(std::uint64_t{target} << 32 | at);
    };
    std::uint64_t at = 0;
    std::uint64_t commandsSeenTo = 0;  // the places before it were looked at for commands
    for (; at + kBlockWords * 4 <= size; at += kBlockWords * 4) {
        std::uint32_t words[kBlockWords];
        std::memcpy(words, rom.data() + at, sizeof words);
        for (std::uint32_t mask = pointerLikeWords(words); mask != 0; mask &= mask - 1) {
            const int i = std::countr_zero(mask);
            add(words[i], at + 4 * static_cast<std::uint64_t>(i));
        }
        if (commandOpcode && at + kBlockWords * 4 + 4 <= size) {
            for (std::uint64_t mask = commandsInBlock(rom.data() + at, static_cast<char>(*commandOpcode)); mask != 0;
                 mask &= mask - 1)
                commands_.push_back(static_cast<std::uint32_t>(at + static_cast<std::uint64_t>(std::countr_zero(mask))));
            commandsSeenTo = at + kBlockWords * 4;
        }
    }
    for (; at + 4 <= size; at += 4) {
        const std::uint32_t word = readLe32(rom, at);
        if ((word >> 25) == (0x08u >> 1)) add(word, at);
    }
    if (commandOpcode) commandsFrom(rom, commandsSeenTo, *commandOpcode);
    std::sort(words_.begin(), words_.end());
}

// The places from `from` on that the blocks could not look at whole.
void PointerCensus::commandsFrom(std::string_view rom, std::uint64_t from, std::uint8_t opcode)
{
    for (std::uint64_t at = from; at + 5 <= rom.size(); ++at)
        if (static_cast<std::uint8_t>(rom[at]) == opcode && (rom[at + 4] == '\x08' || rom[at + 4] == '\x09'))
            commands_.push_back(static_cast<std::uint32_t>(at));
}

std::vector<std::uint32_t> PointerCensus::referencesTo(std::uint32_t offset) const
{
    const auto first = std::lower_bound(words_.begin(), words_.end(), std::uint64_t{offset} << 32);
    std::vector<std::uint32_t> references;
    for (auto word = first; word != words_.end() && targetOf(*word) == offset; ++word) references.push_back(placeOf(*word));
    return references;
}

}  // namespace velmora
