#pragma once
// Reading one value of a data file.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class INIReader;

namespace velmora {

// One data file read once, then looked up as often as needed, each answer
// readIniValue's and iniHasSection's for the file as it was when read.
class IniDocument {
public:
    explicit IniDocument(const std::filesystem::path& file);

    [[nodiscard]] std::string value(std::string_view section, std::string_view key) const;
    [[nodiscard]] bool hasSection(std::string_view section) const;

private:
    std::shared_ptr<const INIReader> reader_;
};

// The value of `key` in `section` (names compared without regard to case),
// at most 254 characters; "error" when the file, the section or the key is
// missing or the value is empty. The file is read anew on every call.
[[nodiscard]] std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                                       std::string_view key);

// Whether the file holds the section with at least one key.
[[nodiscard]] bool iniHasSection(const std::filesystem::path& file, std::string_view section);

// readIniValue's answer for anything missing.
inline constexpr std::string_view kIniError = "error";

}  // namespace velmora
