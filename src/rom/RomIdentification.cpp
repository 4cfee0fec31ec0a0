#include "rom/RomIdentification.h"

#include "items/ItemRecord.h"

namespace velmora {
namespace {

// Every record holds its own number; unused items hold 0, so the first and
// the last record are the ones to check.
bool itemTableIsWhereSaid(const RomFile& file, const ItemTable& table)
{
    for (const int item : {1, table.count}) {
        const std::string bytes = file.read(table.recordOffset(item), table.recordSize);
        if (bytes.size() != table.recordSize) return false;
        if (ItemRecord::fromBytes(bytes).index() != item) return false;
    }
    return true;
}

}  // namespace

RomIdentification identifyRom(const RomFile& file, const DataFiles& data)
{
    RomIdentification result;
    const std::string headerBytes = file.read(0, RomHeader::kSize);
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
