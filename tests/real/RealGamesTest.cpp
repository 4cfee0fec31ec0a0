// The program against the real games: every fact below comes from the games'
// own sources (facts.tsv), never from the program's data files.
#include <gtest/gtest.h>
#include <set>

#include "editing/ItemNames.h"
#include "items/ItemRecord.h"
#include "marts/Mart.h"
#include "marts/Towns.h"
#include "real/RealGamesSuite.h"
#include "rom/HexText.h"

namespace velmora::test {
namespace {

RealGamesSuite& suite() { return RealGamesSuite::instance(); }

// Joins title and game code, adding ".<revision>" only for a nonzero revision: title "A", code
// "B", revision 1 gives "AB.1", revision 0 gives "AB".
std::string expectedSection(const GameFact& game)
{
    const std::string key = game.title + game.gameCode;
    return game.revision == 0 ? key : key + "." + std::to_string(game.revision);
}

// A town whose row in the shipped data files names a mart.
struct DataFileMart {
    int town = 0;
    std::string name;
    // The mart list's offset, parsed from the data files' text by martOffsetOf.
    std::uint64_t offset = 0;

    [[nodiscard]] std::string where() const
    {
        return "town " + std::to_string(town) + " (" + name + ") at " + std::to_string(offset);
    }
};

// The data files' own rows, not the towns as the program tied them: towns
// without a mart ("0") are left out, a town whose offset the data files do
// not know is a difference.
std::vector<DataFileMart> dataFileMarts(const LoadedRom& rom, Differences& differences)
{
    std::vector<DataFileMart> marts;
    // Towns are numbered from 1 to rom.shopCount inclusive, the numbering that cityName and
    // shopOffset take.
    for (int town = 1; town <= rom.shopCount; ++town) {
        const std::string name = rom.data.cityName(rom.family, town);
        const std::string offsetText = rom.data.shopOffset(rom.section, town);
        // Text exactly "0" means no mart and is skipped silently; any other text that martOffsetOf
        // cannot parse is recorded as a difference and left out of the result.
        if (offsetText == "0") continue;
        if (const auto offset = martOffsetOf(offsetText))
            marts.push_back({town, name, *offset});
        else
            differences.add("town " + std::to_string(town) + " (" + name + "): no mart offset");
    }
    return marts;
}

std::vector<std::uint16_t> itemsOf(const Mart& mart)
{
    std::vector<std::uint16_t> items;
    // Slots run from 1 to mart.count, so the vector keeps the mart's own order.
    for (int slot = 1; slot <= mart.count; ++slot) items.push_back(mart.item(slot));
    return items;
}

// Runs over every found image, refused ones included: the header must match the facts even when
// loading failed, and a refused image fails once and skips the loaded-ROM checks.
TEST(RealGames, ProgramIdentifiesEditionRevisionAndItemTable)
{
    for (std::size_t i = 0; i < suite().games().size(); ++i) {
        const GameFact& fact = *suite().games()[i].facts;
        const RomIdentification& identified = suite().identificationOf(i);
        // ASSERT ends the whole test, not just this image, when no header was read.
        ASSERT_TRUE(identified.header) << fact.image;
        EXPECT_EQ(identified.header->title, fact.title) << fact.image;
        EXPECT_EQ(identified.header->gameCode, fact.gameCode) << fact.image;
        EXPECT_EQ(identified.header->revision, fact.revision) << fact.image;
        if (!identified.rom) {
            ADD_FAILURE() << fact.image << " (" << fact.title << " " << fact.gameCode << " revision "
                          << fact.revision << ") is " << verdictText(identified.verdict);
            continue;
        }
        const LoadedRom& rom = *identified.rom;
        EXPECT_EQ(rom.section, expectedSection(fact)) << fact.image;
        // The facts give item 0's offset, so item 1's record lies one record size further on.
        EXPECT_EQ(rom.items.firstRecord, fact.itemZero + rom.items.recordSize) << fact.image << ": item 1's record";
        // The facts list item 0 too, hence the +1 on the program's count.
        EXPECT_EQ(static_cast<std::size_t>(rom.items.count) + 1, suite().facts().itemsOf(fact).size())
            << fact.image << ": item count";
        EXPECT_NE(rom.itemsFoundBy, ItemTableSource::DataFile) << fact.image << ": nothing in the ROM names the table";
        EXPECT_FALSE(rom.listedItemTable) << fact.image << ": the data files name another item table";
    }
}

TEST(RealGames, ItemNamesPricesAndPocketsMatchTheSource)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const std::vector<ItemFact>& items = suite().facts().itemsOf(*game.facts);
        Differences differences;
        // Only items both sides have are compared: items[0] is item 0, so the facts cover
        // items.size()-1 numbered items. A count mismatch is reported by
        // ProgramIdentifiesEditionRevisionAndItemTable.
        const int count = std::min(rom.items.count, static_cast<int>(items.size()) - 1);
        for (int n = 1; n <= count; ++n) {
            const ItemFact& item = items[static_cast<std::size_t>(n)];
            const ItemRecord record =
                ItemRecord::fromBytes(rom.file.read(rom.items.recordOffset(n), rom.items.recordSize));
            const std::string at = "item " + std::to_string(n) + " ";
            const std::string name = readItemName(rom, n);
            if (name != item.name) differences.add(at + "name \"" + name + "\", source \"" + item.name + "\"");
            if (record.nameBytes() != item.nameBytes)
                differences.add(at + "name bytes " + rawToHex(record.nameBytes()) + ", source " + rawToHex(item.nameBytes));
            if (record.index() != item.index)
                differences.add(at + "holds number " + std::to_string(record.index()) + ", source "
                                + std::to_string(item.index));
            if (record.price() != item.price)
                differences.add(at + "price " + std::to_string(record.price()) + ", source " + std::to_string(item.price));
            if (record.pocket() != item.pocket)
                differences.add(at + "pocket " + std::to_string(record.pocket()) + ", source "
                                + std::to_string(item.pocket));
        }
        // Counts the items compared for this game, whether or not they differed.
        suite().tally().itemNames += count;
        suite().tally().pricesAndPockets += count;
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// Every mart the data files list holds the items of the game's own script,
// in order, and the program sells from that list for the town.
TEST(RealGames, DataFileMartsHoldTheScriptLists)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        Differences differences;
        const std::vector<DataFileMart> marts = dataFileMarts(rom, differences);
        for (const DataFileMart& mart : marts) {
            // martAt gives the scripts' list that starts at exactly this offset, or null when none
            // does.
            const MartFact* script = suite().facts().martAt(*game.facts, mart.offset);
            if (script == nullptr) {
                differences.add(mart.where() + ": no pokemart list of the scripts starts there");
                continue;
            }
            const std::vector<std::uint16_t> read = itemsOf(readMart(rom.file, mart.offset));
            if (read != script->items)
                differences.add(mart.where() + " (" + script->label + "): the program reads " + itemListText(read)
                                + ", the script lists " + itemListText(script->items));
            // rom.towns is indexed from 0 while town numbers start at 1; at() throws, failing the
            // test, if the program tied fewer towns than the data files name.
            const Town& town = rom.towns.at(static_cast<std::size_t>(mart.town - 1));
            // martOffset is held as decimal text, so it is compared with the offset's decimal
            // string.
            if (town.martOffset != std::to_string(mart.offset))
                differences.add(mart.where() + ": the program sells from " + town.martOffset);
        }
        suite().tally().dataFileMarts += static_cast<int>(marts.size());
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// The count of marts found agrees: the data files reach every list a
// pokemart command names, and no list twice.
TEST(RealGames, DataFileMartsAreEveryScriptListOnce)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const GameFact& fact = *game.facts;
        Differences differences;
        // Labels of the script lists reached so far; a failed insert means two towns share one
        // list.
        std::set<std::string> reached;
        for (const DataFileMart& mart : dataFileMarts(rom, differences)) {
            const MartFact* script = suite().facts().martAt(fact, mart.offset);
            // Offsets that match no script list are skipped here, because
            // DataFileMartsHoldTheScriptLists reports them.
            if (script != nullptr && !reached.insert(script->label).second)
                differences.add(mart.where() + ": " + script->label + " is listed by another town too");
        }
        for (const MartFact& script : fact.marts)
            if (!reached.contains(script.label))
                differences.add(script.label + " at " + std::to_string(script.offset) + " is in no town's row");
        suite().tally().scriptLists += static_cast<int>(fact.marts.size());
        // reached holds distinct labels, so it equals fact.marts.size() only when every list is
        // reached and no two lists share a label.
        EXPECT_EQ(reached.size(), fact.marts.size()) << fact.image << ": pokemart lists reached by the data files";
        EXPECT_TRUE(differences.empty()) << fact.image << ":\n" << differences.report();
    });
}

