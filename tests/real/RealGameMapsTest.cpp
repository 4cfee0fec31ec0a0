// The game's own maps lead to every mart: the map table, and for every list
// exactly the maps and events the game's sources reach it from, with the
// region map section and its name as the ROM spells it.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "real/RealGamesSuite.h"
#include "world/MapSectionNames.h"

namespace velmora::test {
namespace {

RealGamesSuite& suite() { return RealGamesSuite::instance(); }

using PlaceKey = std::tuple<int, int, int, std::string, std::string>;

std::string placeText(const PlaceKey& place)
{
    const auto& [group, number, section, name, event] = place;
    return std::to_string(group) + "." + std::to_string(number) + " section " + std::to_string(section) + " \""
           + name + "\" " + event;
}

std::set<PlaceKey> placesOf(const MartList& list)
{
    std::set<PlaceKey> places;
    for (const MartPlace& place : list.places)
        places.insert({place.group, place.number, place.section, place.sectionName.value_or("-"),
                       eventText(place.event)});
    return places;
}

std::set<PlaceKey> expectedPlaces(const GameFact& game, const std::string& label)
{
    std::set<PlaceKey> places;
    for (const PlaceFact& place : game.places)
        if (place.label == label)
            places.insert({place.group, place.number, place.section, place.sectionName, place.event});
    return places;
}

TEST(RealGames, TheMapTableIsTheOneTheGameUses)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const MapsFact& expected = game.facts->maps;
        ASSERT_TRUE(rom.maps) << game.facts->image << ": no map table found";
        EXPECT_EQ(rom.maps->table, expected.offset) << game.facts->image;
        EXPECT_EQ(rom.maps->groups, expected.groups) << game.facts->image;
        EXPECT_EQ(rom.maps->maps, static_cast<std::size_t>(expected.maps)) << game.facts->image;
        EXPECT_FALSE(rom.maps->cut) << game.facts->image;
    });
}

// Every list gets exactly the places the sources name it from: no more, no
// fewer, each with its section and the section's name.
TEST(RealGames, EveryListHasExactlyThePlacesItsSourcesName)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        Differences differences;
        for (const MartFact& mart : game.facts->marts) {
            const MartList* list = findScriptedList(rom.martLists, mart.offset);
            if (list == nullptr || !list->reached) {
                differences.add(mart.label + ": " + (list ? "no map reaches it" : "not found"));
                continue;
            }
            const std::set<PlaceKey> found = placesOf(*list);
            const std::set<PlaceKey> expected = expectedPlaces(*game.facts, mart.label);
            for (const PlaceKey& place : expected)
                if (!found.contains(place)) differences.add(mart.label + ": missing " + placeText(place));
            for (const PlaceKey& place : found)
                if (!expected.contains(place)) differences.add(mart.label + ": not in the sources " + placeText(place));
            suite().tally().places += static_cast<int>(found.size());
        }
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// The names of every section a map lies in, as the ROM spells them.
TEST(RealGames, EverySectionNameIsTheOneTheRomSpells)
{
    for (std::size_t i = 0; i < suite().games().size(); ++i) {
        const RealGame& game = suite().games()[i];
        const auto& identified = suite().identificationOf(i);
        if (!identified.rom) continue;
        const std::string image = identified.rom->file.read(0, static_cast<std::size_t>(identified.rom->file.size()));
        std::vector<std::uint8_t> sections;
        for (const auto& [section, name] : game.facts->sectionNames) sections.push_back(static_cast<std::uint8_t>(section));
        const bool japanese = identified.rom->header.isJapanese();
        const auto table = findSectionNames(image, identified.rom->family, japanese, sections, PointerCensus(image));
        ASSERT_TRUE(table) << game.facts->image << ": no table of section names";
        Differences differences;
        for (const auto& [section, expected] : game.facts->sectionNames) {
            const auto name = sectionName(image, *table, static_cast<std::uint8_t>(section), japanese);
            if (name.value_or("-") != expected)
                differences.add("section " + std::to_string(section) + ": \"" + name.value_or("-") + "\", source \""
                                + expected + "\"");
        }
        suite().tally().sectionNames += static_cast<int>(game.facts->sectionNames.size());
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    }
}

// Where the ROM's region map puts every section a map lies in: the squares
// the program reads (Ruby's and Emerald's entries, FireRed's layout grids)
// are the sources' own, and it reads none for a section the map leaves out.
TEST(RealGames, EverySectionLiesWhereTheRomsRegionMapPutsIt)
{
    constexpr const char* kMapNames[] = {"Hoenn", "Kanto", "Sevii123", "Sevii45", "Sevii67"};
    suite().forEachOpenedGame([&](const RealGame& game, const LoadedRom& rom) {
        ASSERT_TRUE(rom.maps) << game.facts->image;
        Differences differences;
        for (const auto& [section, name] : game.facts->sectionNames) {
            const auto found = rom.maps->sectionSquares.find(static_cast<std::uint8_t>(section));
            std::string read = "-";
            if (found != rom.maps->sectionSquares.end()) {
                const SectionSquares& squares = found->second;
                read = std::string(kMapNames[static_cast<int>(squares.part)]) + " " + std::to_string(squares.x) + " "
                       + std::to_string(squares.y) + " " + std::to_string(squares.width) + " "
                       + std::to_string(squares.height);
            }
            const auto expected = game.facts->sectionSquares.find(section);
            const std::string source = expected != game.facts->sectionSquares.end() ? expected->second : "-";
            if (read != source) differences.add("section " + std::to_string(section) + ": " + read + ", source " + source);
        }
        suite().tally().sectionSquares += static_cast<int>(game.facts->sectionSquares.size());
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// The shipped data files' clerks: the person each names on the map it
// names has, as its K-th list, the list at the data file's own offset.
TEST(RealGames, EveryTownsClerkSellsItsList)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        Differences differences;
        int tied = 0;
        for (int town = 1; town <= rom.shopCount; ++town) {
            const std::string clerk = rom.data.clerk(rom.family, town);
            const std::string listed = rom.data.shopOffset(rom.section, town);
            const std::string where = "town " + std::to_string(town) + " (" + clerk + ")";
            unsigned group = 0, number = 0, localId = 0, k = 0;
            if (std::sscanf(clerk.c_str(), "%u.%u,%u,%u", &group, &number, &localId, &k) != 4) {
                if (listed != "0") differences.add(where + " has a mart but no clerk");
                continue;
            }
            const Clerk key{static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(number),
                            static_cast<std::uint8_t>(localId)};
            const auto found = rom.maps->clerks.find(key);
            if (found == rom.maps->clerks.end() || found->second.size() < k)
                differences.add(where + ": no such clerk, or fewer lists");
            else if (std::to_string(found->second[k - 1]) != listed)
                differences.add(where + ": the clerk sells from " + std::to_string(found->second[k - 1])
                                + ", the data file says " + listed);
            ++tied;
        }
        suite().tally().clerkTowns += tied;
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

}  // namespace
}  // namespace velmora::test
