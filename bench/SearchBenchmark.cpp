// The mart search's file scan over a 32 MiB ROM-sized file that holds no
// match, so every block is read and searched; beside it, what reading the
// same file from the page cache alone costs. Two fills: random bytes, and
// zero bytes as in a ROM's padding (the hard case for memmem, since the
// search bytes end in 00 00).
#include <benchmark/benchmark.h>

#include <random>

#include "rom/OpenFile.h"
#include "search/MartSearch.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

constexpr std::size_t kFileSize = 32u << 20;

enum Fill { Random, Zero };

// One file per fill for the whole run, so that it stays in the page cache.
const std::filesystem::path& fileOf(Fill fill)
{
    static const test::TempDir dir;
    static const auto write = [](Fill kind) {
        std::string bytes(kFileSize, '\0');
        if (kind == Random) {
            std::mt19937 random(2005);
            for (char& byte : bytes) byte = static_cast<char>(random());
        }
        const auto path = dir / (kind == Random ? "random.gba" : "zero.gba");
        test::writeFile(path, bytes);
        return path;
    };
    static const std::filesystem::path paths[] = {write(Random), write(Zero)};
    return paths[fill];
}

void scanFileWithoutMatch(benchmark::State& state, Fill fill)
{
    const auto& path = fileOf(fill);
    const std::uint16_t items[] = {13, 14, 20};  // a mart that the file does not hold
    const std::string searchBytes = martSearchBytes(items);
    for (auto _ : state) {
        const auto found = scanFile(path, searchBytes, 0, [](std::uint64_t, std::uint64_t) {});
        if (found) state.SkipWithError("a match in a file that holds none");
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK_CAPTURE(scanFileWithoutMatch, random_bytes, Random)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(scanFileWithoutMatch, zero_bytes, Zero)->Unit(benchmark::kMillisecond)->UseRealTime();

void readFileInBlocks(benchmark::State& state)
{
    const auto& path = fileOf(Random);
    std::string block(kScanBlockSize, '\0');
    for (auto _ : state) {
        const OpenFile file(path, FileAccess::Read);
        for (std::uint64_t offset = 0; offset < file.size(); offset += kScanBlockSize)
            benchmark::DoNotOptimize(file.readAt(offset, block.data(), block.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(readFileInBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora
