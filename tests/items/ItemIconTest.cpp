// Item icons: 4-bit tiles and 15-bit colours into pixels, and the icon
// table found through the game's references, also in ROMs that lie.
#include <gtest/gtest.h>

#include "game/RomIdentification.h"
#include "items/ItemIconTable.h"
#include "rom/GbaPointer.h"
#include "support/Files.h"
#include "support/LoadedRoms.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

using test::rgb15;
using test::SyntheticIcon;
using test::SyntheticRom;
using test::TempDir;

constexpr std::uint32_t kTable = 0x8000;
constexpr int kEntries = 376;  // FireRed: items 0 ... 374 and the return arrow

std::string paletteOf(std::array<std::uint16_t, 16> colours)
{
    SyntheticIcon icon;
    icon.colours = colours;
    return icon.palette();
}

std::array<std::uint8_t, 4> pixelAt(const ItemIcon& icon, int x, int y)
{
    const auto at = static_cast<std::size_t>(y * ItemIcon::kSide + x) * 4;
    return {icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2], icon.rgba[at + 3]};
}

ItemIcon iconOf(const SyntheticIcon& icon) { return {icon.rgba()}; }

TEST(ItemIcon, TilesAreReadRowByRowAndTheLeftPixelIsTheLowHalf)
{
    std::array<std::uint16_t, 16> colours{};
    for (std::size_t n = 1; n < 16; ++n) colours[n] = rgb15(static_cast<unsigned>(2 * n), 0, 0);
    const struct {
        std::size_t byte;
        int x, y;  // of the low half; the high half is the pixel right of it
    } cases[] = {{0, 0, 0}, {1, 2, 0}, {3, 6, 0}, {4, 0, 1}, {31, 6, 7},       // tile 0
                 {32, 8, 0}, {64, 16, 0}, {95, 22, 7},                        // tiles 1 and 2
                 {96, 0, 8}, {100, 0, 9}, {128, 8, 8}, {287, 22, 23}};        // tiles 3, 4 and 8
    for (const auto& c : cases) {
        std::string tiles(ItemIcon::kTileBytes, '\0');
        tiles[c.byte] = '\x53';
        const auto icon = decodeItemIcon(tiles, paletteOf(colours));
        ASSERT_TRUE(icon);
        EXPECT_EQ(pixelAt(*icon, c.x, c.y), (std::array<std::uint8_t, 4>{widenColour(6), 0, 0, 255})) << c.byte;
        EXPECT_EQ(pixelAt(*icon, c.x + 1, c.y), (std::array<std::uint8_t, 4>{widenColour(10), 0, 0, 255})) << c.byte;
        int opaque = 0;
        for (std::size_t at = 3; at < icon->rgba.size(); at += 4) opaque += icon->rgba[at] != 0;
        EXPECT_EQ(opaque, 2) << c.byte;
    }
    const SyntheticIcon pattern = SyntheticIcon::pattern();
    EXPECT_EQ(decodeItemIcon(pattern.tiles(), pattern.palette()), iconOf(pattern));
}

TEST(ItemIcon, ColoursAreFifteenBitsAndColourZeroIsTransparent)
{
    const std::pair<unsigned, std::uint8_t> widths[] = {{0, 0}, {1, 8}, {3, 24}, {7, 57}, {8, 65},
                                                        {16, 131}, {27, 222}, {30, 246}, {31, 255}};
    for (const auto& [five, eight] : widths) EXPECT_EQ(widenColour(five), eight) << five;

    std::array<std::uint16_t, 16> colours{};
    colours[0] = rgb15(31, 31, 31);  // never shown
    colours[1] = rgb15(31, 0, 0);
    colours[2] = rgb15(0, 31, 0);
    colours[3] = rgb15(0, 0, 31);
    colours[4] = 0x8000 | rgb15(1, 2, 3);  // the top bit means nothing
    std::string tiles(ItemIcon::kTileBytes, '\0');
    tiles[0] = '\x10';
    tiles[1] = '\x32';
    tiles[2] = '\x04';
    const auto icon = decodeItemIcon(tiles, paletteOf(colours));
    ASSERT_TRUE(icon);
    using Pixel = std::array<std::uint8_t, 4>;
    EXPECT_EQ(pixelAt(*icon, 0, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(*icon, 1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*icon, 2, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*icon, 3, 0), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*icon, 4, 0), (Pixel{8, 16, 24, 255}));

    EXPECT_FALSE(decodeItemIcon(tiles.substr(1), paletteOf(colours)));
    EXPECT_FALSE(decodeItemIcon(tiles, paletteOf(colours) + "xx"));
}

