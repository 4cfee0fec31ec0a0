#pragma once
// Everything the program knows about the ROM it has open: handed to every
// window and command that works on it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/ItemIconTable.h"
#include "items/ItemTable.h"
#include "items/ItemTableFinder.h"
#include "marts/MartFinder.h"
#include "marts/Towns.h"
#include "rom/DataFiles.h"
#include "rom/GameFamily.h"
#include "rom/RomFile.h"
#include "rom/RomHeader.h"

namespace velmora {

struct LoadedRom {
    RomFile file;
    // How the file was before it was read: what the first write expects
    // (see RomWriter), so that a change another program made while it was
    // read is never written over.
    FileStamp stamp;
    RomHeader header;
    DataFiles data;
    std::string section;  // of offsets.ini, see dataSectionOf(); empty when it has none
    GameFamily family = GameFamily::None;
    ItemTable items;      // where the game's references lead, with its real length
    int shopCount = 0;    // towns of the family, from settings.ini

    ItemTableSource itemsFoundBy = ItemTableSource::DataFile;
    std::vector<std::uint64_t> itemTableReferences;
    // The data file's item table, when the game uses another one.
    std::optional<std::uint64_t> listedItemTable;
    // The items whose records the game fills; only these are sold.
    UsedItems usedItems;
    // What the game's maps say about its marts; none without a map table.
    std::optional<MapFindings> maps;
    // Every list a `pokemart` command names, in file order.
    std::vector<MartList> martLists;
    // Every offset a `pokemart` command names, whatever the bytes there
    // hold, ascending (see findMartLists).
    std::vector<std::uint64_t> namedLists;
    // The family's towns, then the lists no town names.
    std::vector<Town> towns;
    TownFindings townFindings;
    // The item icons' table; none in Ruby and Sapphire (see ItemIconTable.h).
    std::optional<ItemIconTable> icons;

    // Whether the ROM's own references said something the data files did
    // not: a table or list elsewhere, marts they do not list, or no
    // offsets for this edition at all.
    [[nodiscard]] bool differsFromDataFiles() const
    {
        return section.empty() || listedItemTable || !townFindings.moved.empty() || !townFindings.unused.empty()
               || townFindings.unlisted > 0;
    }
};

}  // namespace velmora
