/*
 * Sizes the item table from the ROM header and tests whether a run of bytes has its shape, by
 * reading each record's 2-byte number field.
 */
#include "items/ItemTable.h"

#include "items/ItemRecord.h"

namespace velmora {

int itemCountOf(std::string_view title)
{
    if (title == "POKEMON FIRE" || title == "POKEMON LEAF") return 374;
    if (title == "POKEMON EMER") return 376;
    // Any title not matched above gets 348.
    return 348;
}

ItemTable ItemTable::of(const RomHeader& header, std::uint64_t itemData)
{
    ItemTable table;
    table.firstRecord = itemData;
    table.japanese = header.isJapanese();
    table.recordSize = table.japanese ? kJapaneseRecordSize : kWesternRecordSize;
    table.count = itemCountOf(header.title);
    return table;
}

bool ItemTable::matches(std::string_view records) const
{
    // The length check comes first so numberOf never reads past records, and a table with count
    // below 1 never matches.
    if (count < 1 || records.size() < byteLength()) return false;
    const std::size_t indexAt = ItemRecordLayout::forSize(recordSize).index;
    const auto numberOf = [&](int item) {
        // Item n's number lies at (n - 1) * recordSize + index: item 3 of a western table at 2 *
        // 44 + 14 = 102.
        const std::size_t at = static_cast<std::size_t>(item - 1) * recordSize + indexAt;
        return static_cast<int>(static_cast<std::uint8_t>(records[at])
                                | (static_cast<std::uint8_t>(records[at + 1]) << 8));
    };
    if (numberOf(1) != 1) return false;
    for (int item = 2; item <= count; ++item) {
        const int number = numberOf(item);
        if (number != item && number != 0) return false;
    }
    return true;
}

}  // namespace velmora
