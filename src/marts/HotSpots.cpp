/*
 * Turns each town's region-map section into a pixel rectangle and merges towns whose rectangles
 * overlap into one marker. A section's squares come from the ROM's own map when one was read, else
 * from the built-in tables of the unchanged games. A town falls back from its mart's section to
 * its listed one. Kanto and Hoenn squares scale by 8 pixels from a fixed corner, while Sevii
 * squares shrink to 3 pixels and are centred in markers at least 9 pixels across.
 */
#include "marts/HotSpots.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

struct KnownSection {
    std::uint8_t section;
    SectionSquares squares;
};

using Part = RegionMapPart;

// From the decompilations: FireRed's and LeafGreen's grids of Kanto and the
// Sevii Islands, Ruby's, Sapphire's and Emerald's region map entries.
constexpr KnownSection kKanto[] = {
    {0x58, {Part::Kanto, 4, 11}},     {0x59, {Part::Kanto, 4, 8}},      {0x5A, {Part::Kanto, 4, 4}},
    {0x5B, {Part::Kanto, 14, 3}},     {0x5C, {Part::Kanto, 18, 6}},     {0x5D, {Part::Kanto, 14, 9}},
    {0x5E, {Part::Kanto, 11, 6}},     {0x5F, {Part::Kanto, 12, 12}},    {0x60, {Part::Kanto, 4, 14}},
    {0x61, {Part::Kanto, 2, 3}},      {0x62, {Part::Kanto, 14, 6}},     {0x90, {Part::Sevii123, 9, 9}},
    {0x91, {Part::Sevii123, 18, 12}}, {0x92, {Part::Sevii45, 3, 4}},    {0x94, {Part::Sevii67, 5, 8}},
    {0x95, {Part::Sevii67, 17, 5}},   {0xA7, {Part::Sevii67, 5, 6, 1, 2}},
};

constexpr KnownSection kHoenn[] = {
    {0, {Part::Hoenn, 4, 11}},       {1, {Part::Hoenn, 4, 9}},        {2, {Part::Hoenn, 2, 14}},
    {3, {Part::Hoenn, 5, 3}},        {4, {Part::Hoenn, 3, 0}},        {5, {Part::Hoenn, 4, 6}},
    {6, {Part::Hoenn, 17, 10}},      {7, {Part::Hoenn, 1, 9}},        {8, {Part::Hoenn, 8, 10, 1, 2}},
    {9, {Part::Hoenn, 8, 6, 2, 1}},  {10, {Part::Hoenn, 0, 5, 1, 2}}, {11, {Part::Hoenn, 12, 0}},
    {12, {Part::Hoenn, 18, 3, 2, 1}}, {13, {Part::Hoenn, 24, 5, 2, 1}}, {14, {Part::Hoenn, 21, 7}},
    {15, {Part::Hoenn, 27, 8, 1, 2}},
};

constexpr KnownSection kEmeraldOnly[] = {
    {0x3A, {Part::Hoenn, 22, 12}},  // Battle Frontier
    {0xD4, {Part::Hoenn, 8, 4}},    // Trainer Hill
};

// Kanto and Hoenn: a square is 8 pixels, the first one's corner at 8, 16.
constexpr int kSquare = 8, kLeft = 8, kTop = 16;
// The Sevii Islands' maps, at the right of Kanto.
constexpr int kSeviiSquare = 3, kSeviiLeft = 181;
// Indexed by a Sevii part's distance from Sevii123 in pixelsOf, which takes the three Sevii parts
// to follow one another in the enum in this order.
constexpr std::array kSeviiTops{6, 60, 114};  // 1-2-3, 4-5, 6-7
constexpr int kSmallestMarker = 9;

struct Rect {
    int x, y, width, height;

    // More than a shared edge line in common.
    [[nodiscard]] bool overlaps(const Rect& other) const
    {
        const int across = std::min(x + width, other.x + other.width) - std::max(x, other.x);
        const int down = std::min(y + height, other.y + other.height) - std::max(y, other.y);
        // Requiring more than one pixel each way keeps markers that merely share an edge line
        // apart: squares at x 8 and 16 give [8, 17) and [16, 25), an overlap of 1.
        return across > 1 && down > 1;
    }
};

// Centred on the squares, at least a marker's size.
int markerSpan(int from, int squares, int origin, int square, int& length)
{
    // Worked example for a Sevii square x 9, one square wide: middle = 181 + 27 + 1 = 209, length
    // = max(9, 4) = 9, start = 209 - 4 = 205, so the marker spans 205 to 213 around 209.
    const int middle = origin + square * from + (square * squares - 1) / 2;
    length = std::max(kSmallestMarker, square * squares + 1);
    return middle - (length - 1) / 2;
}

