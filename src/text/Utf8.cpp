#include "text/Utf8.h"

#include <cstdint>

namespace velmora {
namespace {

// What a lead byte promises: the length of its sequence and the range of
// the byte after it, which rules out overlong forms, surrogates and values
// above U+10FFFF. Length 0: no lead byte.
struct LeadByte {
    int length = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
};

constexpr LeadByte leadByte(std::uint8_t b)
{
    if (b >= 0xC2 && b <= 0xDF) return {2};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {3};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {};
}

// Reads one character at `at`; returns the number of bytes used (at least
// one), `c` being U+FFFD when they were no valid sequence.
std::size_t readCharacter(std::string_view text, std::size_t at, char32_t& c)
{
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    const LeadByte expected = leadByte(lead);
    c = kReplacementCharacter;
    if (expected.length == 0) return 1;
    char32_t value = lead & (0x7F >> expected.length);
    for (int i = 1; i < expected.length; ++i) {
        if (at + i >= text.size()) return i;
        const auto next = static_cast<std::uint8_t>(text[at + i]);
        const std::uint8_t low = i == 1 ? expected.secondLow : 0x80;
        const std::uint8_t high = i == 1 ? expected.secondHigh : 0xBF;
        if (next < low || next > high) return i;
        value = (value << 6) | (next & 0x3F);
    }
    c = value;
    return expected.length;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text)
{
    std::u32string characters;
    characters.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c;
        at += readCharacter(text, at, c);
        characters += c;
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters)
{
    constexpr std::uint8_t kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
    std::string text;
    text.reserve(characters.size());
    for (char32_t c : characters) {
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacementCharacter;
        if (c < 0x80) {
            text += static_cast<char>(c);
            continue;
        }
        const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        text += static_cast<char>(kLeadBits[length] | (c >> (6 * (length - 1))));
        for (int shift = 6 * (length - 2); shift >= 0; shift -= 6)
            text += static_cast<char>(0x80 | ((c >> shift) & 0x3F));
    }
    return text;
}

std::string validUtf8(std::string_view text)
{
    return encodeUtf8(decodeUtf8(text));
}

}  // namespace velmora
