#include "world/ScriptCommands.h"

#include <array>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// Bytes per command, opcode included, as each family's interpreter reads
// them (Ruby/Sapphire: 0x00-0xC5, FireRed/LeafGreen: 0x00-0xD4, Emerald:
// 0x00-0xE2). The first 0xC6 are the same in all three.
// clang-format off
constexpr std::uint8_t kLengths[] = {
    1, 1, 1, 1, 5, 5, 6, 6, 2, 2, 3, 3, 1, 1, 2, 6,   // 0x00
    3, 6, 6, 6, 3, 9, 5, 5, 5, 5, 5, 3, 3, 6, 6, 6,   // 0x10
    9, 5, 5, 5, 5, 3, 5, 1, 3, 3, 3, 3, 5, 1, 1, 3,   // 0x20
    1, 3, 1, 4, 3, 1, 3, 2, 2, 8, 8, 8, 3, 8, 8, 8,   // 0x30
    8, 8, 5, 1, 5, 5, 5, 5, 3, 5, 5, 3, 3, 3, 3, 7,   // 0x40
    9, 3, 5, 3, 5, 3, 5, 7, 5, 5, 1, 4, 0, 1, 1, 1,   // 0x50
    3, 3, 3, 7, 3, 4, 1, 5, 1, 1, 1, 1, 1, 1, 3, 5,   // 0x60
    6, 6, 5, 5, 5, 5, 1, 2, 5, 15, 3, 5, 3, 4, 2, 4,  // 0x70
    4, 4, 4, 4, 4, 6, 5, 5, 5, 3, 4, 1, 1, 1, 1, 3,   // 0x80
    6, 6, 6, 4, 3, 4, 3, 2, 3, 3, 2, 5, 3, 4, 3, 3,   // 0x90
    1, 5, 9, 1, 3, 1, 2, 3, 6, 5, 9, 3, 5, 5, 1, 5,   // 0xA0
    5, 8, 1, 3, 3, 3, 6, 1, 5, 5, 5, 6, 6, 5, 5, 6,   // 0xB0
    3, 3, 3, 2, 8, 1,                                 // 0xC0
};
constexpr std::uint8_t kFireRedLengths[] = {
                      4, 2, 5, 1, 1, 1, 6, 3, 3, 1,   // 0xC6
    3, 8, 4, 5, 6,                                    // 0xD0
};
constexpr std::uint8_t kEmeraldLengths[] = {
                      4, 1, 1, 1, 1, 1, 1, 3, 3, 1,   // 0xC6
    1, 8, 4, 3, 1, 3, 1, 8, 1, 1, 1, 5, 2, 4, 4, 5,   // 0xD0
    8, 4, 6,                                          // 0xE0
};
// clang-format on

constexpr std::size_t kShared = sizeof kLengths;

template <std::size_t Extra>
constexpr std::array<std::uint8_t, kShared + Extra> joined(const std::uint8_t (&extra)[Extra])
{
    std::array<std::uint8_t, kShared + Extra> all{};
    for (std::size_t i = 0; i < kShared; ++i) all[i] = kLengths[i];
    for (std::size_t i = 0; i < Extra; ++i) all[kShared + i] = extra[i];
    return all;
}

constexpr auto kFireRed = joined(kFireRedLengths);
constexpr auto kEmerald = joined(kEmeraldLengths);
static_assert(kShared == 0xC6 && kFireRed.size() == 0xD5 && kEmerald.size() == 0xE3);

constexpr std::uint8_t kTrainerBattle = 0x5C;

// trainerbattle TYPE, TRAINER, LOCALID, then pointers by type; types 1, 2,
// 6 and 8 end on the script to run after the battle. Types the game does
// not know read two, as the game's default case does.
constexpr int kTrainerBattlePointers[] = {2, 3, 3, 1, 3, 2, 4, 3, 4};
constexpr int kTrainerBattleDefaultPointers = 2;
constexpr bool continuesWithScript(std::uint8_t type) { return type == 1 || type == 2 || type == 6 || type == 8; }

ScriptCommandKind kindOf(std::uint8_t opcode)
{
    switch (opcode) {
    case 0x02: case 0x03:              // end, return
    case 0x08:                         // gotostd
    case 0x0C: case 0x0D:              // returnram, endram
    case 0x24:                         // gotonative
    case 0x5E: case 0x5F:              // gotopostbattlescript, gotobeatenscript
    case 0xB9:                         // vgoto: an address in a script held in RAM
        return ScriptCommandKind::End;
    case 0x05: return ScriptCommandKind::Jump;
    case 0x04: case 0x06: case 0x07: return ScriptCommandKind::Branch;
    case kPokemartCommand: return ScriptCommandKind::Pokemart;
    default: return ScriptCommandKind::Plain;
    }
}

std::optional<ScriptCommand> trainerBattleAt(std::string_view rom, std::uint64_t at)
{
    if (at + 2 > rom.size()) return std::nullopt;
    const auto type = static_cast<std::uint8_t>(rom[at + 1]);
    const int pointers = type < std::size(kTrainerBattlePointers) ? kTrainerBattlePointers[type]
                                                                  : kTrainerBattleDefaultPointers;
    ScriptCommand command{kTrainerBattle, static_cast<std::uint32_t>(6 + 4 * pointers), ScriptCommandKind::Plain, {}};
    if (at + command.length > rom.size()) return std::nullopt;
    if (continuesWithScript(type)) {
        command.kind = ScriptCommandKind::Branch;
        command.target = pointerAt(rom, at + command.length - 4);
    }
    return command;
}

}  // namespace

const ScriptCommandSet* ScriptCommandSet::of(GameFamily family)
{
    static const ScriptCommandSet ruby({kLengths, kShared});
    static const ScriptCommandSet fireRed({kFireRed.data(), kFireRed.size()});
    static const ScriptCommandSet emerald({kEmerald.data(), kEmerald.size()});
    switch (family) {
    case GameFamily::RS: return &ruby;
    case GameFamily::RG: return &fireRed;
    case GameFamily::E: return &emerald;
    case GameFamily::None: break;
    }
    return nullptr;
}

std::optional<ScriptCommand> ScriptCommandSet::read(std::string_view rom, std::uint64_t at) const
{
    if (at >= rom.size()) return std::nullopt;
    const auto opcode = static_cast<std::uint8_t>(rom[at]);
    if (opcode >= lengths_.size()) return std::nullopt;
    if (opcode == kTrainerBattle) return trainerBattleAt(rom, at);
    ScriptCommand command{opcode, lengths_[opcode], kindOf(opcode), {}};
    if (at + command.length > rom.size()) return std::nullopt;
    if (command.kind == ScriptCommandKind::Jump || command.kind == ScriptCommandKind::Branch
        || command.kind == ScriptCommandKind::Pokemart)
        command.target = pointerAt(rom, at + command.length - 4);
    return command;
}

}  // namespace velmora
