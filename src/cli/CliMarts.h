#pragma once
// Towns named on the command line, by number or by name, and their marts.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "cli/Cli.h"
#include "editing/MartListChange.h"
#include "marts/Mart.h"
#include "marts/Towns.h"

namespace velmora::cli {

struct ChosenTown {
    int number;  // 1 = first town
    Town town;
};

// TOWN as its number (1 ... count) or its name without regard to case.
[[nodiscard]] ChosenTown chooseTown(const LoadedRom& rom, const std::string& argument);

// The town's mart; fails when the town has none.
[[nodiscard]] Mart martOf(const LoadedRom& rom, const ChosenTown& chosen);

// Fails unless the user asked (--stale-copy) when the mart's list is a copy
// no map reaches.
void checkStaleCopy(const LoadedRom& rom, const Mart& mart, const ParsedArguments& arguments);

// Runs a change of a mart's list (its slots, an import, a whole new list)
// that writes through `writer`: fails with the window's words for a
// refusal or a failed write, names a list that moved on standard error,
// and gives the mart as the file holds it now. `count` is how many items
// the mart sells afterwards.
using MartChange = std::function<std::variant<MartListPlan, MartListRefusal>(const PatchWriter& write)>;
[[nodiscard]] Mart applyMartChange(const Cli& cli, RomWriter& writer, LoadedRom& rom, std::uint64_t before,
                                   std::size_t count, const MartChange& change);

// Prints a town's mart: one line per slot with its item number and name.
void showMart(const Cli& cli, const LoadedRom& rom, const ChosenTown& chosen, const Mart& mart);

// Items as JSON numbers and as "13,14,20".
[[nodiscard]] Json itemsJson(std::span<const std::uint16_t> items);
[[nodiscard]] std::string itemsText(std::span<const std::uint16_t> items);

}  // namespace velmora::cli
