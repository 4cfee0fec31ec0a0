#pragma once
// Where the item table of a loaded game lies and how its records are laid
// out: one fixed-size record per item number 1 ... count.

#include <cstdint>
#include <string_view>

#include "rom/RomHeader.h"

namespace velmora {

// 374 for FireRed/LeafGreen, 376 for Emerald, 348 for every other title.
[[nodiscard]] int ItemCount(std::string_view title);

struct ItemTable {
    static constexpr std::size_t kWesternRecordSize = 44;
    static constexpr std::size_t kJapaneseRecordSize = 40;

    std::uint64_t firstRecord = 0;  // the record of item number 1
    std::size_t recordSize = kWesternRecordSize;
    int count = 0;
    bool japanese = false;

    [[nodiscard]] static ItemTable of(const RomHeader& header, std::uint64_t itemData);

    // Item numbers 1 ... count.
    [[nodiscard]] std::uint64_t recordOffset(int item) const
    {
        return firstRecord + static_cast<std::uint64_t>(item - 1) * recordSize;
    }
    [[nodiscard]] bool contains(int item) const { return item >= 1 && item <= count; }
};

}  // namespace velmora
