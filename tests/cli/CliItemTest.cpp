/*
 * Drives velmora-cli's items and item commands on the harness ROM: listing the table, showing one
 * record, giving every field in JSON, and editing price, value, pocket, name, description and
 * description offset. Each editing test compares the ROM with the copy taken at useRom, so it can
 * prove that exactly the intended bytes changed. Refused input must exit with status 1 and leave
 * the file untouched, while unknown or incomplete options exit with status 2. Records are 44 bytes
 * long and are located through rom.recordOffset.
 */
#include "cli/CliHarness.h"

namespace velmora::test {
namespace {

TEST_F(CliTest, ItemsListsTheWholeTable)
{
    const auto result = cli({"items", path()});
    EXPECT_EQ(result.status, 0) << result.err;
    // There is one line for each item from 1 to 374, with no header line.
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 374);
    // The last column is the description offset, written as six hexadecimal digits.
    EXPECT_NE(result.out.find("3\tITEM3\t30\t4\tTMs & HMs\t3\t006030\n"), std::string::npos);
    EXPECT_NE(result.out.find("374\tITEM374\t3740\t5\tBerries\t118\t007760\n"), std::string::npos);
}

TEST_F(CliTest, ItemShowsTheRecordAndItsDescription)
{
    const auto result = cli({"item", path(), "5"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "5\tITEM5\t50\t1\tItems\t5\t006050\nDESC5\n");
    // 375 is one past the last item, so showing it fails.
    EXPECT_EQ(cli({"item", path(), "375"}).status, 1);
}

// The fields the editor does not show, read where the record holds them;
// a use names where its function lies and the first item that shares it.
TEST_F(CliTest, JsonItemGivesEveryFieldOfTheRecord)
{
    const std::uint64_t itemData = rom.recordOffset(1);  // the same in every fireRed() image
    // Records are numbered from 1 and are 44 bytes long, so item 7's record begins at itemData +
    // 264.
    const auto record = [itemData](int item) { return static_cast<std::uint32_t>(itemData + (item - 1) * 44); };
    SyntheticRom synthetic = SyntheticRom::fireRed();
    // The word is 0x08001235; dropping the ROM base and the Thumb bit leaves offset 0x1234, which
    // the JSON shows as 4660.
    const std::string medicine("\x35\x12\x00\x08", 4);  // a Thumb function at 0x1234
    // Items 3 and 7 get the same field-use pointer, so item 7 reports likeItem 3, the first item
    // that has it.
    synthetic.bytes(record(3) + 28, medicine).bytes(record(7) + 28, medicine);
    synthetic.bytes(record(7) + 18, "\x05").bytes(record(7) + 24, "\x01\x02").bytes(record(7) + 27, "\x03");
    // The word at +36 is 0x0A000001, and the expected JSON gives it offset null and likeItem 7.
    synthetic.bytes(record(7) + 32, "\x02").bytes(record(7) + 36, std::string("\x01\x00\x00\x0A", 4));
    synthetic.bytes(record(7) + 40, "\x04");
    useRom(synthetic);
    const auto result = cli({"--json", "item", path(), "7"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"holdEffect\":5,\"importance\":1,\"registrability\":2,\"type\":3,"
                              "\"battleUsage\":2,\"secondaryId\":4,"
                              "\"fieldUse\":{\"offset\":4660,\"likeItem\":3},"
                              "\"battleUse\":{\"offset\":null,\"likeItem\":7}}"),
              std::string::npos)
        << result.out;
    // Item 5 was left as built, so neither use carries a likeItem key.
    EXPECT_NE(cli({"--json", "item", path(), "5"}).out.find("\"fieldUse\":{\"offset\":null},\"battleUse\":{\"offset\":null}"),
              std::string::npos);
}

TEST_F(CliTest, ItemChangesOnlyTheBytesOfItsFields)
{
    const auto record = rom.recordOffset(5);
    const auto result = cli({"item", path(), "5", "--price", "300", "--value", "7"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Price 300 is 0x012C and replaces 50 (0x0032), so both price bytes change. The third changed
    // byte holds the value.
    EXPECT_EQ(changes(), std::to_string(record + 16) + " " + std::to_string(record + 17) + " "
                             + std::to_string(record + 19) + " ");
    EXPECT_EQ(readFile(rom.path).substr(record + 16, 2), std::string("\x2C\x01", 2));
}

TEST_F(CliTest, ItemRenamesWithTheEditorsBytes)
{
    const auto record = rom.recordOffset(2);
    ASSERT_EQ(cli({"item", path(), "2", "--name", "POTION"}).status, 0);
    // The name is followed by the 0xFF end byte and then zero padding; the check covers 11 bytes
    // in all.
    EXPECT_EQ(readFile(rom.path).substr(record, 11), gameText("POTION") + "\xFF" + std::string(4, '\0'));
    EXPECT_EQ(cli({"item", path(), "2"}).out.substr(0, 9), "2\tPOTION\t");
}

TEST_F(CliTest, ANameWithCharactersTheGameCannotStoreIsRefusedNamingThem)
{
    // Each pair gives a name and the refusal text listing its bad characters. Control characters
    // appear as U+ codes, and bytes that are not UTF-8 appear as U+FFFD.
    const std::pair<std::string, std::string> cases[] = {
        {"POTION €", "€"},
        {"日本語", "日 本 語"},
        {"A\nB", "U+000A"},                 // would end the name after A
        {"A\r\nB\t\x01", "U+000D U+000A U+0009 U+0001"},
        {"CAF\xC9", "U+FFFD"},               // no UTF-8
    };
    for (const auto& [name, named] : cases) {
        const auto result = cli({"item", path(), "2", "--price", "99", "--name", name});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err, "velmora-cli: The name holds characters the game cannot store: " + named + "\n") << name;
        // The price of 99 is not written either: a refused name stops the whole edit.
        EXPECT_EQ(changes(), "") << name;
    }
    // A bracketed code and an accented letter are both characters the game can store.
    EXPECT_EQ(cli({"item", path(), "2", "--name", "[PLAYER] É"}).status, 0);
}

TEST_F(CliTest, BadItemChangesWriteNothing)
{
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--price", "70000"}, "The new price must be a whole number from 0 to 65535."},
        {{"--price", "300", "--value", "x"}, "The item value must be a whole number"},
        {{"--pocket", "6"}, "Choose a bag slot for the item."},
        {{"--description-offset", "XYZ"}, "one to seven hexadecimal"},
        {{"--description-offset", "FFFFFF"}, "The description offset FFFFFF lies outside the ROM file."},
        {{"--price", "1", "--name", "THIRTEENCHARS"}, "The name can only be 12 characters long."},
        {{"--value", "-0"}, "The item value must be a whole number"},  // as --price -0
        {{"--price", "-0"}, "The new price must be a whole number"},
        {{"--name", "[&HFF]"}, "The name is empty."},
        {{"--name", "AB[&HFF]"}, "The name holds the end byte [&HFF]"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"item", path(), "5"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
    }
    // An unknown option, or an option with no value, is a usage error with status 2.
    EXPECT_EQ(cli({"item", path(), "5", "--colour", "red"}).status, 2);
    EXPECT_EQ(cli({"item", path(), "5", "--price"}).status, 2);
}

// "\n" in --description breaks the line; the text is printed line by
// line, and in JSON with \n.
TEST_F(CliTest, ItemDescriptionIsWrittenInPlaceAndReadBackLineByLine)
{
    // The argument holds a backslash and an n, not a line feed.
    const auto result = cli({"--no-backup", "item", path(), "5", "--description", "UP\\nDN"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "5\tITEM5\t50\t1\tItems\t5\t006050\nUP\nDN\n");
    EXPECT_EQ(result.err, "");
    std::string expected = before;
    // 0xFE breaks the line and 0xFF ends the text. Together with the four letters this makes 6
    // bytes, which is exactly the size of "DESC5" with its end byte, so the text stays at 0x6050.
    expected.replace(0x6050, 6, gameText("UP") + "\xFE" + gameText("DN") + "\xFF");
    EXPECT_EQ(describeDifferences(expected, readFile(rom.path)), "");
    const auto json = cli({"--json", "item", path(), "5"});
    EXPECT_NE(json.out.find("\"UP\\nDN\""), std::string::npos) << json.out;
    // The same text with a real line feed writes nothing more.
    ASSERT_EQ(cli({"item", path(), "5", "--description", "UP\nDN"}).status, 0);
    EXPECT_EQ(describeDifferences(expected, readFile(rom.path)), "");
}

TEST_F(CliTest, ALongerOrSharedDescriptionGoesIntoFreeSpaceForThisItemOnly)
{
    // 0x400 bytes of 0xFF at 0xFC00 serve as the padding, and the new text lands 16 bytes into it.
    useRom(SyntheticRom::fireRed().bytes(0xFC00, std::string(0x400, '\xFF')));
    const auto longer = cli({"--no-backup", "item", path(), "5", "--description", "A LONGER TEXT"});
    EXPECT_EQ(longer.status, 0) << longer.err;
    EXPECT_EQ(longer.err, "velmora-cli: The description was written into free space at 0xFC10 (64528); only this item's"
                          " pointer names it.\n");
    EXPECT_EQ(longer.out, "5\tITEM5\t50\t1\tItems\t5\t00FC10\nA LONGER TEXT\n");
    // Item 52 shares "UNUSED" with every unused item; the next text keeps
    // 16 bytes from the end byte of the first.
    const auto shared = cli({"item", path(), "52", "--description", "MINE"});
    EXPECT_EQ(shared.status, 0) << shared.err;
    EXPECT_NE(shared.out.find("\t00FC30\nMINE\n"), std::string::npos) << shared.out;
    const std::string other = cli({"item", path(), "53"}).out;
    // Item 53 still shows the shared text, so only item 52's pointer was moved.
    EXPECT_EQ(other.substr(other.find('\n') + 1), "UNUSED\n");
}

// Free space is the padding at the end of the file, which grows up to the
// 32 MiB a cartridge holds: a full 32 MiB ROM has no room left.
TEST_F(CliTest, AFull32MiBRomHasNoRoomForALongerDescription)
{
    // 0x2000000 bytes is exactly 32 MiB. The 14 bytes in the message are the 13 characters plus
    // the end byte.
    useRom(SyntheticRom::fireRed().size(0x2000000));
    const auto result = cli({"item", path(), "5", "--description", "A LONGER TEXT"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("There is no room for the 14 bytes of the new description: the file would grow beyond"
                              " the 32 MiB a cartridge holds."),
              std::string::npos)
        << result.err;
    EXPECT_EQ(changes(), "");
}

TEST_F(CliTest, BadDescriptionsWriteNothing)
{
    // Every case pairs options with part of the expected error; the last two show that a bad price
    // or name also blocks a valid description.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--description", ""}, "The description is empty."},
        {{"--description", "5 \u20AC"}, "The description holds characters the game cannot store: \u20AC"},
        {{"--description", "1\\n2\\n3\\n4"}, "The game's window shows 3 lines of a description; this one has more."},
        {{"--description", std::string(40, 'W')}, "Line 1 is too long for the game's window, which shows it only up to"},
        {{"--description", "NEW", "--description-offset", "6060"}, "Change either the text of the description or"},
        {{"--description", "NEW", "--price", "x"}, "The new price must be a whole number"},
        {{"--description", "NEW", "--name", "\u65E5"}, "The name holds characters the game cannot store"},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> arguments{"item", path(), "5"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, 1) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "") << message;
    }
}

// Only the fields given are checked and written: a stored pocket above 5
// or a description pointer past the end of the file does not stop a price
// change, and stays as it is.
TEST_F(CliTest, OnlyTheFieldsGivenAreCheckedAndWritten)
{
    const auto record = rom.recordOffset(5);
    // The description pointer becomes 0x087FFFFF, which points past the end of the file, and the
    // byte at +26 becomes 7.
    useRom(SyntheticRom::fireRed().bytes(static_cast<std::uint32_t>(record + 20), "\xFF\xFF\x7F\x08")
               .bytes(static_cast<std::uint32_t>(record + 26), "\x07"));
    const auto result = cli({"item", path(), "5", "--price", "300"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(changes(), std::to_string(record + 16) + " " + std::to_string(record + 17) + " ");
    // The same kinds of values are refused when they are given as options.
    EXPECT_EQ(cli({"item", path(), "5", "--pocket", "9"}).status, 1);
    EXPECT_EQ(cli({"item", path(), "5", "--description-offset", "7FFFFF"}).status, 1);
}

// A 32 MiB cartridge: a price change leaves a pointer into its second half
// (0x09...) as it is, the item shows the description where it really
// lies, and a new offset there gets a 0x09 pointer.
TEST_F(CliTest, PointersIntoTheSecondHalfOfA32MiBRomKeepTheirHighByte)
{
    // The ROM is 32 MiB, and item 5's description lies at 0x1800000, in the second half.
    useRom(SyntheticRom::fireRed().size(0x2000000).item(5, {gameText("FAR"), 5, 50, 5, 0x1800000, 1}));
    const auto record = rom.recordOffset(5);
    ASSERT_EQ(cli({"item", path(), "5", "--price", "300"}).status, 0);
    EXPECT_EQ(changes(), std::to_string(record + 16) + " " + std::to_string(record + 17) + " ");
    // An offset of seven hexadecimal digits is shown without padding.
    EXPECT_EQ(cli({"item", path(), "5"}).out, "5\tFAR\t300\t1\tItems\t5\t1800000\nDESC5\n");

    ASSERT_EQ(cli({"item", path(), "5", "--description-offset", "1900004"}).status, 0);
    // 0x1900004 + 0x08000000 = 0x09900004, written little-endian.
    EXPECT_EQ(readFile(rom.path).substr(record + 20, 4), std::string("\x04\x00\x90\x09", 4));
    ASSERT_EQ(cli({"item", path(), "5", "--description-offset", "6050"}).status, 0);
    // 0x6050 gets the usual 0x08 high byte again.
    EXPECT_EQ(readFile(rom.path).substr(record + 20, 4), std::string("\x50\x60\x00\x08", 4));
}

// A cartridge holds at most 32 MiB: a longer file is refused at once.
TEST_F(CliTest, AFileLongerThanACartridgeIsRefusedAtOpen)
{
    // The file is four bytes longer than 32 MiB.
    std::filesystem::resize_file(rom.path, 0x2000000 + 4);
    for (const char* command : {"info", "towns", "items"}) {
        const auto result = cli({command, path()});
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_NE(result.err.find("more than the 32 MiB"), std::string::npos) << result.err;
    }
    const auto result = cli({"mart", path(), "2", "--items", "1,2,3,4,5"});
    EXPECT_EQ(result.status, 1);
    // The refused mart edit leaves the file's length as it was.
    EXPECT_EQ(readFile(rom.path).size(), 0x2000000u + 4);
}

TEST_F(CliTest, JapaneseNamesCannotBeChanged)
{
    // In the Japanese ROM, the name edit is refused before anything is written.
    useRom(SyntheticRom::japaneseFireRed());
    const auto result = cli({"item", path(), "2", "--name", "POTION"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Names of Japanese ROMs cannot be changed."), std::string::npos);
    EXPECT_EQ(changes(), "");
}

}  // namespace
}  // namespace velmora::test
