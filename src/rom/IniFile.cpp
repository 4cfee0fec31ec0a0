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

IniDocument::IniDocument(const std::filesystem::path& file)
{
    allowLongLines();
    reader_ = std::make_shared<const INIReader>(file.string());
}

std::string IniDocument::value(std::string_view section, std::string_view key) const
{
    if (reader_->ParseError() < 0) return std::string(kIniError);
    std::string value = reader_->Get(std::string(section), std::string(key), "");
    if (value.empty()) return std::string(kIniError);
    if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
    return value;
}

bool IniDocument::hasSection(std::string_view section) const
{
    return reader_->ParseError() >= 0 && reader_->HasSection(std::string(section));
}

std::string readIniValue(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    return IniDocument(file).value(section, key);
}

bool iniHasSection(const std::filesystem::path& file, std::string_view section)
{
    return IniDocument(file).hasSection(section);
}

}  // namespace velmora
