/*
 * Finds the characters of a UTF-8 item name that the game's text codec or a one-line name cannot
 * take, and spells such characters out for a message, invisible ones as code points.
 */
#include "items/NameCharacters.h"

#include <cstdio>

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool isInvisible(char32_t c)
{
    return isControl(c) || c == kReplacementCharacter || c == 0xA0 || c == 0xAD || (c >= 0x2000 && c <= 0x200F)
           || (c >= 0x2028 && c <= 0x202F) || c == 0xFEFF;
}

}  // namespace

std::u32string unstorableNameCharacters(std::string_view name)
{
    const std::u32string unencodable = unencodableCharacters(name);
    std::u32string unstorable;
    // Walks the decoded name and then the codec's list, so every character the codec reports is
    // included even if it is not among the decoded ones; the find check below keeps each once, in
    // first order.
    for (const char32_t c : decodeUtf8(name) + unencodable) {
        const bool refused = isControl(c) || unencodable.find(c) != std::u32string::npos;
        if (refused && unstorable.find(c) == std::u32string::npos) unstorable += c;
    }
    return unstorable;
}

std::string describeCharacters(std::u32string_view characters)
{
    std::string text;
    for (const char32_t c : characters) {
        if (!text.empty()) text += ' ';
        if (!isInvisible(c)) {
            text += encodeUtf8(std::u32string_view(&c, 1));
            continue;
        }
        char code[16];
        // %04X pads to at least four hex digits: a line feed gives U+000A, a zero-width space
        // U+200B.
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        text += code;
    }
    return text;
}

}  // namespace velmora
