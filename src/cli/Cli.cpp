/*
 * Shared steps of every command: opening, identifying and writing a ROM, printing results, parsing
 * numbers and turning header bytes into text. Each RomError raised here is caught and passed on
 * through fail() as a CliError with kFailure, so the commands deal with one kind of error.
 */
#include "cli/Cli.h"

#include <charconv>
#include <ostream>

#include "game/ErrorTexts.h"
#include "game/RomIdentification.h"
#include "rom/PathText.h"
#include "strings/StringTable.h"

namespace velmora::cli {

void fail(const std::string& message)
{
    throw CliError(kFailure, message);
}

void usageError(const std::string& message)
{
    throw CliError(kUsage, message);
}

void Cli::emit(const Json& document, const std::string& text) const
{
    // JSON gets a line feed of its own; text is printed as given, so each caller ends its text
    // itself.
    if (json) out << document.dump() << '\n';
    else out << text;
}

void Cli::tellLeftover(LeftoverJournal leftover, const std::string& path) const
{
    if (leftover != LeftoverJournal::None)
        err << "velmora-cli: " << leftoverSaveText(leftover, pathFromUtf8(path)) << '\n';
}

RomWriter Cli::writerFor(const std::string& path) const
{
    try {
        // The unfinished save is undone before the writer is made, so the writer starts on the
        // restored file.
        tellLeftover(recoverInterruptedSave(pathFromUtf8(path), kLockWait), path);
        return RomWriter(pathFromUtf8(path), backups);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1001));
    }
}

RomIdentification Cli::identify(const std::string& path) const
{
    RomIdentification identification;
    try {
        identification = openRomFile(pathFromUtf8(path), data);
    } catch (const RomError& error) {
        fail(romErrorText(error, 1001));
    }
    // A leftover found while opening is reported here, before openRom looks at the verdict, so it
    // is told even for a refused ROM.
    tellLeftover(identification.leftover, path);
    return identification;
}

void Cli::write(RomWriter& writer, const Patches& patches) const
{
    try {
        if (const auto backup = writer.write(patches).backup)
            err << "velmora-cli: " << formatUiString(1605, {utf8Of(*backup)}) << '\n';
    } catch (const RomError& error) {
        fail(romErrorText(error, 1002));
    }
}

LoadedRom openRom(const Cli& cli, const std::string& path)
{
    RomIdentification identification = cli.identify(path);
    if (identification.verdict != RomVerdict::Loaded) fail(refusalText(identification.verdict, "\n"));
    return *identification.rom;
}

long parseNumber(const std::string& text, long low, long high, const std::string& what)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12x", where from_chars would stop early; "-3" parses and then fails a
    // low bound of 1.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        fail(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high)
             + ", not \"" + text + "\".");
    return value;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // ASCII bytes stay as they are; a byte from 0x80 up is its own Latin-1 code point and
        // takes two UTF-8 bytes, e.g. 0xE9 becomes 0xC3 0xA9.
        if (byte < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

}  // namespace velmora::cli
