/*
 * Lays out synthetic map data in a ROM image. SyntheticMap collects one map's people, coordinate
 * and background events and map scripts through chained calls. SyntheticMaps keeps the maps by
 * group and number, along with section names and region-map squares. applyTo serialises everything
 * through a Writer, which hands out 4-aligned offsets and keeps each piece by its offset, then
 * passes every piece to SyntheticRom::bytes. It also records the table's offset and the end of the
 * data for tableOffset() and end().
 */
#include "support/SyntheticMaps.h"

#include <stdexcept>

#include "rom/GbaPointer.h"

namespace velmora::test {
namespace {

std::string pointer(std::uint32_t offset) { return le32Bytes(pointerTo(offset)); }
std::string byte(int value) { return std::string(1, static_cast<char>(value)); }
std::string half(int value) { return le16Bytes(static_cast<std::uint16_t>(value)); }

// Appends bytes at the end of the maps' data, 4-aligned, and says where.
class Writer {
public:
    explicit Writer(std::uint32_t at) : next_(at) {}

    std::uint32_t add(const std::string& bytes)
    {
        const std::uint32_t at = next_;
        out_[at] = bytes;
        // Rounds up to the next multiple of four: at 0x20000, adding 5 bytes leaves next at
        // 0x20008.
        next_ = (at + static_cast<std::uint32_t>(bytes.size()) + 3) / 4 * 4;
        return at;
    }
    // Writes at a fixed place, such as a code literal, without moving next_.
    void put(std::uint32_t at, const std::string& bytes) { out_[at] = bytes; }