SyntheticRom fireRedWithTwoIcons()
{
    return SyntheticRom::fireRed().itemIcons(
        kTable, kEntries, {{1, SyntheticIcon::ball(rgb15(20, 4, 28))}, {2, SyntheticIcon::bottle(rgb15(8, 8, 31))}});
}

TEST(ItemIconTable, IsFoundThroughTheGamesReferenceAndEachIconReadFromTheFile)
{
    TempDir dir;
    const auto written = fireRedWithTwoIcons().write(dir);
    const LoadedRom rom = test::loadRom(written);
    ASSERT_TRUE(rom.icons);
    EXPECT_EQ(rom.icons->offset, kTable);
    EXPECT_EQ(rom.icons->count, kEntries);
    EXPECT_EQ(rom.icons->references, std::vector<std::uint32_t>{SyntheticRom::kIconTableLiteral});

    EXPECT_EQ(readItemIcon(rom.file, *rom.icons, 1), iconOf(SyntheticIcon::ball(rgb15(20, 4, 28))));
    EXPECT_EQ(readItemIcon(rom.file, *rom.icons, 2), iconOf(SyntheticIcon::bottle(rgb15(8, 8, 31))));
    EXPECT_EQ(readItemIcon(rom.file, *rom.icons, 3), iconOf(SyntheticIcon::box(rgb15(21, 21, 21))));
    EXPECT_EQ(readItemIcon(rom.file, *rom.icons, kEntries - 1), readItemIcon(rom.file, *rom.icons, 0));
    EXPECT_FALSE(readItemIcon(rom.file, *rom.icons, kEntries));
    EXPECT_FALSE(readItemIcon(rom.file, *rom.icons, -1));

    const std::string image = test::readFile(written.path);
    for (int item = 0; item < kEntries; ++item)
        EXPECT_EQ(itemIconIn(image, *rom.icons, item), readItemIcon(rom.file, *rom.icons, item)) << item;
}

TEST(ItemIconTable, RubyAndSapphireHaveNone)
{
    TempDir dir;
    EXPECT_FALSE(test::loadRom(SyntheticRom::ruby().write(dir)).icons);
    EXPECT_TRUE(test::loadRom(SyntheticRom::emerald().itemIcons(kTable, 378, {}).write(dir, "e.gba")).icons);
}

std::uint32_t entry(int item) { return kTable + 8 * static_cast<std::uint32_t>(item); }

// The word of an entry's pointer (0: tiles, 4: palette) pointing elsewhere.
std::string pointer(std::uint32_t offset) { return le32Bytes(kRomAddress + offset); }

