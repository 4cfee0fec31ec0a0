// velmora-cli: every operation of the program without the window, on the
// same core and the same data files, for build scripts.
#include <algorithm>
#include <iostream>

#include "cli/Cli.h"
#include "rom/RomError.h"
#include "ui/ErrorTexts.h"
#include "ui/StringTable.h"

namespace {

using namespace velmora::cli;

void printUsage(std::ostream& out)
{
    out << "Usage: velmora-cli [--data DIR] [--json] COMMAND ...\n\n"
           "  --data DIR   folder holding offsets.ini, settings.ini and names.ini\n"
           "               (default: the program's own data files)\n"
           "  --json       print one JSON document instead of text\n\nCommands:\n";
    for (const Command& command : commands()) out << "  " << command.synopsis << '\n';
    out << "\nRun 'velmora-cli COMMAND --help' for what a command does.\n"
           "Exit status: 0 success, 1 a check failed (the ROM is unchanged), 2 usage error.\n";
}

const Command* findCommand(const std::string& name)
{
    const auto all = commands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Command& c) { return name == c.name; });
    return found == all.end() ? nullptr : &*found;
}

int run(std::vector<std::string> arguments)
{
    velmora::DataFiles data = velmora::DataFiles::locate();
    bool json = false;
    std::size_t next = 0;
    for (; next < arguments.size() && arguments[next].starts_with("--"); ++next) {
        const std::string& option = arguments[next];
        if (option == "--help") {
            printUsage(std::cout);
            return kSuccess;
        }
        if (option == "--json") json = true;
        else if (option != "--data") usageError("unknown option " + option);
        else if (next + 1 == arguments.size()) usageError("--data needs a folder");
        else data = velmora::DataFiles(arguments[++next], velmora::userDataFolder());
    }
    if (next == arguments.size()) usageError("no command given");
    const Command* command = findCommand(arguments[next]);
    if (command == nullptr) usageError("unknown command " + arguments[next]);
    const Arguments rest(arguments.begin() + static_cast<std::ptrdiff_t>(next + 1), arguments.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << "Usage: velmora-cli [--data DIR] [--json] " << command->synopsis << "\n\n"
                  << command->help << '\n';
        return kSuccess;
    }
    const Cli cli{data, json, std::cout};
    command->run(cli, rest);
    return kSuccess;
}

}  // namespace

int main(int argc, char** argv)
{
    velmora::setUiLanguage(velmora::UiLanguage::English);
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CliError& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        if (error.status() == kUsage) printUsage(std::cerr);
        return error.status();
    } catch (const velmora::RomError& error) {
        std::cerr << "velmora-cli: " << velmora::romErrorText(error, 1001) << '\n';
        return kFailure;
    }
}
