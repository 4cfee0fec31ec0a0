// Opening a ROM against reading it, where Google Benchmark is not at hand
// (the Windows build, run under Wine): the same pairs of timings as
// bench_open_speed's openAgainstPlainRead, printed as medians and the
// ratio of the totals. The first rounds warm the caches and are not
// counted, as Google Benchmark's first runs are not.
//
//   probe_open_speed [ROUNDS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "OpenSpeedPair.h"

namespace {

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    constexpr int kWarmUp = 5;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    for (const std::size_t mebibytes : {16u, 32u}) {
        const auto& rom = velmora::bench::noiseRomOf(mebibytes);
        std::vector<double> opens;
        std::vector<double> reads;
        double openTotal = 0;
        double readTotal = 0;
        for (int round = -kWarmUp; round < rounds; ++round) {
            const auto timing = velmora::bench::timeOpenAgainstRead(rom);
            if (!timing.martsFound) {
                std::fprintf(stderr, "%zu MiB: the marts were not found\n", mebibytes);
                return 1;
            }
            if (round < 0) continue;
            opens.push_back(timing.openSeconds);
            reads.push_back(timing.readSeconds);
            openTotal += timing.openSeconds;
            readTotal += timing.readSeconds;
        }
        std::printf("%2zu MiB, %d rounds: open+discover %.2f ms, plain read %.2f ms (medians), ratio %.2f\n",
                    mebibytes, rounds, medianOf(opens) * 1000, medianOf(reads) * 1000, openTotal / readTotal);
    }
    return 0;
}
