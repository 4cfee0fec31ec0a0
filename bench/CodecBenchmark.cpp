// Decoding a whole item table from memory: every name and every
// description, as the item lists do when a ROM is opened.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "items/ItemRecord.h"
#include "items/ItemTable.h"
#include "rom/HexText.h"
#include "support/SyntheticRom.h"
#include "text/TextCodec.h"

namespace velmora {
namespace {

constexpr std::uint32_t kItemData = 0x1000;
constexpr std::size_t kLongestDescription = 500;
constexpr int kItemCount = 376;  // Emerald

// The description's bytes up to, not including, its 0xFF.
std::string_view descriptionAt(std::string_view image, std::uint32_t offset)
{
    if (offset >= image.size()) return {};
    const std::string_view text = image.substr(offset, kLongestDescription);
    return text.substr(0, text.find('\xFF'));
}

void decodeItemTable(benchmark::State& state, const std::string& image)
{
    for (auto _ : state) {
        for (int n = 1; n <= kItemCount; ++n) {
            const std::string_view bytes(image.data() + kItemData + (n - 1) * 44, 44);
            const ItemRecord record = ItemRecord::fromBytes(bytes);
            benchmark::DoNotOptimize(decodeText(record.nameBytes(), 0));
            benchmark::DoNotOptimize(decodeText(descriptionAt(image, record.descriptionOffset()), 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kItemCount * 2);
}

void decodeEmeraldItemTable(benchmark::State& state)
{
    decodeItemTable(state, test::SyntheticRom::emerald().itemTableAt(kItemData).image());
}
BENCHMARK(decodeEmeraldItemTable)->Unit(benchmark::kMicrosecond);

// Full-length names and three-line descriptions with accents, placeholders
// and control codes, as in the real games.
std::string richEmerald()
{
    constexpr std::uint32_t kDescriptions = 0x10000;
    constexpr std::uint32_t kSpacing = 128;
    auto rom = test::SyntheticRom::emerald().itemTableAt(kItemData).size(0x20000);
    const std::string description = hexToRaw(encodeText(
        "A spray-type medicine for\r\nwounds. It restores the HP\r\nof one [POKéBLOCK] by "
        "20 \"points\" [PLAYER]\\c[&H05]é.",
        0));
    for (int n = 1; n <= kItemCount; ++n) {
        const std::uint32_t offset = kDescriptions + n * kSpacing;
        test::SyntheticItem item;
        item.name = hexToRaw(encodeText("SÜPER POTIÖN" + std::to_string(n % 10), 0));
        item.index = static_cast<std::uint16_t>(n);
        item.descriptionOffset = offset;
        rom.item(n, item).bytes(offset, description + '\xFF');
    }
    return rom.image();
}

void decodeRichItemTable(benchmark::State& state)
{
    decodeItemTable(state, richEmerald());
}
BENCHMARK(decodeRichItemTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
