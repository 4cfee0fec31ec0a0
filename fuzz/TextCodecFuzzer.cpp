// The text codec on any input: the bytes decoded in both character sets
// and encoded again, the input read as typed text and encoded, and what
// the encoder cannot write of either.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace {

bool isHexBytes(std::string_view hex)
{
    return hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

// Display text: valid UTF-8, every character within U+0000-U+00FF.
bool isDisplayText(std::string_view text)
{
    const std::u32string characters = velmora::decodeUtf8(text);
    return velmora::validUtf8(text) == text
           && std::all_of(characters.begin(), characters.end(), [](char32_t c) { return c <= 0xFF; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // -1 decodes as 1 does (the Japanese set) and only writes line breaks
    // otherwise, so the pairs cover every path of both routines.
    for (const std::int16_t japanese : {0, -1}) {
        const std::string text = velmora::decodeText(input, japanese);
        if (!isDisplayText(text)) std::abort();
        if (!isHexBytes(velmora::encodeText(text, japanese))) std::abort();
        if (!isHexBytes(velmora::encodeText(input, japanese))) std::abort();
    }
    // What a game holds (no end byte inside) can be typed back as it is.
    if (input.find('\xFF') == std::string_view::npos
        && !velmora::unencodableCharacters(velmora::decodeText(input, 0)).empty())
        std::abort();
    if (velmora::unencodableCharacters(input).size() > input.size()) std::abort();
    return 0;
}
