// Discovery on a ROM image in memory: the item table its references name,
// the table at an offset the input chooses, and every mart list.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "items/ItemTableFinder.h"
#include "marts/MartFinder.h"

namespace {

std::uint32_t wordAt(std::string_view bytes, std::size_t at)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        word |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return word;
}

void discoverMarts(std::string_view rom, const velmora::ItemTable& table)
{
    for (const velmora::MartList& list : velmora::findMartLists(rom, table))
        if (list.offset >= rom.size() || list.items.empty() || list.references.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rom(reinterpret_cast<const char*>(data), size);
    if (rom.size() < velmora::RomHeader::kSize) return 0;
    const velmora::RomHeader header = velmora::RomHeader::fromBytes(rom);
    if (const auto found = velmora::findItemTable(rom, header)) discoverMarts(rom, found->table);
    // An offset a data file could name: the word at 0xC0, behind the header.
    if (const auto table = velmora::itemTableAt(rom, header, wordAt(rom, velmora::RomHeader::kSize)))
        discoverMarts(rom, *table);
    return 0;
}
