// Every mart through the game's own maps: the map table, the events and map
// scripts of each map, their scripts followed to every pokemart command.
#include "world/MartPlaces.h"

#include <gtest/gtest.h>

#include <set>

#include "editing/MartListChange.h"
#include "editing/TownMart.h"
#include "rom/GbaPointer.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/RomHacks.h"
#include "support/SyntheticMaps.h"
#include "support/SyntheticRom.h"
#include "world/ScriptCommands.h"

namespace velmora {
namespace {

using test::loadRom;
using test::readFile;
using test::SyntheticMaps;
using test::SyntheticRom;
using test::TempDir;
namespace script = test::script;

constexpr std::uint32_t kMapData = 0x18000;
constexpr std::uint32_t kScripts = 0x14000;  // hand-written scripts, 0x40 apart
constexpr std::uint32_t kList = 0x9000;       // marts of SyntheticRom, each with its clerk's script 16 bytes before
constexpr std::uint32_t kSecondList = 0x9100;
constexpr std::uint32_t kThirdList = 0x9200;
constexpr std::uint32_t kFourthList = 0x9300;

constexpr std::uint32_t scriptAt(int n) { return kScripts + 0x40 * static_cast<std::uint32_t>(n); }
constexpr std::uint32_t clerkOf(std::uint32_t list) { return list - SyntheticRom::kClerkScriptSize; }

SyntheticRom shops()
{
    return SyntheticRom::fireRed()
        .size(0x20000)
        .townNames({"Pallet Town", "Viridian City", "Pewter City", "Cerulean City", "Lavender Town"})
        .mart(2, kList, {4, 13, 14})
        .mart(3, kSecondList, {13, 14, 18})
        .mart(4, kThirdList, {17, 15})
        .mart(5, kFourthList, {3, 22});
}

const MartList& listAt(const LoadedRom& rom, std::uint32_t offset)
{
    for (const MartList& list : rom.martLists)
        if (list.offset == offset) return list;
    throw std::out_of_range("no list at " + std::to_string(offset));
}

std::vector<std::string> eventsOf(const MartList& list)
{
    std::vector<std::string> events;
    for (const MartPlace& place : list.places)
        events.push_back(std::to_string(place.group) + "." + std::to_string(place.number) + " "
                         + std::to_string(place.section) + " " + place.sectionName.value_or("-") + " "
                         + eventText(place.event));
    return events;
}

// Two groups, a few maps; clerks that reach pokemart directly, through goto,
// call and a conditional branch; other events and map scripts; a decoration
// shop, a loop and pointers past the end on the way.
TEST(MartPlaces, EveryPathOfEveryMapLeadsToItsMarts)
{
    SyntheticRom rom = shops();
    rom.bytes(scriptAt(0), script::greet() + script::jump(clerkOf(kSecondList)))  // goto
        .bytes(scriptAt(1), script::call(scriptAt(2)) + script::release())          // call, then back
        .bytes(scriptAt(2), script::pokemart(kThirdList) + script::returns())
        .bytes(scriptAt(3), script::checkFlag(1) + script::jumpIf(clerkOf(kFourthList)) + script::release())
        .bytes(scriptAt(4), script::decorationMart(kList + 0x800) + script::release())
        .bytes(scriptAt(5), script::greet() + script::jump(scriptAt(5)))            // loops for ever
        .bytes(scriptAt(6), script::jump(0x1FFFF0) + script::call(0x7FFFFF) + script::release());
    SyntheticMaps maps(kMapData);
    maps.map(0, 0, 0x58).person(1, 2, 3, scriptAt(5)).person(2, 5, 6, scriptAt(6));
    maps.map(0, 1, 0x59).person(1, 2, 3, clerkOf(kList)).person(2, 4, 4, scriptAt(4));
    maps.map(1, 0, 0x5A).person(3, 7, 1, scriptAt(0)).coordinate(9, 9, scriptAt(1));
    maps.map(1, 1, 0x5A).mapScriptTable(2, scriptAt(3)).background(1, 1, clerkOf(kList));
    maps.sectionName(0x58, "PALLET TOWN").sectionName(0x59, "VIRIDIAN CITY").sectionName(0x5A, "PEWTER CITY");
    maps.applyTo(rom);
    TempDir dir;
    const LoadedRom loaded = loadRom(rom.write(dir));

    ASSERT_TRUE(loaded.maps);
    EXPECT_EQ(loaded.maps->table, maps.tableOffset());
    EXPECT_EQ(loaded.maps->groups, 2);
    EXPECT_EQ(loaded.maps->maps, 4u);
    EXPECT_FALSE(loaded.maps->cut);
    EXPECT_EQ(eventsOf(listAt(loaded, kList)),
              (std::vector<std::string>{"0.1 89 VIRIDIAN CITY person 1 at 2,3",
                                        "1.1 90 PEWTER CITY background event at 1,1"}));
    EXPECT_EQ(eventsOf(listAt(loaded, kSecondList)),
              (std::vector<std::string>{"1.0 90 PEWTER CITY person 3 at 7,1"}));
    EXPECT_EQ(eventsOf(listAt(loaded, kThirdList)),
              (std::vector<std::string>{"1.0 90 PEWTER CITY coordinate event at 9,9"}));
    EXPECT_EQ(eventsOf(listAt(loaded, kFourthList)),
              (std::vector<std::string>{"1.1 90 PEWTER CITY map script 2"}));
    for (const MartList& list : loaded.martLists) EXPECT_TRUE(list.reached) << list.offset;
    EXPECT_EQ(loaded.martLists.size(), 4u) << "a decoration shop sells no items";
}

// A hack lengthened Viridian's list into free space, gave Pewter's mart a
// list with an item the game leaves unused, and put a new clerk on
// Viridian's map; a copy of the old clerk script, which no map reaches,
// still names the old list.
TEST(MartPlaces, TownsSellFromTheListTheirClerkNamesWhereverItMoved)
{
    constexpr std::uint32_t kMoved = 0x12000;
    constexpr std::uint32_t kNewClerkList = 0x12100;
    SyntheticRom rom = shops();
    rom.clerk(2, "0.1,1,1").clerk(3, "0.1,2,1").clerk(4, "1.0,3,1").clerk(5, "1.0,3,2");
    rom.bytes(kMoved, le16Bytes(4) + le16Bytes(13) + le16Bytes(14) + le16Bytes(20) + le16Bytes(0))
        .bytes(kNewClerkList, le16Bytes(52) + le16Bytes(0))
        .bytes(scriptAt(0), script::greet() + script::pokemart(kNewClerkList) + script::release())
        .bytes(scriptAt(1), script::checkFlag(1) + script::jumpIf(clerkOf(kFourthList)) + script::pokemart(kThirdList)
                                + script::release())
        .clerkScript(scriptAt(2), kList);  // the stale copy
    SyntheticMaps maps(kMapData);
    maps.map(0, 0, 0x59);
    maps.map(0, 1, 0x59).person(1, 2, 3, clerkOf(kList)).person(2, 4, 4, clerkOf(kSecondList)).person(9, 1, 1, scriptAt(0));
    maps.map(1, 0, 0x5A).person(3, 7, 1, scriptAt(1));
    maps.sectionName(0x59, "VIRIDIAN CITY").sectionName(0x5A, "PEWTER CITY");
    maps.applyTo(rom);
    TempDir dir;
    const auto written = rom.write(dir);
    std::string image = readFile(written.path);
    test::repointMartList(image, test::pokemartPointerOf(kList), kMoved, {4, 13, 14, 20});
    test::writeFile(written.path, image);
    const LoadedRom loaded = loadRom(written);

    const auto offsetOf = [&](int town) { return loaded.towns.at(static_cast<std::size_t>(town - 1)).martOffset; };
    EXPECT_EQ(offsetOf(2), std::to_string(kMoved));
    EXPECT_EQ(offsetOf(3), std::to_string(kSecondList));
    EXPECT_EQ(offsetOf(4), std::to_string(kThirdList)) << "the clerk's own path comes first";
    EXPECT_EQ(offsetOf(5), std::to_string(kFourthList));
    EXPECT_EQ(loaded.townFindings.moved, std::vector<int>{2});
    EXPECT_EQ(readTownMart(loaded, kMoved).items(), (std::vector<std::uint16_t>{4, 13, 14, 20}));

    ASSERT_EQ(loaded.towns.size(), 7u);
    EXPECT_EQ(loaded.towns[5].name, "VIRIDIAN CITY – person 9 at 1,1");
    EXPECT_EQ(loaded.towns[5].martOffset, std::to_string(kNewClerkList));
    EXPECT_EQ(readTownMart(loaded, kNewClerkList).items(), std::vector<std::uint16_t>{52})
        << "a list a map reaches is a mart whatever it holds";
    EXPECT_EQ(loaded.towns[6].name, "Copy at 0x9000 (36864) that no map reaches");
    EXPECT_TRUE(loaded.towns[6].stale);
    EXPECT_EQ(loaded.townFindings.stale, 1);
}

// A hack put a person before Viridian's clerk (so the clerk's local id
// moved) and rebuilt, so that Viridian's list now lies where Pewter's was
// and Pewter's somewhere else: Viridian's clerk is still found on its map,
// and Pewter, which has no key, never takes the list Viridian sells from.
TEST(MartPlaces, MovedClerksAndListsAreNeverMistakenForOthers)
{
    SyntheticRom rom = shops();
    rom.clerk(2, "0.0,1,1");
    rom.bytes(scriptAt(0), script::greet() + script::release());
    SyntheticMaps maps(kMapData);
    maps.map(0, 0, 0x58).person(1, 5, 5, scriptAt(0)).person(2, 2, 3, clerkOf(kSecondList));
    maps.map(0, 1, 0x59).person(1, 2, 3, clerkOf(kList));
    maps.applyTo(rom);
    TempDir dir;
    const LoadedRom loaded = loadRom(rom.write(dir));
    EXPECT_EQ(loaded.towns.at(1).martOffset, std::to_string(kSecondList)) << "Viridian's clerk is person 2 now";
    EXPECT_EQ(loaded.towns.at(2).martOffset, "error") << "Pewter's old offset is Viridian's list";
    EXPECT_EQ(loaded.townFindings.unused, std::vector<int>{3});
}

// Ruby and Sapphire keep the control code FC 00 after a town's own word of
// its section's name; the game's text printer passes over it, so the
// region map shows the name on one line, and so does every place name.
// Other control codes stay with their argument.
TEST(MartPlaces, SectionNamesReadOnOneLineAsTheRegionMapShowsThem)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"English", test::gameText("SLATEPORT") + std::string("\xFC\x00", 2) + test::gameText(" CITY"),
         "SLATEPORT CITY"},
        {"German", test::gameText("LAUBWECHSEL") + std::string("\xFC\x00", 2) + test::gameText("FELD"),
         "LAUBWECHSELFELD"},
        {"a colour", std::string("\xFC\x01\x00", 3) + test::gameText("RED CITY"), "\\c[&H01] RED CITY"},
        {"no code", test::gameText("ROUTE 104"), "ROUTE 104"},
    };
    for (const auto& c : cases) {
        SyntheticRom rom = SyntheticRom::ruby().size(0x20000).mart(2, kList, {13, 14});
        SyntheticMaps maps(kMapData);
        maps.map(0, 0, 8).person(1, 2, 3, clerkOf(kList));
        maps.sectionNameBytes(8, c.bytes);
        maps.applyTo(rom, false);
        TempDir dir;
        const LoadedRom loaded = loadRom(rom.write(dir));
        ASSERT_EQ(listAt(loaded, kList).places.size(), 1u) << c.name;
        EXPECT_EQ(listAt(loaded, kList).places.front().sectionName, c.shown) << c.name;
    }
}

