/*
 * Tests INI reading: readIniValue and iniHasSection on files, and iniValueOfText and
 * iniTextHasSection on text in memory. The file tests cover lookups that ignore case, and "error"
 * for anything missing, empty or unreadable. They also cover the cut of long values, names beyond
 * ASCII and folders. A table of cases then fixes how each kind of line is read: repeated keys and
 * sections, comments, separators, blanks, line ends and broken headers.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "rom/IniFile.h"
#include "rom/PathText.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

TEST(ReadIniValue, LooksUpWithoutRegardToCaseAndSaysErrorForAnythingMissing)
{
    test::TempDir dir;
    const auto file = dir / "offsets.ini";
    // Empty has no value and Long has 300 characters, to show how each is reported.
    test::writeFile(file, "[POKEMON FIREBPRE]\nItemdata=4042836\nShops(3)=123\nEmpty=\n"
                          "Long=" + std::string(300, 'x') + "\n");

    EXPECT_EQ(readIniValue(file, "pokemon firebpre", "ITEMDATA"), "4042836");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "shops(3)"), "123");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Shops(4)"), "error");
    // An empty value gives "error", just as a missing key does, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Empty"), "error");
    EXPECT_EQ(readIniValue(file, "POKEMON LEAFBPGE", "Itemdata"), "error");
    EXPECT_EQ(readIniValue(dir / "missing.ini", "POKEMON FIREBPRE", "Itemdata"), "error");
    // A long value is cut to its first 254 characters.
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Long"), std::string(254, 'x'));
}

TEST(ReadIniValue, ReadsAFileWhoseNameIsNotAscii)
{
    test::TempDir dir;
    // The name is built from UTF-8 so that its letters beyond ASCII reach the file system
    // unchanged.
    const auto file = dir / pathFromUtf8("Données ß 東京.ini");
    test::writeFile(file, "[A]\nKey=1\n");
    EXPECT_EQ(readIniValue(file, "A", "Key"), "1");
    EXPECT_TRUE(iniHasSection(file, "a"));
}

TEST(ReadIniValue, AFolderIsNoDataFile)
{
    test::TempDir dir;
    // A folder yields neither a value nor a section.
    EXPECT_EQ(readIniValue(dir.path(), "A", "Key"), "error");
    EXPECT_FALSE(iniHasSection(dir.path(), "A"));
}

// One case of the table: the INI text, the section and key looked up, and the value expected,
// which is "error" when there is none.
struct IniCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::string expected;
};

// What each line means, as inih read it, save where it went wrong.
const IniCase kIniCases[] = {
    // A second value of a key used to be joined to the first by a line
    // break, which refused the edition or lost a town's mart.
    {"a key written twice keeps its first value", "[A]\nShops(1)=100\nShops(1)=200\n", "A", "Shops(1)", "100"},
    {"also when the section comes twice", "[A]\nK=1\n[B]\nK=2\n[a]\nK=3\n", "A", "K", "1"},
    {"sections do not mix", "[A]\nK=1\n[B]\nK=2\n", "B", "K", "2"},
    {"no key before the first section counts", "K=0\n[A]\nJ=1\n", "A", "K", "error"},
    {"blanks around names and values go", "  [A]  \n  Key   =   some value  \n", "A", "key", "some value"},
    {"a blank and ';' start a comment", "[A]\nK=12 ; twelve\n", "A", "K", "12"},
    {"a tab and ';' start a comment", "[A]\nK=12\t;twelve\n", "A", "K", "12"},
    {"';' without a blank is kept", "[A]\nK=a;b\n", "A", "K", "a;b"},
    {"';' right after '=' is kept", "[A]\nK= ;x\n", "A", "K", ";x"},
    {"'#' inside a value is kept", "[A]\nK=a #b\n", "A", "K", "a #b"},
    {"';' and '#' lines are comments", "[A]\n;K=1\n#K=2\nK=3\n", "A", "K", "3"},
    {"':' separates as '=' does", "[A]\nK: 5\n", "A", "K", "5"},
    {"the first separator counts", "[A]\nK=a=b:c\n", "A", "K", "a=b:c"},
    {"a line without separator is passed over", "[A]\nnonsense\nK=1\n", "A", "K", "1"},
    {"a section header cut short is passed over", "[A]\n[B\nK=1\n", "A", "K", "1"},
    {"a comment inside a header spoils it", "[A]\n[B ;x]\nK=1\n", "A", "K", "1"},
    {"text after the header is ignored", "[A] trailing\nK=1\n", "A", "K", "1"},
    {"blanks inside the brackets belong to the name", "[ A ]\nK=1\n", " A ", "K", "1"},
    {"Windows line ends", "[A]\r\nK=1\r\nL=2\r\n", "A", "L", "2"},
    {"a byte order mark at the start", "\xEF\xBB\xBF[A]\nK=1\n", "A", "K", "1"},
    {"the last line needs no line end", "[A]\nK=1", "A", "K", "1"},
    // inih took an indented line for more of the value above.
    {"an indented line is a line of its own", "[A]\nK=1\n  L=2\n", "A", "K", "1"},
    {"and its key is read", "[A]\nK=1\n  L=2\n", "A", "L", "2"},
    {"lines have no length limit", "[A]\nPad=" + std::string(10000, 'p') + "\nK=1\n", "A", "K", "1"},
    {"names beyond ASCII compare as they are", "[Ä]\nK=1\n", "ä", "K", "error"},
};

// The fixture is fed each entry of kIniCases.
class IniText : public testing::TestWithParam<IniCase> {};

TEST_P(IniText, ReadsTheValueInihWould)
{
    const IniCase& c = GetParam();
    EXPECT_EQ(iniValueOfText(c.text, c.section, c.key), c.expected);
}

// Each case is named after its description, because gtest allows only letters, digits and '_' in
// test names.
INSTANTIATE_TEST_SUITE_P(Lines, IniText, testing::ValuesIn(kIniCases), [](const auto& info) {
    std::string name;
    // The char goes to std::isalnum as unsigned char, since passing a negative value such as a
    // UTF-8 byte is undefined.
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

TEST(IniTextHasSection, NeedsAKeyAndComparesWithoutRegardToCase)
{
    // Empty holds only a comment line. Full holds a key whose value is empty, and that is enough
    // for the section to count.
    const std::string text = "[Empty]\n; only a comment\n[Full]\nK=\n";
    EXPECT_FALSE(iniTextHasSection(text, "Empty"));
    EXPECT_TRUE(iniTextHasSection(text, "FULL"));
    EXPECT_FALSE(iniTextHasSection(text, "Missing"));
}

}  // namespace
}  // namespace velmora
