// Every velmora-cli command on hostile 32 MiB inputs, each run as its own
// process, as a user runs it: its wall time (the benchmark's manual time)
// and its peak memory (the counter peak_MiB). The goal is 2 s and 512 MiB
// for every command on any input.
//
// The inputs, each a FireRed-like image of 32 MiB with its data files:
// - lists: 32,000 mart lists, each opened by a clerk's script, and 32,767
//   towns (the most settings.ini may give) whose listed offsets hold no
//   list, so that each town looks for the list its script moved to;
// - overlapping: 1.4 million pokemart commands into one long run of item
//   numbers, each naming another place in it (lists of up to 1,024 items
//   that share their tails);
// - one list: 1.4 million pokemart commands that all name one list;
// - at the budget: 4,000 commands into the same run of item numbers,
//   lists of 2,094,250 items in all, just below the most discovery takes
//   from a file of this size (2,097,152; overlapping is refused at open,
//   see DiscoveryBudget);
// - places: 510 maps of 255 people each, all selling from one clerk's
//   list: 130,050 places of one mart;
// - roots: 65,025 maps that share one table of 255 people: 16.6 million
//   scripts to start;
// - more roots: the same maps with 255 coordinate and 255 background
//   events besides: 49.7 million;
// - people: one map whose 255 people each run a script of 5,600 pokemart
//   commands;
// - icons: an item icon table of 2 million entries that all lead to an
//   icon, named by the code every 65,537 entries (the most one table may
//   hold), so that every entry is looked at.
//
// A run is given at most 4 GiB of address space and 300 s of processor
// time, so that an input that asks for more ends the run instead of the
// machine (exit 1: out of memory; -1: killed). VELMORA_BENCH_CLI names
// another velmora-cli to measure, an older one say.
#include <algorithm>
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "rom/GbaPointer.h"
#include "support/Files.h"
#include "support/RomHacks.h"
#include "support/SyntheticMaps.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::SyntheticRom;

constexpr std::size_t kCartridge = 32u << 20;
constexpr rlim_t kAddressSpace = rlim_t{4} << 30;
constexpr int kTimeLimit = 300;

struct Input {
    std::unique_ptr<test::TempDir> dir;
    test::WrittenRom rom;
};

// A list of `count` times the item.
std::string listOf(std::uint16_t item, std::size_t count)
{
    return test::martListBytes(std::vector<std::uint16_t>(count, item));
}

Input manyLists()
{
    constexpr int kLists = 32000;
    constexpr int kTowns = 32767;
    auto rom = SyntheticRom::fireRed().size(kCartridge).townCount(kTowns);
    // 48 bytes a list: its clerk's script and the list.
    for (int i = 0; i < kLists; ++i) {
        const auto at = static_cast<std::uint32_t>(0x100000 + 48 * i);
        rom.clerkScript(at, at + 16).bytes(at + 16, listOf(13, 3));
    }
    // Towns listed where no script names a list: each looks for the command
    // just before its offset.
    for (int town = 1; town <= kTowns; ++town)
        rom.unscriptedMart(town, static_cast<std::uint32_t>(0x800000 + 64 * town), {14});
    rom.bytes(0x1000000, std::string(kCartridge - 0x1000000, '\xFF'));  // the padding of the games' images
    auto dir = std::make_unique<test::TempDir>();
    test::WrittenRom written = rom.write(*dir);
    return Input{std::move(dir), std::move(written)};
}

// 1.4 million commands of 6 bytes behind an image whose other bytes the
// caller fills.
Input manyCommands(const std::function<std::uint32_t(std::size_t)>& target, std::uint32_t runAt, std::string run,
                   std::size_t kCommands = 1'400'000)
{
    constexpr std::uint32_t kCommandsAt = 0x1100000;
    std::string commands;
    commands.reserve(6 * kCommands);
    for (std::size_t i = 0; i < kCommands; ++i) commands += test::pokemartCommand(target(i));
    const std::size_t end = kCommandsAt + commands.size();
    auto dir = std::make_unique<test::TempDir>();
    test::WrittenRom written = SyntheticRom::fireRed()
                                   .size(kCartridge)
                                   .bytes(runAt, std::move(run))
                                   .bytes(kCommandsAt, std::move(commands))
                                   // The padding of the games' images, so that a longer list has room.
                                   .bytes(static_cast<std::uint32_t>(end), std::string(kCartridge - end, '\xFF'))
                                   .write(*dir);
    return Input{std::move(dir), std::move(written)};
}