// A clerk is found by map and person, not by where the data file says the
// list lies; without maps (or without the clerk) the data file's offset
// serves as before.
TEST(MartPlaces, WithoutMapsTheDataFilesOffsetsServeAsBefore)
{
    TempDir dir;
    const LoadedRom loaded = loadRom(shops().clerk(2, "0.1,1,1").write(dir));
    EXPECT_FALSE(loaded.maps);
    EXPECT_EQ(loaded.towns.at(1).martOffset, std::to_string(kList));
    EXPECT_FALSE(loaded.towns.at(1).stale);
    EXPECT_EQ(loaded.towns.size(), 5u);
}

// Bad input is cut off and the walk goes on with the rest.
TEST(MartPlaces, HostileMapsAndScriptsEndTheWalkNotTheProgram)
{
    SyntheticRom rom = shops();
    // A script that runs into the end of the file, one that calls itself.
    rom.bytes(0x1FFFC, std::string("\x6A\x5A\x04\x08", 4))
        .bytes(scriptAt(0), script::call(scriptAt(0)) + script::jumpIf(scriptAt(0)) + script::jump(clerkOf(kList)));
    SyntheticMaps maps(kMapData);
    maps.map(0, 0, 0x58).person(1, 0, 0, 0x1FFFC).person(2, 0, 0, scriptAt(0)).personWithPointer(3, 0x09FFFFFF);
    maps.map(0, 1, 0x58).mapScript(1, 0x1FFFE);
    maps.applyTo(rom);
    TempDir dir;
    const LoadedRom loaded = loadRom(rom.write(dir));
    ASSERT_TRUE(loaded.maps);
    EXPECT_TRUE(listAt(loaded, kList).reached);
    EXPECT_FALSE(listAt(loaded, kSecondList).reached);
}

