// decode and encode: the games' text codec on its own.
#include "cli/CommandRuns.h"
#include "items/DescriptionText.h"
#include "items/NameCharacters.h"
#include "rom/HexText.h"
#include "strings/StringTable.h"
#include "text/TextCodec.h"

namespace velmora::cli {
namespace {

// The codec's flag: -1 for the Japanese character set.
std::int16_t japaneseFlag(const ParsedArguments& arguments)
{
    return arguments.has("--japanese") ? std::int16_t{-1} : std::int16_t{0};
}

}  // namespace

void runDecode(const Cli& cli, const ParsedArguments& arguments)
{
    const std::string& hex = arguments.operands[0];
    if (!hex.empty() && (!isHexDigits(hex) || hex.size() % 2 != 0))
        fail("HEX must be pairs of hex digits, not \"" + hex + "\".");
    const std::string text = decodeText(hexToRaw(hex), japaneseFlag(arguments));
    cli.emit(Json::Object{{"text", text}}, text + "\n");
}

// A line feed is the game's line break, as in a description; a character
// the game cannot store is refused, never written as a space.
void runEncode(const Cli& cli, const ParsedArguments& arguments)
{
    const std::string text = withDisplayLineBreaks(arguments.operands[0]);
    if (const auto unstorable = unencodableCharacters(text, japaneseFlag(arguments)); !unstorable.empty())
        fail(formatUiString(1013, {describeCharacters(unstorable)}));
    const std::string hex = encodeText(text, japaneseFlag(arguments));
    cli.emit(Json::Object{{"hex", hex}}, hex + "\n");
}

}  // namespace velmora::cli
