// The towns' markers on the two region maps: where the ROM's region map
// puts each town's section, grouped where towns share a place.
#include "marts/HotSpots.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Part = RegionMapPart;

Town town(std::optional<std::uint8_t> section, std::optional<std::uint8_t> listedSection = std::nullopt)
{
    Town placed;
    placed.section = section;
    placed.listedSection = listedSection;
    return placed;
}

std::string describe(const std::vector<HotSpot>& spots)
{
    std::string text;
    for (const HotSpot& spot : spots) {
        text += std::to_string(spot.x) + "," + std::to_string(spot.y) + " " + std::to_string(spot.width) + "x"
                + std::to_string(spot.height) + " towns";
        for (const int town : spot.towns) text += " " + std::to_string(town);
        text += "; ";
    }
    return text;
}

// A square is 8 pixels on Kanto and Hoenn, its corner at 8 + 8x, 16 + 8y;
// the Sevii Islands' maps are drawn at 3 pixels a square from x 181, their
// tops at 6, 60 and 114, each marker at least 9 pixels across.
TEST(HotSpots, EveryTownLiesWhereTheRomsRegionMapPutsItsSection)
{
    const SectionSquaresMap kanto{
        {0x58, {Part::Kanto, 4, 11}},   {0x59, {Part::Kanto, 6, 8}},  // Viridian moved by a hack
        {0x90, {Part::Sevii123, 9, 9}}, {0x92, {Part::Sevii45, 3, 4}},
        {0x94, {Part::Sevii67, 5, 8}},  {0xA7, {Part::Sevii67, 5, 6, 1, 2}},
    };
    const SectionSquaresMap hoenn{{8, {Part::Hoenn, 8, 10, 1, 2}}, {9, {Part::Hoenn, 8, 6, 2, 1}}};
    const struct {
        const char* name;
        GameFamily family;
        std::vector<Town> towns;
        SectionSquaresMap squares;
        std::vector<HotSpot> expected;
    } cases[] = {
        {"Kanto's squares", GameFamily::RG, {town(0x58), town(0x59)}, kanto,
         {{40, 104, 9, 9, {0}}, {56, 80, 9, 9, {1}}}},
        {"Hoenn's tall and wide towns", GameFamily::E, {town(8), town(9)}, hoenn,
         {{72, 96, 9, 17, {0}}, {72, 64, 17, 9, {1}}}},
        {"Two Island and Four Island on their smaller maps", GameFamily::RG, {town(0x90), town(0x92)}, kanto,
         {{205, 30, 9, 9, {0}}, {187, 69, 9, 9, {1}}}},
        {"towns of one section share a marker", GameFamily::RG,
         {town(0x90), town(0x58), town(0x90), town(0x90)}, kanto,
         {{205, 30, 9, 9, {0, 2, 3}}, {40, 104, 9, 9, {1}}}},
        {"Trainer Tower's marker would overlap Seven Island's", GameFamily::RG, {town(0xA7), town(0x94)}, kanto,
         {{193, 130, 9, 14, {0, 1}}}},
        {"a section the region map does not place: the listed one", GameFamily::RG, {town(0xB3, 0xA7)}, kanto,
         {{193, 130, 9, 9, {0}}}},
        {"a town without a placed section has no marker", GameFamily::RG,
         {town(0xB3), town(std::nullopt), town(0x59)}, kanto, {{56, 80, 9, 9, {2}}}},
        {"a Kanto section on the Hoenn map has none", GameFamily::RS, {town(0x59)}, kanto, {}},
        {"without the ROM's region map, the unchanged games' one", GameFamily::RG,
         {town(std::nullopt, 0x58), town(0x59), town(0x95)}, {},
         {{40, 104, 9, 9, {0}}, {40, 80, 9, 9, {1}}, {229, 126, 9, 9, {2}}}},
        {"Emerald's Battle Frontier, unknown to Ruby", GameFamily::E, {town(0x3A)}, {}, {{184, 112, 9, 9, {0}}}},
        {"Ruby's section 0x3A", GameFamily::RS, {town(0x3A)}, {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(hotSpotsOf(c.family, c.towns, c.squares)), describe(c.expected)) << c.name;
}

}  // namespace
}  // namespace velmora
