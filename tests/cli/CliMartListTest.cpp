// mart --items: a whole new list, shorter in place, longer in free space
// (the padding at the end of the file).
#include <numeric>
#include <vector>

#include "rom/GbaPointer.h"
#include "support/RomHacks.h"
#include "cli/CliHarness.h"

namespace velmora::test {
namespace {

constexpr std::uint32_t kList = 0x9000;
constexpr std::uint32_t kFreeSpace = 0xF000;  // the padding up to the end of the file
constexpr std::uint32_t kMoved = kFreeSpace + 16;

std::string itemsText(std::uint16_t first, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(first + i);
    return text;
}

std::string sameItem(std::uint16_t item, int count)
{
    std::string text = std::to_string(item);
    for (int i = 1; i < count; ++i) text += "," + std::to_string(item);
    return text;
}

// The list of items first, first + 1, ...
std::string listBytes(std::uint16_t first, int count)
{
    std::vector<std::uint16_t> items(static_cast<std::size_t>(count));
    std::iota(items.begin(), items.end(), first);
    return martListBytes(items);
}

class CliMartListTest : public CliTest {
protected:
    void useShop(SyntheticRom family)
    {
        useRom(family.townNames({"Pallet Town", "Viridian City"})
                   .mart(2, kList, {1, 2, 3, 4, 5, 6, 7, 8, 9})
                   .bytes(kFreeSpace, std::string(0x1000, '\xFF'))
                   .townCount(3));
    }

    // Sets the list and checks the whole file against `expected`.
    void setList(const std::string& items, const std::string& expected, const std::string& offset)
    {
        const auto result = cli({"mart", path(), "2", "--items", items});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find("Offset: " + offset + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(describeDifferences(expected, readFile(rom.path)), "");
    }
};

// 9 items, then 2 in place, then 20 in free space, then 9 again where the
// 20 lie; each step changes exactly the bytes it must.
TEST_F(CliMartListTest, AMartGoesFromNineToTwoToTwentyAndBack)
{
    for (const SyntheticRom& family : {SyntheticRom::fireRed(), SyntheticRom::ruby(), SyntheticRom::emerald()}) {
        useShop(family);
        SCOPED_TRACE(rom.section);
        std::string expected = before;

        expected.replace(kList, 6, listBytes(20, 2));
        setList("20,21", expected, std::to_string(kList));

        expected.replace(kMoved, 42, listBytes(30, 20));
        expected.replace(pokemartPointerOf(kList), 4, le32Bytes(pointerTo(kMoved)));
        setList(itemsText(30, 20), expected, std::to_string(kMoved));

        expected.replace(kMoved, 20, listBytes(1, 9));
        setList(itemsText(1, 9), expected, std::to_string(kMoved));

        const auto shown = cli({"mart", path(), "Viridian City"});
        EXPECT_NE(shown.out.find("Items: 9\n1\t1\tITEM1\n"), std::string::npos) << shown.out;
    }
}

TEST_F(CliMartListTest, ALongMartShowsWholeAndIsNotExported)
{
    useShop(SyntheticRom::fireRed());
    ASSERT_EQ(cli({"mart", path(), "2", "--items", itemsText(30, 20)}).status, 0);
    const auto shown = cli({"mart", path(), "2"});
    EXPECT_NE(shown.out.find("Items: 20\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("20\t49\tITEM49\n"), std::string::npos) << shown.out;
    const auto towns = cli({"towns", path()});
    EXPECT_NE(towns.out.find(std::to_string(kMoved) + "\t20\t"), std::string::npos) << towns.out;

    const auto file = dir / "long.mart";
    const auto exported = cli({"export", path(), "2", file.string()});
    EXPECT_EQ(exported.status, 1);
    EXPECT_NE(exported.err.find("A mart of 20 items does not fit into a .mart file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A .mart file of 13 items imported into a mart of 20: the mart sells
// exactly those 13 afterwards, its end mark behind the 13th.
TEST_F(CliMartListTest, ImportingIntoALongerMartEndsItBehindTheImportedItems)
{
    useShop(SyntheticRom::fireRed());
    ASSERT_EQ(cli({"mart", path(), "2", "--items", itemsText(30, 20)}).status, 0);
    std::string file = "ZENKA\x0D";
    for (std::uint16_t item = 20; item < 33; ++item) file += le16Bytes(item);
    writeFile(dir / "thirteen.mart", file);

    const auto imported = cli({"import", path(), "2", (dir / "thirteen.mart").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find("Items: 13\n"), std::string::npos) << imported.out;
    EXPECT_EQ(readFile(rom.path).substr(kMoved, 28), listBytes(20, 13));
    const auto shown = cli({"mart", path(), "2"});
    EXPECT_NE(shown.out.find("Items: 13\n"), std::string::npos) << shown.out;
    EXPECT_NE(cli({"towns", path()}).out.find("\t13\t" + itemsText(20, 13) + "\n"), std::string::npos);
}

// A mart whose list another script opens from its third item on: a slot
// set in that part, or a .mart file of 2 items whose end mark would fall
// there, would change the other mart too; the list moves instead (the file
// grows: it has no padding), and the other mart keeps every item.
TEST_F(CliMartListTest, SlotsAndImportsMoveAListAnotherScriptShares)
{
    useRom(SyntheticRom::fireRed()
               .townNames({"Pallet Town", "Viridian City"})
               .mart(2, kList, {1, 2, 3, 4, 5, 6, 7, 8, 9})
               .clerkScript(0xA100, kList + 4)
               .townCount(3));
    writeFile(dir / "two.mart", "ZENKA\x02" + le16Bytes(20) + le16Bytes(21) + std::string(22, '\0'));
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string sold;
    } cases[] = {
        {"slot 5", {"mart", path(), "2", "5=20"}, "1,2,3,4,20,6,7,8,9"},
        {"import", {"import", path(), "2", (dir / "two.mart").string()}, "20,21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(rom.path, before);
        const auto result = cli(c.arguments);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.err.find("moved from 0x9000 (36864)"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(rom.path).substr(kList, 20), before.substr(kList, 20)) << "the shared list stays";
        const std::string towns = cli({"towns", path()}).out;
        EXPECT_NE(towns.find("\t" + c.sold + "\n"), std::string::npos) << towns;
        EXPECT_NE(towns.find("\t3,4,5,6,7,8,9\n"), std::string::npos) << towns;
    }
}

TEST_F(CliMartListTest, BadListsChangeNothing)
{
    useShop(SyntheticRom::fireRed());
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"--items", "1,0"}, 1, "ITEM must be a whole number from 1 to 374"},
        {{"--items", "1,,2"}, 1, "ITEM must be"},
        {{"--items", "1,52"}, 1, "Item 2 of the list, number 52, is an item the game does not use."},
        {{"--items", "1", "1=2"}, 2, "--items sets the whole list"},
        {{"--items", sameItem(13, 1025)}, 1, "A mart sells at most 1024 items"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"mart", path(), "2"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
    }
}

}  // namespace
}  // namespace velmora::test
