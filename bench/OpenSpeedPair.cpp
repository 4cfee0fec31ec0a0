/*
 * Builds code-like noise images with 30 marts and times a plain read of such a file against
 * opening it. Each size is written once and cached for the process; the timing reads the file in
 * blocks first, then identifies it, and counts a run as found only when the read got bytes and all
 * 30 marts came back.
 */
#include "OpenSpeedPair.h"

#include <chrono>
#include <map>
#include <string>

#include "game/RomIdentification.h"
#include "rom/OpenFile.h"
#include "support/TempDir.h"

namespace velmora::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t readInBlocks(const std::filesystem::path& path)
{
    // Static, so every timed read reuses one 128 KiB buffer instead of allocating.
    static std::string block(128u << 10, '\0');
    const OpenFile file(path, FileAccess::Read);
    std::size_t total = 0;
    for (std::uint64_t offset = 0; offset < file.size(); offset += block.size())
        total += file.readAt(offset, block.data(), block.size());
    return total;
}

}  // namespace

const test::WrittenRom& noiseRomOf(std::size_t mebibytes)
{
    static const test::TempDir dir;
    static std::map<std::size_t, test::WrittenRom> written;
    // The static folder and map keep each written file for the process, and map references stay
    // valid across later inserts.
    if (const auto found = written.find(mebibytes); found != written.end()) return found->second;
    const std::size_t size = mebibytes << 20;
    auto rom = test::SyntheticRom::emerald().size(size).noise(2005).townCount(30);
    // Marts start mid-image at 4 KiB steps: at 16 MiB, town 1 at 0x801000, town 30 at 0x81E000.
    for (int town = 1; town <= 30; ++town)
        rom.mart(town, static_cast<std::uint32_t>(size / 2 + static_cast<std::size_t>(town) * 0x1000),
                 {13, 14, static_cast<std::uint16_t>(town)});
    const auto name = std::to_string(mebibytes) + ".gba";
    return written.emplace(mebibytes, rom.write(dir, name)).first->second;
}

OpenAndRead timeOpenAgainstRead(const test::WrittenRom& rom)
{
    OpenAndRead timing;
    auto start = Clock::now();
    const std::size_t read = readInBlocks(rom.path);
    timing.readSeconds = secondsSince(start);
    start = Clock::now();
    const auto identification = identifyRom(RomFile(rom.path), rom.data);
    timing.openSeconds = secondsSince(start);
    timing.martsFound = read > 0 && identification.rom && identification.rom->martLists.size() == 30;
    return timing;
}

}  // namespace velmora::bench
