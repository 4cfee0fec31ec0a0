// Free space is the 0xFF padding at the end of the file, and only that;
// the file grows when the padding is too short, never beyond 32 MiB.
#include "rom/FreeSpace.h"

#include <gtest/gtest.h>

#include "rom/GbaPointer.h"

namespace velmora {
namespace {

// What the patches make of the image.
std::string applied(std::string image, const Patches& patches)
{
    for (const Patch& patch : patches) {
        if (patch.kind == PatchKind::Extend) {
            EXPECT_EQ(patch.offset, image.size());
            image += patch.bytes;
        } else {
            image.replace(patch.offset, patch.bytes.size(), patch.bytes);
        }
    }
    return image;
}

TEST(FreeSpace, OnlyTheTrailingPaddingAfterItsMarginAndAligned)
{
    std::string rom(0x400, '\0');
    rom.replace(0x100, 0x100, std::string(0x100, '\xFF'));  // inside the data: graphics, never free
    rom.replace(0x303, 0xFD, std::string(0xFD, '\xFF'));    // the padding, from 0x303
    const std::string list("\x0D\x00\x0E\x00\x00\x00", 6);

    const auto placed = placeInFreeSpace(rom, list);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->offset, 0x314u);  // 0x303 + 16, aligned up
    EXPECT_EQ(placed->patches, (Patches{{0x314, list}}));

    // Filling the padding to its last byte still fits.
    const auto filled = placeInFreeSpace(rom, std::string(0x400 - 0x314, 'x'));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->patches.size(), 1u);
}

// A file cut right behind its data (or whose padding is too short) grows by
// 0xFF bytes and the new data, to a multiple of 4 bytes.
TEST(FreeSpace, TheFileGrowsWhenThePaddingIsTooShort)
{
    const std::string list("\x0D\x00\x0E\x00\x00\x00", 6);  // 6 bytes
    const struct {
        const char* what;
        std::string rom;
        std::uint64_t offset;
        std::size_t grownTo;
    } cases[] = {
        {"trimmed, aligned", std::string(0x400, '\x11'), 0x410, 0x418},
        {"trimmed, odd length", std::string(0x3FF, '\x11'), 0x410, 0x418},
        {"a short padding", std::string(0x3F8, '\x11') + std::string(8, '\xFF'), 0x408, 0x410},
        {"a padding that holds the start only", std::string(0x3EC, '\x11') + std::string(0x14, '\xFF'), 0x3FC, 0x404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto placed = placeInFreeSpace(c.rom, list);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->offset, c.offset);
        ASSERT_EQ(placed->patches.back().kind, PatchKind::Extend);
        const std::string after = applied(c.rom, placed->patches);
        ASSERT_EQ(after.size(), c.grownTo);
        EXPECT_EQ(after.substr(0, c.rom.find_last_not_of('\xFF') + 1), c.rom.substr(0, c.rom.find_last_not_of('\xFF') + 1));
        EXPECT_EQ(after.substr(c.offset, list.size()), list);
        EXPECT_EQ(after.find_first_not_of('\xFF', c.offset + list.size()), std::string::npos) << "padded with FF";
    }
}

TEST(FreeSpace, NeverBeyond32MiB)
{
    std::string rom(kMaxRomSize - 32, '\x11');
    EXPECT_TRUE(placeInFreeSpace(rom, std::string(16, 'x')));   // ends at exactly 32 MiB
    EXPECT_FALSE(placeInFreeSpace(rom, std::string(17, 'x')));
    rom.resize(kMaxRomSize, '\xFF');
    EXPECT_FALSE(placeInFreeSpace(rom, std::string(17, 'x')));
}

}  // namespace
}  // namespace velmora
