#include "rom/DataFiles.h"

#include <charconv>
#include <system_error>

#include "rom/IniFile.h"
#include "rom/Platform.h"

namespace velmora {
namespace {

std::string numberedKey(std::string_view name, int n)
{
    return std::string(name) + "(" + std::to_string(n) + ")";
}

}  // namespace

DataFiles::DataFiles(std::filesystem::path folder, std::filesystem::path userFolder)
    : folder_(std::move(folder)), userFolder_(std::move(userFolder))
{
}

std::filesystem::path DataFiles::offsetsFileFor(const std::string& section) const
{
    if (!userFolder_.empty() && iniHasSection(userFolder_ / "offsets.ini", section)) return userFolder_ / "offsets.ini";
    return offsetsFile();
}

DataFiles DataFiles::locate()
{
    const auto exe = programFolder();
    const std::filesystem::path besideProgram = exe / "inis";
    for (const auto& candidate :
         {besideProgram, exe.parent_path() / VELMORA_INSTALL_DATADIR / "velmora" / "inis"}) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate / "offsets.ini", error))
            return DataFiles(candidate, userDataFolder());
    }
    return DataFiles(besideProgram, userDataFolder());
}

bool DataFiles::hasSection(const std::string& section) const
{
    return iniHasSection(offsetsFileFor(section), section);
}

std::string DataFiles::itemData(const std::string& section) const
{
    return readIniValue(offsetsFileFor(section), section, "Itemdata");
}

std::string DataFiles::shopCount(GameFamily family) const
{
    return readIniValue(settingsFile(), "CONFIG-" + std::string(familyCode(family)), "Shopcount");
}

std::string DataFiles::shopOffset(const std::string& section, int town) const
{
    return readIniValue(offsetsFileFor(section), section, numberedKey("Shops", town));
}

std::string DataFiles::cityName(GameFamily family, int town) const
{
    return readIniValue(namesFile(), "CITYS-" + std::string(familyCode(family)),
                        numberedKey("City", town));
}

std::string DataFiles::martItems(GameFamily family, int town) const
{
    return readIniValue(settingsFile(), "MARTS-" + std::string(familyCode(family)), numberedKey("Items", town));
}

std::filesystem::path userDataFolder()
{
    const auto home = userDataHome();
    return home.empty() ? home : home / "inis";
}

std::string dataSectionOf(const RomHeader& header)
{
    if (header.revision == 0) return header.romKey();
    return header.romKey() + "." + std::to_string(header.revision);
}

std::optional<std::uint32_t> parseDecimal(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace velmora
