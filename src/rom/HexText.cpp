/*
 * Converts between numbers and the text forms the ROM routines pass around: hex digits read
 * leniently up to the first non-digit, byte text by the pair rule, pointer bytes by reversing
 * digit pairs and appending 08, and the strict "0x... (decimal)" form of messages, whose two parts
 * must agree.
 */
#include "rom/HexText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace velmora {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Either case; -1 marks a non-digit, which stops hexToOffset and fails isHexDigits.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view firstSix(std::string_view text)
{
    return text.substr(0, std::min<std::size_t>(6, text.size()));
}

// The last two, the third and fourth, then the first two characters of h;
// shorter texts give what they have.
std::string reversePairs(std::string_view h)
{
    // A start past the end gives nothing, so short texts drop the missing pairs.
    auto part = [h](std::size_t from, std::size_t count) {
        return from < h.size() ? std::string(h.substr(from, count)) : std::string();
    };
    const std::size_t lastTwo = h.size() >= 2 ? h.size() - 2 : 0;
    return part(lastTwo, 2) + part(2, 2) + part(0, 2);
}

}  // namespace

std::uint64_t hexToOffset(std::string_view hex)
{
    std::uint64_t value = 0;
    for (char c : hex) {
        const int digit = hexDigitValue(c);
        if (digit < 0) break;
        // Past 16 digits the highest ones are shifted out.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::int32_t hexToNumber(std::string_view hex)
{
    // Keeps the low 32 bits: "FFFFFFFF" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(hexToOffset(hex)));
}

std::string numberToEvenHex(std::uint64_t value)
{
    std::string digits;
    // Runs once even for 0, so 0 gives "0" before padding.
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (digits.size() % 2 != 0) digits.insert(digits.begin(), '0');
    return digits;
}

std::string byteToHex(unsigned char byte)
{
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

unsigned char hexToByte(std::string_view hex)
{
    // Only the low byte counts.
    return static_cast<unsigned char>(hexToNumber(hex) & 0xFF);
}

RawBytes hexToRaw(std::string_view hex)
{
    RawBytes raw;
    raw.reserve((hex.size() + 1) / 2);
    // An odd last digit stands alone: "ABC" gives 0xAB, 0x0C.
    for (std::size_t i = 0; i < hex.size(); i += 2)
        raw.push_back(static_cast<char>(hexToByte(hex.substr(i, 2))));
    return raw;
}

HexBytes rawToHex(std::string_view raw)
{
    HexBytes hex;
    hex.reserve(raw.size() * 2);
    for (char c : raw) hex += byteToHex(static_cast<unsigned char>(c));
    return hex;
}

std::string pointerBytesOf(std::string_view offsetHex)
{
    // E.g. "16A298" reverses to "98A216", plus "08": "98A21608".
    return reversePairs(firstSix(offsetHex)) + "08";
}

std::string offsetOfPointer(std::string_view pointerHex)
{
    // E.g. "98A21608" keeps "98A216" and gives "16A298".
    return reversePairs(firstSix(pointerHex));
}

bool isHexDigits(std::string_view text)
{
    // The empty text is refused, though hexToOffset reads it as 0.
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return hexDigitValue(c) >= 0; });
}

}  // namespace velmora

namespace velmora {

std::string hexNumber(std::uint64_t value)
{
    char text[24];
    // 24 chars hold the 16 digits of any 64-bit value and the terminator.
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
    return text;
}

std::string hexAndDecimal(std::uint64_t value)
{
    return "0x" + hexNumber(value) + " (" + std::to_string(value) + ")";
}

std::optional<std::uint64_t> parseHexAndDecimal(std::string_view text)
{
    const auto open = text.find('(');
    const auto close = text.rfind(')');
    // The closing parenthesis must end the text and follow the opening one.
    if (open == std::string_view::npos || close != text.size() - 1 || close < open) return std::nullopt;
    std::string_view hex = text.substr(0, open);
    std::string_view decimal = text.substr(open + 1, close - open - 1);
    const auto trim = [](std::string_view part) {
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        return part;
    };
    hex = trim(hex);
    decimal = trim(decimal);
    if (!(hex.starts_with("0x") || hex.starts_with("0X"))) return std::nullopt;
    hex.remove_prefix(2);
    std::uint64_t fromHex = 0;
    std::uint64_t fromDecimal = 0;
    const auto hexRead = std::from_chars(hex.data(), hex.data() + hex.size(), fromHex, 16);
    const auto decimalRead = std::from_chars(decimal.data(), decimal.data() + decimal.size(), fromDecimal);
    // Each part must be read whole; "0x" alone or trailing letters fail.
    if (hex.empty() || hexRead.ec != std::errc() || hexRead.ptr != hex.data() + hex.size()) return std::nullopt;
    if (decimal.empty() || decimalRead.ec != std::errc() || decimalRead.ptr != decimal.data() + decimal.size())
        return std::nullopt;
    // E.g. "0x9000 (36864)" gives 36864 both ways and passes; "0x9000 (36865)" fails.
    if (fromHex != fromDecimal) return std::nullopt;
    return fromHex;
}

}  // namespace velmora
