/*
 * Writes what was found in a ROM as an INI section and merges it into the user's offsets.ini.
 * discoveredSection builds the section text from the loaded ROM. saveDiscoveredSection reads the
 * existing file, drops the section of the same name, appends the new one, and swaps the file in
 * through a temporary .new file.
 */
#include "game/DiscoveredSection.h"

#include <fstream>
#include <sstream>

#include "rom/RomError.h"

namespace velmora {
namespace {

std::string sectionName(const LoadedRom& rom) { return dataSectionOf(rom.header); }

std::string itemsText(const MartList& list)
{
    std::string text;
    // Items are joined by commas: 13, 1, 4 becomes "13,1,4".
    for (const std::uint16_t item : list.items) text += (text.empty() ? "" : ",") + std::to_string(item);
    return text;
}

std::string readWhole(const std::filesystem::path& path)
{
    // A missing file gives an empty string, so the first save writes only the new section.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file without the section `name` (its header line up to the next
// header), compared as inih compares: without regard to case.
std::string withoutSection(const std::string& file, const std::string& name)
{
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::istringstream lines(file);
    std::string kept, line;
    bool skipping = false;
    while (std::getline(lines, line)) {
        // Only header lines switch skipping on or off: lines before the first header are kept, and
        // the next header of another section ends a skip.
        if (line.starts_with('[')) skipping = lower(line).starts_with(lower("[" + name + "]"));
        // getline drops the line break, so one is put back on each kept line.
        if (!skipping) kept += line + "\n";
    }
    return kept;
}

}  // namespace

std::string discoveredSection(const LoadedRom& rom)
{
    std::string text = "[" + sectionName(rom) + "]\n";
    text += "; found in the ROM by Velmora (item table: " + std::string(foundByText(rom.itemsFoundBy)) + ", "
            + std::to_string(rom.items.count) + " items)\n";
    text += "Itemdata=" + std::to_string(rom.items.firstRecord) + "\n";
    for (const Town& town : rom.towns) {
        // A town without a number cannot be written as Shops(n); such towns are handled in the
        // comment loop below.
        if (!town.number) continue;
        // A town is written when scripts refer to it, its offset is "0", or its offset parses as a
        // mart offset; any other town is left out.
        if (!town.references.empty() || town.martOffset == "0" || martOffsetOf(town.martOffset))
            text += "Shops(" + std::to_string(*town.number) + ")=" + town.martOffset + "\n";
    }
    for (const Town& town : rom.towns) {
        const auto offset = martOffsetOf(town.martOffset);
        if (town.number || !offset) continue;
        // An unnumbered town whose offset leads to a scripted list appears only as a comment line.
        if (const MartList* list = findScriptedList(rom.martLists, *offset))
            text += "; " + town.name + ": " + itemsText(*list) + "\n";
    }
    return text;
}

void saveDiscoveredSection(const std::filesystem::path& folder, const LoadedRom& rom)
{
    const auto path = folder / "offsets.ini";
    std::error_code error;
    // The error is not checked here; a folder that could not be made shows up as a failed write
    // below.
    std::filesystem::create_directories(folder, error);
    const std::string kept = withoutSection(readWhole(path), sectionName(rom));
    // A new file replaces the old one only once it is whole.
    auto written = path;
    written += ".new";
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    // A blank line separates the kept text from the new section, unless the kept text is empty or
    // already ends with one.
    out << kept << (kept.empty() || kept.ends_with("\n\n") ? "" : "\n") << discoveredSection(rom);
    out.close();
    // Checked after close so that a failure while flushing is caught too; the partial .new file is
    // removed and offsets.ini stays as it was.
    if (!out) {
        std::filesystem::remove(written, error);
        throw RomError(RomErrorKind::WriteFailed, path);
    }
    // The finished file takes the place of offsets.ini only in this last step.
    std::filesystem::rename(written, path, error);
    if (error) throw RomError(RomErrorKind::WriteFailed, path, error.value());
}

}  // namespace velmora
