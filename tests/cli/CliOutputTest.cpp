// Whatever the ROM and the data files hold, the output stays what scripts
// can read: valid JSON, and one record per line with all its fields.
#include <algorithm>

#include "cli/CliHarness.h"
#include "text/Utf8.h"

namespace velmora::test {
namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// What a JSON reader refuses first: bytes that are no UTF-8, and control
// characters that are not escaped.
void expectValidJsonText(const std::string& json)
{
    EXPECT_EQ(validUtf8(json), json);
    EXPECT_TRUE(std::none_of(json.begin(), json.end() - 1, [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << json;
}

class CliOutputTest : public CliTest {
protected:
    CliOutputTest()
    {
        // Town 1: bytes that are no UTF-8 and a tab; item 4: a line break
        // (FE) inside its name.
        useRom(SyntheticRom::fireRed()
                   .townNames({"Caf\xE9\tCorner \xFF", "Viridian City"})
                   .mart(1, 0x9100, {4, 13})
                   .mart(2, 0x9000, {4, 13, 14})
                   .bytes(0x1000 + 3 * 44, gameText("AB") + "\xFE" + gameText("CD") + "\xFF")
                   .townCount(2));
    }
};

TEST_F(CliOutputTest, JsonIsValidWhateverTheNamesHold)
{
    for (const std::vector<std::string>& command : {std::vector<std::string>{"towns", path()},
                                                    {"mart", path(), "1"},
                                                    {"items", path()},
                                                    {"item", path(), "4"}}) {
        std::vector<std::string> arguments{"--json"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const auto result = cli(arguments);
        ASSERT_EQ(result.status, 0) << command[0] << result.err;
        expectValidJsonText(result.out);
    }
    const auto towns = cli({"--json", "towns", path()});
    EXPECT_NE(towns.out.find("\"name\":\"Caf\xEF\xBF\xBD\\tCorner \xEF\xBF\xBD\""), std::string::npos) << towns.out;
}

TEST_F(CliOutputTest, TabSeparatedLinesKeepOneFieldPerColumn)
{
    const struct {
        std::vector<std::string> arguments;
        std::size_t tabs;        // per line
        std::size_t firstLine;   // of the tab-separated part
    } cases[] = {
        {{"towns", path()}, 4, 0},
        {{"items", path()}, 6, 0},
        {{"mart", path(), "1"}, 2, 3},
    };
    for (const auto& c : cases) {
        const auto result = cli(c.arguments);
        ASSERT_EQ(result.status, 0) << c.arguments[0] << result.err;
        const auto lines = linesOf(result.out);
        for (std::size_t i = c.firstLine; i < lines.size(); ++i)
            EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), '\t'), c.tabs) << c.arguments[0] << ": " << lines[i];
    }
    EXPECT_EQ(linesOf(cli({"towns", path()}).out)[0], "1\tCaf\xE9 Corner \xFF\t37120\t2\t4,13");
    EXPECT_EQ(linesOf(cli({"items", path()}).out)[3].substr(0, 10), "4\tAB  CD\t4");
}

}  // namespace
}  // namespace velmora::test
