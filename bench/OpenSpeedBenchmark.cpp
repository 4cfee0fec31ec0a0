// Opening a ROM against the floor of reading it. Each iteration times both,
// one right after the other on the same file from the page cache:
// - open+discover against plain block reads of the same file (see
//   OpenSpeedPair.h);
// - velmora-cli info as a whole process against cat of the same file,
//   both writing to /dev/null.
// The files are code-like noise with 30 marts, 16 and 32 MiB.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "OpenSpeedPair.h"

extern char** environ;

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void reportRatio(benchmark::State& state, double measured, double floor, std::size_t bytes)
{
    state.counters["floor_ms"] = benchmark::Counter(floor * 1000 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = benchmark::Counter(measured / floor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void openAgainstPlainRead(benchmark::State& state)
{
    const auto mebibytes = static_cast<std::size_t>(state.range(0));
    const auto& rom = bench::noiseRomOf(mebibytes);
    double opened = 0;
    double read = 0;
    for (auto _ : state) {
        const auto timing = bench::timeOpenAgainstRead(rom);
        if (!timing.martsFound) state.SkipWithError("marts not found");
        opened += timing.openSeconds;
        read += timing.readSeconds;
        state.SetIterationTime(timing.openSeconds);
    }
    reportRatio(state, opened, read, mebibytes << 20);
}
BENCHMARK(openAgainstPlainRead)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond)->UseManualTime();

// Runs a program with its output to /dev/null; its exit status.
int runQuietly(const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const auto& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void cliInfoAgainstCat(benchmark::State& state)
{
    const auto mebibytes = static_cast<std::size_t>(state.range(0));
    const auto& rom = bench::noiseRomOf(mebibytes);
    const std::string path = rom.path.string();
    const std::string data = rom.path.parent_path().append("inis").string();
    double info = 0;
    double cat = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const int catStatus = runQuietly({"cat", path});
        cat += secondsSince(start);
        start = Clock::now();
        const int infoStatus = runQuietly({VELMORA_CLI, "--data", data, "info", path});
        const double seconds = secondsSince(start);
        if (catStatus != 0 || infoStatus != 0) state.SkipWithError("a command failed");
        info += seconds;
        state.SetIterationTime(seconds);
    }
    reportRatio(state, info, cat, mebibytes << 20);
}
BENCHMARK(cliInfoAgainstCat)->Arg(32)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace velmora
