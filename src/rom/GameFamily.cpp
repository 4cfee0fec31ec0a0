/*
 * Maps cartridge titles to families and families to codes; each pair of games shares a family, and
 * None or an unknown title gives None and the empty code.
 */
#include "rom/GameFamily.h"

namespace velmora {

std::string_view familyCode(GameFamily family)
{
    switch (family) {
    case GameFamily::RG: return "RG";
    case GameFamily::RS: return "RS";
    case GameFamily::E: return "E";
    case GameFamily::None: break;
    }
    return "";
}

GameFamily familyOfTitle(std::string_view title)
{
    if (title == "POKEMON FIRE" || title == "POKEMON LEAF") return GameFamily::RG;
    if (title == "POKEMON RUBY" || title == "POKEMON SAPP") return GameFamily::RS;
    if (title == "POKEMON EMER") return GameFamily::E;
    return GameFamily::None;
}

}  // namespace velmora
