/*
 * Runs velmora-cli on synthetic ROMs from the CliTest harness and checks its exit status, standard
 * output and standard error for info, towns, mart, export, import, discover, decode and encode.
 * Most tests use the harness's default ROM, whose town 2 has a mart of items 4, 13 and 14 at
 * 36864. Other tests swap in a ROM with useRom or edit its data files first. Refusals exit 1 and
 * usage faults exit 2, and changes() must stay empty whenever a run is refused.
 */
#include "cli/CliHarness.h"
#include "support/UserDataHome.h"
#include "text/TextPlaceholders.h"

namespace velmora::test {
namespace {

// The plain form prints one "Key: value" line per field in a fixed order. The JSON form is only
// probed for the item count.
TEST_F(CliTest, InfoIdentifiesTheRom)
{
    const auto result = cli({"info", path()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "Title: POKEMON FIRE\nGame code: BPRE\nRevision: 0\nLanguage: English\nMaker: Nintendo (01)\n"
              "Family: RG\nData-file section: POKEMON FIREBPRE\nItem table offset: 4096\nItem count: 374\n"
              "Record size: 44\nItem table found by: pointer at 0x1C8\n");
    const auto json = cli({"--json", "info", path()});
    EXPECT_NE(json.out.find("\"itemCount\":374"), std::string::npos);
}

// Both refused ROMs fail the same way under info and under towns: status 1, and standard error
// holds only the message after the tool's name. A file that does not exist fails with 1 too.
TEST_F(CliTest, RefusedRomsSayWhyOnStandardError)
{
    const struct {
        SyntheticRom rom;
        const char* message;
    } cases[] = {
        {SyntheticRom::withHeader("ADVANCE WARS", "AWRE"), "This is no Pokémon-Advance ROM!"},
        {SyntheticRom::fireRed().unknownToDataFiles().withoutItemTableReferences(),
         "Attention: No offsets found for this language!\nLoading process aborted!"},
    };
    for (const auto& c : cases) {
        useRom(c.rom);
        for (const char* command : {"info", "towns"}) {
            const auto result = cli({command, path()});
            EXPECT_EQ(result.status, 1) << command;
            EXPECT_EQ(result.err, std::string("velmora-cli: ") + c.message + "\n") << command;
        }
    }
    const auto missing = cli({"towns", (dir / "missing.gba").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.gba cannot be read"), std::string::npos);
}

TEST_F(CliTest, FaultsThatLookedLikeOthersHaveMessagesOfTheirOwn)
{
    const auto rejected = [&](std::vector<std::string> arguments) {
        const auto result = cli(std::move(arguments));
        EXPECT_EQ(result.status, 1);
        return result.err;
    };
    // A ROM cut inside its item table, known to the data files or not.
    for (auto synthetic : {SyntheticRom::fireRed(), SyntheticRom::emerald().unknownToDataFiles()}) {
        useRom(synthetic);
        // Cutting the file at item 100's record leaves the table's 374 records unfinished.
        std::filesystem::resize_file(rom.path, rom.recordOffset(100));
        EXPECT_EQ(rejected({"towns", path()}),
                  "velmora-cli: Attention: The file ends before the end of its item table: the ROM is cut short or "
                  "damaged.\nLoading process aborted!\n");
    }
    // A mart offset past the end of the file.
    useRom(SyntheticRom::fireRed().townNames({"Pallet Town", "Viridian City"}).mart(2, 0x9000, {4, 13}));
    const auto offsets = rom.data.offsetsFile();
    // Points town 2's mart at 999999 in the offsets file, past the end of the 65536-byte ROM. The
    // message must then give the offset in hex and in decimal, and the file's size.
    writeFile(offsets, replaceAll(readFile(offsets), "Shops(2)=36864", "Shops(2)=999999"));
    EXPECT_EQ(rejected({"mart", path(), "2"}),
              "velmora-cli: Town 2 (Viridian City): The mart offset 0xF423F (999999) lies past the end of the file "
              "(65536 bytes).\n");
    // Export reads the same list and fails with the same town-prefixed message; only its first 40
    // characters are compared.
    EXPECT_EQ(rejected({"export", path(), "2", (dir / "x.mart").string()}).substr(0, 40),
              "velmora-cli: Town 2 (Viridian City): The");
    // A family of no towns.
    useRom(SyntheticRom::fireRed().townCount(0));
    // With a town count of 0, neither the settings nor the ROM's scripts yield a town, and the
    // message names both.
    EXPECT_EQ(rejected({"mart", path(), "1"}),
              "velmora-cli: This game has no towns: settings.ini lists none (Shopcount=0) and no script of the ROM "
              "opens a mart.\n");
}

TEST_F(CliTest, TownsListEveryTownWithItsMart)
{
    const auto result = cli({"towns", path()});
    EXPECT_EQ(result.status, 0) << result.err;
    // Each line holds five tab-separated fields: number, name, mart offset, item count and the
    // comma-joined items. Towns without a mart show 0, 0 and an empty last field.
    EXPECT_EQ(result.out,
              "1\tPallet Town\t0\t0\t\n2\tViridian City\t36864\t3\t4,13,14\n3\tTown 3\t0\t0\t\n");
}

TEST_F(CliTest, MartShowsATownByNumberOrName)
{
    // Town names match regardless of case, so both spellings select town 2 and print the same
    // listing.
    for (const char* town : {"2", "viridian CITY"}) {
        const auto result = cli({"mart", path(), town});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "Town: 2 Viridian City\nOffset: 36864\nItems: 3\n1\t4\tITEM4\n2\t13\tITEM13\n"
                              "3\t14\tITEM14\n");
    }
}

TEST_F(CliTest, MartAssignmentsWriteOnlyTheirSlots)
{
    const auto result = cli({"mart", path(), "2", "1=300", "3=20"});
    EXPECT_EQ(result.status, 0) << result.err;
    // Slots are 16-bit little-endian values from offset 36864, two bytes apart. Slot 1 goes from
    // item 4 to 300 (0x012C), so both of its bytes change. Slot 3 goes from 14 to 20, and its high
    // byte stays 0, so only 36868 is listed.
    EXPECT_EQ(changes(), "36864 36865 36868 ");
    EXPECT_EQ(readFile(rom.path).substr(0x9000, 8), std::string("\x2C\x01\x0D\x00\x14\x00\x00\x00", 8));
}

// Each case runs after "mart ROM" and must change nothing. Range faults exit 1 and a malformed
// pair exits 2. The ranges come from the ROM: 3 slots in town 2's mart, 374 items and 3 towns. The
// "1=20", "2=x" case shows that a valid assignment is not written when a later one fails.
TEST_F(CliTest, BadMartRequestsChangeNothing)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"2", "4=20"}, 1, "SLOT must be a whole number from 1 to 3"},
        {{"2", "1=375"}, 1, "ITEM must be a whole number from 1 to 374"},
        {{"2", "1=0"}, 1, "ITEM must be"},
        {{"2", "1=20", "2=x"}, 1, "ITEM must be"},
        {{"1"}, 1, "Town 1 (Pallet Town) has no mart."},
        {{"9"}, 1, "TOWN must be a whole number from 1 to 3"},
        {{"Lavender Town"}, 1, "There is no town \"Lavender Town\""},
        {{"2", "1:20"}, 2, "expected SLOT=ITEM"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"mart", path()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = cli(arguments);
        EXPECT_EQ(result.status, c.status) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
    }
}

// A hack moved town 2's list where the data file does not look: the bytes
// there are no mart any more, whatever they hold, and no write lands there.
TEST_F(CliTest, WritesGoOnlyIntoListsTheGameUsesAndOnlyWithItemsItUses)
{
    // Town 2's list is set up with unscriptedMart and town 3's as an ordinary mart. The file
    // exported from town 3 is what town 2 must then refuse to import.
    useRom(SyntheticRom::fireRed()
               .townNames({"Pallet Town", "Four Island", "Viridian City"})
               .unscriptedMart(2, 0xA000, {4, 13, 14})
               .mart(3, 0x9000, {4, 13, 14}));
    const auto file = dir / "viridian.mart";
    ASSERT_EQ(cli({"export", path(), "3", file.string()}).status, 0);
    const std::string notUsed = "The game does not use the list at offset 0xA000 (40960) as a mart";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"mart", path(), "Four Island", "1=13"}, notUsed},
        {{"mart", path(), "2", "--items", "20,21"}, notUsed},
        {{"import", path(), "2", file.string()}, notUsed},
        {{"mart", path(), "3", "1=20", "2=52"}, "Item 2 of the list, number 52, is an item the game does not use."},
    };
    // Every refusal comes before any write: both a list the game does not use as a mart and an
    // item number it does not use exit 1 with nothing changed.
    for (const auto& c : cases) {
        const auto result = cli(c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(changes(), "");
    }
}

