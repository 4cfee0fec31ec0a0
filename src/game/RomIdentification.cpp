#include "game/RomIdentification.h"

#include <algorithm>

#include "game/RomTownNames.h"
#include "rom/FileView.h"
#include "rom/GbaPointer.h"
#include "rom/PointerCensus.h"

namespace velmora {
namespace {

struct ChosenTable {
    std::optional<FoundItemTable> table;
    std::optional<std::uint64_t> listed;  // the data file's, when it names one
};

// The ROM's own references win; the data file's offset serves when nothing
// in the ROM names a table.
ChosenTable chooseItemTable(std::string_view image, const RomHeader& header, const DataFiles& data,
                            const std::string& section, const PointerCensus& census)
{
    ChosenTable chosen;
    if (!section.empty())
        if (const auto itemData = parseDecimal(data.itemData(section))) chosen.listed = *itemData;
    chosen.table = findItemTable(image, header, census);
    if (!chosen.table && chosen.listed)
        if (const auto table = itemTableAt(image, header, *chosen.listed))
            chosen.table = FoundItemTable{*table, ItemTableSource::DataFile, {}};
    return chosen;
}

// Whether the table that the data file or the word at 0x1C8 (FireRed,
// LeafGreen, Emerald) names would end past the end of the file: then the
// file is cut short, which is why no table was found.
bool itemTableCutOff(std::string_view image, const RomHeader& header, std::optional<std::uint64_t> listed)
{
    const std::size_t recordSize = ItemTable::of(header, 0).recordSize;
    std::vector<std::uint64_t> firstRecords;
    if (listed) firstRecords.push_back(*listed);
    const GameFamily family = header.family();
    if ((family == GameFamily::RG || family == GameFamily::E) && image.size() >= kItemTablePointerOffset + 4)
        if (const auto itemZero = romOffsetOf(readLe32(image, kItemTablePointerOffset), kMaxRomSize))
            firstRecords.push_back(*itemZero + recordSize);
    return std::any_of(firstRecords.begin(), firstRecords.end(), [&](std::uint64_t firstRecord) {
        return firstRecord + ItemTable::of(header, firstRecord).byteLength() > image.size();
    });
}

RomIdentification identifyImage(const RomFile& file, const FileStamp& stamp, std::string_view image,
                                const DataFiles& data)
{
    RomIdentification result;
    if (image.empty()) result.verdict = RomVerdict::Empty;
    if (image.size() < RomHeader::kSize) return result;

    const RomHeader header = RomHeader::fromBytes(image);
    result.header = header;
    if (!header.isSupported()) return result;

    std::string section = dataSectionOf(header);
    if (!data.hasSection(section)) section.clear();
    // One pass over the ROM: every aligned pointer, for every table found
    // through them, and every place where a `pokemart` command may lie.
    const PointerCensus census(image, kPokemartCommand);
    const ChosenTable chosen = chooseItemTable(image, header, data, section, census);
    if (!chosen.table) {
        if (itemTableCutOff(image, header, chosen.listed)) result.verdict = RomVerdict::ItemTableCut;
        else result.verdict = chosen.listed ? RomVerdict::ItemTableMismatch : RomVerdict::UnknownEdition;
        return result;
    }
    const GameFamily family = header.family();
    const auto shopCount = parseDecimal(data.shopCount(family));
    if (family != GameFamily::None && (!shopCount || *shopCount > 32767)) {
        result.verdict = RomVerdict::NoShopCount;
        return result;
    }

    const FoundItemTable& table = *chosen.table;
    std::optional<std::uint64_t> listedElsewhere;
    if (chosen.listed && *chosen.listed != table.table.firstRecord) listedElsewhere = chosen.listed;
    LoadedRom rom{.file = file, .stamp = stamp, .header = header, .data = data, .section = section, .family = family,
                  .items = table.table, .shopCount = static_cast<int>(shopCount.value_or(0)),
                  .itemsFoundBy = table.source, .itemTableReferences = table.references,
                  .listedItemTable = listedElsewhere, .usedItems = UsedItems(image, table.table), .maps = {}, .martLists = {}, .namedLists = {}, .towns = {},
                  .townFindings = {}, .icons = {}};
    rom.maps = findMartPlaces(image, family, header.isJapanese(), census);
    try {
        rom.martLists = findMartLists(image, rom.items, census, rom.maps ? &*rom.maps : nullptr, &rom.namedLists);
    } catch (const DiscoveryOverBudget&) {
        result.verdict = RomVerdict::TooManyLists;
        return result;
    }
    TownsOfRom towns = tieTowns({data, section, family, rom.shopCount, rom.maps ? &rom.maps->clerks : nullptr},
                                rom.martLists);
    rom.towns = std::move(towns.towns);
    if (rom.maps) nameTownsAsTheRom(rom.towns, header, rom.maps->sectionNameTexts);
    rom.townFindings = std::move(towns.findings);
    rom.icons = findItemIconTable(image, census);
    result.verdict = RomVerdict::Loaded;
    result.rom = std::move(rom);
    return result;
}

}  // namespace

RomIdentification identifyRom(const RomFile& file, const DataFiles& dataFiles)
{
    // The data files as they are now, each read once for all the towns.
    const DataFiles data = dataFiles.readAnew();
    // One opening of the file for its stamp and its bytes.
    const OpenFile opened(file.path(), FileAccess::Read);
    const FileStamp stamp = opened.stamp();  // before a byte is read
    if (stamp.size > kMaxRomSize) {
        RomIdentification result{.verdict = RomVerdict::TooLarge, .header = {}, .rom = {}};
        std::string start(RomHeader::kSize, '\0');
        if (opened.readAt(0, start.data(), start.size()) == start.size()) result.header = RomHeader::fromBytes(start);
        return result;
    }
    const FileView view = FileView::of(opened, kMaxRomSize);
    return identifyImage(file, stamp, view.bytes(), data);
}

RomIdentification openRomFile(const std::filesystem::path& path, const DataFiles& data,
                                std::chrono::milliseconds lockWait)
{
    const LeftoverJournal leftover = recoverInterruptedSave(path, lockWait);
    RomIdentification identification = identifyRom(RomFile(path), data);
    identification.leftover = leftover;
    return identification;
}

}  // namespace velmora
