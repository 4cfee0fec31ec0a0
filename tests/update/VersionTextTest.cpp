#include <gtest/gtest.h>

#include <string_view>

#include "update/VersionText.h"

namespace velmora {
namespace {

struct VersionCase {
    std::string_view server;
    std::string_view own;
    int order;  // sign of compareVersionTexts(server, own)
};

void PrintTo(const VersionCase& c, std::ostream* out)
{
    *out << '"' << c.server << "\" against \"" << c.own << '"';
}

class CompareVersionTexts : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionTexts, OrdersBothWays)
{
    const auto& c = GetParam();
    const auto sign = [](int n) { return (n > 0) - (n < 0); };
    EXPECT_EQ(sign(compareVersionTexts(c.server, c.own)), c.order);
    EXPECT_EQ(sign(compareVersionTexts(c.own, c.server)), -c.order);
    EXPECT_EQ(offersUpdate(c.server, c.own), c.order > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CompareVersionTexts, ::testing::Values(
    VersionCase{"6.5.2", "6.5.2", 0},
    VersionCase{"7.0.0", "6.5.2", 1},
    VersionCase{"6.5.3", "6.5.2", 1},
    VersionCase{"6.5.1", "6.5.2", -1},
    // Numbers, not characters: 10 is more than 5, 9 less than 10.
    VersionCase{"6.10.0", "6.5.2", 1},
    VersionCase{"6.9.9", "6.10.0", -1},
    VersionCase{"10.0", "9.99.99", 1},
    // A missing part counts as 0; leading zeros do not count.
    VersionCase{"6.5", "6.5.0", 0},
    VersionCase{"6.5", "6.5.2", -1},
    VersionCase{"6.5.2.1", "6.5.2", 1},
    VersionCase{"06.05.02", "6.5.2", 0},
    // Longer than any machine number.
    VersionCase{"6.123456789012345678901234567890", "6.99999999999999999999", 1},
    // White space round the text never counts.
    VersionCase{"6.5.2\r\n", "6.5.2", 0},
    VersionCase{" 6.5.2\n", "6.5.2", 0},
    VersionCase{"\t7.0.0 \n", "6.5.2", 1},
    // Anything that is not dotted numbers goes by character codes.
    VersionCase{"6.5.2b", "6.5.2", 1},
    VersionCase{"6.5.", "6.5.2", -1},
    VersionCase{"6..5", "6.5.2", -1},
    VersionCase{"v7", "6.5.2", 1},
    VersionCase{"No", "6.5.2", 1},
    VersionCase{"", "6.5.2", -1},
    VersionCase{"\xC3\xA9", "6.5.2", 1}));

TEST(IsUpdateDisabledText, OnlyLowerCaseNoWithWhiteSpaceRoundIt)
{
    EXPECT_TRUE(isUpdateDisabledText("no"));
    EXPECT_TRUE(isUpdateDisabledText("no\r\n"));
    EXPECT_TRUE(isUpdateDisabledText("  no\t"));
    EXPECT_FALSE(isUpdateDisabledText("No"));
    EXPECT_FALSE(isUpdateDisabledText("NO"));
    EXPECT_FALSE(isUpdateDisabledText("n o"));
    EXPECT_FALSE(isUpdateDisabledText("none"));
    EXPECT_FALSE(isUpdateDisabledText(""));
}

}  // namespace
}  // namespace velmora
