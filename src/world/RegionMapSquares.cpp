/*
 * Finds the squares each map section covers on the region map, by one of two routes chosen by game
 * family. For Ruby, Sapphire and Emerald it reads x, y, width and height from each requested
 * section's entry in the names table and keeps only boxes that fit the Hoenn map. For FireRed and
 * LeafGreen it searches the pointer census for four grids stored back to back. It then takes each
 * section's bounding box from the grids' map layers.
 */
#include "world/RegionMapSquares.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

// Ruby, Sapphire and Emerald.
constexpr int kHoennWidth = 28, kHoennHeight = 15;
// Only the first four bytes are read, but the whole entry must lie inside the ROM.
constexpr std::size_t kEntryBytes = 8;

// FireRed and LeafGreen.
constexpr int kGridWidth = 22, kGridHeight = 15;
constexpr std::size_t kLayerBytes = kGridWidth * kGridHeight;
constexpr std::size_t kGridBytes = 2 * kLayerBytes;  // the map, then its caves
constexpr std::uint8_t kFirstKantoSection = 0x58;
constexpr std::uint8_t kNoSection = 0xC5;  // MAPSEC_NONE
constexpr std::array kSeviiAndKanto{RegionMapPart::Kanto, RegionMapPart::Sevii123, RegionMapPart::Sevii45,
                                    RegionMapPart::Sevii67};

SectionSquaresMap hoennSquares(std::string_view rom, const SectionNameTable& names,
                               const std::vector<std::uint8_t>& sections)
{
    SectionSquaresMap squares;
    for (const std::uint8_t section : sections) {
        if (section < names.firstSection) continue;
        // Stride times index, for example section firstSection + 2 with stride 8 sits 16 bytes
        // past the table's offset; 64-bit math keeps a large offset from wrapping.
        const std::uint64_t entry = names.offset + std::uint64_t{names.stride} * (section - names.firstSection);
        if (entry + kEntryBytes > rom.size()) continue;
        const auto byte = [&](std::uint64_t i) { return static_cast<int>(static_cast<std::uint8_t>(rom[entry + i])); };
        const SectionSquares place{RegionMapPart::Hoenn, byte(0), byte(1), byte(2), byte(3)};
        // Boxes that would spill off the 28 x 15 map are dropped rather than clipped.
        if (place.width < 1 || place.height < 1 || place.x + place.width > kHoennWidth
            || place.y + place.height > kHoennHeight)
            continue;
        squares[section] = place;
    }
    return squares;
}

// Every byte a section of Kanto or the Sevii Islands or none.
bool isGrid(std::string_view rom, std::uint64_t at)
{
    // Checks both layers, 660 bytes, so the caves must also hold only valid section bytes.
    if (at + kGridBytes > rom.size()) return false;
    const std::string_view grid = rom.substr(at, kGridBytes);
    return std::all_of(grid.begin(), grid.end(), [](char c) {
        return static_cast<std::uint8_t>(c) >= kFirstKantoSection && static_cast<std::uint8_t>(c) <= kNoSection;
    });
}

bool placesASection(std::string_view rom, std::uint64_t grid)
{
    // Only the map layer counts; caves alone do not make a grid place a section.
    const std::string_view layer = rom.substr(grid, kLayerBytes);
    return std::any_of(layer.begin(), layer.end(), [](char c) { return static_cast<std::uint8_t>(c) != kNoSection; });
}

// The first of four grids in a row that the code names each and that place
// some section between them.
std::optional<std::uint32_t> findGrids(std::string_view rom, const PointerCensus& census)
{
    std::optional<std::uint32_t> found;
    census.forEachTarget([&](const PointerCensus::Target& target) {
        // Keeps the first match in the census's order; later targets are skipped.
        if (found) return;
        bool places = false;
        for (std::uint32_t part = 0; part < kSeviiAndKanto.size(); ++part) {
            const std::uint32_t at = target.offset + part * static_cast<std::uint32_t>(kGridBytes);
            // The first grid is a census target and so is already referenced; the other three must
            // each be pointed to as well. This return ends only this target.
            if (!isGrid(rom, at) || (part > 0 && census.referencesTo(at).empty())) return;
            places = places || placesASection(rom, at);
        }
        if (places) found = target.offset;
    });
    return found;
}

// The squares each section fills on the maps' layers: the box around them,
// on the first map where it lies.
SectionSquaresMap kantoAndSeviiSquares(std::string_view rom, std::uint32_t grids)
{
    SectionSquaresMap squares;
    for (std::size_t part = 0; part < kSeviiAndKanto.size(); ++part) {
        const std::string_view layer = rom.substr(grids + part * kGridBytes, kLayerBytes);
        for (int y = 0; y < kGridHeight; ++y) {
            for (int x = 0; x < kGridWidth; ++x) {
                const auto section = static_cast<std::uint8_t>(layer[static_cast<std::size_t>(y * kGridWidth + x)]);
                if (section == kNoSection) continue;
                // A section keeps the part where it is first met; squares on later parts are
                // ignored.
                const auto [found, first] = squares.try_emplace(section, SectionSquares{kSeviiAndKanto[part], x, y});
                SectionSquares& box = found->second;
                if (first || box.part != kSeviiAndKanto[part]) continue;
                // Grows the box to cover the new square. For example, a box at (3,4) of size 1 x 1
                // meeting (5,2) becomes x 3, y 2, width 3, height 3.
                const int right = std::max(box.x + box.width, x + 1), bottom = std::max(box.y + box.height, y + 1);
                box.x = std::min(box.x, x), box.y = std::min(box.y, y);
                box.width = right - box.x, box.height = bottom - box.y;
            }
        }
    }
    return squares;
}

}  // namespace

SectionSquaresMap findSectionSquares(std::string_view rom, GameFamily family,
                                     const std::optional<SectionNameTable>& names,
                                     const std::vector<std::uint8_t>& sections, const PointerCensus& census)
{
    // FireRed and LeafGreen do not use the names table or the section list.
    if (family == GameFamily::RG) {
        const auto grids = findGrids(rom, census);
        return grids ? kantoAndSeviiSquares(rom, *grids) : SectionSquaresMap{};
    }
    if (family == GameFamily::None || !names) return {};
    return hoennSquares(rom, *names, sections);
}

}  // namespace velmora