// The count of marts found agrees, without the data files: the lists the
// program finds in the ROM by itself are exactly the pokemart lists, and it
// finds nothing the data files do not say.
TEST(RealGames, DiscoveredMartsAreEveryScriptList)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const GameFact& fact = *game.facts;
        // Offset and items are kept as one pair, so a list at the right place with other items
        // shows both as not found and as unexpected.
        std::set<std::pair<std::uint64_t, std::vector<std::uint16_t>>> found;
        for (const MartList& list : rom.martLists) found.insert({list.offset, list.items});
        std::set<std::pair<std::uint64_t, std::vector<std::uint16_t>>> expected;
        for (const MartFact& script : fact.marts) expected.insert({script.offset, script.items});
        Differences differences;
        for (const auto& [offset, items] : expected)
            if (!found.contains({offset, items}))
                differences.add("not found: " + std::to_string(offset) + " " + itemListText(items));
        for (const auto& [offset, items] : found)
            if (!expected.contains({offset, items}))
                differences.add("no pokemart list: " + std::to_string(offset) + " " + itemListText(items));
        suite().tally().discoveredMarts += static_cast<int>(rom.martLists.size());
        // The sizes are compared as well, since a set folds two identical lists into one entry.
        EXPECT_EQ(rom.martLists.size(), fact.marts.size()) << fact.image << ": marts found in the ROM";
        EXPECT_TRUE(differences.empty()) << fact.image << ":\n" << differences.report();
        // Fails when the program's own search disagrees with the data files: towns moved, listed
        // lists unused, or lists in no town's row.
        EXPECT_FALSE(rom.differsFromDataFiles())
            << fact.image << ": " << rom.townFindings.moved.size() << " towns moved, "
            << rom.townFindings.unused.size() << " listed lists unused, " << rom.townFindings.unlisted
            << " lists in no town's row";
    });
}

// The facts belong to the image: each list lies where the build put it, with
// its end mark, whatever the program or its data files say.
TEST(RealGames, ScriptListsLieWhereTheFactsSay)
{
    // Reads each image directly, not the program's identification, so refused images are checked
    // too.
    for (const RealGame& game : suite().games()) {
        const RomFile file(game.image);
        Differences differences;
        for (const MartFact& script : game.facts->marts) {
            std::string expected;
            for (const std::uint16_t item : script.items)
                expected += {static_cast<char>(item & 0xFF), static_cast<char>(item >> 8)};
            // The list's end mark, two zero bytes.
            expected += std::string(2, '\0');
            const std::string found = file.read(script.offset, expected.size());
            if (found != expected)
                differences.add(script.label + " at " + std::to_string(script.offset) + ": " + rawToHex(found)
                                + ", expected " + rawToHex(expected));
        }
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    }
}

}  // namespace
}  // namespace velmora::test
