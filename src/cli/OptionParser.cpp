/*
 * Parses a command line into options, operands and the help flag, in one pass over the arguments.
 * isOperand decides whether an argument can be an option at all, and findOption looks its name up
 * in the caller's list. parseArguments then takes the option's value from after '=' or from the
 * next argument. Options are kept in the order given; has searches them from the front and value
 * from the back. Unknown options and bad values go through usageError, so only listed names reach
 * the returned options.
 */
#include "cli/OptionParser.h"

#include <algorithm>

#include "cli/Cli.h"

namespace velmora::cli {
namespace {

bool isOperand(std::string_view argument)
{
    // Arguments shorter than two characters, such as "-" or "", are operands, as is anything not
    // starting with '-'. So "-5" is an operand while "-x" is not.
    if (argument.size() < 2 || argument[0] != '-') return true;
    return argument[1] >= '0' && argument[1] <= '9';
}

const OptionSpec* findOption(std::span<const OptionSpec> options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(),
                                    [name](const OptionSpec& option) { return option.name == name; });
    // The first match in the list wins, and a name that is not listed gives nullptr.
    return found == options.end() ? nullptr : &*found;
}

}  // namespace

bool ParsedArguments::has(std::string_view name) const
{
    return std::any_of(options.begin(), options.end(), [name](const auto& option) { return option.first == name; });
}

std::optional<std::string> ParsedArguments::value(std::string_view name) const
{
    // Searching from the back finds the value given last.
    const auto found = std::find_if(options.rbegin(), options.rend(),
                                    [name](const auto& option) { return option.first == name; });
    if (found == options.rend()) return std::nullopt;
    return found->second;
}

ParsedArguments parseArguments(const Arguments& arguments, std::span<const OptionSpec> options, OptionPlace place)
{
    ParsedArguments parsed;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        if (parsed.optionsEnded || isOperand(argument)) {
            if (place == OptionPlace::BeforeOperands) {
                // The first operand ends option reading, and it and every argument after it become
                // operands unexamined.
                parsed.operands.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next), arguments.end());
                break;
            }
            parsed.operands.push_back(argument);
            continue;
        }
        // The "--" itself is not kept as an operand.
        if (argument == "--") {
            parsed.optionsEnded = true;
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            parsed.help = true;
            continue;
        }
        // Only long options are split at '=', so "-x=1" is looked up whole and fails as unknown.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const OptionSpec* option = findOption(options, name);
        if (option == nullptr)
            usageError("unknown option " + name + " (an argument that begins with a dash goes after --)");
        if (!option->takesValue()) {
            if (equals != std::string::npos) usageError(name + " takes no value");
            parsed.options.emplace_back(name, std::string());
        } else if (equals != std::string::npos) {
            parsed.options.emplace_back(name, argument.substr(equals + 1));
        } else if (next + 1 < arguments.size()) {
            // next is advanced past the value, so the value is never read as an option.
            parsed.options.emplace_back(name, arguments[++next]);
        } else {
            usageError(name + " needs " + std::string(option->valueName));
        }
    }
    return parsed;
}

}  // namespace velmora::cli
