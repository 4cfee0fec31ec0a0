/*
 * Checks the search for item lists in a ROM, from building the bytes to look for to reporting
 * where a match sits. martSearchBytes turns item numbers into the bytes to find, and scanFile
 * looks for them in a file read in blocks, from a given start. It can report each block to a
 * callback. findBytes is checked against std::search on random bytes. martHoldingMatch maps a
 * found offset and length back to the list that holds it in a loaded ROM and the towns the test
 * expects for that list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rom/RomError.h"
#include "search/ByteSearch.h"
#include "search/MartSearch.h"
#include "search/MatchedMart.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

using Items = std::vector<std::uint16_t>;

// Each item becomes two bytes, low byte first, zeros are dropped, and two zero bytes end the list:
// 300 is 0x012C, giving 2C 01 00 00, and {0, 0, 0} or no items leave only the end mark.
TEST(MartSearchBytes, ItemNumbersLowByteFirstGapsClosedThenEndMark)
{
    const std::pair<Items, std::string> cases[] = {
        {{13}, std::string("\x0D\x00\x00\x00", 4)},
        {{240}, std::string("\xF0\x00\x00\x00", 4)},
        {{300}, std::string("\x2C\x01\x00\x00", 4)},
        {{13, 0, 14}, std::string("\x0D\x00\x0E\x00\x00\x00", 6)},
        {{0, 0, 0}, std::string("\x00\x00", 2)},
        {{}, std::string("\x00\x00", 2)},
    };
    for (const auto& [items, bytes] : cases)
        EXPECT_EQ(martSearchBytes(items), bytes) << ::testing::PrintToString(items);
}

// Placed bytes are written over a file of 0xEE, so only they can match; found is the expected
// offset, or none when nothing lies at or after start.
struct ScanCase {
    const char* name;
    std::size_t fileSize;
    std::vector<std::pair<std::uint64_t, std::string>> placed;  // bytes put into a file of 0xEE
    Items items;
    std::uint64_t start;
    std::optional<std::uint64_t> found;
};

// Lets gtest print a case by its name rather than byte by byte.
void PrintTo(const ScanCase& c, std::ostream* out) { *out << c.name; }

// The same bytes martSearchBytes makes for kMartItems, so cases can place a match directly.
const std::string kMart = std::string("\x0D\x00\x0E\x00\x14\x00\x00\x00", 8);  // 13, 14, 20
const Items kMartItems = {13, 14, 20};

// A match at kScanBlockSize - 3 has 3 bytes in one block and 5 in the next, so the scan must carry
// bytes across the border. A start of 70008 is 70000 plus the 8 match bytes, just past the first
// match. The lone zero at 300 is no end mark, so the first zero pair is at 777.
const ScanCase kScanCases[] = {
    {"AtOffset0", 1000, {{0, kMart}}, kMartItems, 0, 0},
    {"AtTheLastPossibleOffset", 200000, {{200000 - 8, kMart}}, kMartItems, 0, 200000 - 8},
    {"AcrossTheFirstBlockBorder", 200000, {{kScanBlockSize - 3, kMart}}, kMartItems, 0, kScanBlockSize - 3},
    {"AcrossTheSecondBlockBorder", 200000, {{2 * kScanBlockSize - 7, kMart}}, kMartItems, 0, 2 * kScanBlockSize - 7},
    {"AcrossABorderOfBlocksFromAnOddStart", 200000, {{kScanBlockSize + 3, kMart}}, kMartItems, 5, kScanBlockSize + 3},
    {"NoneInTheFile", 200000, {{100, std::string("\x0D\x00\x0E\x00\x15\x00\x00\x00", 8)}}, kMartItems, 0, std::nullopt},
    {"TheFirstOfTwo", 200000, {{150000, kMart}, {70000, kMart}}, kMartItems, 0, 70000},
    {"OnFromTheByteAfterAMatch", 200000, {{150000, kMart}, {70000, kMart}}, kMartItems, 70008, 150000},
    {"NoneAfterTheLastMatch", 200000, {{70000, kMart}}, kMartItems, 70008, std::nullopt},
    {"StartAtTheEnd", 1000, {{0, kMart}}, kMartItems, 1000, std::nullopt},
    {"NoItemsFindTwoZeroBytes", 1000, {{300, std::string(1, '\0')}, {777, std::string(2, '\0')}}, {}, 0, 777},
    {"LetterCaseIsNoMatch", 1000, {{40, std::string("\x61\x00\x00\x00", 4)}}, {0x41}, 0, std::nullopt},
    {"ExactByteFound", 1000, {{40, std::string("\x61\x00\x00\x00", 4)}, {90, std::string("\x41\x00\x00\x00", 4)}}, {0x41}, 0, 90},
    {"GapsCloseUp", 1000, {{500, std::string("\x0D\x00\x0E\x00\x00\x00", 6)}}, {0, 13, 0, 0, 14, 0}, 0, 500},
};

class ScanFile : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanFile, FindsTheFirstOccurrenceFromTheStart)
{
    const ScanCase& c = GetParam();
    test::TempDir dir;
    std::string image(c.fileSize, '\xEE');
    for (const auto& [offset, bytes] : c.placed) image.replace(offset, bytes.size(), bytes);
    test::writeFile(dir / "rom.gba", image);
    EXPECT_EQ(scanFile(dir / "rom.gba", martSearchBytes(c.items), c.start), c.found);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScanFile, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The callback gets each block's start and the file size. From start 10 the blocks begin at 10,
// 60010 and 120010, and the third holds 130000, so no fourth call is made.
TEST(ScanFileProgress, OncePerBlockUntilTheBlockWithTheMatch)
{
    test::TempDir dir;
    std::string image(300000, '\0');
    image.replace(130000, kMart.size(), kMart);
    test::writeFile(dir / "rom.gba", image);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
    const auto found = scanFile(dir / "rom.gba", kMart, 10,
                                [&](std::uint64_t block, std::uint64_t size) { told.emplace_back(block, size); });
    EXPECT_EQ(found, 130000u);
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> blocks = {
        {10, 300000}, {60010, 300000}, {120010, 300000}};
    EXPECT_EQ(told, blocks);
}

TEST(ScanFileErrors, AreRomErrorsOrInvalidArguments)
{
    test::TempDir dir;
    // Throws logic_error when scanFile raises nothing, so a call that should fail cannot pass
    // quietly.
    const auto kindOf = [](const std::filesystem::path& path) {
        try {
            (void)scanFile(path, kMart, 0);
        } catch (const RomError& error) {
            return error.kind();
        }
        throw std::logic_error("no error");
    };
    EXPECT_EQ(kindOf(dir / "missing.gba"), RomErrorKind::CannotOpen);
    EXPECT_EQ(kindOf(dir.path()), RomErrorKind::NotARegularFile);
    test::writeFile(dir / "rom.gba", "abc");
    // An empty search is a caller's error, reported as std::invalid_argument rather than as a
    // RomError.
    EXPECT_THROW((void)scanFile(dir / "rom.gba", "", 0), std::invalid_argument);
}

// The anchored search against the plain one, over bytes that make the
// anchor both rare and common (0x0D runs hand over to memmem).
TEST(FindBytes, AgreesWithAPlainSearch)
{
    // A fixed seed makes every round repeat, so a failing round number can be rerun.
    std::mt19937 random(2005);
    const char alphabet[] = {'\x00', '\xFF', '\x0D', '\x0E'};
    const auto text = [&](std::size_t length, int letters) {
        std::string bytes(length, '\0');
        for (char& byte : bytes) byte = alphabet[random() % static_cast<unsigned>(letters)];
        return bytes;
    };
    for (int round = 0; round < 3000; ++round) {
        // Haystacks may be empty, and 1 + round % 4 limits them to the first one to four bytes of
        // alphabet. With one letter they are all zeros, while needles draw on all four bytes.
        const std::string haystack = text(random() % 3000, 1 + round % 4);
        const std::string needle = text(1 + random() % 6, 4);
        const auto plain = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
        const auto expected = plain == haystack.end()
                                  ? std::nullopt
                                  : std::optional<std::size_t>(static_cast<std::size_t>(plain - haystack.begin()));
        ASSERT_EQ(findBytes(haystack, needle), expected) << "round " << round;
    }
}

// A match ends with a list's end mark: inside a list a script names, it
// names the towns that sell from that list, and nothing elsewhere.
TEST(MatchedMart, NamesTheTownsOfTheListThatHoldsTheMatch)
{
    // Two lists are placed at 0x9000 and 0x9100, with 0x9200 left without a list.
    test::TempDir dir;
    const auto written = test::SyntheticRom::fireRed()
                             .mart(2, 0x9000, {13, 14, 20})
                             .mart(3, 0x9100, {4})
                             .write(dir);
    const LoadedRom rom = test::loadRom(written);
    const struct {
        std::uint64_t offset;
        std::size_t length;
        std::optional<std::vector<int>> towns;
    } cases[] = {
        {0x9000, 8, std::vector<int>{1}},      // the whole list
        {0x9004, 4, std::vector<int>{1}},      // its last item and end mark
        {0x9100, 4, std::vector<int>{2}},
        {0x9002, 8, std::nullopt},             // runs past the end mark
        {0x8FFE, 10, std::nullopt},            // starts before the list
        {0x9200, 2, std::nullopt},             // no list there
    };
    for (const auto& c : cases) {
        const auto matched = martHoldingMatch(rom, c.offset, c.length);
        // Presence is asserted first, so towns is read only when both sides hold a value.
        ASSERT_EQ(matched.has_value(), c.towns.has_value()) << std::hex << c.offset;
        if (matched) {
            EXPECT_EQ(matched->towns, *c.towns) << std::hex << c.offset;
        }
    }
}

}  // namespace
}  // namespace velmora
