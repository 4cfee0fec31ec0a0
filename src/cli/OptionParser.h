#pragma once
// The one grammar of velmora-cli's command line, for the tool's own options
// and for every command's, as POSIX and GNU tools read theirs:
// - "--" ends the options: every argument after it is an operand, taken as
//   it is ("encode -- -POTION" encodes "-POTION");
// - an option with a value takes the next argument whatever it is, or the
//   part after "=" ("--name -X", "--name=-X");
// - "-h" and "--help" ask for help wherever options may stand;
// - "-" alone and a dash before a digit ("-5") are operands, so that a
//   negative number reaches the range check that names it;
// - any other argument that begins with a dash is an unknown option: a
//   usage error, never an operand taken by chance.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::cli {

using Arguments = std::vector<std::string>;

struct OptionSpec {
    std::string_view name;                 // "--price"
    std::string_view valueName = {};       // "a value" when the option takes one, else empty

    [[nodiscard]] bool takesValue() const { return !valueName.empty(); }
};

// Where options may stand: anywhere before "--" (a command's arguments), or
// only before the first operand (the tool's own, before the command name,
// which with all after it is left as operands).
enum class OptionPlace { Anywhere, BeforeOperands };

struct ParsedArguments {
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; flags with ""
    Arguments operands;
    bool help = false;
    bool optionsEnded = false;  // a "--" was read

    [[nodiscard]] bool has(std::string_view name) const;
    // The value given last, as GNU tools take a repeated option.
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
};

// Throws CliError with the usage status for an unknown option, a missing
// value or a value given to an option that takes none.
[[nodiscard]] ParsedArguments parseArguments(const Arguments& arguments, std::span<const OptionSpec> options,
                                             OptionPlace place);

}  // namespace velmora::cli
