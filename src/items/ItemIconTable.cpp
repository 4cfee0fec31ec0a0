#include "items/ItemIconTable.h"

#include <limits>
#include <string>
#include <unordered_map>

#include "rom/GbaPointer.h"
#include "rom/Lz77.h"

namespace velmora {
namespace {

// Item numbers are 16 bits, and the games' table has one entry more.
constexpr int kMaxEntries = std::numeric_limits<std::uint16_t>::max() + 2;

std::optional<std::string> decompressed(std::string_view stream, std::size_t size)
{
    auto bytes = decompressLz77(stream, size);
    if (auto* out = std::get_if<std::string>(&bytes)) return std::move(*out);
    return std::nullopt;
}

std::optional<ItemIcon> iconOfStreams(std::string_view tiles, std::string_view palette)
{
    const auto pixels = decompressed(tiles, ItemIcon::kTileBytes);
    if (!pixels) return std::nullopt;
    const auto colours = decompressed(palette, ItemIcon::kPaletteBytes);
    if (!colours) return std::nullopt;
    return decodeItemIcon(*pixels, *colours);
}

// The bytes a stream of `size` bytes may take, from where the word at `at`
// of the image points; empty when it points nowhere in the image.
std::string_view streamIn(std::string_view rom, std::uint64_t at, std::size_t size)
{
    const auto offset = pointerAt(rom, at);
    if (!offset) return {};
    return rom.substr(*offset, maxLz77StreamSize(size));
}

std::string streamOf(const RomFile& file, std::uint32_t word, std::size_t size)
{
    const auto offset = romOffsetOf(word, kMaxRomSize);
    if (!offset) return {};
    return file.read(*offset, maxLz77StreamSize(size));
}

std::uint64_t entryOffset(const ItemIconTable& table, int item)
{
    return table.offset + static_cast<std::uint64_t>(item) * kItemIconEntrySize;
}

std::optional<ItemIcon> entryIcon(std::string_view rom, std::uint64_t entry)
{
    return iconOfStreams(streamIn(rom, entry, ItemIcon::kTileBytes), streamIn(rom, entry + 4, ItemIcon::kPaletteBytes));
}

// Whether entries lead to icons, without drawing them (an icon is drawn
// from any two streams of the right sizes), within a bound a hostile file
// cannot pass: each stream is decompressed once however many entries name
// it, at most so many streams are decompressed and so many entries looked
// at in all. A real table takes some hundreds of each; past the bound no
// further table is found.
class IconCheck {
public:
    explicit IconCheck(std::string_view rom) : rom_(rom) {}

    [[nodiscard]] bool spent() const { return entries_ >= kMaxEntriesChecked; }

    bool leadsToIcon(std::uint64_t entry)
    {
        ++entries_;
        return decompresses(entry, ItemIcon::kTileBytes) && decompresses(entry + 4, ItemIcon::kPaletteBytes);
    }

private:
    static constexpr std::size_t kMaxEntriesChecked = std::size_t{1} << 20;
    static constexpr std::size_t kMaxStreamsDecoded = std::size_t{1} << 16;

    bool decompresses(std::uint64_t word, std::size_t size)
    {
        const auto offset = pointerAt(rom_, word);
        if (!offset) return false;
        const std::uint64_t key = std::uint64_t{*offset} << 16 | size;
        if (const auto known = checked_.find(key); known != checked_.end()) return known->second;
        if (checked_.size() >= kMaxStreamsDecoded) return false;
        const bool whole = decompressed(streamIn(rom_, word, size), size).has_value();
        checked_.emplace(key, whole);
        return whole;
    }

    std::string_view rom_;
    std::unordered_map<std::uint64_t, bool> checked_;
    std::size_t entries_ = 0;
};

// The entries from `offset` on while both their words point into the ROM,
// up to the last one that leads to an icon; none unless item 0's does.
struct Run {
    int entries = 0;  // walked
    int count = 0;    // up to the last icon
    int icons = 0;
};

Run runFrom(std::string_view rom, std::uint32_t offset, IconCheck& check)
{
    Run run;
    for (; run.entries < kMaxEntries && !check.spent(); ++run.entries) {
        const std::uint64_t entry = offset + static_cast<std::uint64_t>(run.entries) * kItemIconEntrySize;
        if (!pointerAt(rom, entry) || !pointerAt(rom, entry + 4)) break;
        if (check.leadsToIcon(entry)) {
            run.count = run.entries + 1;
            ++run.icons;
        } else if (run.entries == 0) {
            break;
        }
    }
    return run;
}

}  // namespace

std::optional<ItemIconTable> findItemIconTable(std::string_view rom, const PointerCensus& census)
{
    std::optional<ItemIconTable> best;
    int bestIcons = 0;
    // The last run walked of each of the two word places in an entry: a
    // target on one of its entries starts a part of it, which holds fewer
    // icons, so every word starts an entry that is decoded once at most
    // (targets that alternate between the two places cannot make the walk
    // go over the same entries again and again).
    std::uint64_t runStart[2] = {0, 0};
    std::uint64_t runEnd[2] = {0, 0};
    IconCheck check(rom);
    census.forEachTarget([&](const PointerCensus::Target& target) {
        const std::size_t place = target.offset / 4 % 2;
        if (check.spent()) return;
        if (target.offset < runEnd[place] && (target.offset - runStart[place]) % kItemIconEntrySize == 0) return;
        const Run run = runFrom(rom, target.offset, check);
        runStart[place] = target.offset;
        runEnd[place] = target.offset + static_cast<std::uint64_t>(run.entries) * kItemIconEntrySize;
        if (run.icons < kMinItemIconEntries || run.icons < bestIcons) return;
        if (best && run.icons == bestIcons && target.references.size() <= best->references.size()) return;
        best = ItemIconTable{target.offset, run.count, {target.references.begin(), target.references.end()}};
        bestIcons = run.icons;
    });
    return best;
}

std::optional<ItemIcon> itemIconIn(std::string_view rom, const ItemIconTable& table, int item)
{
    if (!table.holds(item)) return std::nullopt;
    return entryIcon(rom, entryOffset(table, item));
}

std::optional<ItemIcon> readItemIcon(const RomFile& file, const ItemIconTable& table, int item)
{
    if (!table.holds(item)) return std::nullopt;
    const std::string entry = file.read(entryOffset(table, item), kItemIconEntrySize);
    if (entry.size() < kItemIconEntrySize) return std::nullopt;
    return iconOfStreams(streamOf(file, readLe32(entry, 0), ItemIcon::kTileBytes),
                         streamOf(file, readLe32(entry, 4), ItemIcon::kPaletteBytes));
}

}  // namespace velmora
