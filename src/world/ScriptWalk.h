#pragma once
// Following the game's scripts from where its maps start them to every
// `pokemart` command they can run: through goto and call, their conditional
// forms, and the script a trainer battle continues with.
//
// Every address is checked before it is read; every command is read once,
// so loops end, and the walk stops after a fixed number of commands, so a
// hostile file cannot make it run without end (it is then marked cut).
// Commands the family does not know end a path, as a script the game would
// not run as such.

#include <cstdint>
#include <string_view>
#include <vector>

#include "world/MapEvents.h"
#include "world/ScriptCommands.h"

namespace velmora {

struct ReachedPokemart {
    std::uint32_t command = 0;          // file offset of the pokemart command
    std::uint32_t list = 0;             // of the list it names
    std::vector<std::uint32_t> roots;   // indexes of the roots whose scripts run it, ascending
};

struct ScriptWalk {
    std::vector<ReachedPokemart> pokemarts;  // by command offset
    // For each root, the lists its script names, in the order it reads
    // them: its own path first, then the paths it branches to.
    std::vector<std::vector<std::uint32_t>> listsOfRoot;
    std::size_t commands = 0;  // commands read
    bool cut = false;          // the walk met its limit
    // What the operands of the commands read name, where they name it at an
    // offset the census of aligned words does not see: every four bytes of
    // a command after its opcode that point into the file, not 4-aligned
    // (`loadword 0, TEXT` before a message box, say). Target offsets,
    // ascending, one for each such operand.
    std::vector<std::uint32_t> unalignedTargets;
};

[[nodiscard]] ScriptWalk walkScripts(std::string_view rom, const ScriptCommandSet& commands,
                                     const std::vector<ScriptRoot>& roots);

}  // namespace velmora