// 16 MiB of item 13, an end mark after every 1,024 items.
std::string longRun()
{
    std::string run;
    for (int block = 0; block < 8 * 1024 * 1024 / 1025; ++block) run += listOf(13, 1024);
    return run;
}

Input overlapping(std::size_t commands = 1'400'000)
{
    return manyCommands([](std::size_t i) { return static_cast<std::uint32_t>(0x100000 + 2 * i); }, 0x100000,
                        longRun(), commands);
}

Input oneList()
{
    return manyCommands([](std::size_t) { return 0x100000u; }, 0x100000, listOf(13, 3));
}

// One clerk's list (town 1's mart) and the maps `build` makes, with the
// padding of the games' images behind them.
constexpr std::uint32_t kClerkList = 0x9000;
constexpr std::uint32_t kClerk = kClerkList - SyntheticRom::kClerkScriptSize;

Input mapped(const std::function<void(test::SyntheticMaps&, SyntheticRom&)>& build)
{
    auto rom = SyntheticRom::fireRed().size(kCartridge).mart(1, kClerkList, {13, 14});
    test::SyntheticMaps maps(0x100000);
    build(maps, rom);
    maps.applyTo(rom);
    rom.bytes(0x1800000, std::string(kCartridge - 0x1800000, '\xFF'));
    auto dir = std::make_unique<test::TempDir>();
    test::WrittenRom written = rom.write(*dir);
    return Input{std::move(dir), std::move(written)};
}

// Map 0.0 with 255 people (and as many coordinate and background events
// when `everyKind`), all running the clerk's script, in `groups` x `maps`
// copies.
Input sharedEvents(int groups, int maps, bool everyKind)
{
    return mapped([&](test::SyntheticMaps& table, SyntheticRom&) {
        test::SyntheticMap& map = table.map(0, 0, 0x58);
        for (int id = 1; id <= 255; ++id) {
            map.person(static_cast<std::uint8_t>(id), static_cast<std::int16_t>(id), 1, kClerk);
            if (!everyKind) continue;
            map.coordinate(static_cast<std::int16_t>(id), 2, kClerk);
            map.background(static_cast<std::int16_t>(id), 3, kClerk);
        }
        table.copiesOfFirstMap(groups, maps);
    });
}

Input manyPeopleManyMarts()
{
    constexpr std::uint32_t kChain = 0x200000;
    constexpr int kPokemarts = 5600;
    return mapped([&](test::SyntheticMaps& table, SyntheticRom& rom) {
        std::string chain;
        for (int i = 0; i < kPokemarts; ++i) chain += test::script::pokemart(kClerkList);
        rom.bytes(kChain, chain + test::script::release());
        test::SyntheticMap& map = table.map(0, 0, 0x58);
        for (int id = 1; id <= 255; ++id)
            map.person(static_cast<std::uint8_t>(id), static_cast<std::int16_t>(id), 1,
                       kChain + static_cast<std::uint32_t>(5 * 21 * (id - 1)));
    });
}

Input manyIcons()
{
    constexpr std::uint32_t kTable = 0x100000;
    constexpr int kEntries = 2'000'000;
    constexpr int kRun = 65'537;  // the most entries one table may hold
    auto rom = SyntheticRom::fireRed().size(kCartridge).mart(1, kClerkList, {13, 14}).itemIcons(kTable, kEntries, {});
    for (int run = 1; run * kRun < kEntries; ++run)
        rom.bytes(0x700 + 4 * static_cast<std::uint32_t>(run),
                  le32Bytes(pointerTo(kTable + 8 * static_cast<std::uint32_t>(run * kRun))));
    auto dir = std::make_unique<test::TempDir>();
    test::WrittenRom written = rom.write(*dir);
    return Input{std::move(dir), std::move(written)};
}

