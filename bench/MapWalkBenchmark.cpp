// Walking a game's maps to its marts: the map table found through the
// code's references, every map's events and map scripts, every script
// followed to its pokemart commands. On a 16 MiB game of code and graphics
// (pseudo-random bytes) with more maps and script than Emerald's (500 maps,
// 4,000 people, some 130,000 script commands through shared subroutines).
#include <benchmark/benchmark.h>

#include "rom/GbaPointer.h"
#include "support/SyntheticMaps.h"
#include "support/SyntheticRom.h"
#include "world/MartPlaces.h"

namespace velmora {
namespace {

namespace script = test::script;

constexpr std::uint32_t kMapData = 0xE00000;
constexpr std::uint32_t kScripts = 0xC00000;
constexpr int kGroups = 34;
constexpr int kMapsPerGroup = 15;
constexpr int kPeople = 8;
constexpr int kShared = 64;
constexpr int kSharedLength = 40;
constexpr int kOwnLength = 24;

// message TEXT; waitmessage: a line a person says.
std::string says() { return std::string("\x67", 1) + le32Bytes(pointerTo(0x1000)) + "\x66"; }

std::string repeated(const std::string& command, int times)
{
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += command;
    return bytes;
}

class GameOfScripts {
public:
    GameOfScripts() : rom_(test::SyntheticRom::emerald().size(16 << 20).noise(2005).townCount(30)), maps_(kMapData) {}

    std::string image()
    {
        std::vector<std::uint32_t> shared;
        for (int i = 0; i < kShared; ++i) shared.push_back(add(repeated(says(), kSharedLength / 2) + script::returns()));
        const std::uint32_t list = add(le16Bytes(13) + le16Bytes(14) + le16Bytes(0));
        int person = 0;
        for (int group = 0; group < kGroups; ++group)
            for (int number = 0; number < kMapsPerGroup; ++number) {
                test::SyntheticMap& map = maps_.map(group, number, static_cast<std::uint8_t>(group));
                for (int id = 1; id <= kPeople; ++id, ++person) {
                    const std::uint32_t first = shared[static_cast<std::size_t>(person) % kShared];
                    const std::uint32_t second = shared[static_cast<std::size_t>(person * 7) % kShared];
                    std::string body = script::greet() + script::checkFlag(1) + script::callIf(first)
                                       + repeated(says(), kOwnLength / 2) + script::call(second);
                    if (person % 40 == 0) body += script::pokemart(list);
                    map.person(static_cast<std::uint8_t>(id), 1, 1, add(body + script::release()));
                }
            }
        maps_.applyTo(rom_, false);
        return rom_.image();
    }

private:
    std::uint32_t add(const std::string& bytes)
    {
        const std::uint32_t at = next_;
        rom_.bytes(at, bytes);
        next_ += static_cast<std::uint32_t>(bytes.size() + 3) / 4 * 4;
        return at;
    }

    test::SyntheticRom rom_;
    test::SyntheticMaps maps_;
    std::uint32_t next_ = kScripts;
};

void walkMaps(benchmark::State& state)
{
    const std::string image = GameOfScripts().image();
    std::size_t commands = 0;
    for (auto _ : state) {
        const PointerCensus census(image);
        const auto maps = findMartPlaces(image, GameFamily::E, false, census);
        if (!maps || maps->lists.size() != 1) state.SkipWithError("maps not walked");
        commands = maps->commands;
        benchmark::DoNotOptimize(maps->lists.data());
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(walkMaps)->Unit(benchmark::kMillisecond);

// The share of the walk that every discovery pays anyway: the pointers.
void censusAlone(benchmark::State& state)
{
    const std::string image = GameOfScripts().image();
    for (auto _ : state) {
        const PointerCensus census(image);
        benchmark::DoNotOptimize(&census);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(censusAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
