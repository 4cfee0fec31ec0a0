// Every item icon of FireRed, LeafGreen and Emerald, as the program reads
// it from the ROM, against the pixels of the decompilation's own picture
// and palette (facts.tsv holds a SHA-1 of each); Ruby and Sapphire have
// none.
#include <gtest/gtest.h>

#include "items/ItemIconTable.h"
#include "real/RealGameImages.h"
#include "real/RealGamesSuite.h"

namespace velmora::test {
namespace {

RealGamesSuite& suite() { return RealGamesSuite::instance(); }

std::string pixelHashOf(const ItemIcon& icon)
{
    return sha1Of(std::string_view(reinterpret_cast<const char*>(icon.rgba.data()), icon.rgba.size()));
}

void compareIcons(const LoadedRom& rom, const std::vector<std::string>& expected, Differences& differences)
{
    for (std::size_t item = 0; item < expected.size(); ++item) {
        const auto icon = readItemIcon(rom.file, *rom.icons, static_cast<int>(item));
        if (!icon)
            differences.add("icon " + std::to_string(item) + ": none read");
        else if (pixelHashOf(*icon) != expected[item])
            differences.add("icon " + std::to_string(item) + ": other pixels than the sources' (" + pixelHashOf(*icon)
                            + ")");
        else
            ++suite().tally().icons;
    }
}

TEST(RealGames, EveryItemIconIsTheSourcesOwnPicture)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const GameFact& fact = *game.facts;
        if (!fact.icons) {
            EXPECT_FALSE(rom.icons) << fact.image << ": an icon table where the game has none";
            return;
        }
        ASSERT_TRUE(rom.icons) << fact.image << ": no icon table found";
        EXPECT_EQ(rom.icons->offset, fact.icons->offset) << fact.image;
        EXPECT_EQ(rom.icons->count, fact.icons->entries) << fact.image;
        EXPECT_FALSE(rom.icons->references.empty()) << fact.image;
        const std::vector<std::string>& expected = suite().facts().iconsOf(fact);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(fact.icons->entries)) << fact.image;
        Differences differences;
        compareIcons(rom, expected, differences);
        EXPECT_TRUE(differences.empty()) << fact.image << ":\n" << differences.report();
    });
}

}  // namespace
}  // namespace velmora::test
