// velmora-cli: every operation of the program without the window, on the
// same core and the same data files, for build scripts.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <new>

#include "cli/Cli.h"
#include "game/ErrorTexts.h"
#include "rom/PathText.h"
#include "rom/Platform.h"
#include "rom/RomError.h"
#include "strings/StringTable.h"

namespace {

using namespace velmora::cli;

// The tool's own options, read only before the command name (OptionPlace::BeforeOperands in run);
// each command's options are parsed separately against that command's own list.
constexpr OptionSpec kToolOptions[] = {{"--data", "a folder"}, {"--json"}, {"--no-backup"}, {"--version"}};
// Shared by the general usage text and each command's help, so both show the same prefix of tool
// options.
constexpr const char* kToolSynopsis = "velmora-cli [--data DIR] [--json] [--no-backup] ";

// Written to standard output for --help, and to standard error after a usage error (see main).
void printUsage(std::ostream& out)
{
    out << "Usage: " << kToolSynopsis << "COMMAND ...\n"
           "       velmora-cli --version | -h | --help\n\n"
           "  --data DIR   folder holding offsets.ini, settings.ini and names.ini\n"
           "               (default: the program's own data files)\n"
           "  --json       print one JSON document instead of text\n"
           "  --no-backup  do not copy the ROM into backups/ beside it before the first\n"
           "               write (for build scripts that keep their own copies)\n"
           "  --version    print the version and exit\n"
           "  -h, --help   print this help (after a command: the command's help)\n"
           "  --           end the options: every argument after it is taken as it is\n"
           "               (velmora-cli encode -- -POTION)\n\n"
           "Before a command first changes a ROM, the whole ROM is copied into the folder\n"
           "backups beside it as NAME.YYYY-MM-DD_HHMMSS.bak (the newest ten copies of each\n"
           "ROM are kept), and the copy is named on standard error. Every change is written\n"
           "whole or not at all.\n\nCommands:\n";
    // One synopsis line per command, in the order commands() lists them.
    for (const Command& command : commands()) out << "  " << command.synopsis << '\n';
    out << "\nRun 'velmora-cli COMMAND --help' for what a command does.\n"
           "Exit status: 0 success, 1 a check failed or a write failed (the ROM is unchanged),\n"
           "2 usage error.\n";
}

void printVersion(std::ostream& out)
{
    out << "velmora-cli " << VELMORA_VERSION_MAJOR << '.' << VELMORA_VERSION_MINOR << '.'
        << VELMORA_VERSION_PATCH << '\n';
}

// An exact, case-sensitive match on the name; null for an unknown name, which run() turns into a
// usage error.
const Command* findCommand(const std::string& name)
{
    const auto all = commands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const Command& c) { return name == c.name; });
    return found == all.end() ? nullptr : &*found;
}

// The command's arguments after the tool's own; a "--" before the command
// name ends the command's options too.
ParsedArguments commandArguments(const Command& command, const ParsedArguments& tool)
{
    // Operand 0 is the command name, so it is dropped; run() has already checked that the operands
    // are not empty.
    Arguments rest(tool.operands.begin() + 1, tool.operands.end());
    // Restores a "--" seen before the command name. For "velmora-cli -- encode -POTION" the tool's
    // operands are encode and -POTION; the rest becomes "--", -POTION, so -POTION stays an operand
    // rather than an option.
    if (tool.optionsEnded) rest.insert(rest.begin(), "--");
    ParsedArguments parsed = parseArguments(rest, command.options, OptionPlace::Anywhere);
    // Help returns before the operand count is checked, so "COMMAND --help" works without the
    // command's operands.
    if (parsed.help) return parsed;
    const std::size_t count = parsed.operands.size();
    if (count < command.minOperands || count > command.maxOperands)
        usageError(std::string("usage: ") + command.synopsis);
    return parsed;
}

int run(const Arguments& arguments)
{
    // Help is checked before --version, so a line that asks for both prints the usage.
    const ParsedArguments tool = parseArguments(arguments, kToolOptions, OptionPlace::BeforeOperands);
    if (tool.help) {
        printUsage(std::cout);
        return kSuccess;
    }
    if (tool.has("--version")) {
        printVersion(std::cout);
        return kSuccess;
    }
    // The program's own data files, unless --data names a folder.
    velmora::DataFiles data = velmora::DataFiles::locate();
    if (const auto folder = tool.value("--data")) {
        const auto path = velmora::pathFromUtf8(*folder);
        std::error_code error;
        // The error_code overload reports a missing or unreadable folder as false instead of
        // throwing; this ends with kFailure and message 1014, not with a usage error.
        if (!std::filesystem::is_directory(path, error))
            throw CliError(kFailure, velmora::formatUiString(1014, {*folder}));
        // Only the data folder changes; the user data folder stays where userDataFolder() puts it.
        data = velmora::DataFiles(path, velmora::userDataFolder());
    }
    if (tool.operands.empty()) usageError("no command given");
    const Command* command = findCommand(tool.operands[0]);
    if (command == nullptr) usageError("unknown command " + tool.operands[0]);
    const ParsedArguments parsed = commandArguments(*command, tool);
    if (parsed.help) {
        std::cout << "Usage: " << kToolSynopsis << command->synopsis << "\n\n"
                  << command->help << '\n';
        return kSuccess;
    }
    // Backups are on unless --no-backup is given.
    velmora::Backups backups(!tool.has("--no-backup"));
    // Everything a command needs: the data files, the output form, both streams and the backups.
    const Cli cli{data, tool.has("--json"), std::cout, std::cerr, backups};
    command->run(cli, parsed);
    return kSuccess;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before anything can fail, so every message loaded from the string table, even from the
    // catch blocks, is in English.
    velmora::setUiLanguage(velmora::UiLanguage::English);
    try {
        velmora::useUtf8Output();
        return run(velmora::programArguments(argc, argv));
    } catch (const CliError& error) {
        std::cerr << "velmora-cli: " << error.what() << '\n';
        // The usage text follows only a usage error, not a failed check.
        if (error.status() == kUsage) printUsage(std::cerr);
        return error.status();
    } catch (const velmora::RomError& error) {
        // A RomError that no command caught is told through entry 1001 and ends with kFailure.
        std::cerr << "velmora-cli: " << velmora::romErrorText(error, 1001) << '\n';
        return kFailure;
    } catch (const std::bad_alloc&) {
        // A write is whole or not there at all (see RomWriter), whenever
        // memory ran out.
        std::cerr << "velmora-cli: " << velmora::loadUiString(1012) << '\n';
        // Running out of memory ends with kFailure, like a failed write.
        return kFailure;
    }
}
