#include "rom/IniFile.h"

#include <INIReader.h>
#include <ini.h>
#include <mutex>

namespace velmora {
namespace {

constexpr std::size_t kMaxValueLength = 254;

// inih cuts lines at 200 characters unless its heap buffer may grow; lift
// that once so that values of up to 254 characters arrive whole.
void allowLongLines()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ini_use_stack = false;
        ini_allow_realloc = true;
        ini_max_line = 4096;
    });
}

}  // namespace

std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                         std::string_view key)
{
    allowLongLines();
    const INIReader reader(file.string());
    if (reader.ParseError() < 0) return std::string(kIniError);
    std::string value = reader.Get(std::string(section), std::string(key), "");
    if (value.empty()) return std::string(kIniError);
    if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
    return value;
}

bool iniHasSection(const std::filesystem::path& file, std::string_view section)
{
    allowLongLines();
    const INIReader reader(file.string());
    return reader.ParseError() >= 0 && reader.HasSection(std::string(section));
}

}  // namespace velmora
