#include "rom/IniFile.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

#include "rom/OpenFile.h"

namespace velmora {
namespace {

constexpr std::size_t kMaxValueLength = 254;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr auto kNone = std::string_view::npos;

struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmedLeft(std::string_view text)
{
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trimmedRight(std::string_view text)
{
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Where the first of `stops` stands, or an inline comment starts (a ';'
// after a blank); kNone when neither comes.
std::size_t stopOrComment(std::string_view text, std::string_view stops)
{
    bool afterBlank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (stops.find(text[i]) != kNone || (afterBlank && text[i] == ';')) return i;
        afterBlank = isBlank(text[i]);
    }
    return kNone;
}

// A "[name]" line: the section's name; none for a line cut short.
std::optional<std::string_view> sectionOf(std::string_view line)
{
    const std::string_view inside = line.substr(1);
    const std::size_t end = stopOrComment(inside, "]");
    if (end == kNone || inside[end] != ']') return std::nullopt;
    return inside.substr(0, end);
}

// A "name=value" line; none for a line without '=' or ':'.
std::optional<IniEntry> entryOf(std::string_view section, std::string_view line)
{
    const std::size_t separator = stopOrComment(line, "=:");
    if (separator == kNone || line[separator] == ';') return std::nullopt;
    std::string_view value = trimmedLeft(line.substr(separator + 1));
    if (const std::size_t comment = stopOrComment(value, ""); comment != kNone) value = value.substr(0, comment);
    return IniEntry{section, trimmedRight(line.substr(0, separator)), trimmedRight(value)};
}

// Calls `visit` with each entry in the order of the text until it answers
// true; answers whether it did. Lines that are neither a section, an entry
// nor a comment are passed over.
template <typename Visit>
bool findEntry(std::string_view text, Visit visit)
{
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::string_view section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmedRight(trimmedLeft(text.substr(0, end)));
        text.remove_prefix(end == kNone ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (const auto name = sectionOf(line)) section = *name;
        } else if (const auto entry = entryOf(section, line); entry && visit(*entry)) {
            return true;
        }
    }
    return false;
}

std::string lowerName(std::string_view name)
{
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string valueAnswer(std::string_view value)
{
    if (value.empty()) return std::string(kIniError);
    return std::string(value.substr(0, kMaxValueLength));
}

// The whole file; none when it cannot be read or is no regular file.
std::optional<std::string> textOf(const std::filesystem::path& file)
{
    try {
        const OpenFile open(file, FileAccess::Read);
        std::string text(open.size(), '\0');
        text.resize(open.readAt(0, text.data(), text.size()));
        return text;
    } catch (const RomError&) {
        return std::nullopt;
    }
}

}  // namespace

// Every entry of a file by its lower-case section and key, the first value
// of a key written twice; the sections that hold a key.
struct IniIndex {
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::set<std::string> sections;
};

IniDocument::IniDocument(const std::filesystem::path& file)
{
    const auto text = textOf(file);
    if (!text) return;
    auto index = std::make_shared<IniIndex>();
    findEntry(*text, [&](const IniEntry& entry) {
        const std::string section = lowerName(entry.section);
        index->values.try_emplace({section, lowerName(entry.key)}, entry.value);
        index->sections.insert(section);
        return false;
    });
    index_ = std::move(index);
}

std::string IniDocument::value(std::string_view section, std::string_view key) const
{
    if (!index_) return std::string(kIniError);
    const auto found = index_->values.find({lowerName(section), lowerName(key)});
    return found == index_->values.end() ? std::string(kIniError) : valueAnswer(found->second);
}

bool IniDocument::hasSection(std::string_view section) const
{
    return index_ && index_->sections.contains(lowerName(section));
}

std::string iniValueOfText(std::string_view text, std::string_view section, std::string_view key)
{
    std::string_view value;
    findEntry(text, [&](const IniEntry& entry) {
        if (!sameName(entry.section, section) || !sameName(entry.key, key)) return false;
        value = entry.value;
        return true;  // the first value counts
    });
    return valueAnswer(value);
}

bool iniTextHasSection(std::string_view text, std::string_view section)
{
    return findEntry(text, [&](const IniEntry& entry) { return sameName(entry.section, section); });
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