// The table runs while both words of an entry point into the ROM, up to its
// last icon; an entry in between that leads to no icon is that item's
// loss alone.
TEST(ItemIconTable, EveryEntryIsCheckedAndABrokenOneGivesItsItemNoIcon)
{
    const std::string good = fireRedWithTwoIcons().image();
    // The bottle's streams, item 2's alone.
    const std::uint32_t tiles = readLe32(good, entry(2)) - kRomAddress;
    const std::uint32_t palette = readLe32(good, entry(2) + 4) - kRomAddress;
    using Patches = std::vector<std::pair<std::uint32_t, std::string>>;
    const struct {
        const char* name;
        Patches patches;
        int count;   // 0: no table
        int noIcon;  // an item below the count without its icon; -1: none
    } cases[] = {
        {"tiles past the end of the file", {{entry(7), le32Bytes(kRomAddress + 0x10000)}}, 7, -1},
        {"a palette pointer that is no pointer", {{entry(9) + 4, le32Bytes(0x1234)}}, 9, -1},
        {"a palette where the tiles should be", {{entry(11), pointer(palette)}}, kEntries, 11},
        {"tiles where the palette should be", {{entry(12) + 4, pointer(tiles)}}, kEntries, 12},
        {"an entry pointing at the table itself", {{entry(13), pointer(kTable)}}, kEntries, 13},
        {"a stream that lies about its size", {{palette + 1, std::string("\x40", 1)}}, kEntries, 2},
        {"a stream that copies from before its start", {{tiles + 4, "\x80\xF0\xFF"}}, kEntries, 2},
        // Tiles that claim 288 bytes in the file's last four.
        {"a stream cut by the end of the file", {{0xFFFC, std::string("\x10\x20\x01\x00", 4)}, {entry(20), pointer(0xFFFC)}},
         kEntries, 20},
        {"the last entry leads to no icon", {{entry(kEntries - 1), pointer(palette)}}, kEntries - 1, -1},
        {"item 0 leads to no icon", {{entry(0), pointer(palette)}}, 0, -1},
        {"only item 0 is left", {{entry(1), std::string(4, '\0')}}, 0, -1},
    };
    for (const auto& c : cases) {
        std::string image = good;
        for (const auto& [at, bytes] : c.patches) image.replace(at, bytes.size(), bytes);
        const auto table = findItemIconTable(image, PointerCensus(image));
        if (c.count == 0) {
            EXPECT_FALSE(table) << c.name;
            continue;
        }
        ASSERT_TRUE(table) << c.name;
        EXPECT_EQ(table->count, c.count) << c.name;
        for (int item = 0; item < c.count; ++item)
            EXPECT_EQ(itemIconIn(image, *table, item).has_value(), item != c.noIcon) << c.name << ", item " << item;
        EXPECT_FALSE(itemIconIn(image, *table, c.count)) << c.name;
    }
}

// A hack that moved the table rewrote the game's reference and left the old
// table behind; where two places are named, the longer table is the game's.
TEST(ItemIconTable, TheReferencedLongestTableWinsNotAStaleCopy)
{
    std::string image = fireRedWithTwoIcons().size(0x20000).image();
    const std::string table = image.substr(kTable, 8 * kEntries);
    image.replace(0x10000, table.size(), table);
    image.replace(0x10000 + table.size(), 16, image.substr(kTable, 16));  // two more entries
    image.replace(SyntheticRom::kIconTableLiteral, 4, pointer(0x10000));
    auto found = findItemIconTable(image, PointerCensus(image));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->offset, 0x10000u);
    EXPECT_EQ(found->count, kEntries + 2);

    image.replace(0x40C, 4, pointer(kTable));  // the old one named again
    found = findItemIconTable(image, PointerCensus(image));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->offset, 0x10000u);
}

// Icons are read when asked for, from the file as it is then: a stream
// broken after the ROM was opened, or a file cut short, gives no icon.
TEST(ItemIconTable, IconsAreReadFromTheFileAsItIsNow)
{
    TempDir dir;
    const auto written = fireRedWithTwoIcons().write(dir);
    const LoadedRom rom = test::loadRom(written);
    ASSERT_TRUE(rom.icons);
    std::string image = test::readFile(written.path);
    const std::uint32_t ball = readLe32(image, entry(1)) - kRomAddress;
    image[ball + 1] = '\x21';  // now claims 0x121 bytes
    test::writeFile(written.path, image);
    EXPECT_FALSE(readItemIcon(rom.file, *rom.icons, 1));
    EXPECT_TRUE(readItemIcon(rom.file, *rom.icons, 2));

    test::writeFile(written.path, image.substr(0, entry(2) + 6));
    EXPECT_FALSE(readItemIcon(rom.file, *rom.icons, 2));
    EXPECT_FALSE(readItemIcon(rom.file, *rom.icons, 300));
}

}  // namespace
}  // namespace velmora
