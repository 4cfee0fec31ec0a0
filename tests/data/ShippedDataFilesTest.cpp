// The data files shipped with the program, read the way the program reads
// them, against the facts they were made from. A fact that inih reads
// differently from what the generator meant (a comment, a cut line, a
// section named unlike the program's lookup) shows up here.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rom/DataFiles.h"
#include "rom/IniFile.h"
#include "support/Files.h"

namespace velmora {
namespace {

constexpr std::uint32_t kMaxRomSize = 0x2000000;  // 32 MiB
// Directories set by the build: the shipped .ini files the program reads, and the tab-separated
// facts they are checked against.
const std::filesystem::path kInis = VELMORA_SOURCE_INIS;
const std::filesystem::path kFacts = VELMORA_SOURCE_FACTS;

using Row = std::map<std::string, std::string>;

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // std::getline yields no field after a trailing tab, so "a\tb\t" would give only two fields;
    // the empty third is added here. An empty line gives no fields at all.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

// The rows of a tab-separated facts file, by column name.
std::vector<Row> readFacts(const std::string& name)
{
    std::istringstream in(test::readFile(kFacts / name));
    std::string line;
    // The first line is the header and names the columns that key every row.
    std::getline(in, line);
    const auto columns = splitTabs(line);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        const auto fields = splitTabs(line);
        // A row with the wrong field count fails the test but is still kept, filled as far as both
        // lists reach; a missing column then throws at a later .at().
        EXPECT_EQ(fields.size(), columns.size()) << name << ": " << line;
        Row row;
        for (std::size_t i = 0; i < columns.size() && i < fields.size(); ++i)
            row[columns[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// Builds the header the program would read from a ROM of this edition, with maker code "01", and
// asks dataSectionOf for the section name. std::stoi throws on a revision that is not a number.
std::string sectionOf(const Row& edition)
{
    RomHeader header;
    header.title = edition.at("title");
    header.gameCode = edition.at("code");
    header.makerCode = "01";
    header.revision = static_cast<std::uint8_t>(std::stoi(edition.at("revision")));
    return dataSectionOf(header);
}

// The section headers as they stand in the file text.
std::vector<std::string> sectionHeaders(const std::filesystem::path& file)
{
    std::istringstream in(test::readFile(file));
    std::vector<std::string> headers;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with('[')) headers.push_back(line.substr(1, line.find(']') - 1));
    return headers;
}

class ShippedDataFiles : public ::testing::Test {
protected:
    DataFiles data{kInis};
    std::vector<Row> editions = readFacts("editions.tsv");

    int shopCount(GameFamily family) const
    {
        const auto count = parseDecimal(data.shopCount(family));
        // A count that does not parse becomes -1, so the ASSERT_GT in the mart test fails for it.
        return count ? static_cast<int>(*count) : -1;
    }
};

TEST_F(ShippedDataFiles, HoldOneSectionForEveryEditionAndRevisionNamedAsTheProgramLooksItUp)
{
    const auto headers = sectionHeaders(data.offsetsFile());
    // Both directions are checked. With 45 headers and 45 rows, a duplicated header or two
    // editions mapping to one section leaves one set smaller, and one of the two loops below
    // fails.
    ASSERT_EQ(headers.size(), 45u);
    ASSERT_EQ(editions.size(), 45u);
    const std::set<std::string> shipped(headers.begin(), headers.end());
    std::set<std::string> expected;
    for (const auto& edition : editions) expected.insert(sectionOf(edition));
    for (const auto& section : expected) EXPECT_TRUE(shipped.contains(section)) << section;
    for (const auto& section : shipped) EXPECT_TRUE(expected.contains(section)) << section;
    // One name spelled out, so a change to dataSectionOf that renamed every section alike still
    // fails here.
    EXPECT_TRUE(shipped.contains("POKEMON FIREBPRE.1"));
}

TEST_F(ShippedDataFiles, GiveTheItemTableOfEveryEditionWhoseTableIsKnownAndOnlyThose)
{
    for (const auto& edition : editions) {
        const auto section = sectionOf(edition);
        const auto& offset = edition.at("item1_offset");
        // An empty item1_offset in the facts means the table is unknown, and the lookup must then
        // give the literal "error".
        EXPECT_EQ(data.itemData(section), offset.empty() ? "error" : offset) << section;
    }
}

TEST_F(ShippedDataFiles, GiveEveryKnownMartOfEveryEditionInsideTheRom)
{
    std::map<std::string, std::string> sections;  // code "/" revision -> section
    for (const auto& edition : editions)
        sections[edition.at("code") + "/" + edition.at("revision")] = sectionOf(edition);
    std::map<std::string, std::string> marts;  // section "#" n -> offset
    for (const auto& mart : readFacts("marts.tsv"))
        marts[sections[mart.at("code") + "/" + mart.at("revision")] + "#" + mart.at("n")] =
            mart.at("offset");

    for (const auto& edition : editions) {
        const auto section = sectionOf(edition);
        const int count = shopCount(familyOfTitle(edition.at("title")));
        ASSERT_GT(count, 0) << section;
        for (int n = 1; n <= count; ++n) {
            const auto fact = marts.find(section + "#" + std::to_string(n));
            // A mart counts as known only with a non-empty offset in the facts; anything else must
            // read as "error".
            const bool known = fact != marts.end() && !fact->second.empty();
            const auto value = data.shopOffset(section, n);
            SCOPED_TRACE(section + " Shops(" + std::to_string(n) + ")");
            if (!known) {
                EXPECT_EQ(value, "error");
                continue;
            }
            EXPECT_EQ(value, fact->second);
            const auto offset = parseDecimal(value);
            ASSERT_TRUE(offset);
            // Zero passes apart from the bound; any other offset must lie inside a 32 MiB
            // cartridge.
            EXPECT_TRUE(*offset == 0 || *offset < kMaxRomSize);
        }
        // Shop numbers run from 1 to the count, so one past the count must not be found.
        EXPECT_EQ(data.shopOffset(section, count + 1), "error") << section;
    }
}

TEST_F(ShippedDataFiles, NameEveryTownOfEveryFamilyInTheOrderOfTheFacts)
{
    std::map<std::string, std::vector<std::string>> towns;
    for (const auto& town : readFacts("towns.tsv")) towns[town.at("family")].push_back(town.at("town"));

    for (const auto family : {GameFamily::RG, GameFamily::RS, GameFamily::E}) {
        const auto& names = towns[std::string(familyCode(family))];
        ASSERT_EQ(shopCount(family), static_cast<int>(names.size())) << familyCode(family);
        // Shops and towns share 1-based numbers, so town n is the (n-1)th name of its family in
        // the facts.
        for (int n = 1; n <= shopCount(family); ++n)
            EXPECT_EQ(data.cityName(family, n), names[n - 1]) << familyCode(family) << " " << n;
        EXPECT_EQ(data.cityName(family, shopCount(family) + 1), "error");
    }
}

TEST_F(ShippedDataFiles, ConfigureNoUpdateServer)
{
    // The key stands in the file with an empty value, and that empty value reads as "error". The
    // two checks below show that the section and the "Server=" line are both present, so the
    // "error" comes from the empty value and not from a missing key.
    EXPECT_EQ(readIniValue(data.settingsFile(), "UPDATE", "Server"), "error");
    const auto headers = sectionHeaders(data.settingsFile());
    EXPECT_NE(std::find(headers.begin(), headers.end(), "UPDATE"), headers.end());
    EXPECT_NE(test::readFile(data.settingsFile()).find("\nServer=\n"), std::string::npos);
}

}  // namespace
}  // namespace velmora
