#pragma once
// Towns named on the command line, by number or by name, and their marts.

#include <optional>
#include <span>
#include <string>

#include "cli/Cli.h"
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

// Prints a town's mart: one line per slot with its item number and name.
void showMart(const Cli& cli, const LoadedRom& rom, const ChosenTown& chosen, const Mart& mart);


// Items as JSON numbers and as "13,14,20".
[[nodiscard]] Json itemsJson(std::span<const std::uint16_t> items);
[[nodiscard]] std::string itemsText(std::span<const std::uint16_t> items);

}  // namespace velmora::cli
