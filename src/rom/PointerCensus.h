#pragma once
// Every aligned word of a ROM that points at a 4-aligned place inside it,
// grouped by where it points: the game's code keeps the addresses of its
// tables as such words, so this is where tables are found through the
// game's own references. With an opcode, the same pass also finds every
// place where that byte is followed by a pointer's top byte four bytes on:
// where a script command naming a place in the ROM may lie.
// Each byte is looked at once.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora {

class PointerCensus {
public:
    explicit PointerCensus(std::string_view rom);
    PointerCensus(std::string_view rom, std::optional<std::uint8_t> commandOpcode);

    struct Target {
        std::uint32_t offset;                        // where the words point
        std::span<const std::uint32_t> references;   // file offsets of the words, ascending
    };

    // Every target, ascending.
    template <typename Each>
    void forEachTarget(Each each) const
    {
        for (std::size_t first = 0; first < words_.size();) {
            const std::uint32_t target = targetOf(words_[first]);
            references_.clear();
            std::size_t last = first;
            for (; last < words_.size() && targetOf(words_[last]) == target; ++last)
                references_.push_back(placeOf(words_[last]));
            each(Target{target, references_});
            first = last;
        }
    }

    // Where the opcode is followed by a pointer's top byte (0x08 or 0x09)
    // four bytes on, ascending; empty without an opcode.
    [[nodiscard]] const std::vector<std::uint32_t>& commands() const { return commands_; }

    // The words that point at `offset`, ascending.
    [[nodiscard]] std::vector<std::uint32_t> referencesTo(std::uint32_t offset) const;

private:
    // A word as target << 32 | place, so that sorting the numbers sorts
    // by target, then by place.
    static std::uint32_t targetOf(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 32); }
    static std::uint32_t placeOf(std::uint64_t word) { return static_cast<std::uint32_t>(word); }
    // The places a block of 64 bytes at `at` holds: bit i of `words` for
    // the word at 4i, bit j of `commands` for the byte at j.
    void addFinds(const char* block, std::uint64_t at, std::uint32_t words, std::uint64_t commands);
    void scanBlocks(const char* blocks, std::size_t count, std::uint64_t at, std::optional<std::uint8_t> opcode);

    std::vector<std::uint64_t> words_;  // by place while scanned, then by target and place
    std::vector<std::uint32_t> commands_;
    mutable std::vector<std::uint32_t> references_;
};

}  // namespace velmora
