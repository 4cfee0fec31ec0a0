// The mart search's file scan over a 32 MiB ROM-sized file that holds no
// match, so every block is read and searched; beside it, what reading the
// same file from the page cache alone costs. Two fills: random bytes, and
// zero bytes as in a ROM's padding (the hard case for memmem, since the
// search bytes end in 00 00). Then a file full of matches, as `search`
// lists them: every match in one pass, against a scan anew from each
// match on (on 1 MiB, since that costs a block read per match).
#include <benchmark/benchmark.h>

#include <random>

#include "rom/OpenFile.h"
#include "search/MartSearch.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

constexpr std::size_t kFileSize = 32u << 20;

enum Fill { Random, Zero, Matches, SmallMatches };

// The search bytes of a mart selling item 13 alone, repeated.
constexpr std::string_view kMatch("\x0D\x00\x00\x00", 4);
constexpr std::size_t kSmallFileSize = 1u << 20;

// One file per fill for the whole run, so that it stays in the page cache.
const std::filesystem::path& fileOf(Fill fill)
{
    static const test::TempDir dir;
    static const auto write = [](Fill kind) {
        std::string bytes(kind == SmallMatches ? kSmallFileSize : kFileSize, '\0');
        if (kind == Random) {
            std::mt19937 random(2005);
            for (char& byte : bytes) byte = static_cast<char>(random());
        }
        if (kind == Matches || kind == SmallMatches)
            for (std::size_t at = 0; at < bytes.size(); at += kMatch.size()) bytes.replace(at, kMatch.size(), kMatch);
        const auto path = dir / ("fill" + std::to_string(kind) + ".gba");
        test::writeFile(path, bytes);
        return path;
    };
    static const std::filesystem::path paths[] = {write(Random), write(Zero), write(Matches), write(SmallMatches)};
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

void scanEveryMatchInOnePass(benchmark::State& state, Fill fill)
{
    const auto& path = fileOf(fill);
    const std::uint64_t size = std::filesystem::file_size(path);
    for (auto _ : state) {
        std::uint64_t matches = 0;
        scanFileForEach(path, kMatch, 0, [&](std::uint64_t) {
            ++matches;
            return true;
        });
        if (matches != size / kMatch.size()) state.SkipWithError("a match was missed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * size / kMatch.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK_CAPTURE(scanEveryMatchInOnePass, full_32MiB, Matches)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(scanEveryMatchInOnePass, full_1MiB, SmallMatches)->Unit(benchmark::kMillisecond)->UseRealTime();

// The way the matches were listed before: a new scan, with its own open
// and block read, from just after each match.
void scanAnewFromEachMatch(benchmark::State& state)
{
    const auto& path = fileOf(SmallMatches);
    for (auto _ : state) {
        std::uint64_t matches = 0;
        for (auto match = scanFile(path, kMatch, 0); match; match = scanFile(path, kMatch, *match + 1)) ++matches;
        if (matches != kSmallFileSize / kMatch.size()) state.SkipWithError("a match was missed");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSmallFileSize / kMatch.size()));
}
BENCHMARK(scanAnewFromEachMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora
