#pragma once
// The game's own script commands, as its interpreter reads them: each
// family's command set with every command's length, and the commands that
// change where a script goes on.
//
// Lengths are those the interpreter consumes, not what the assembler
// macros emit: Ruby's `showmoneybox` reads a byte its macro leaves out, so
// its scripts follow it with a `nop`. Commands beyond a family's table (a
// hack's own, say) are unknown: a walk stops there.

#include <cstdint>
#include <optional>
#include <string_view>

#include "rom/GameFamily.h"

namespace velmora {

enum class ScriptCommandKind : std::uint8_t {
    Plain,        // runs, then the next command
    End,          // end, return, gotostd, a jump the walk cannot follow
    Jump,         // goto: only the target runs next
    Branch,       // call and the conditional goto and call: the target, then the next command
    Pokemart,     // pokemart LIST, then the next command
};

struct ScriptCommand {
    std::uint8_t opcode = 0;
    std::uint32_t length = 0;
    ScriptCommandKind kind = ScriptCommandKind::Plain;
    // The script a Jump or Branch leads to, or the list a pokemart names;
    // none when its pointer leads outside the file.
    std::optional<std::uint32_t> target;
};

inline constexpr std::uint8_t kPokemartCommand = 0x86;

class ScriptCommandSet {
public:
    // None for GameFamily::None.
    [[nodiscard]] static const ScriptCommandSet* of(GameFamily family);

    // The command at `at` of the ROM's bytes; none for an unknown command
    // or one the file cuts off.
    [[nodiscard]] std::optional<ScriptCommand> read(std::string_view rom, std::uint64_t at) const;

    [[nodiscard]] std::size_t size() const { return lengths_.size(); }

private:
    explicit ScriptCommandSet(std::basic_string_view<std::uint8_t> lengths) : lengths_(lengths) {}

    std::basic_string_view<std::uint8_t> lengths_;  // by opcode; 0 for trainerbattle, which varies
};

}  // namespace velmora
