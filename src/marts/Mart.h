#pragma once
// A mart's item list as the ROM holds it: 16-bit little-endian item
// numbers ended by 0x0000. The window's 13 slots and the .mart files hold
// marts of 1 to 13 items: the first 26 bytes from the mart's offset (13 item
// numbers) are the mart's buffer. A list the game's scripts name may be
// longer (the game shows every item of it); the items behind the 13th are
// kept beside the buffer.
//
// Only the items and the end mark belong to the mart: in every real ROM the
// list is followed directly by script code, so a mart is saved as its
// items and its end mark and never as the bytes behind them.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rom/RomFile.h"
#include "rom/RomPatch.h"

namespace velmora {

struct Mart {
    static constexpr int kMaxItems = 13;
    static constexpr std::size_t kBufferSize = 2 * kMaxItems;

    std::uint64_t offset = 0;
    int count = 0;  // 0: no mart (no end mark among the first 14 numbers)
    std::array<std::uint8_t, kBufferSize> buffer{};
    std::vector<std::uint16_t> beyondSlots;  // items 14 ... count of a longer list

    [[nodiscard]] bool hasItems() const { return count > 0; }
    // Whether the mart is longer than the 13 slots.
    [[nodiscard]] bool isLong() const { return count > kMaxItems; }
    // Items 1 ... count; 1 ... 13 are the slots.
    [[nodiscard]] std::uint16_t item(int slot) const;
    void setItem(int slot, std::uint16_t item);
    [[nodiscard]] std::vector<std::uint16_t> items() const;
    // What saving writes: the items and the end mark, 2 count + 2 bytes
    // (for a mart of 13 the end mark lies behind the buffer: it is written
    // too, so that a list that was longer ends there).
    [[nodiscard]] std::string savedBytes() const;
};

// The count of a list from its first bytes (up to 28 are looked at): the
// position of the first 0x0000 among the first 14 numbers, 0 when none.
[[nodiscard]] int countMartItems(std::string_view firstBytes);

// Reads the mart at the offset. `scriptedCount` is the length of the list
// when the game's scripts name one there (see findScriptedList): a list of
// more than 13 items is read whole only then. Throws RomError.
[[nodiscard]] Mart readMart(const RomFile& rom, std::uint64_t offset, std::size_t scriptedCount = 0);

// The mart of these items (at least one) at `offset`.
[[nodiscard]] Mart martWithItems(std::uint64_t offset, std::span<const std::uint16_t> items);

// A list's bytes: its items, then the end mark.
[[nodiscard]] std::string martListBytes(std::span<const std::uint16_t> items);

// What saving the mart writes: its items and end mark at its offset; no
// patch for a mart without items.
[[nodiscard]] Patches martPatches(const Mart& mart);

}  // namespace velmora
