#pragma once
// The data files name the towns in English. In an edition of another
// language the town list leads with the name the ROM's own region map gives
// the town's section (ROSALTSTADT in the German Ruby), the data files' name
// after it, which tells the marts of one town apart.

#include <map>
#include <string>
#include <vector>

#include "marts/Towns.h"
#include "rom/RomHeader.h"

namespace velmora {

// "ROM NAME – data files' name" for every town the data files list whose
// section (that of its mart's places, else the data files' one) has a name
// in `sectionNames`, when the edition's language is not English; the other
// towns keep their names.
void nameTownsAsTheRom(std::vector<Town>& towns, const RomHeader& header,
                       const std::map<std::uint8_t, std::string>& sectionNames);

}  // namespace velmora
