// Discovery on a ROM image in memory: the item table its references name,
// the table at an offset the input chooses, the maps' walk to their marts in
// each family's command set, and every mart list.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "items/ItemTableFinder.h"
#include "marts/MartFinder.h"
#include "rom/PointerCensus.h"

namespace {

std::uint32_t wordAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        word |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return word;
}

// Every list lies in the file and is named; past the budget (lists that
// share their tails many times over) discovery refuses the whole ROM.
void discoverMarts(std::string_view rom, const velmora::ItemTable& table, const velmora::MapFindings* maps)
{
    std::vector<velmora::MartList> lists;
    try {
        lists = velmora::findMartLists(rom, table, maps);
    } catch (const velmora::DiscoveryOverBudget&) {
        return;
    }
    std::size_t items = 0;
    for (const velmora::MartList& list : lists) {
        if (list.offset >= rom.size() || list.references.empty() || (!list.reached && list.items.empty()))
            std::abort();
        items += list.items.size();
    }
    const auto budget = velmora::DiscoveryBudget::forRomSize(rom.size());
    if (lists.size() > budget.offsets || items > budget.items) std::abort();
}

// Every list the walk reaches lies in the file and has a place on a map
// the table holds.
void checkPlaces(std::string_view rom, const velmora::MapFindings& maps)
{
    if (maps.table >= rom.size()) std::abort();
    for (const velmora::ReachedList& list : maps.lists)
        if (list.offset >= rom.size() || list.commands.empty() || list.places.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rom(reinterpret_cast<const char*>(data), size);
    if (rom.size() < velmora::RomHeader::kSize) return 0;
    const velmora::RomHeader header = velmora::RomHeader::fromBytes(rom);
    const velmora::PointerCensus census(rom);
    // The family the first byte of the input chooses, whatever the title says.
    constexpr velmora::GameFamily kFamilies[] = {velmora::GameFamily::RS, velmora::GameFamily::RG,
                                                 velmora::GameFamily::E};
    const auto maps = velmora::findMartPlaces(rom, kFamilies[static_cast<std::uint8_t>(rom[0]) % 3], rom[1] != 0,
                                              census);
    if (maps) checkPlaces(rom, *maps);
    if (const auto found = velmora::findItemTable(rom, header)) discoverMarts(rom, found->table, maps ? &*maps : nullptr);
    // An offset a data file could name: the word at 0xC0, behind the header.
    if (const auto table = velmora::itemTableAt(rom, header, wordAt(rom, velmora::RomHeader::kSize)))
        discoverMarts(rom, *table, maps ? &*maps : nullptr);
    return 0;
}
