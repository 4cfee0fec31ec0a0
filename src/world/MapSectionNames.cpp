#include "world/MapSectionNames.h"

#include <algorithm>

#include "rom/GbaPointer.h"
#include "text/TextCodec.h"

namespace velmora {
namespace {

constexpr std::size_t kMaxNameBytes = 32;
constexpr char kControlCode = '\xFC';  // the next byte says which
constexpr char kNameEnd = '\x00';      // NAME_END in the decompilations

SectionNameTable layoutOf(GameFamily family, std::uint32_t offset)
{
    if (family == GameFamily::RG) return {offset, 4, 0, 0x58};
    return {offset, 8, 4, 0};
}

// The name's bytes, without the end byte; none when no end byte follows
// within a name's length.
std::optional<std::string_view> nameBytes(std::string_view rom, const SectionNameTable& table, std::uint8_t section)
{
    if (section < table.firstSection) return std::nullopt;
    const std::uint64_t entry = table.offset + std::uint64_t{table.stride} * (section - table.firstSection);
    if (entry + table.nameAt + 4 > rom.size()) return std::nullopt;
    const auto name = romOffsetOf(readLe32(rom, entry + table.nameAt), rom.size());
    if (!name) return std::nullopt;
    const std::string_view text = rom.substr(*name, kMaxNameBytes);
    const std::size_t end = text.find('\xFF');
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(0, end);
}

// The name without the control code FC 00 that Ruby and Sapphire put
// after the town's own word ("SLATEPORT", FC 00, " CITY"; the German
// "LAUBWECHSEL", FC 00, "FELD"): the game's text printer passes over it, so
// the region map shows the name on one line as if it were not there. Any
// other control code stays, with its argument.
std::string withoutNameEnds(std::string_view name)
{
    std::string shown;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if (name[at] == kControlCode && at + 1 < name.size()) {
            if (name[at + 1] != kNameEnd) shown += name.substr(at, 2);
            ++at;
            continue;
        }
        shown += name[at];
    }
    return shown;
}

// Ruby, Sapphire and Emerald: the section's place on the region map
// (28 x 15 squares) before its name.
bool hasPlaceOnMap(std::string_view rom, const SectionNameTable& table, std::uint8_t section)
{
    if (table.nameAt == 0) return true;
    const std::uint64_t entry = table.offset + std::uint64_t{table.stride} * (section - table.firstSection);
    const auto byte = [&](int i) { return static_cast<std::uint8_t>(rom[entry + static_cast<std::uint64_t>(i)]); };
    return byte(0) < 64 && byte(1) < 64 && byte(2) >= 1 && byte(2) <= 32 && byte(3) >= 1 && byte(3) <= 32;
}

// Words a player reads: mostly letters, digits, spaces and punctuation
// (Japanese editions: kana too), with a letter in nearly every name. A
// name may hold a control code (a line break, the player's name) or be
// empty (the section the game fills in as it goes).
class NameCheck {
public:
    explicit NameCheck(bool japanese) : japanese_(japanese) {}

    void add(std::string_view name)
    {
        bool letter = false;
        for (const char c : name) {
            const auto byte = static_cast<std::uint8_t>(c);
            const bool latin = byte >= 0xBB && byte <= 0xEE;
            const bool kana = japanese_ && byte >= 0x01 && byte <= 0xA0;
            letter = letter || latin || kana;
            if (byte == 0x00 || (byte >= 0xA1 && byte <= 0xF6) || kana) ++plain_;
        }
        bytes_ += name.size();
        ++names_;
        if (letter) ++lettered_;
    }

    [[nodiscard]] bool readsAsNames() const { return 5 * plain_ >= 4 * bytes_ && 10 * lettered_ >= 9 * names_; }

private:
    bool japanese_;
    std::size_t plain_ = 0, bytes_ = 0, names_ = 0, lettered_ = 0;
};

bool namesEverySection(std::string_view rom, const SectionNameTable& table, const std::vector<std::uint8_t>& sections,
                       bool japanese)
{
    NameCheck check(japanese);
    for (const std::uint8_t section : sections) {
        if (section < table.firstSection) continue;
        const auto name = nameBytes(rom, table, section);
        if (!name || !hasPlaceOnMap(rom, table, section)) return false;
        check.add(*name);
    }
    return check.readsAsNames();
}

}  // namespace

std::optional<SectionNameTable> findSectionNames(std::string_view rom, GameFamily family, bool japanese,
                                                 const std::vector<std::uint8_t>& usedSections,
                                                 const PointerCensus& census)
{
    if (family == GameFamily::None || usedSections.empty()) return std::nullopt;
    std::optional<SectionNameTable> best;
    std::size_t bestReferences = 0;
    census.forEachTarget([&](const PointerCensus::Target& target) {
        if (best && target.references.size() <= bestReferences) return;
        const SectionNameTable table = layoutOf(family, target.offset);
        if (!namesEverySection(rom, table, usedSections, japanese)) return;
        best = table;
        bestReferences = target.references.size();
    });
    return best;
}

std::optional<std::string> sectionName(std::string_view rom, const SectionNameTable& table, std::uint8_t section,
                                       bool japanese)
{
    const auto bytes = nameBytes(rom, table, section);
    if (!bytes) return std::nullopt;
    return decodeText(withoutNameEnds(*bytes), japanese ? -1 : 0);
}

}  // namespace velmora
