/*
 * Answers lookups of offsets, names and settings from the INI data files. Each file is parsed
 * once, by document(), into a cache that copies of DataFiles share through the shared_ptr. For a
 * ROM section, offsetsFileFor uses the user folder's offsets.ini when that file has the section,
 * and the shipped offsets file otherwise.
 */
#include "rom/DataFiles.h"

#include <charconv>
#include <map>
#include <mutex>
#include <system_error>

#include "rom/IniFile.h"
#include "rom/Platform.h"

namespace velmora {
namespace {

std::string numberedKey(std::string_view name, int n)
{
    // Builds keys such as "Shops(3)" or "City(12)".
    return std::string(name) + "(" + std::to_string(n) + ")";
}

}  // namespace

// The files read so far, by path; the mutex lets copies on other threads
// look up too.
struct DataFiles::ReadFiles {
    std::mutex mutex;
    std::map<std::filesystem::path, IniDocument> documents;
};

DataFiles::DataFiles(std::filesystem::path folder, std::filesystem::path userFolder)
    : folder_(std::move(folder)), userFolder_(std::move(userFolder)), readFiles_(std::make_shared<ReadFiles>())
{
}

const IniDocument& DataFiles::document(const std::filesystem::path& file) const
{
    // The lock is held while a new file is parsed, so two threads never parse or insert the same
    // path at once.
    const std::lock_guard lock(readFiles_->mutex);
    auto found = readFiles_->documents.find(file);
    // A std::map keeps its elements in place when others are inserted, so the returned reference
    // stays valid after later lookups.
    if (found == readFiles_->documents.end()) found = readFiles_->documents.emplace(file, IniDocument(file)).first;
    return found->second;
}

std::string DataFiles::value(const std::filesystem::path& file, std::string_view section, std::string_view key) const
{
    return document(file).value(section, key);
}

std::filesystem::path DataFiles::offsetsFileFor(const std::string& section) const
{
    // With an empty user folder, as userDataFolder gives when there is no home, only the shipped
    // offsets file is used.
    if (!userFolder_.empty() && document(userFolder_ / "offsets.ini").hasSection(section))
        return userFolder_ / "offsets.ini";
    return offsetsFile();
}

DataFiles DataFiles::locate()
{
    const auto exe = programFolder();
    const std::filesystem::path besideProgram = exe / "inis";
    // The folder beside the program is tried first, then the install data directory relative to
    // the program folder's parent.
    for (const auto& candidate :
         {besideProgram, exe.parent_path() / VELMORA_INSTALL_DATADIR / "velmora" / "inis"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate / "offsets.ini", error))
            return DataFiles(candidate, userDataFolder());
    }
    // When neither has offsets.ini, the folder beside the program is still used.
    return DataFiles(besideProgram, userDataFolder());
}

bool DataFiles::hasSection(const std::string& section) const
{
    return document(offsetsFileFor(section)).hasSection(section);
}

std::string DataFiles::itemData(const std::string& section) const
{
    return value(offsetsFileFor(section), section, "Itemdata");
}

std::string DataFiles::shopCount(GameFamily family) const
{
    return value(settingsFile(), "CONFIG-" + std::string(familyCode(family)), "Shopcount");
}

std::string DataFiles::shopOffset(const std::string& section, int town) const
{
    return value(offsetsFileFor(section), section, numberedKey("Shops", town));
}

std::string DataFiles::cityName(GameFamily family, int town) const
{
    return value(namesFile(), "CITYS-" + std::string(familyCode(family)),
                        numberedKey("City", town));
}

std::string DataFiles::martItems(GameFamily family, int town) const
{
    return value(settingsFile(), "MARTS-" + std::string(familyCode(family)), numberedKey("Items", town));
}

std::string DataFiles::clerk(GameFamily family, int town) const
{
    return value(settingsFile(), "MARTS-" + std::string(familyCode(family)), numberedKey("Clerk", town));
}

std::string DataFiles::mapSection(GameFamily family, int town) const
{
    return value(settingsFile(), "MAP-" + std::string(familyCode(family)), numberedKey("Section", town));
}

std::filesystem::path userDataFolder()
{
    const auto home = userDataHome();
    return home.empty() ? home : home / "inis";
}

std::string dataSectionOf(const RomHeader& header)
{
    // Revision 0 gives the bare ROM key, and revision 1 gives the key followed by ".1".
    if (header.revision == 0) return header.romKey();
    return header.romKey() + "." + std::to_string(header.revision);
}

std::optional<std::uint32_t> parseDecimal(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, trailing characters ("12a"), signs and values above the uint32 range
    // ("4294967296") all give nullopt.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace velmora
