/*
 * Locates the item table only at places the ROM itself points at: first the word at 0x1C8, then
 * each target the pointer census counts. A candidate is the address of item 0's record.
 * itemTableAt checks item 1's record on against the header's expected count, then extends the
 * count over records a hack appended. The chosen table carries the census's references to item 0.
 */
#include "items/ItemTableFinder.h"

#include <algorithm>

#include "items/ItemRecord.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// A record a hack appended: its own number, a terminated name, a
// description inside the ROM and one of the five pockets.
bool isAppendedRecord(std::string_view rom, std::uint64_t at, const ItemRecordLayout& layout, int item)
{
    // A record that would run past the ROM's end is rejected, so the extending loop in itemTableAt
    // stops at the file's end.
    if (at + layout.size > rom.size()) return false;
    const std::string_view record = rom.substr(at, layout.size);
    const std::uint8_t pocket = static_cast<std::uint8_t>(record[layout.pocket]);
    // All four must hold: the name's 0xFF must fall within nameSize bytes, and the description
    // pointer must map into this file.
    return readLe16(record, layout.index) == item
           && record.substr(0, layout.nameSize).find('\xFF') != std::string_view::npos
           && romOffsetOf(readLe32(record, layout.description), rom.size())
           && pocket >= 1 && pocket <= 5;
}

// Item 0's record holds 0 and item 1's holds 1: the cheap test of every
// word that might point at a table.
bool startsLikeTable(std::string_view rom, std::uint64_t itemZero, const ItemRecordLayout& layout)
{
    const std::uint64_t itemOne = itemZero + layout.size;
    if (itemOne + layout.size > rom.size()) return false;
    return readLe16(rom, itemZero + layout.index) == 0 && readLe16(rom, itemOne + layout.index) == 1;
}

}  // namespace

std::string_view foundByText(ItemTableSource source)
{
    switch (source) {
    case ItemTableSource::HeaderPointer: return "pointer at 0x1C8";
    case ItemTableSource::CodeReferences: return "code references";
    case ItemTableSource::DataFile: return "data file";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer.
    return "data file";
}

std::optional<ItemTable> itemTableAt(std::string_view rom, const RomHeader& header, std::uint64_t firstRecord)
{
    ItemTable table = ItemTable::of(header, firstRecord);
    // A firstRecord equal to the size passes the first test but leaves an empty view, which
    // matches rejects by length.
    if (firstRecord > rom.size() || !table.matches(rom.substr(firstRecord))) return std::nullopt;
    const ItemRecordLayout& layout = ItemRecordLayout::forSize(table.recordSize);
    while (isAppendedRecord(rom, table.recordOffset(table.count + 1), layout, table.count + 1)) ++table.count;
    return table;
}

std::optional<FoundItemTable> findItemTable(std::string_view rom, const RomHeader& header)
{
    return findItemTable(rom, header, PointerCensus(rom));
}

std::optional<FoundItemTable> findItemTable(std::string_view rom, const RomHeader& header, const PointerCensus& census)
{
    // ItemTable::of with offset 0 only picks the record size from the header; layout.size then
    // turns item 0's address into item 1's.
    const ItemRecordLayout& layout = ItemRecordLayout::forSize(ItemTable::of(header, 0).recordSize);
    const auto tableFrom = [&](std::uint32_t itemZero, ItemTableSource source) -> std::optional<FoundItemTable> {
        // Item 1 follows item 0: with western records, item 0 at 0x100000 puts item 1 at 0x10002C.
        const auto table = itemTableAt(rom, header, itemZero + layout.size);
        if (!table) return std::nullopt;
        const std::vector<std::uint32_t> references = census.referencesTo(itemZero);
        // The census's 32-bit offsets are widened into the 64-bit references field.
        return FoundItemTable{*table, source, {references.begin(), references.end()}};
    };

    if (kItemTablePointerOffset + 4 <= rom.size()) {
        const auto itemZero = romOffsetOf(readLe32(rom, kItemTablePointerOffset), rom.size());
        // A header pointer that names no valid table falls through to the census search rather
        // than ending it.
        if (itemZero)
            if (auto found = tableFrom(*itemZero, ItemTableSource::HeaderPointer)) return found;
    }
    // The most referenced of the candidates that hold a whole table.
    std::optional<FoundItemTable> best;
    census.forEachTarget([&](const PointerCensus::Target& target) {
        // Targets with no more references than the current best are skipped before any reading, so
        // on a tie the first target visited stays, and only a strictly more referenced table
        // replaces it.
        if (best && target.references.size() <= best->references.size()) return;
        // startsLikeTable reads just two number fields; the full match in tableFrom runs only on
        // targets that pass it.
        if (!startsLikeTable(rom, target.offset, layout)) return;
        if (auto found = tableFrom(target.offset, ItemTableSource::CodeReferences)) best = std::move(found);
    });
    return best;
}

}  // namespace velmora
