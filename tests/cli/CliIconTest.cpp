// velmora-cli icon: the PNG file holds the game's icon, pixel for pixel,
// and nothing but a PNG file is ever replaced by it.
#include <png.h>

#include "cli/CliHarness.h"
#include "rom/GbaPointer.h"

namespace velmora::test {
namespace {

constexpr std::uint32_t kTable = 0x8000;

// The pixels of a PNG file as RGBA, row by row; empty when libpng cannot
// read it or it is not 24 × 24.
std::string pixelsOf(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reading only the header first lets the code ask libpng for RGBA output below, whatever
    // colour type the file stores.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE uses the format just set, so a 24 × 24 RGBA image needs 24 * 24 * 4 = 2304
    // bytes.
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    // A wrong size is treated like a read failure, so a comparison with the expected pixels fails
    // instead of matching a partial image.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) || image.width != 24 || image.height != 24)
        return {};
    return pixels;
}

// The icon's RGBA array is turned into a string so that it can be compared directly with pixelsOf.
std::string bytesOf(const std::array<std::uint8_t, 24 * 24 * 4>& rgba) { return {rgba.begin(), rgba.end()}; }

class CliIconTest : public CliTest {
protected:
    CliIconTest()
    {
        // Only item 13 gets the ball picture among the 376 table entries. The member ball can be
        // used here because member initialisers run before the constructor body.
        useRom(SyntheticRom::fireRed().itemIcons(kTable, 376, {{13, ball}}).mart(2, 0x9000, {4, 13, 14}));
    }

    [[nodiscard]] std::string out(const char* name) const { return (dir / name).string(); }

    SyntheticIcon ball = SyntheticIcon::ball(rgb15(31, 8, 4));
};

TEST_F(CliIconTest, WritesTheIconAsA24By24PngWithAlpha)
{
    const auto result = cli({"icon", path(), "13", out("potion.png")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "Item 13 (ITEM13): icon written to " + out("potion.png") + "\n");
    EXPECT_EQ(pixelsOf(dir / "potion.png"), bytesOf(ball.rgba()));
    // Colour type 6: red, green, blue and alpha.
    EXPECT_EQ(readFile(dir / "potion.png")[25], '\x06');
    EXPECT_EQ(changes(), "");

    const auto json = cli({"--json", "icon", path(), "14", out("other.png")});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "{\"item\":14,\"name\":\"ITEM14\",\"file\":\"" + out("other.png")
                            + "\",\"width\":24,\"height\":24}\n");
    // Item 14 was given no icon of its own, and the test expects the grey box picture for it.
    EXPECT_EQ(pixelsOf(dir / "other.png"), bytesOf(SyntheticIcon::box(rgb15(21, 21, 21)).rgba()));
}

TEST_F(CliIconTest, AGameOrItemWithoutAnIconFailsWithAMessage)
{
    TempDir other;
    const auto ruby = SyntheticRom::ruby().write(other);
    const auto noIcons = runProgram(VELMORA_CLI, {"--data", ruby.data.folder().string(), "icon", ruby.path.string(),
                                                  "13", out("x.png")});
    EXPECT_EQ(noIcons.status, 1);
    EXPECT_EQ(noIcons.err,
              "velmora-cli: This game has no item icons: Ruby and Sapphire have none, and no icon table was found.\n");

    std::string image = readFile(rom.path);
    // Each table entry takes 8 bytes and begins with a GBA pointer. Subtracting 0x08000000 turns
    // that pointer into a file offset, and the byte after it is overwritten.
    image[readLe32(image, kTable + 8 * 13) - 0x08000000 + 1] = '\x40';  // the ball's tiles claim 0x140 bytes
    writeFile(rom.path, image);
    const auto broken = cli({"icon", path(), "13", out("x.png")});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "velmora-cli: Item 13 has no icon: its entry in the icon table leads to no picture.\n");
    // 375 lies past the last item and 0 comes before the first, so both are refused like the
    // broken entry.
    EXPECT_EQ(cli({"icon", path(), "375", out("x.png")}).status, 1);
    EXPECT_EQ(cli({"icon", path(), "0", out("x.png")}).status, 1);
    // None of the three failing runs may leave a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
}

TEST_F(CliIconTest, OnlyAPngFileIsReplacedNeverTheRom)
{
    writeFile(dir / "notes.txt", "my notes");
    // A hard link has a .png name but is the ROM's own file, so it must be refused by file
    // identity and not by name.
    std::filesystem::create_hard_link(rom.path, dir / "rom-link.png");
    const std::pair<std::string, std::string> refused[] = {
        {path(), path() + " is the ROM itself; an icon never replaces it."},
        {out("rom-link.png"), out("rom-link.png") + " is the ROM itself; an icon never replaces it."},
        {out("notes.txt"), out("notes.txt") + " is no PNG file, and it is left as it is."},
    };
    for (const auto& [target, message] : refused) {
        const auto result = cli({"icon", path(), "13", target});
        EXPECT_EQ(result.status, 1) << target;
        EXPECT_EQ(result.err, "velmora-cli: " + message + "\n") << target;
    }
    EXPECT_EQ(changes(), "");
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");

    ASSERT_EQ(cli({"icon", path(), "14", out("icon.png")}).status, 0);
    // A PNG file that already exists is replaced by the new icon, as the pixel check below shows.
    ASSERT_EQ(cli({"icon", path(), "13", out("icon.png")}).status, 0);
    EXPECT_EQ(pixelsOf(dir / "icon.png"), bytesOf(ball.rgba()));
}

}  // namespace
}  // namespace velmora::test
