// velmora-cli from end to end on the real games: what it prints is what the
// games' sources say, and a mart it saves changes the mart's bytes and no
// other byte of the file.
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "items/ItemTable.h"
#include "marts/Towns.h"
#include "real/RealGameImages.h"
#include "real/RealGamesSuite.h"
#include "support/Files.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace velmora::test {
namespace {

// The single shared suite, whose facts, games and tally every test here uses.
RealGamesSuite& suite() { return RealGamesSuite::instance(); }

// Runs the program named by VELMORA_CLI with the arguments and returns its status and output.
ProgramResult cli(const std::vector<std::string>& arguments) { return runProgram(VELMORA_CLI, arguments); }

// A final newline yields no trailing empty line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A trailing empty field is dropped, which is why callers test fields.size() before reading field
// 2 or 4.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// "Title: POKEMON FIRE" ... by the text before ": ".
std::map<std::string, std::string> infoOf(const std::string& text)
{
    // Splitting at the first ": " keeps any later ": " in the value; a repeated key keeps its last
    // value.
    std::map<std::string, std::string> info;
    for (const std::string& line : linesOf(text))
        if (const auto colon = line.find(": "); colon != std::string::npos)
            info[line.substr(0, colon)] = line.substr(colon + 2);
    return info;
}

// Builds the same comma form as the items field of the towns output, e.g. {4, 13} gives "4,13".
std::string joined(const std::vector<std::uint16_t>& items)
{
    std::string text;
    for (const std::uint16_t item : items) text += (text.empty() ? "" : ",") + std::to_string(item);
    return text;
}

void checkInfo(const RealGame& game, Differences& differences)
{
    const GameFact& fact = *game.facts;
    const auto result = cli({"info", game.image.string()});
    // Returning the void add call stops this check, since the output of a failed run is not
    // compared.
    if (result.status != 0) return differences.add("info: exit " + std::to_string(result.status) + ": " + result.err);
    const auto info = infoOf(result.out);
    // itemsOf holds items 0 … count, so the count is one less than its size.
    const std::size_t count = suite().facts().itemsOf(fact).size() - 1;
    // With title "T", game code "ABCD" and revision 1 the section is "TABCD.1"; revision 0 adds no
    // suffix.
    const std::string section = fact.title + fact.gameCode + (fact.revision ? "." + std::to_string(fact.revision) : "");
    const std::map<std::string, std::string> expected = {
        {"Title", fact.title},
        {"Game code", fact.gameCode},
        {"Revision", std::to_string(fact.revision)},
        {"Data-file section", section},
        {"Item table offset", std::to_string(fact.itemZero + ItemTable::kWesternRecordSize)},
        {"Item count", std::to_string(count)},
    };
    // Only these six keys are compared; any other line of the output is ignored.
    for (const auto& [key, value] : expected) {
        const auto found = info.find(key);
        const std::string shown = found == info.end() ? "(missing)" : found->second;
        if (shown != value) differences.add("info: " + key + " \"" + shown + "\", expected \"" + value + "\"");
    }
}

void checkItems(const RealGame& game, Differences& differences)
{
    const auto result = cli({"items", game.image.string()});
    if (result.status != 0) return differences.add("items: exit " + std::to_string(result.status) + ": " + result.err);
    const std::vector<ItemFact>& items = suite().facts().itemsOf(*game.facts);
    const std::vector<std::string> lines = linesOf(result.out);
    // One output line is expected for each item from 1 to the count.
    if (lines.size() != items.size() - 1)
        differences.add("items: " + std::to_string(lines.size()) + " lines, " + std::to_string(items.size() - 1)
                        + " items");
    // Bounded by both sizes, so after a count mismatch the shared lines are still compared, line
    // n-1 against item n.
    for (std::size_t n = 1; n <= lines.size() && n < items.size(); ++n) {
        const std::vector<std::string> fields = fieldsOf(lines[n - 1]);
        const ItemFact& item = items[n];
        const std::vector<std::string> expected = {std::to_string(n), item.name, std::to_string(item.price),
                                                   std::to_string(item.pocket)};
        // Only the first four fields must match; further fields on a line are allowed.
        if (fields.size() < expected.size() || !std::equal(expected.begin(), expected.end(), fields.begin()))
            differences.add("items: \"" + lines[n - 1] + "\", expected number, name, price, pocket "
                            + expected[0] + ", " + expected[1] + ", " + expected[2] + ", " + expected[3]);
    }
}

void checkTowns(const RealGame& game, Differences& differences)
{
    const auto result = cli({"towns", game.image.string()});
    if (result.status != 0) return differences.add("towns: exit " + std::to_string(result.status) + ": " + result.err);
    for (const std::string& line : linesOf(result.out)) {
        const std::vector<std::string> fields = fieldsOf(line);  // number, name, offset, count, items
        const auto offset = martOffsetOf(fields.size() > 2 ? fields[2] : "");
        // Lines without an offset that martOffsetOf accepts are skipped.
        if (!offset) continue;
        const MartFact* script = suite().facts().martAt(*game.facts, *offset);
        const std::string items = fields.size() > 4 ? fields[4] : "";
        // A null script means the offset is not the start of any scripted list.
        if (script == nullptr || items != joined(script->items))
            differences.add("towns: \"" + line + "\", the script lists "
                            + (script ? joined(script->items) : std::string("nothing there")));
    }
}

// What discover finds in the ROM is, key for key, the shipped data files'
// section of the game.
void checkDiscover(const RealGame& game, const LoadedRom& rom, Differences& differences)
{
    const auto result = cli({"discover", game.image.string()});
    if (result.status != 0) return differences.add("discover: exit " + std::to_string(result.status) + ": " + result.err);
    // The exact expected lines, in order: the section header, Itemdata, then Shops(1) to
    // Shops(shopCount).
    std::vector<std::string> expected = {"[" + rom.section + "]", "Itemdata=" + rom.data.itemData(rom.section)};
    for (int town = 1; town <= rom.shopCount; ++town)
        expected.push_back("Shops(" + std::to_string(town) + ")=" + rom.data.shopOffset(rom.section, town));
    std::vector<std::string> shown;
    for (const std::string& line : linesOf(result.out))
        if (!line.starts_with(";")) shown.push_back(line);  // comments say how it was found
    // Vector equality fails on any extra, missing or reordered line.
    if (shown != expected)
        differences.add("discover: \n" + result.out + "differs from the data files' section [" + rom.section + "]");
}

TEST(RealGamesCli, InfoItemsTownsAndDiscoverShowTheSourcesFacts)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        Differences differences;
        checkInfo(game, differences);
        checkItems(game, differences);
        checkTowns(game, differences);
        checkDiscover(game, rom, differences);
        ++suite().tally().cliGames;
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// The SHA-1 of a PNG file's pixels as RGBA row by row, as the facts hold
// it; empty when it is no 24 x 24 picture.
std::string pixelHashOf(const std::filesystem::path& file)
{
    QImage image;
    if (!image.load(QString::fromStdString(file.string()), "PNG") || image.size() != QSize(24, 24)) return {};
    // Converting to RGBA8888 makes the bytes RGBA row by row, 24 × 24 × 4 = 2304 bytes with no row
    // padding, matching the form the facts hash.
    image.convertTo(QImage::Format_RGBA8888);
    return sha1Of(std::string_view(reinterpret_cast<const char*>(image.constBits()),
                                   static_cast<std::size_t>(image.sizeInBytes())));
}

// velmora-cli icon writes the sources' own picture of a few items in
// FireRed, LeafGreen and Emerald, and refuses Ruby and Sapphire.
TEST(RealGamesCli, IconWritesTheSourcesPicture)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const GameFact& fact = *game.facts;
        const TempDir dir;
        const std::vector<std::string>& icons = suite().facts().iconsOf(fact);
        // Item 1, item 13 and the last item of the table.
        for (const int item : {1, 13, rom.items.count}) {
            const auto out = dir / ("icon" + std::to_string(item) + ".png");
            const auto result = cli({"icon", game.image.string(), std::to_string(item), out.string()});
            // A game without an icon table must exit with status 1 and write no file.
            if (!fact.icons) {
                EXPECT_EQ(result.status, 1) << fact.image;
                EXPECT_FALSE(std::filesystem::exists(out)) << fact.image;
                continue;
            }
            ASSERT_EQ(result.status, 0) << fact.image << ": " << result.err;
            // Guards the index below against an icon list shorter than the item table.
            ASSERT_LT(static_cast<std::size_t>(item), icons.size()) << fact.image;
            EXPECT_EQ(pixelHashOf(out), icons[static_cast<std::size_t>(item)]) << fact.image << ", item " << item;
        }
    });
}