Rect pixelsOf(const SectionSquares& squares)
{
    // An 8-pixel square gets a 9-pixel side so neighbours share their border line: square (4, 11)
    // gives x 40, y 104, 9 x 9.
    if (squares.part == Part::Kanto || squares.part == Part::Hoenn)
        return {kLeft + kSquare * squares.x, kTop + kSquare * squares.y, kSquare * squares.width + 1,
                kSquare * squares.height + 1};
    const int top = kSeviiTops[static_cast<std::size_t>(squares.part) - static_cast<std::size_t>(Part::Sevii123)];
    Rect rect{};
    rect.x = markerSpan(squares.x, squares.width, kSeviiLeft, kSeviiSquare, rect.width);
    rect.y = markerSpan(squares.y, squares.height, top, kSeviiSquare, rect.height);
    return rect;
}

std::optional<SectionSquares> squaresOf(GameFamily family, std::optional<std::uint8_t> section,
                                        const SectionSquaresMap& romSquares)
{
    if (!section) return std::nullopt;
    // A ROM map that was read is the only source: a section it lacks has no squares, with no
    // fallback to the built-in tables.
    if (!romSquares.empty()) {
        const auto found = romSquares.find(*section);
        return found != romSquares.end() ? std::optional(found->second) : std::nullopt;
    }
    return knownSquares(family, *section);
}

// The town's place: that of its mart's section, else that of the section
// the data files give it.
std::optional<Rect> placeOf(GameFamily family, const Town& town, const SectionSquaresMap& romSquares)
{
    auto squares = squaresOf(family, town.section, romSquares);
    if (!squares) squares = squaresOf(family, town.listedSection, romSquares);
    if (!squares) return std::nullopt;
    // Squares on the other region's map are dropped, such as a Hoenn section on FireRed's Kanto
    // map.
    if ((squares->part == Part::Hoenn) != (regionMapOf(family) == RegionMap::Hoenn)) return std::nullopt;
    return pixelsOf(*squares);
}

}  // namespace

RegionMap regionMapOf(GameFamily family)
{
    // Every family but RG, None included, maps to Hoenn.
    return family == GameFamily::RG ? RegionMap::Kanto : RegionMap::Hoenn;
}

std::vector<HotSpot> hotSpotsOf(GameFamily family, const std::vector<Town>& towns, const SectionSquaresMap& romSquares)
{
    std::vector<Rect> places;
    std::vector<HotSpot> spots;
    for (int town = 0; town < static_cast<int>(towns.size()); ++town) {
        const auto place = placeOf(family, towns[static_cast<std::size_t>(town)], romSquares);
        if (!place) continue;
        // Each place joins the first existing marker it overlaps. places and spots share indices,
        // so shared - places.begin() picks the matching spot.
        const auto shared = std::find_if(places.begin(), places.end(),
                                         [&](const Rect& other) { return other.overlaps(*place); });
        if (shared == places.end()) {
            places.push_back(*place);
            spots.push_back({place->x, place->y, place->width, place->height, {town}});
            continue;
        }
        HotSpot& spot = spots[static_cast<std::size_t>(shared - places.begin())];
        spot.towns.push_back(town);
        // The marker grows to the bounding box of both, and the stored rectangle is updated too,
        // so later towns are tested against the grown marker.
        const int right = std::max(spot.x + spot.width, place->x + place->width);
        const int bottom = std::max(spot.y + spot.height, place->y + place->height);
        spot.x = std::min(spot.x, place->x);
        spot.y = std::min(spot.y, place->y);
        spot.width = right - spot.x;
        spot.height = bottom - spot.y;
        *shared = {spot.x, spot.y, spot.width, spot.height};
    }
    return spots;
}

std::optional<SectionSquares> knownSquares(GameFamily family, std::uint8_t section)
{
    const auto findIn = [section](const auto& table) -> std::optional<SectionSquares> {
        for (const KnownSection& known : table)
            if (known.section == section) return known.squares;
        return std::nullopt;
    };
    switch (family) {
    case GameFamily::RG: return findIn(kKanto);
    case GameFamily::RS: return findIn(kHoenn);
    case GameFamily::E: {
        const auto found = findIn(kHoenn);
        // Emerald tries the shared Hoenn table first, then its own two sections.
        return found ? found : findIn(kEmeraldOnly);
    }
    case GameFamily::None: break;
    }
    return std::nullopt;
}

}  // namespace velmora