// Maps that share one table of 255 people tens of thousands of times over
// start no more scripts than the file's size allows (one per 256 bytes),
// and a list keeps at most 1,024 places, each once; the walk says it was
// cut.
TEST(MartPlaces, SharedEventsCostNoMoreThanTheFilesSize)
{
    SyntheticRom rom = shops();
    SyntheticMaps maps(kMapData);
    test::SyntheticMap& map = maps.map(0, 0, 0x58);
    for (int id = 1; id <= 255; ++id) map.person(static_cast<std::uint8_t>(id), static_cast<std::int16_t>(id), 0, clerkOf(kList));
    maps.copiesOfFirstMap(8, 255);
    maps.applyTo(rom);
    TempDir dir;
    const LoadedRom loaded = loadRom(rom.write(dir));
    ASSERT_TRUE(loaded.maps);
    EXPECT_TRUE(loaded.maps->cut);
    EXPECT_EQ(loaded.maps->maps, 8u * 255);
    const MartList& list = listAt(loaded, kList);
    EXPECT_TRUE(list.reached);
    EXPECT_EQ(list.places.size(), 0x20000u / 256);
    const std::vector<std::string> events = eventsOf(list);
    const std::set<std::string> distinct(events.begin(), events.end());
    EXPECT_EQ(distinct.size(), list.places.size());
}

