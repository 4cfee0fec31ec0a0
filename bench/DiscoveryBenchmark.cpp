// Finding the item table and every mart in a ROM that code and graphics
// fill (pseudo-random bytes here, the worst case for a scan that looks at
// every pointer and every byte 0x86): in memory, and as opening does it,
// reading the file and tying the marts to the towns.
#include <benchmark/benchmark.h>

#include "game/RomIdentification.h"
#include "items/ItemTableFinder.h"
#include "marts/MartFinder.h"
#include "rom/PointerCensus.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

test::SyntheticRom noisyEmerald(std::size_t size)
{
    auto rom = test::SyntheticRom::emerald().size(size).noise(2005).townCount(30);
    for (int town = 1; town <= 30; ++town)
        rom.mart(town, static_cast<std::uint32_t>(size / 2 + static_cast<std::size_t>(town) * 0x1000),
                 {13, 14, static_cast<std::uint16_t>(town)});
    return rom;
}

void findInMemory(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string image = noisyEmerald(size).image();
    const RomHeader header = RomHeader::fromBytes(image);
    for (auto _ : state) {
        const PointerCensus census(image, kPokemartCommand);  // one pass, as opening does it
        const auto table = findItemTable(image, header, census);
        const auto lists = findMartLists(image, table->table, census);
        benchmark::DoNotOptimize(lists.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(findInMemory)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void openAndDiscover(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0)) << 20;
    const test::TempDir dir;
    const auto written = noisyEmerald(size).write(dir);
    for (auto _ : state) {
        const auto identification = identifyRom(RomFile(written.path), written.data);
        if (identification.rom->martLists.size() != 30) state.SkipWithError("marts not found");
        benchmark::DoNotOptimize(identification.rom->towns.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(openAndDiscover)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
