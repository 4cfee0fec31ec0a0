// Opening a ROM as the main window does: identify it, then read all 376
// item names of an Emerald-like table, each name its own file access.
#include <benchmark/benchmark.h>

#include "editing/ItemNames.h"
#include "game/RomIdentification.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

void openEmeraldRom(benchmark::State& state)
{
    const test::TempDir dir;
    const auto written = test::SyntheticRom::emerald().size(16 << 20).townCount(30).write(dir);
    for (auto _ : state) {
        const auto identification = identifyRom(RomFile(written.path), written.data);
        const auto names = readItemNames(*identification.rom);
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(openEmeraldRom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