// A longer list moves into free space; only the pointer of the clerk a map
// reaches follows it. A copy of the clerk's script no map runs, and bytes
// in a text that look like the command, keep naming the old list.
TEST(MartPlaces, AMovedListTakesOnlyThePointersTheGameFollows)
{
    constexpr std::uint32_t kFree = 0x10000;
    constexpr std::uint32_t kText = 0x6800;
    SyntheticRom rom = shops();
    rom.clerkScript(scriptAt(0), kList)
        .bytes(kText, script::pokemart(kList) + script::release())
        .bytes(kFree, std::string(0x200, '\xFF'));
    SyntheticMaps maps(kMapData);
    maps.map(0, 0, 0x58).person(1, 2, 3, clerkOf(kList));
    maps.applyTo(rom);
    TempDir dir;
    const auto written = rom.write(dir);
    LoadedRom loaded = loadRom(written);
    ASSERT_EQ(listAt(loaded, kList).references.size(), 3u);

    const std::vector<std::uint16_t> longer{4, 13, 14, 20, 21};
    const auto result = changeMartList(loaded, kList, longer, [&](const Patches& patches) {
        writePatches(written.path, patches);
    });
    ASSERT_TRUE(std::holds_alternative<MartListPlan>(result));
    const std::uint64_t moved = std::get<MartListPlan>(result).offset;
    const std::string image = readFile(written.path);
    EXPECT_EQ(readLe32(image, test::pokemartPointerOf(kList)), pointerTo(static_cast<std::uint32_t>(moved)));
    EXPECT_EQ(readLe32(image, scriptAt(0) + 2), pointerTo(kList)) << "the copy no map runs";
    EXPECT_EQ(readLe32(image, kText + 1), pointerTo(kList)) << "the text";
    EXPECT_EQ(readTownMart(loadRom(written), static_cast<std::uint32_t>(moved)).items(), longer);
}

TEST(ScriptCommands, EachFamilyReadsItsOwnCommands)
{
    // trainerbattle 2 (goes on with a script), at 0x40 FireRed's last
    // command, at 0x46 Emerald's last.
    std::string rom = std::string("\x5C\x02", 2) + std::string(12, '\0') + le32Bytes(pointerTo(0x40));
    rom.resize(0x40, '\0');
    rom += std::string("\xD4\0\0\0\0\0", 6) + std::string("\xE2\0\0\0\0\0", 6);
    const auto* emerald = ScriptCommandSet::of(GameFamily::E);
    const auto* fireRed = ScriptCommandSet::of(GameFamily::RG);
    const auto* ruby = ScriptCommandSet::of(GameFamily::RS);
    const auto battle = emerald->read(rom, 0);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->length, 18u);
    EXPECT_EQ(battle->kind, ScriptCommandKind::Branch);
    EXPECT_EQ(battle->target, 0x40u);
    EXPECT_EQ(fireRed->read(rom, 0x40)->length, 6u) << "bufferitemnameplural";
    EXPECT_FALSE(ruby->read(rom, 0x40)) << "beyond Ruby's commands";
    EXPECT_FALSE(fireRed->read(rom, 0x46)) << "beyond FireRed's commands";
    EXPECT_EQ(emerald->read(rom, 0x46)->length, 6u);
    EXPECT_FALSE(emerald->read(std::string_view(rom).substr(0, 0x4A), 0x46)) << "cut off by the end of the file";
    EXPECT_EQ(ScriptCommandSet::of(GameFamily::None), nullptr);
}

}  // namespace
}  // namespace velmora
