#include "marts/Mart.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int kCountedNumbers = Mart::kMaxItems + 1;

}  // namespace

std::uint16_t Mart::item(int slot) const
{
    const std::size_t low = static_cast<std::size_t>(2 * (slot - 1));
    return static_cast<std::uint16_t>(buffer.at(low) | (buffer.at(low + 1) << 8));
}

void Mart::setItem(int slot, std::uint16_t item)
{
    const std::size_t low = static_cast<std::size_t>(2 * (slot - 1));
    buffer.at(low) = static_cast<std::uint8_t>(item & 0xFF);
    buffer.at(low + 1) = static_cast<std::uint8_t>(item >> 8);
}

std::string Mart::savedBytes() const
{
    if (!hasItems()) return {};
    const std::size_t length = std::min<std::size_t>(2 * static_cast<std::size_t>(count) + 2, kBufferSize);
    return std::string(reinterpret_cast<const char*>(buffer.data()), length);
}

int countMartItems(std::string_view firstBytes)
{
    for (int i = 0; i < kCountedNumbers && 2 * static_cast<std::size_t>(i) + 1 < firstBytes.size(); ++i)
        if (firstBytes[2 * i] == '\0' && firstBytes[2 * i + 1] == '\0') return i;
    return 0;
}

Mart readMart(const RomFile& rom, std::uint64_t offset)
{
    const std::string bytes = rom.read(offset, 2 * kCountedNumbers);
    Mart mart;
    mart.offset = offset;
    mart.count = countMartItems(bytes);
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
