// decode and encode: the games' text codec on its own.
#include "cli/CommandRuns.h"
#include "rom/HexText.h"
#include "text/TextCodec.h"

namespace velmora::cli {
namespace {

struct CodecArguments {
    std::int16_t japanese = 0;
    std::string value;
};

CodecArguments parseCodecArguments(const Arguments& arguments, const char* synopsis)
{
    CodecArguments parsed;
    std::size_t next = 0;
    if (next < arguments.size() && arguments[next] == "--japanese") {
        parsed.japanese = -1;
        ++next;
    }
    if (arguments.size() != next + 1) usageError(std::string("usage: ") + synopsis);
    parsed.value = arguments[next];
    return parsed;
}

}  // namespace

void runDecode(const Cli& cli, const Arguments& arguments)
{
    const CodecArguments parsed = parseCodecArguments(arguments, "decode [--japanese] HEX");
    if (!parsed.value.empty() && (!isHexDigits(parsed.value) || parsed.value.size() % 2 != 0))
        fail("HEX must be pairs of hex digits, not \"" + parsed.value + "\".");
    const std::string text = decodeText(hexToRaw(parsed.value), parsed.japanese);
    cli.emit(Json::Object{{"text", text}}, text + "\n");
}

void runEncode(const Cli& cli, const Arguments& arguments)
{
    const CodecArguments parsed = parseCodecArguments(arguments, "encode [--japanese] TEXT");
    const std::string hex = encodeText(parsed.value, parsed.japanese);
    cli.emit(Json::Object{{"hex", hex}}, hex + "\n");
}

}  // namespace velmora::cli