    [[nodiscard]] const std::map<std::uint32_t, std::string>& bytes() const { return out_; }
    [[nodiscard]] std::uint32_t next() const { return next_; }

private:
    std::uint32_t next_;
    std::map<std::uint32_t, std::string> out_;
};

std::string events(const std::vector<SyntheticEvent>& list, int size, int scriptAt)
{
    std::string bytes;
    for (const SyntheticEvent& event : list) {
        // Each record is `size` bytes and zero apart from x at 0, y at 2 and the script word at
        // scriptAt. A raw event's word goes in as given instead of through pointer().
        std::string record(static_cast<std::size_t>(size), '\0');
        record.replace(0, 2, half(event.x));
        record.replace(2, 2, half(event.y));
        record.replace(static_cast<std::size_t>(scriptAt), 4,
                       event.raw ? le32Bytes(event.script) : pointer(event.script));
        bytes += record;
    }
    return bytes;
}

std::string people(const std::vector<SyntheticEvent>& list)
{
    std::string bytes;
    for (const SyntheticEvent& event : list) {
        // Each record is 24 bytes: local id at 0, x at 4, y at 6 and the script word at 16.
        std::string record(24, '\0');
        record[0] = static_cast<char>(event.localId);
        record.replace(4, 2, half(event.x));
        record.replace(6, 2, half(event.y));
        record.replace(16, 4, event.raw ? le32Bytes(event.script) : pointer(event.script));
        bytes += record;
    }
    return bytes;
}

// FireRed's pointers from section 0x58 on, or Ruby's and Emerald's
// entries from section 0: x, y, width and height, then the name's pointer.
std::string sectionTable(Writer& out, const std::map<std::uint8_t, std::string>& sectionNames,
                         const std::map<std::uint8_t, SyntheticSquares>& sectionSquares, bool fireRedNames)
{
    const int first = fireRedNames ? 0x58 : 0;
    const int stride = fireRedNames ? 4 : 8;
    // The table reaches the highest named section, which rbegin gives since std::map keeps its
    // keys ordered; applyTo calls this only when a name exists. In FireRed's layout, sections 0x58
    // and 0x5A give three 4-byte entries, the middle one zero.
    std::string names(static_cast<std::size_t>(stride) * (sectionNames.rbegin()->first - first + 1), '\0');
    for (const auto& [section, name] : sectionNames) {
        const auto entry = static_cast<std::size_t>(stride * (section - first));
        // Each name, ended by 0xFF, is added before the table and so lies in front of it. Its
        // pointer fills the entry's last four bytes.
        names.replace(entry + static_cast<std::size_t>(stride - 4), 4, pointer(out.add(name + "\xFF")));
        if (fireRedNames) continue;
        const auto squares = sectionSquares.find(section);
        // A named section without squares gets the SyntheticSquares defaults 0, 0, 1, 1.
        const SyntheticSquares place = squares != sectionSquares.end() ? squares->second : SyntheticSquares{};
        names.replace(entry, 4, byte(place.x) + byte(place.y) + byte(place.width) + byte(place.height));
    }
    return names;
}

// Two layers of 15 rows of 22 squares for each of the four maps, every
// square MAPSEC_NONE (0xC5) but those of the sections placed on the map.
std::vector<std::string> kantoAndSeviiGrids(const std::map<std::uint8_t, SyntheticSquares>& sectionSquares)
{
    constexpr int kWidth = 22, kHeight = 15;
    // Each grid is 2 × 22 × 15 = 660 bytes. Squares are written at y * 22 + x and so land in the
    // first layer. A part outside 0 to 3 makes at() throw.
    std::vector<std::string> grids(4, std::string(2 * kWidth * kHeight, '\xC5'));
    for (const auto& [section, place] : sectionSquares)
        for (int y = place.y; y < place.y + place.height; ++y)
            for (int x = place.x; x < place.x + place.width; ++x)
                grids.at(static_cast<std::size_t>(place.part))[static_cast<std::size_t>(y * kWidth + x)] =
                    static_cast<char>(section);
    return grids;
}

}  // namespace

namespace script {
std::string pokemart(std::uint32_t list) { return byte(0x86) + pointer(list); }
std::string decorationMart(std::uint32_t list) { return byte(0x87) + pointer(list); }
std::string jump(std::uint32_t to) { return byte(0x05) + pointer(to); }
std::string call(std::uint32_t to) { return byte(0x04) + pointer(to); }
std::string jumpIf(std::uint32_t to) { return byte(0x06) + byte(1) + pointer(to); }
std::string callIf(std::uint32_t to) { return byte(0x07) + byte(1) + pointer(to); }
std::string checkFlag(std::uint16_t flag) { return byte(0x2B) + half(flag); }
std::string greet() { return byte(0x6A) + byte(0x5A); }
std::string showText(std::uint32_t text) { return byte(0x0F) + byte(0) + pointer(text) + byte(0x09) + byte(4); }
std::string release() { return byte(0x6C) + byte(0x02); }
std::string end() { return byte(0x02); }
std::string returns() { return byte(0x03); }
}  // namespace script

SyntheticMap& SyntheticMap::person(std::uint8_t localId, std::int16_t x, std::int16_t y, std::uint32_t script)
{
    people_.push_back({localId, x, y, script, false});
    return *this;
}

SyntheticMap& SyntheticMap::personWithPointer(std::uint8_t localId, std::uint32_t word)
{
    // The person stands at 0, 0, and the word goes into its record unchanged.
    people_.push_back({localId, 0, 0, word, true});
    return *this;
}

SyntheticMap& SyntheticMap::coordinate(std::int16_t x, std::int16_t y, std::uint32_t script)
{
    // Coordinate and background events carry no local id.
    coordinates_.push_back({0, x, y, script, false});
    return *this;
}

SyntheticMap& SyntheticMap::background(std::int16_t x, std::int16_t y, std::uint32_t script)
{
    backgrounds_.push_back({0, x, y, script, false});
    return *this;
}

SyntheticMap& SyntheticMap::mapScript(std::uint8_t type, std::uint32_t script)
{
    mapScripts_.emplace_back(type, script);
    return *this;
}

SyntheticMap& SyntheticMap::mapScriptTable(std::uint8_t type, std::uint32_t script)
{
    tables_.emplace_back(type, script);
    return *this;
}

// A new group must come right after the existing ones, and a new map right after its group's maps.
// An existing map is returned again with its section replaced. Testing the map number puts an
// empty group into groups_ when the group number is new.
SyntheticMap& SyntheticMaps::map(int group, int number, std::uint8_t section)
{
    // The games number groups and maps by their place in the tables.
    if (group > static_cast<int>(groups_.size()) || number > static_cast<int>(groups_[group].size()))
        throw std::invalid_argument("maps and groups are numbered without gaps");
    SyntheticMap& map = groups_[group][number];
    map.section_ = section;
    return map;
}

SyntheticMaps& SyntheticMaps::copiesOfFirstMap(int groups, int maps)
{
    copies_ = {groups, maps};
    return *this;
}

SyntheticMaps& SyntheticMaps::sectionName(std::uint8_t section, std::string plainName)
{
    return sectionNameBytes(section, gameText(plainName));
}

SyntheticMaps& SyntheticMaps::sectionNameBytes(std::uint8_t section, std::string bytes)
{
    sectionNames_[section] = std::move(bytes);
    return *this;
}

SyntheticMaps& SyntheticMaps::sectionSquares(std::uint8_t section, SyntheticSquares squares)
{
    sectionSquares_[section] = squares;
    return *this;
}

void SyntheticMaps::applyTo(SyntheticRom& rom, bool fireRedNames) const
{
    Writer out(at_);
    // A layout of 8 x 8 blocks whose border, blocks and tilesets all lie at
    // the start of the data (they are never read).
    const std::uint32_t blocks = out.add(std::string(128, '\0'));
    // The 128 zero bytes are 8 × 8 blocks of two bytes each. The layout holds width 8, height 8
    // and four pointers to them.
    const std::uint32_t layout = out.add(le32Bytes(8) + le32Bytes(8) + pointer(blocks) + pointer(blocks)
                                         + pointer(blocks) + pointer(blocks));
    std::vector<std::string> groupTables;
    for (const auto& [group, maps] : groups_) {
        std::string table;
        for (const auto& [number, map] : maps) {
            // An empty list gets offset 0, which orNull writes as a zero word rather than a
            // pointer.
            const auto listOf = [&](const std::string& bytes) { return bytes.empty() ? 0u : out.add(bytes); };
            const std::uint32_t persons = listOf(people(map.people_));
            const std::uint32_t coordinates = listOf(events(map.coordinates_, 16, 12));
            const std::uint32_t backgrounds = listOf(events(map.backgrounds_, 12, 8));
            const auto orNull = [](std::uint32_t at) { return at == 0 ? le32Bytes(0) : pointer(at); };
            // The counts of people, coordinate and background events take a byte each, followed by
            // pointers to the same lists. The second count and the second pointer are zero.
            const std::uint32_t eventData = out.add(
                byte(static_cast<int>(map.people_.size())) + byte(0) + byte(static_cast<int>(map.coordinates_.size()))
                + byte(static_cast<int>(map.backgrounds_.size())) + orNull(persons) + le32Bytes(0)
                + orNull(coordinates) + orNull(backgrounds));
            std::string scripts;
            for (const auto& [type, script] : map.mapScripts_) scripts += byte(type) + pointer(script);
            for (const auto& [type, script] : map.tables_) {
                // Each table holds one entry: the halfwords 0x4000 and 0, the script's pointer,
                // and then a zero halfword that ends the table. The map-script list points at the
                // table.
                const std::uint32_t entries = out.add(half(0x4000) + half(0) + pointer(script) + half(0));
                scripts += byte(type) + pointer(entries);
            }
            // The list of map scripts ends with a zero type byte.
            const std::uint32_t mapScripts = out.add(scripts + byte(0));
            // The header is 28 bytes: pointers to the layout, events and map scripts, a zero word,
            // the halfwords 0 and 1, the section, and seven zero bytes.
            std::string header = pointer(layout) + pointer(eventData) + pointer(mapScripts) + le32Bytes(0)
                                 + half(0) + half(1) + byte(map.section_) + std::string(7, '\0');
            // The group's table holds pointers to the headers in map-number order.
            table += pointer(out.add(header));
        }
        groupTables.push_back(table);
    }
    // Only map 0.0's header pointer is kept, taken from the first four bytes of group 0's table,
    // and every copied table repeats it. copiesOfFirstMap(3, 100) gives three tables of 400 bytes
    // that all name one header. Group 0 must exist, or at() throws.
    if (copies_.first > 0) {
        const std::string firstMap = groupTables.at(0).substr(0, 4);
        groupTables.assign(static_cast<std::size_t>(copies_.first), std::string());
        for (std::string& table : groupTables)
            for (int map = 0; map < copies_.second; ++map) table += firstMap;
    }
    // Each group table is added before the table that points to them.
    std::string groups;
    for (const std::string& table : groupTables) groups += pointer(out.add(table));
    table_ = out.add(groups);
    // The literal at literalAt_ names the table of groups. The names' table follows at +4, and
    // FireRed's four grids at +8, +12, +16 and +20.
    out.put(literalAt_, pointer(table_));
    // sectionTable adds the names first, and the outer add then places the table after them.
    if (!sectionNames_.empty())
        out.put(literalAt_ + 4, pointer(out.add(sectionTable(out, sectionNames_, sectionSquares_, fireRedNames))));
    if (fireRedNames && !sectionSquares_.empty()) {
        const auto grids = kantoAndSeviiGrids(sectionSquares_);
        for (std::size_t part = 0; part < grids.size(); ++part)
            out.put(literalAt_ + 8 + 4 * static_cast<std::uint32_t>(part), pointer(out.add(grids[part])));
    }
    // SyntheticRom applies these bytes after all of its own data, so they overwrite whatever lies
    // at those offsets.
    for (const auto& [offset, bytes] : out.bytes()) rom.bytes(offset, bytes);
    // end_ is the first 4-aligned offset behind the data.
    end_ = out.next();
}

}  // namespace velmora::test
