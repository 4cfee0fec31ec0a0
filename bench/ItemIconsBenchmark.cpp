// The item icons: finding their table when a ROM is opened (in a ROM that
// code and graphics fill, here pseudo-random bytes, and in a hostile one),
// and decoding icons from the file when they are first shown: one, and all
// of a table.
#include <benchmark/benchmark.h>

#include "game/RomIdentification.h"
#include "items/ItemIconTable.h"
#include "rom/GbaPointer.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

constexpr int kEntries = 378;  // Emerald: items 0 ... 376 and the return arrow

test::SyntheticRom noisyEmeraldWithIcons()
{
    return test::SyntheticRom::emerald().size(16 << 20).noise(2005).itemIcons(
        0x800000, kEntries, {{4, test::SyntheticIcon::ball(test::rgb15(31, 4, 4))}});
}

void findIconTable(benchmark::State& state)
{
    const std::string image = noisyEmeraldWithIcons().image();
    const PointerCensus census(image);
    for (auto _ : state) {
        const auto table = findItemIconTable(image, census);
        if (!table || table->count != kEntries) state.SkipWithError("icon table not found");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(findIconTable)->Unit(benchmark::kMillisecond);

// A hostile ROM: a table of 65536 entries that all lead to an icon, and
// code words naming every fourth byte of its first 16 KiB, so that targets
// alternate between an entry's two words. Every entry must be walked a
// bounded number of times, not once per target.
void findIconTableAmongAlternatingTargets(benchmark::State& state)
{
    constexpr std::uint32_t kTable = 0x100000;
    constexpr int kHostileEntries = 65536;
    constexpr std::uint32_t kCode = 0x300000;  // behind the table and its streams
    std::string words;
    for (std::uint32_t word = 0; word < 4096; ++word) words += le32Bytes(pointerTo(kTable + 4 * word));
    // Every entry the same icon: the default box of the synthetic ROMs.
    const std::string image = test::SyntheticRom::emerald()
                                  .size(4 << 20)
                                  .itemIcons(kTable, kHostileEntries, {})
                                  .bytes(kCode, words)
                                  .image();
    const PointerCensus census(image);
    for (auto _ : state) {
        const auto table = findItemIconTable(image, census);
        if (!table || table->offset != kTable) state.SkipWithError("icon table not found");
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(findIconTableAmongAlternatingTargets)->Unit(benchmark::kMillisecond);

void readIcons(benchmark::State& state)
{
    const test::TempDir dir;
    const auto written = noisyEmeraldWithIcons().write(dir);
    const LoadedRom rom = *identifyRom(RomFile(written.path), written.data).rom;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        for (int item = 0; item < count; ++item) {
            const auto icon = readItemIcon(rom.file, *rom.icons, item);
            if (!icon) state.SkipWithError("icon not read");
            benchmark::DoNotOptimize(icon);
        }
}
BENCHMARK(readIcons)->Arg(1)->Arg(kEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
