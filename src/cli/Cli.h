#pragma once
// What every command of velmora-cli works with: the data files, the output
// form, the streams; and the two ways a command fails.

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Json.h"
#include "cli/OptionParser.h"
#include "game/LoadedRom.h"
#include "game/RomIdentification.h"
#include "rom/DataFiles.h"
#include "rom/RomWriter.h"

namespace velmora::cli {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // a check failed; the ROM is unchanged
inline constexpr int kUsage = 2;

// A failure with its message (English), turned into the exit status at the
// tool's one edge.
class CliError : public std::runtime_error {
public:
    CliError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    [[nodiscard]] int status() const { return status_; }

private:
    int status_;
};

[[noreturn]] void fail(const std::string& message);
[[noreturn]] void usageError(const std::string& message);

struct Cli {
    DataFiles data;
    bool json = false;
    std::ostream& out;
    std::ostream& err;
    Backups& backups;  // of this run; off with --no-backup

    // Prints the result: the JSON document, or the text.
    void emit(const Json& json, const std::string& text) const;
    // What changes the ROM at `path`; a save left unfinished is undone first
    // and said so. Made before the ROM is read: a change
    // by another program after this is never written over. Fails with the
    // window's message when the file cannot be looked at.
    [[nodiscard]] RomWriter writerFor(const std::string& path) const;
    // Opens the ROM as the window does (see openRomFile): a save left
    // unfinished is undone first and said so on standard error. Fails with
    // the window's message when the file cannot be read.
    [[nodiscard]] RomIdentification identify(const std::string& path) const;
    // Names on standard error a save left unfinished that opening found.
    void tellLeftover(LeftoverJournal leftover, const std::string& path) const;
    // Writes all the patches or none; fails with the window's message. The
    // backup made before the first write is named on standard error.
    void write(RomWriter& writer, const Patches& patches) const;
};

// A command: its options, how many operands it takes (the tool checks
// both before the command runs) and what it does with them.
struct Command {
    const char* name;
    const char* synopsis;  // "info ROM"
    const char* help;      // what it does, its options
    std::span<const OptionSpec> options;
    std::size_t minOperands;
    std::size_t maxOperands;
    void (*run)(const Cli& cli, const ParsedArguments& arguments);
};

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

[[nodiscard]] std::span<const Command> commands();

// The ROM at `path`, when it is a game the data files know; else fails with
// the window's message.
[[nodiscard]] LoadedRom openRom(const Cli& cli, const std::string& path);

// Whole decimal numbers in a range; anything else fails naming `what`.
[[nodiscard]] long parseNumber(const std::string& text, long low, long high, const std::string& what);

// Header bytes (one char per byte) as UTF-8, for printing.
[[nodiscard]] std::string latin1ToUtf8(std::string_view bytes);

}  // namespace velmora::cli
