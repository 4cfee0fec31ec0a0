#include "marts/HotSpots.h"

namespace velmora {
namespace {

constexpr HotSpot kKanto[] = {
    {40, 104, 9, 9}, {40, 80, 9, 9},  {40, 48, 9, 9},   {120, 40, 9, 9},
    {120, 88, 9, 9}, {152, 64, 9, 9}, {96, 64, 9, 9},   {120, 64, 9, 9},
    {104, 112, 9, 9}, {40, 128, 9, 9}, {24, 40, 9, 9},  {208, 64, 9, 9},
};

constexpr HotSpot kHoenn[] = {
    {40, 104, 9, 9}, {40, 88, 9, 9},   {16, 88, 9, 9},  {8, 56, 9, 17},
    {24, 128, 9, 9}, {72, 96, 9, 17},  {40, 64, 9, 9},  {72, 64, 17, 9},
    {48, 40, 9, 9},  {32, 16, 9, 9},   {104, 16, 9, 9}, {152, 40, 17, 9},
    {200, 56, 17, 9}, {176, 72, 9, 9}, {224, 80, 9, 17}, {144, 96, 9, 9},
};

}  // namespace

std::span<const HotSpot> hotSpotsOf(RegionMap map)
{
    if (map == RegionMap::Kanto) return kKanto;
    return kHoenn;
}

// Towns without a hot spot sit between the towns that have one: Kanto skips
// the six Celadon and island marts after element 6; Hoenn skips the second
// Rustboro mart after element 3 and five Lilycove marts after element 11.
int townIndexOfHotSpot(RegionMap map, int element)
{
    if (map == RegionMap::Kanto) return element > 6 ? element + 6 : element;
    int index = element > 3 ? element + 1 : element;
    if (index > 12) index += 5;
    return index;
}

}  // namespace velmora
