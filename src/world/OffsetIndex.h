#pragma once
// Which entry of a table starts at each offset: a flat hash table with
// linear probing, filled once and then only read. One allocation for all
// entries, where a node-based map allocates one for every entry.

#include <bit>
#include <cstdint>
#include <vector>

namespace velmora {

class OffsetIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Room for `count` entries, at most half full.
    explicit OffsetIndex(std::size_t count)
        : slots_(std::bit_ceil(count * 2 + 2), Slot{kNone, kNone}),
          mask_(slots_.size() - 1),
          shift_(32 - std::countr_zero(slots_.size()))
    {
    }

    // The first entry added for an offset stays.
    void add(std::uint32_t offset, std::uint32_t entry)
    {
        for (std::size_t slot = home(offset);; slot = (slot + 1) & mask_) {
            if (slots_[slot].offset == offset) return;
            if (slots_[slot].entry == kNone) {
                slots_[slot] = {offset, entry};
                return;
            }
        }
    }

    [[nodiscard]] std::uint32_t find(std::uint32_t offset) const
    {
        for (std::size_t slot = home(offset);; slot = (slot + 1) & mask_) {
            if (slots_[slot].entry == kNone) return kNone;
            if (slots_[slot].offset == offset) return slots_[slot].entry;
        }
    }

private:
    struct Slot {
        std::uint32_t offset;
        std::uint32_t entry;
    };

    [[nodiscard]] std::size_t home(std::uint32_t offset) const
    {
        // Fibonacci hashing: the top bits of the product.
        return static_cast<std::size_t>(static_cast<std::uint64_t>(offset * 0x9E3779B1u) >> shift_) & mask_;
    }

    std::vector<Slot> slots_;
    std::size_t mask_;
    int shift_;
};

}  // namespace velmora