// Two sellable items (a price and a number of their own) that the list does
// not hold.
std::vector<std::uint16_t> itemsToSell(const std::vector<ItemFact>& items, const std::vector<std::uint16_t>& list)
{
    std::vector<std::uint16_t> chosen;
    for (const ItemFact& item : items) {
        const auto number = static_cast<std::uint16_t>(item.number);
        // index equal to number skips unused records, a positive price skips unsellable items, and
        // the find skips items already listed; the first two in table order are taken.
        if (item.index == item.number && item.price > 0 && std::find(list.begin(), list.end(), number) == list.end())
            chosen.push_back(number);
        if (chosen.size() == 2) break;
    }
    return chosen;
}

void setItem(std::string& bytes, std::uint64_t offset, std::uint16_t item)
{
    // Little-endian: item 0x0123 gives byte 0x23 and then 0x01.
    bytes[offset] = static_cast<char>(item & 0xFF);
    bytes[offset + 1] = static_cast<char>(item >> 8);
}

TEST(RealGamesCli, MartWriteChangesOnlyTheMartsItems)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const GameFact& fact = *game.facts;
        // The first town whose mart offset is the start of a list the scripts name.
        const auto town = std::find_if(rom.towns.begin(), rom.towns.end(), [&](const Town& t) {
            const auto offset = martOffsetOf(t.martOffset);
            return offset && suite().facts().martAt(fact, *offset) != nullptr;
        });
        ASSERT_NE(town, rom.towns.end()) << fact.image << ": no town whose mart the scripts list";
        const MartFact& script = *suite().facts().martAt(fact, *martOffsetOf(town->martOffset));
        const std::vector<std::uint16_t> chosen = itemsToSell(suite().facts().itemsOf(fact), script.items);
        ASSERT_EQ(chosen.size(), 2u) << fact.image;

        const TempDir dir;
        const auto copy = dir / "copy.gba";
        std::filesystem::copy_file(game.image, copy);
        // Towns are numbered from 1, so the position plus one.
        const std::string townNumber = std::to_string(town - rom.towns.begin() + 1);
        // Slots are also numbered from 1, so the list's size is its last slot; the call replaces
        // slots 1 and N.
        const std::string lastSlot = std::to_string(script.items.size());
        const auto result = cli({"mart", copy.string(), townNumber, "1=" + std::to_string(chosen[0]),
                                 lastSlot + "=" + std::to_string(chosen[1])});
        EXPECT_EQ(result.status, 0) << fact.image << ": " << result.err;

        // The expected file is the untouched original with only the two slots patched.
        std::string expected = readFile(game.image);
        setItem(expected, script.offset, chosen[0]);
        // Slot k lies at offset + 2·(k−1), so for a five-item list the last slot is offset + 8.
        setItem(expected, script.offset + 2 * (script.items.size() - 1), chosen[1]);
        const std::string written = readFile(copy);
        // The whole file is compared, so any changed byte outside the two slots fails; the report
        // is cut to 300 characters.
        EXPECT_TRUE(written == expected) << fact.image << ": " << script.label << " town " << townNumber
                                         << ", bytes that differ from the expected file: "
                                         << describeDifferences(expected, written).substr(0, 300);
    });
}

}  // namespace
}  // namespace velmora::test
