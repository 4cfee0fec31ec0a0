#pragma once
// Reading one value of a data file.
//
// The files are read as inih reads them, with three differences: a key
// written twice in a section (or in two parts of one section) keeps its
// first value, where inih joined both with a line break; lines have no
// length limit; an indented line is an ordinary line, not the continuation
// of the value above. Section and key names are compared without regard to
// (ASCII) case; a name and its value are separated by the first '=' or ':';
// a ';' after a blank starts a comment, as does ';' or '#' at the start of a
// line; blanks around names and values are dropped; a UTF-8 byte order mark
// at the start is skipped.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

struct IniIndex;

// One data file read once, then looked up as often as needed, each answer
// readIniValue's and iniHasSection's for the file as it was when read.
class IniDocument {
public:
    explicit IniDocument(const std::filesystem::path& file);

    [[nodiscard]] std::string value(std::string_view section, std::string_view key) const;
    [[nodiscard]] bool hasSection(std::string_view section) const;

private:
    std::shared_ptr<const IniIndex> index_;  // none when the file cannot be read
};

// The value of `key` in `section` (names compared without regard to case),
// at most 254 characters; "error" when the file, the section or the key is
// missing or the value is empty. The file is read anew on every call; only
// a regular file is read.
[[nodiscard]] std::string readIniValue(const std::filesystem::path& file, std::string_view section,
                                       std::string_view key);

// Whether the file holds the section with at least one key.
[[nodiscard]] bool iniHasSection(const std::filesystem::path& file, std::string_view section);

// The same two for the text of a data file already in memory.
[[nodiscard]] std::string iniValueOfText(std::string_view text, std::string_view section, std::string_view key);
[[nodiscard]] bool iniTextHasSection(std::string_view text, std::string_view section);

// readIniValue's answer for anything missing.
inline constexpr std::string_view kIniError = "error";

}  // namespace velmora
