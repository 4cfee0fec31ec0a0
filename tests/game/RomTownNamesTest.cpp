// The town list of an edition in another language than the data files'
// English leads with the ROM's own names of the towns' sections.
#include "game/RomTownNames.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Per the cases, `section` is the mart's section and `listedSection` the data files' one. Either
// may be absent.
Town town(std::string name, std::optional<int> number, std::optional<std::uint8_t> section,
          std::optional<std::uint8_t> listedSection)
{
    Town made;
    made.name = std::move(name);
    made.number = number;
    made.section = section;
    made.listedSection = listedSection;
    return made;
}

TEST(RomTownNames, AnEditionInAnotherLanguageShowsTheRomsNamesFirst)
{
    // Section numbers map to the ROM's own names; section 5 is left out to cover a section the ROM
    // does not name.
    const std::map<std::uint8_t, std::string> names{{0, "WURZELHEIM"}, {1, "ROSALTSTADT"}, {8, "GRAPHITPORT CITY"}};
    const struct {
        const char* name;
        char language;
        Town town;
        std::string shown;
    } cases[] = {
        {"German: the mart's section", 'D', town("Oldale Town", 2, 1, 1), "ROSALTSTADT \u2013 Oldale Town"},
        {"the mart's section before the data files'", 'D', town("Slateport Market TMs", 27, 8, 1),
         "GRAPHITPORT CITY \u2013 Slateport Market TMs"},
        {"no mart: the data files' section", 'F', town("Littleroot Town", 1, std::nullopt, 0),
         "WURZELHEIM \u2013 Littleroot Town"},
        {"English keeps the data files' names", 'E', town("Oldale Town", 2, 1, 1), "Oldale Town"},
        {"a section the ROM does not name", 'D', town("Town 9", 9, 5, 5), "Town 9"},
        {"a mart the data files do not list", 'D', town("ROSALTSTADT \u2013 person 1 at 2,3", std::nullopt, 1,
                                                           std::nullopt),
         "ROSALTSTADT \u2013 person 1 at 2,3"},
    };
    // Only the language letter of the game code differs between cases. 'E' keeps the data files'
    // names, while 'D' and 'F' put the ROM's name and an en dash in front. The mart's section wins
    // over the listed one when both exist. A name that already starts with the ROM's name and has
    // no number is left unchanged.
    for (const auto& c : cases) {
        RomHeader header;
        header.gameCode = std::string("AXV") + c.language;
        std::vector<Town> towns{c.town};
        nameTownsAsTheRom(towns, header, names);
        EXPECT_EQ(towns[0].name, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace velmora
