#include "text/CharacterTables.h"
#include "text/TextCodec.h"
#include "text/TextPlaceholders.h"

namespace velmora {
namespace {

void appendBracketedHex(std::string& text, unsigned char byte)
{
    text += "[&H";
    text += byteToHex(byte);
    text += ']';
}

}  // namespace

std::string decodeText(std::string_view rawBytes, std::int16_t japanese)
{
    const CharacterTable& rows = charactersFor(japanese);
    std::string text;
    text.reserve(2 * rawBytes.size());
    bool argument = false;
    for (const char c : rawBytes) {
        const auto byte = static_cast<unsigned char>(c);
        const CharacterRow& row = rows[byte];
        // A control code's argument is never looked up, so it cannot start a
        // control code of its own.
        if (argument || !row.hasRow()) appendBracketedHex(text, byte);
        else text += row.text;
        argument = !argument && row.takesArgument;
    }
    return showPlaceholders(std::move(text));
}

}  // namespace velmora
