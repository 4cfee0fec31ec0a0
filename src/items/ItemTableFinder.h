#pragma once
// Finding the item table in the ROM itself, through the game's own
// references to it, and its real length.
//
// FireRed, LeafGreen and Emerald keep a pointer to item 0's record at
// 0x1C8; in every game the code holds that pointer as an aligned literal
// many times. A ROM hack that moves the table rewrites those references and
// may leave the old table in place, so a table that nothing points at is
// never the one the game uses. A hack may also extend the table: records
// behind the game's own count that hold their own number, a name with its
// end byte, a description pointer into the ROM and a bag pocket belong to
// it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "items/ItemTable.h"
#include "rom/PointerCensus.h"
#include "rom/RomHeader.h"

namespace velmora {

enum class ItemTableSource {
    HeaderPointer,   // the word at 0x1C8
    CodeReferences,  // aligned literals in the game's code
    DataFile,        // only the data file's offset; nothing in the ROM names it
};

// How the table was found, as `discover` reports it.
[[nodiscard]] std::string_view foundByText(ItemTableSource source);

struct FoundItemTable {
    ItemTable table;
    ItemTableSource source = ItemTableSource::DataFile;
    // File offsets of the aligned words that point at item 0's record.
    std::vector<std::uint64_t> references;
};

inline constexpr std::uint64_t kItemTablePointerOffset = 0x1C8;

// The table the ROM's own references name; none when none names one.
[[nodiscard]] std::optional<FoundItemTable> findItemTable(std::string_view rom, const RomHeader& header,
                                                          const PointerCensus& census);
// The same, counting the ROM's pointers first.
[[nodiscard]] std::optional<FoundItemTable> findItemTable(std::string_view rom, const RomHeader& header);

// The table whose item 1 record lies at `firstRecord`, with its real
// length, when the bytes there hold one (see ItemTable::matches).
[[nodiscard]] std::optional<ItemTable> itemTableAt(std::string_view rom, const RomHeader& header,
                                                   std::uint64_t firstRecord);

}  // namespace velmora
