#include "marts/Towns.h"

namespace velmora {

std::vector<Town> loadTowns(const LoadedRom& rom)
{
    std::vector<Town> towns;
    towns.reserve(static_cast<std::size_t>(rom.shopCount));
    for (int n = 1; n <= rom.shopCount; ++n)
        towns.push_back({rom.data.cityName(rom.family, n), rom.data.shopOffset(rom.section, n)});
    return towns;
}

std::optional<std::uint64_t> martOffsetOf(const std::string& offsetText)
{
    const auto offset = parseDecimal(offsetText);
    if (!offset || *offset == 0) return std::nullopt;
    return *offset;
}

}  // namespace velmora
