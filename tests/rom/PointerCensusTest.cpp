#include "rom/PointerCensus.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// Bytes where pointers and 0x86 commands are common: half the words point
// at a small offset (inside the file, or not), one byte in eight is 0x86.
std::string pointerRich(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random() % 8 == 0 ? 0x86 : random() % 256);
    for (std::size_t at = 0; at + 4 <= size; at += 4) {
        if (random() % 2 != 0) continue;
        const std::uint32_t top = random() % 3 == 0 ? 0x09u : 0x08u;
        const std::uint32_t word = top << 24 | static_cast<std::uint32_t>(random() % (2 * size + 8));
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(word >> (8 * i));
    }
    return bytes;
}

// The census as the plain reading of its comment says.
std::map<std::uint32_t, std::vector<std::uint32_t>> targetsOneByOne(std::string_view rom)
{
    std::map<std::uint32_t, std::vector<std::uint32_t>> targets;
    for (std::uint32_t at = 0; at + 4 <= rom.size(); at += 4)
        if (const auto target = romOffsetOf(readLe32(rom, at), rom.size()); target && *target % 4 == 0)
            targets[*target].push_back(at);
    return targets;
}

std::vector<std::uint32_t> commandsOneByOne(std::string_view rom)
{
    std::vector<std::uint32_t> commands;
    for (std::uint32_t at = 0; at + 5 <= rom.size(); ++at)
        if (rom[at] == '\x86' && (rom[at + 4] == '\x08' || rom[at + 4] == '\x09')) commands.push_back(at);
    return commands;
}

// Sizes around the 64-byte blocks the census reads at once, and small
// ROMs (targets must lie inside the file).
TEST(PointerCensus, FindsWhatALookAtEveryPlaceFinds)
{
    for (const std::size_t size : {0u, 3u, 5u, 63u, 64u, 67u, 68u, 69u, 131u, 4096u, 70001u}) {
        const std::string rom = pointerRich(size, static_cast<std::uint32_t>(size));
        const PointerCensus census(rom, 0x86);
        std::map<std::uint32_t, std::vector<std::uint32_t>> found;
        census.forEachTarget([&](const PointerCensus::Target& target) {
            found[target.offset].assign(target.references.begin(), target.references.end());
        });
        const auto expected = targetsOneByOne(rom);
        EXPECT_EQ(found, expected) << size;
        if (size > 1000) {
            EXPECT_GT(expected.size(), size / 200);  // the test is not empty
        }
        EXPECT_EQ(census.commands(), commandsOneByOne(rom)) << size;
        EXPECT_TRUE(PointerCensus(rom).commands().empty());
    }
}

}  // namespace
}  // namespace velmora
