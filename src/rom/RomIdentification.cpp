/*
 * Checks a file step by step and stops at the first step that fails, leaving that step's verdict:
 * the header must be readable and supported, offsets.ini must give an item table for its section,
 * the table must match the bytes at its offset, and the family needs a shop count.
 */
#include "rom/RomIdentification.h"

namespace velmora {
namespace {

// The whole table in one read.
bool itemTableIsWhereSaid(const RomFile& file, const ItemTable& table)
{
    return table.matches(file.read(table.firstRecord, static_cast<std::size_t>(table.byteLength())));
}

}  // namespace

RomIdentification identifyRom(const RomFile& file, const DataFiles& data)
{
    RomIdentification result;
    const std::string headerBytes = file.read(0, RomHeader::kSize);
    // A file shorter than the header returns NotSupported with no header set.
    if (headerBytes.size() < RomHeader::kSize) return result;

    const RomHeader header = RomHeader::fromBytes(headerBytes);
    result.header = header;
    if (!header.isSupported()) return result;

    const std::string section = dataSectionOf(header);
    const auto itemData = parseDecimal(data.itemData(section));
    if (!itemData) {
        result.verdict = RomVerdict::UnknownEdition;
        return result;
    }
    const ItemTable table = ItemTable::of(header, *itemData);
    if (!itemTableIsWhereSaid(file, table)) {
        result.verdict = RomVerdict::ItemTableMismatch;
        return result;
    }
    const auto shopCount = parseDecimal(data.shopCount(header.family()));
    // A missing count, or one above 32767, is refused before it is narrowed to int.
    if (!shopCount || *shopCount > 32767) {
        result.verdict = RomVerdict::NoShopCount;
        return result;
    }
    result.verdict = RomVerdict::Loaded;
    result.rom = LoadedRom{file, header, data, section, header.family(), table,
                           static_cast<int>(*shopCount)};
    return result;
}

}  // namespace velmora