const Input& inputNamed(const std::string& name)
{
    static std::map<std::string, Input> made;
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    Input input = name == "lists"         ? manyLists()
                  : name == "overlapping" ? overlapping()
                  : name == "at budget"   ? overlapping(4'000)
                  : name == "places"      ? sharedEvents(2, 255, false)
                  : name == "roots"       ? sharedEvents(255, 255, false)
                  : name == "more roots"  ? sharedEvents(255, 255, true)
                  : name == "people"      ? manyPeopleManyMarts()
                  : name == "icons"       ? manyIcons()
                                          : oneList();
    return made.emplace(name, std::move(input)).first->second;
}

struct Run {
    int status = -1;  // exit status, -1 when killed
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
};

double secondsOf(const struct timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

Run runCli(const std::vector<std::string>& arguments)
{
    const char* other = std::getenv("VELMORA_BENCH_CLI");
    std::vector<std::string> copies{other != nullptr ? other : VELMORA_CLI};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        const struct rlimit space {kAddressSpace, kAddressSpace};
        ::setrlimit(RLIMIT_AS, &space);
        const struct rlimit time {kTimeLimit, kTimeLimit};
        ::setrlimit(RLIMIT_CPU, &time);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    return run;
}

// The inputs whose town 1 sells from the clerk's list.
const std::set<std::string> mapsInputs = {"places", "roots", "more roots", "people", "icons"};

// One command on one input; a command that writes works on a fresh copy.
// TOWN stands for a town with a mart the scripts open.
void command(benchmark::State& state, const std::string& inputName, std::vector<std::string> arguments)
{
    const Input& input = inputNamed(inputName);
    const fs::path copy = input.dir->path() / "copy.gba";
    fs::copy_file(input.rom.path, copy, fs::copy_options::overwrite_existing);
    for (std::string& argument : arguments) {
        if (argument == "ROM") argument = copy.string();
        if (argument == "TOWN") argument = inputName == "lists" ? "32768" : mapsInputs.contains(inputName) ? "1" : "6";
    }
    arguments.insert(arguments.begin(), {"--data", input.rom.data.folder().string(), "--no-backup"});
    for (auto _ : state) {
        const Run run = runCli(arguments);
        state.SetIterationTime(run.seconds);
        state.counters["cpu_s"] = run.cpuSeconds;
        state.counters["peak_MiB"] = run.peakMiB;
        state.counters["exit"] = run.status;
    }
}

void registerAll()
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> commands = {
        {"info", {"info", "ROM"}},
        {"discover", {"discover", "ROM"}},
        {"discover_json", {"--json", "discover", "ROM"}},
        {"towns", {"towns", "ROM"}},
        {"towns_json", {"--json", "towns", "ROM"}},
        {"items", {"items", "ROM"}},
        {"mart", {"mart", "ROM", "TOWN"}},
        {"mart_slot", {"mart", "ROM", "TOWN", "1=14"}},
        {"mart_items", {"mart", "ROM", "TOWN", "--items", "13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28"}},
        {"search", {"search", "ROM", "13", "13", "13"}},
        {"item", {"item", "ROM", "13", "--price", "5"}},
    };
    for (const char* input : {"lists", "overlapping", "one_list", "at_budget", "places", "roots", "more_roots", "people",
                              "icons"}) {
        for (const auto& [name, arguments] : commands) {
            std::string inputName = input;
            std::replace(inputName.begin(), inputName.end(), '_', ' ');
            benchmark::RegisterBenchmark((std::string(input) + "/" + name).c_str(),
                                         [inputName, arguments](benchmark::State& state) {
                                             command(state, inputName, arguments);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const bool kRegistered = (registerAll(), true);

}  // namespace
}  // namespace velmora
