/*
 * Reads, edits and re-encodes a mart's item list. readMart reads enough bytes at an offset to find
 * the end mark, takes the count from the first 14 numbers and, for a longer list the scripts name,
 * recovers the items behind the 13th. The first 26 bytes go into the fixed buffer and the longer
 * tail into beyondSlots, and item and setItem reach both through 1-based slots. savedBytes gives
 * the items plus end mark back, and martPatches wraps them as one patch at the mart's offset.
 */
#include "marts/Mart.h"

#include <algorithm>
#include <optional>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// 14 numbers: the 13 slots and the place of a full mart's end mark.
constexpr int kCountedNumbers = Mart::kMaxItems + 1;

std::uint16_t numberAt(std::string_view bytes, std::size_t index)
{
    // Little-endian, low byte first: bytes 0x0D 0x00 give 13; the caller keeps 2 index + 1 inside
    // the bytes.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[2 * index])
                                      | (static_cast<std::uint8_t>(bytes[2 * index + 1]) << 8));
}

// The items behind the 13th of a list of `count` items, when the bytes
// hold exactly such a list.
std::optional<std::vector<std::uint16_t>> itemsBeyondSlots(std::string_view bytes, std::size_t count)
{
    // The end mark must lie exactly at position `count`: for 20 items, 42 bytes are needed and
    // number 20 must be 0.
    if (bytes.size() < 2 * count + 2 || numberAt(bytes, count) != 0) return std::nullopt;
    std::vector<std::uint16_t> beyond;
    for (std::size_t i = Mart::kMaxItems; i < count; ++i) {
        // A 0 among items 14 ... count means the list ended sooner, so it is not the named list.
        if (numberAt(bytes, i) == 0) return std::nullopt;
        beyond.push_back(numberAt(bytes, i));
    }
    return beyond;
}

}  // namespace

std::uint16_t Mart::item(int slot) const
{
    // Slot 14 is beyondSlots[0]; at() throws for slots past the tail, and a slot below 1 becomes a
    // huge index that at() also rejects.
    if (slot > kMaxItems) return beyondSlots.at(static_cast<std::size_t>(slot - kMaxItems - 1));
    const std::size_t low = static_cast<std::size_t>(2 * (slot - 1));
    // Slots up to 13 read the buffer even past count, giving whatever bytes lie there.
    return static_cast<std::uint16_t>(buffer.at(low) | (buffer.at(low + 1) << 8));
}

void Mart::setItem(int slot, std::uint16_t item)
{
    if (slot > kMaxItems) {
        beyondSlots.at(static_cast<std::size_t>(slot - kMaxItems - 1)) = item;
        return;
    }
    const std::size_t low = static_cast<std::size_t>(2 * (slot - 1));
    buffer.at(low) = static_cast<std::uint8_t>(item & 0xFF);
    buffer.at(low + 1) = static_cast<std::uint8_t>(item >> 8);
}

std::vector<std::uint16_t> Mart::items() const
{
    std::vector<std::uint16_t> all;
    for (int slot = 1; slot <= count; ++slot) all.push_back(item(slot));
    return all;
}

std::string Mart::savedBytes() const
{
    if (!hasItems()) return {};
    // Items and end mark from the buffer: count 5 gives 12 bytes, count 12 gives 26; count 13
    // would need 28 and is cut to the 26 the buffer holds.
    const std::size_t length = std::min<std::size_t>(2 * static_cast<std::size_t>(count) + 2, kBufferSize);
    std::string bytes(reinterpret_cast<const char*>(buffer.data()), length);
    if (count < kMaxItems) return bytes;
    // Count 13 appends only the end mark; count 20 appends the 7 tail items, then the end mark.
    for (const std::uint16_t item : beyondSlots) bytes += le16Bytes(item);
    return bytes + le16Bytes(0);
}

Mart martWithItems(std::uint64_t offset, std::span<const std::uint16_t> items)
{
    Mart mart{.offset = offset, .count = static_cast<int>(items.size())};
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The buffer starts zeroed, so a list shorter than 13 already has its end mark behind the
        // last item.
        if (i < Mart::kMaxItems) mart.setItem(static_cast<int>(i + 1), items[i]);
        else mart.beyondSlots.push_back(items[i]);
    }
    return mart;
}

std::string martListBytes(std::span<const std::uint16_t> items)
{
    std::string bytes;
    for (const std::uint16_t item : items) bytes += le16Bytes(item);
    return bytes + le16Bytes(0);
}

int countMartItems(std::string_view firstBytes)
{
    // Stops after 14 numbers or at the end of the bytes: "04 00 00 00" gives 1, a first number of
    // 0 gives 0.
    for (int i = 0; i < kCountedNumbers && 2 * static_cast<std::size_t>(i) + 1 < firstBytes.size(); ++i)
        if (firstBytes[2 * i] == '\0' && firstBytes[2 * i + 1] == '\0') return i;
    return 0;
}

Mart readMart(const RomFile& rom, std::uint64_t offset, std::size_t scriptedCount)
{
    // The whole named list and its end mark: scriptedCount 20 reads 21 numbers, 42 bytes.
    const std::size_t numbers = std::max<std::size_t>(kCountedNumbers, scriptedCount + 1);
    const std::string bytes = rom.read(offset, 2 * numbers);
    Mart mart;
    mart.offset = offset;
    mart.count = countMartItems(bytes);
    // Only when no end mark was found among the first 14 and the scripts name a longer list there.
    if (mart.count == 0 && scriptedCount > Mart::kMaxItems) {
        if (auto beyond = itemsBeyondSlots(bytes, scriptedCount)) {
            mart.count = static_cast<int>(scriptedCount);
            mart.beyondSlots = std::move(*beyond);
        }
    }
    std::copy_n(bytes.begin(), std::min(bytes.size(), Mart::kBufferSize), mart.buffer.begin());
    return mart;
}

Patches martPatches(const Mart& mart)
{
    std::string bytes = mart.savedBytes();
    if (bytes.empty()) return {};
    return {{mart.offset, std::move(bytes)}};
}

}  // namespace velmora
