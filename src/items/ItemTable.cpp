#include "items/ItemTable.h"

namespace velmora {

int ItemCount(std::string_view title)
{
    if (title == "POKEMON FIRE" || title == "POKEMON LEAF") return 374;
    if (title == "POKEMON EMER") return 376;
    return 348;
}

ItemTable ItemTable::of(const RomHeader& header, std::uint64_t itemData)
{
    ItemTable table;
    table.firstRecord = itemData;
    table.japanese = header.isJapanese();
    table.recordSize = table.japanese ? kJapaneseRecordSize : kWesternRecordSize;
    table.count = ItemCount(header.title);
    return table;
}

}  // namespace velmora
