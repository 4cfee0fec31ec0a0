#pragma once
// Everything the program knows about the ROM it has open: handed to every
// window and command that works on it.

#include <string>

#include "items/ItemTable.h"
#include "rom/DataFiles.h"
#include "rom/GameFamily.h"
#include "rom/RomFile.h"
#include "rom/RomHeader.h"

namespace velmora {

struct LoadedRom {
    RomFile file;
    RomHeader header;
    DataFiles data;
    std::string section;  // of offsets.ini, see dataSectionOf()
    GameFamily family = GameFamily::None;
    ItemTable items;
    int shopCount = 0;    // towns of the family, from settings.ini
};

}  // namespace velmora
