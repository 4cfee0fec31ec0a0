#include <gtest/gtest.h>

#include "items/NameCharacters.h"

namespace velmora {
namespace {

TEST(NameCharacters, UnstorableAreTheUnencodableAndEveryControlCharacterEachOnce)
{
    const std::pair<std::string_view, std::u32string> cases[] = {
        {"POTION", U""},
        {"[PLAYER]'S É", U""},
        {"€ 日 €", U"€日"},
        {"A\r\nB", U"\r\n"},  // a line break has no place in a name
        {"\x85X\x1F", {0xFFFD, 0x1F}},  // 0x85 alone is no UTF-8
    };
    for (const auto& [name, unstorable] : cases) {
        EXPECT_EQ(unstorableNameCharacters(name), unstorable) << name;
    }
}

TEST(NameCharacters, DescribedAsThemselvesOrByCodeWhenInvisible)
{
    EXPECT_EQ(describeCharacters(U"€日"), "€ 日");
    EXPECT_EQ(describeCharacters(std::u32string{U'\n', 0x7F, 0x85, 0xFFFD, 0xA0, 0x200B, U'x'}),
              "U+000A U+007F U+0085 U+FFFD U+00A0 U+200B x");
    EXPECT_EQ(describeCharacters(U""), "");
}

}  // namespace
}  // namespace velmora
