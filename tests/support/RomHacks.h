#pragma once
// What ROM hacking tools do to a ROM image, for tests: repoint a mart
// list or the item table into free space and leave the old bytes behind.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

// Writes `items` and the end mark at `to` and makes the pokemart pointer at
// `pointerAt` name it; the old list stays where it was.
void repointMartList(std::string& image, std::uint32_t pointerAt, std::uint32_t to,
                     const std::vector<std::uint16_t>& items);

// Copies the item table (item 0 ... count, from item 1's record at `from`)
// to item 1's record at `to`, appends `appended` items (copies of item 1
// holding their own numbers), and rewrites every aligned word that pointed
// at the old item 0; the old table stays where it was.
void repointItemTable(std::string& image, std::uint32_t from, std::uint32_t to, std::size_t recordSize,
                      int count, int appended);

// A mart list's bytes: its items, then the end mark.
[[nodiscard]] std::string martListBytes(const std::vector<std::uint16_t>& items);

// `pokemart LIST` and `end`: a script command that names the list.
[[nodiscard]] std::string pokemartCommand(std::uint32_t list);

// Where a clerk's script of the synthetic ROMs keeps the pointer of the
// list at `list`.
[[nodiscard]] constexpr std::uint32_t pokemartPointerOf(std::uint32_t list) { return list - 14; }

}  // namespace velmora::test
