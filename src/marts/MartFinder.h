#pragma once
// Finding every mart list the game's scripts use.
//
// A mart is opened by the script command `pokemart`: the byte 0x86 and a
// pointer to the list, 16-bit item numbers ended by 0x0000. Where the
// game's maps are known (see MartPlaces.h), a list that a map's script
// reaches is a mart whatever it holds. Besides, scripts are byte code, so
// the command can start at any byte: a list that no map reaches counts
// when every number in it is an item the game uses (its record holds its
// own number), it lies 2-byte aligned, as the game reads it, and the
// command is followed by more script (a message box, release, end ...);
// bytes that no command names are never taken for a mart, however much
// they look like one.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "items/ItemTable.h"
#include "rom/PointerCensus.h"
#include "world/MartPlaces.h"
#include "world/ScriptCommands.h"

namespace velmora {

// No mart of any game sells this many; a longer run of item numbers is no
// list, and no longer list is ever written.
inline constexpr std::size_t kMaxMartListItems = 1024;

struct MartList {
    std::uint64_t offset = 0;
    std::vector<std::uint16_t> items;
    // File offsets of the pointers (each behind a 0x86) that name the list.
    std::vector<std::uint64_t> references;
    // Whether a map's script reaches a command naming it, and from where;
    // a list only scripts no map reaches name is a stale copy.
    bool reached = false;
    std::vector<MartPlace> places;
    // The pointers of the commands a map reaches: the ones the game follows.
    std::vector<std::uint64_t> reachedReferences;

    // The offset behind its end mark.
    [[nodiscard]] std::uint64_t end() const { return offset + 2 * items.size() + 2; }
};

// The items of the table that the game uses: used[n] for n = 0 ... count.
class UsedItems {
public:
    UsedItems() = default;  // no item at all
    UsedItems(std::string_view rom, const ItemTable& table);
    [[nodiscard]] bool contains(std::uint16_t item) const { return item < used_.size() && used_[item]; }

private:
    std::vector<bool> used_;
};

// The list at `offset` when the bytes there hold one; none otherwise.
[[nodiscard]] std::optional<std::vector<std::uint16_t>> martListAt(std::string_view rom, std::uint64_t offset,
                                                                   const UsedItems& used);

// What discovery may hold of a ROM of `romSize` bytes: offsets named by
// `pokemart` commands, and items of all their lists together. A game names
// some dozens of lists of a few items; the budget grows with the file, so
// that no file, however its bytes are laid out (millions of commands, lists
// that share their tails a thousand times over), takes more than a small
// multiple of its own size in memory, or longer than one pass over it.
struct DiscoveryBudget {
    std::size_t offsets;
    std::size_t items;

    [[nodiscard]] static DiscoveryBudget forRomSize(std::uint64_t romSize);
};

// Thrown when a ROM's commands name more than the budget allows: no game
// does, so the ROM is refused rather than half discovered.
class DiscoveryOverBudget : public std::runtime_error {
public:
    explicit DiscoveryOverBudget(const DiscoveryBudget& budget)
        : std::runtime_error("more mart lists than a ROM of this size holds"), budget_(budget)
    {
    }
    [[nodiscard]] const DiscoveryBudget& budget() const { return budget_; }

private:
    DiscoveryBudget budget_;
};

// Every list a `pokemart` command names, in file order, each with all the
// commands that name it; with the maps' findings, every list they reach.
// `named` receives, ascending, every offset a command followed by more
// script names, whatever the bytes there hold. One pass over the image;
// throws DiscoveryOverBudget past the ROM's budget.
[[nodiscard]] std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table,
                                                  const MapFindings* maps = nullptr,
                                                  std::vector<std::uint64_t>* named = nullptr);
// The same, with the places of the ROM where a `pokemart` command may lie
// taken from a census made with kPokemartCommand (one pass for both).
[[nodiscard]] std::vector<MartList> findMartLists(std::string_view rom, const ItemTable& table,
                                                  const PointerCensus& census, const MapFindings* maps = nullptr,
                                                  std::vector<std::uint64_t>* named = nullptr);

// The list of `lists` that starts at `offset`; null when no script names one
// there.
[[nodiscard]] const MartList* findScriptedList(const std::vector<MartList>& lists, std::uint64_t offset);
[[nodiscard]] MartList* findScriptedList(std::vector<MartList>& lists, std::uint64_t offset);

}  // namespace velmora
