/*
 * Builds the census in one pass of the pointer_blocks scanners over the ROM in 64-byte blocks.
 * Each block reports bitmasks of pointer words and command places, and addFinds turns every set
 * bit into an entry. Words are packed as target << 32 | place and gathered in place order.
 * sortByTarget then drops targets past the ROM's end and sorts by target, so that forEachTarget
 * walks the groups and referencesTo binary-searches them. The ROM's tail is copied into a zeroed
 * buffer, so the scanners' reads, up to 68 bytes past a block's start, stay in bounds.
 */
#include "rom/PointerCensus.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "rom/GbaPointer.h"
#include "rom/PointerBlocks.h"

namespace velmora {
namespace {

using pointer_blocks::kBlockBytes;
using pointer_blocks::kReadPastBlock;

std::uint32_t targetOfWord(std::uint64_t word)
{
    return static_cast<std::uint32_t>(word >> 32);
}

// Orders the words by target, places ascending within a target as they
// were, and drops those that point at or past `size`. Targets are below
// 2^25 and 4-aligned: two stable counting passes of 12 bits each.
void sortByTarget(std::vector<std::uint64_t>& words, std::uint64_t size)
{
    std::erase_if(words, [&](std::uint64_t word) { return targetOfWord(word) >= size; });
    std::vector<std::uint64_t> sorted(words.size());
    // Shift 2 skips the two low bits, which are always clear, and the 12-bit digits at 2 and 14
    // cover bits 2 to 25. Each pass is stable, so words of one target keep the ascending place
    // order they were scanned in.
    for (const int shift : {2, 14}) {
        const auto digit = [&](std::uint64_t word) { return (targetOfWord(word) >> shift) & 0xFFFu; };
        std::array<std::uint32_t, 0x1000> start{};
        for (const std::uint64_t word : words) ++start[digit(word)];
        std::uint32_t next = 0;
        // Exclusive prefix sum: each bucket's count becomes its first slot, e.g. counts 3, 0, 2
        // become starts 0, 3, 3.
        for (auto& first : start) next += std::exchange(first, next);
        for (const std::uint64_t word : words) sorted[start[digit(word)]++] = word;
        words.swap(sorted);
    }
}

}  // namespace

PointerCensus::PointerCensus(std::string_view rom) : PointerCensus(rom, std::nullopt) {}

PointerCensus::PointerCensus(std::string_view rom, std::optional<std::uint8_t> commandOpcode)
{
    // A block is scanned in place only while 68 bytes lie ahead of its start; e.g. a 200-byte ROM
    // gives (200 - 4) / 64 = 3 blocks (192 bytes), and the last 8 bytes go to the padded buffer.
    const std::size_t whole = rom.size() < kBlockBytes + kReadPastBlock
                                  ? 0
                                  : (rom.size() - kReadPastBlock) / kBlockBytes;
    scanBlocks(rom.data(), whole, 0, commandOpcode);
    // The last bytes, with zeros after them: neither a pointer's top byte
    // nor, four bytes before them, a command.
    const std::size_t scanned = whole * kBlockBytes;
    std::array<char, 2 * kBlockBytes + kReadPastBlock> last{};
    const std::size_t left = rom.size() - scanned;
    if (left > 0) std::memcpy(last.data(), rom.data() + scanned, left);
    // Rounds up: 8 left bytes make one block, 67 make two (reading at most 132 bytes, the buffer's
    // size), and none make zero.
    scanBlocks(last.data(), (left + kBlockBytes - 1) / kBlockBytes, scanned, commandOpcode);
    sortByTarget(words_, rom.size());
}

void PointerCensus::scanBlocks(const char* blocks, std::size_t count, std::uint64_t at,
                               std::optional<std::uint8_t> opcode)
{
    const auto add = [this](const char* block, std::uint64_t blockAt, std::uint32_t words, std::uint64_t commands) {
        addFinds(block, blockAt, words, commands);
    };
    if (opcode) pointer_blocks::scanBest<true>(blocks, count, at, static_cast<char>(*opcode), add);
    else pointer_blocks::scanBest<false>(blocks, count, at, 0, add);
}

void PointerCensus::addFinds(const char* block, std::uint64_t at, std::uint32_t words, std::uint64_t commands)
{
    for (; words != 0; words &= words - 1) {
        const auto first = 4 * static_cast<std::size_t>(std::countr_zero(words));
        std::uint32_t word;
        std::memcpy(&word, block + first, sizeof word);
        // Keeping only the bits below kMaxRomSize removes the 08/09 top byte, leaving the target
        // as a file offset; targets at or past the ROM's size are dropped when sorting.
        words_.push_back(std::uint64_t{word & (kMaxRomSize - 1)} << 32 | (at + first));
    }
    for (; commands != 0; commands &= commands - 1)
        commands_.push_back(static_cast<std::uint32_t>(at + static_cast<std::uint64_t>(std::countr_zero(commands))));
}

std::vector<std::uint32_t> PointerCensus::referencesTo(std::uint32_t offset) const
{
    // offset << 32 is the smallest key with this target, so the run from here holds its references
    // in place order.
    const auto first = std::lower_bound(words_.begin(), words_.end(), std::uint64_t{offset} << 32);
    std::vector<std::uint32_t> references;
    for (auto word = first; word != words_.end() && targetOf(*word) == offset; ++word) references.push_back(placeOf(*word));
    return references;
}

}  // namespace velmora