// A list only a script no map reaches names is a copy a hack left behind:
// written only when asked for.
TEST_F(CliTest, AStaleCopyIsWrittenOnlyWhenAskedFor)
{
    SyntheticRom synthetic = SyntheticRom::fireRed()
                                 .size(0x20000)
                                 .townNames({"Pallet Town", "Viridian City"})
                                 .mart(2, 0x9000, {4, 13, 14})
                                 .unscriptedMart(3, 0xA000, {4, 13})
                                 .clerkScript(0xB000, 0xA000);
    // The map places a person whose script pointer lies kClerkScriptSize bytes before town 2's
    // list, so town 2's mart is reached from a map. The clerk script at 0xB000 names town 3's
    // list, but no map reaches it.
    SyntheticMaps maps(0x18000);
    maps.map(0, 0, 0x58).person(1, 2, 3, 0x9000 - SyntheticRom::kClerkScriptSize);
    maps.applyTo(synthetic);
    useRom(synthetic);
    const auto refused = cli({"mart", path(), "3", "1=20"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("The list at 0xA000 (40960) is a copy that no map of the game reaches"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(changes(), "");
    // The JSON shows the difference: town 2 is reached through person 1 on map 0, and town 3 by
    // none. Each entry carries the offset of the reference that names it.
    const auto json = cli({"--json", "discover", path()});
    EXPECT_NE(json.out.find("\"marts\":[{\"offset\":36864,\"items\":[4,13,14],\"references\":[36850],\"town\":2,"
                            "\"name\":\"Viridian City\",\"reached\":true,\"places\":[{\"group\":0,\"number\":0,"
                            "\"section\":88,\"name\":null,\"event\":\"person 1 at 2,3\"}]},"
                            "{\"offset\":40960,\"items\":[4,13],\"references\":[45058],\"town\":3,"
                            "\"name\":\"Town 3\",\"reached\":false,\"places\":[]}]}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"map_table\":{\"offset\":"), std::string::npos) << json.out;
    // With --stale-copy the write goes through. Slot 1 goes from item 4 to 20, so only the low
    // byte at 40960 differs.
    const auto asked = cli({"--no-backup", "mart", path(), "3", "1=20", "--stale-copy"});
    EXPECT_EQ(asked.status, 0) << asked.err;
    EXPECT_EQ(changes(), "40960 ");
}

// Hex input must be whole pairs of hex digits. "ABC" has an odd length and "ZZ" holds no digits,
// so both exit 1.
TEST_F(CliTest, DecodeAndEncodeUseTheGamesCodec)
{
    EXPECT_EQ(cli({"decode", "CAC9CEC3C9C8"}).out, "POTION\n");
    EXPECT_EQ(cli({"decode", "--japanese", "0A"}).out, "ko\n");
    EXPECT_EQ(cli({"encode", "[PLAYER]"}).out, "FD01\n");
    EXPECT_EQ(cli({"--json", "encode", "POTION"}).out, "{\"hex\":\"CAC9CEC3C9C8\"}\n");
    EXPECT_EQ(cli({"decode", "ABC"}).status, 1);
    EXPECT_EQ(cli({"decode", "ZZ"}).status, 1);
    EXPECT_EQ(cli({"encode", "A\nB"}).out, "BBFEBC\n") << "a line feed is the game's line break";
}

// A character the game cannot store is named, never written as a space.
TEST_F(CliTest, EncodeRefusesWhatTheGameCannotStore)
{
    // One case is a four-byte UTF-8 character and the other a plain ASCII brace; each must appear
    // in the message as given.
    for (const auto& [text, named] : std::vector<std::pair<std::string, std::string>>{
             {"A\xF0\x9F\x98\x80" "B", "\xF0\x9F\x98\x80"}, {"A{B", "{"}}) {
        const auto result = cli({"encode", text});
        EXPECT_EQ(result.status, 1) << text;
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("The text holds characters the game cannot store: "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(named), std::string::npos) << result.err;
    }
}

TEST_F(CliTest, AMissingDataFolderIsNamed)
{
    // runProgram is used directly so that --data can name a folder that does not exist; the
    // message names it in full.
    const auto result = runProgram(VELMORA_CLI, {"--data", (dir / "nowhere").string(), "info", path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "velmora-cli: The folder " + (dir / "nowhere").string() + " does not exist.\n");
}

TEST_F(CliTest, UsageErrorsExitWithTwoAndHelpWithZero)
{
    const auto none = cli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("Usage: velmora-cli"), std::string::npos);
    EXPECT_EQ(cli({"frobnicate"}).status, 2);
    EXPECT_EQ(cli({"--bogus", "info", path()}).status, 2);
    EXPECT_EQ(cli({"info"}).status, 2);
    const auto help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("mart ROM TOWN [SLOT=ITEM ... | --items ITEM,ITEM,...]"), std::string::npos);
    const auto martHelp = cli({"mart", "--help"});
    EXPECT_EQ(martHelp.status, 0);
    EXPECT_NE(martHelp.out.find("end mark"), std::string::npos);
    // Every listed command answers --help with exit 0 and a usage line that begins with the global
    // options and then the command's name.
    for (const char* command : {"info", "items", "item", "towns", "mart", "search", "export", "import", "decode",
                                "encode"}) {
        const auto commandHelp = cli({command, "--help"});
        EXPECT_EQ(commandHelp.status, 0) << command;
        EXPECT_TRUE(commandHelp.out.starts_with(std::string("Usage: velmora-cli [--data DIR] [--json] [--no-backup] ") + command))
            << commandHelp.out;
    }
    // --data as the last argument has no value to take, which is a usage fault with status 2.
    const auto noFolder = runProgram(VELMORA_CLI, {"--data"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_TRUE(noFolder.err.starts_with("velmora-cli: --data needs a folder\n")) << noFolder.err;
}

TEST_F(CliTest, DiscoverPrintsWhatTheRomItselfNames)
{
    const auto json = cli({"--json", "discover", path()});
    EXPECT_EQ(json.status, 0) << json.err;
    // The default ROM has no map table, so map_table is null and the mart shows reached false with
    // no places.
    EXPECT_EQ(json.out,
              "{\"item_table\":{\"offset\":4096,\"count\":374,\"record_size\":44,\"found_by\":\"pointer at 0x1C8\"},"
              "\"map_table\":null,"
              "\"marts\":[{\"offset\":36864,\"items\":[4,13,14],\"references\":[36850],\"town\":2,"
              "\"name\":\"Viridian City\",\"reached\":false,\"places\":[]}]}\n");
    const auto text = cli({"discover", path()});
    // The text form is an offsets ini section for the ROM, with a zero for each town that has no
    // mart.
    EXPECT_EQ(text.out, "[POKEMON FIREBPRE]\n; found in the ROM by Velmora (item table: pointer at 0x1C8, 374 items)\n"
                        "Itemdata=4096\nShops(1)=0\nShops(2)=36864\nShops(3)=0\n");

    // With userData set up for dir/user, --save writes the text form into offsets.ini under that
    // home, and the ROM stays untouched.
    const UserDataHome userData(dir / "user");
    const auto saved = cli({"discover", "--save", path()});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(userData.home().parent_path(), std::filesystem::absolute(dir / "user"));
    EXPECT_EQ(readFile(userData.home() / "inis" / "offsets.ini"), text.out);
    EXPECT_EQ(changes(), "");
}

}  // namespace
}  // namespace velmora::test
