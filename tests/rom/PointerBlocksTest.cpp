#include "rom/PointerBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace velmora {
namespace {

using Find = std::tuple<std::uint64_t, std::uint32_t, std::uint64_t>;  // at, words, commands

// Bytes where aligned and unaligned pointers, both top bytes and the
// opcode are common, so that every lane of every part is exercised.
std::string busyBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const char choices[] = {'\x08', '\x09', '\x86', '\x00', '\x04', '\x0A', '\xFE'};
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = random() % 2 == 0 ? choices[random() % 7] : static_cast<char>(random());
    return bytes;
}

template <bool kCommands, typename Scan>
std::vector<Find> findsOf(const std::string& bytes, Scan scan)
{
    std::vector<Find> finds;
    const std::size_t count = (bytes.size() - pointer_blocks::kReadPastBlock) / pointer_blocks::kBlockBytes;
    scan(bytes.data(), count, 0x40, '\x86', [&](const char* block, std::uint64_t at, std::uint32_t words,
                                                 std::uint64_t commands) {
        EXPECT_EQ(block - bytes.data(), static_cast<std::ptrdiff_t>(at - 0x40));
        finds.emplace_back(at, words, commands);
    });
    return finds;
}

// The vector scanners find what a look at every byte finds.
TEST(PointerBlocks, EveryScannerFindsTheSame)
{
    using namespace pointer_blocks;
    const std::string bytes = busyBytes(64 * 500 + 4, 28);
    const auto plain = findsOf<true>(bytes, [](auto... a) { scanPlain<true>(a...); });
    const auto plainWords = findsOf<false>(bytes, [](auto... a) { scanPlain<false>(a...); });
    // Most blocks hold something, some nothing; commands add blocks.
    ASSERT_GT(plain.size(), 250u);
    ASSERT_LT(plain.size(), 500u);
    ASSERT_LT(plainWords.size(), plain.size());
#ifdef VELMORA_POINTER_BLOCK_VECTORS
    EXPECT_EQ(findsOf<true>(bytes, [](auto... a) { scanSse2<true>(a...); }), plain);
    EXPECT_EQ(findsOf<false>(bytes, [](auto... a) { scanSse2<false>(a...); }), plainWords);
    if (hasAvx2()) {
        EXPECT_EQ(findsOf<true>(bytes, [](auto... a) { scanAvx2<true>(a...); }), plain);
        EXPECT_EQ(findsOf<false>(bytes, [](auto... a) { scanAvx2<false>(a...); }), plainWords);
    }
#endif
}

}  // namespace
}  // namespace velmora
