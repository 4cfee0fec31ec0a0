/*
 * Reads item names from the item table: readItemName takes one record's bytes up to an 0xFF mark
 * or the record size and decodes them, and readItemNames repeats this for each item.
 */
#include "editing/ItemNames.h"

#include "rom/ByteReaders.h"
#include "text/TextCodec.h"

namespace velmora {

std::string readItemName(const LoadedRom& rom, int item)
{
    const ItemTable& table = rom.items;
    const std::uint64_t offset = table.recordOffset(item);
    const RawBytes bytes = readBytesUntil(rom.file, numberToEvenHex(offset),
                                          static_cast<std::int16_t>(table.recordSize), "FF");
    return decodeText(bytes, table.japanese ? -1 : 0);
}

std::vector<std::string> readItemNames(const LoadedRom& rom, const std::function<void(int)>& progress)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(rom.items.count));
    // Item numbers start at 1, so item n's name lands at index n-1.
    for (int item = 1; item <= rom.items.count; ++item) {
        names.push_back(readItemName(rom, item));
        if (progress) progress(item);
    }
    return names;
}

}  // namespace velmora
