// Opening a ROM whose family has many towns, as `towns`, `mart`, `import`
// and `export` do: the data files name each town and its mart offset, and
// every name and offset is looked up. 2,000 towns, and the 32,767 that
// settings.ini may give at most.
#include <benchmark/benchmark.h>

#include "game/RomIdentification.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

void openRomWithTowns(benchmark::State& state)
{
    const test::TempDir dir;
    const int towns = static_cast<int>(state.range(0));
    const auto written = test::SyntheticRom::fireRed().mart(2, 0x9000, {13, 14, 20}).townCount(towns).write(dir);
    for (auto _ : state) {
        const auto identification = identifyRom(RomFile(written.path), written.data);
        if (!identification.rom || identification.rom->towns.size() != static_cast<std::size_t>(towns))
            state.SkipWithError("the towns were not all read");
        benchmark::DoNotOptimize(identification);
    }
    state.SetItemsProcessed(state.iterations() * towns);
}
BENCHMARK(openRomWithTowns)->Arg(2000)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora
