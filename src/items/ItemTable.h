#pragma once
// Where the item table of a loaded game lies and how its records are laid
// out: one fixed-size record per item number 1 ... count.

#include <cstdint>
#include <string_view>

#include "rom/RomHeader.h"

namespace velmora {

// 374 for FireRed/LeafGreen, 376 for Emerald, 348 for every other title.
[[nodiscard]] int itemCountOf(std::string_view title);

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
    // The bytes of records 1 ... count.
    [[nodiscard]] std::uint64_t byteLength() const
    {
        return static_cast<std::uint64_t>(count) * recordSize;
    }
    // Whether [begin, end) holds any byte of the table, item 0's record
    // (before item 1's) included.
    [[nodiscard]] bool overlaps(std::uint64_t begin, std::uint64_t end) const
    {
        const std::uint64_t itemZero = firstRecord >= recordSize ? firstRecord - recordSize : 0;
        return begin < firstRecord + byteLength() && itemZero < end;
    }

    // Whether `records`, the bytes from item 1's record on, look like this
    // table: record 1 holds the number 1 and every later record its own
    // number or 0. Unused items hold 0 in every game (Ruby and Sapphire end
    // on two of them), so no single record other than the first proves
    // anything. Too few bytes never match.
    [[nodiscard]] bool matches(std::string_view records) const;
};

}  // namespace velmora
