/*
 * In editions that are not English, each numbered town's name gets the ROM's own name for its
 * section in front; other towns keep the data files' name.
 */
#include "game/RomTownNames.h"

namespace velmora {

void nameTownsAsTheRom(std::vector<Town>& towns, const RomHeader& header,
                       const std::map<std::uint8_t, std::string>& sectionNames)
{
    if (header.languageLetter() == 'E') return;
    for (Town& town : towns) {
        if (!town.number) continue;
        // The section found at the mart's places wins over the one the data files list.
        const auto section = town.section ? town.section : town.listedSection;
        const auto name = section ? sectionNames.find(*section) : sectionNames.end();
        if (name != sectionNames.end()) town.name = name->second + " \u2013 " + town.name;
    }
}

}  // namespace velmora
