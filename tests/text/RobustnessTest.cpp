/*
 * Fuzzes the text codec with fixed seeds so that any failure repeats. Random raw bytes of every
 * length up to kLongest must decode to display text under each flag, and that text must encode to
 * hex. Random text built from codec fragments, Latin-1, far code points and stray bytes must also
 * encode to hex. isDisplayText and isHexBytes state the output shapes, and ASSERT stops each test
 * at the first bad case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text/TextCodec.h"
#include "text/Utf8.h"
#include "text/Utf8Writing.h"

namespace velmora {
namespace {

// Tries the Western flag, -1 and 1; 1 decodes as Japanese but keeps the Western line-break rule
// when encoding.
constexpr std::int16_t kFlags[] = {0, -1, 1};
constexpr std::size_t kLongest = 600;

bool isDisplayText(std::string_view text)
{
    const std::u32string characters = decodeUtf8(text);
    return std::all_of(characters.begin(), characters.end(), [](char32_t c) { return c <= 0xFF; });
}

bool isHexBytes(std::string_view hex)
{
    // Requires an even count and digits 0-9 or upper-case A-F only; an empty string passes.
    return hex.size() % 2 == 0 && std::all_of(hex.begin(), hex.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

// Text in the shapes that users type and that break readers: the codec's
// own forms and fragments of them, Latin-1, characters far beyond it and
// stray bytes that are no UTF-8 at all.
class UnicodeTextGenerator {
public:
    explicit UnicodeTextGenerator(std::uint32_t seed) : random_(seed) {}

    std::string next(std::size_t pieces)
    {
        std::string text;
        for (std::size_t i = 0; i < pieces; ++i) text += piece();
        return text;
    }

private:
    std::uint32_t below(std::uint32_t n)
    {
        // n must be at least 1, since the distribution covers 0 to n-1.
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
    }

    std::string piece()
    {
        static const char* const kFragments[] = {
            "[&H", "[&H4", "[&Hff]", "\\c", "\\v", "\\x", "\r\n", "\r", "\n", "\"", "[",
            "]", "[PLAYER]", "[POKéBLOCK]", "[...]", "[Lv]", "[\"]", "[RED", "·",
        };
        // Fragments, Latin-1 characters, any code point and single raw bytes each have a 1 in 6
        // chance; printable ASCII 0x20-0x7E takes the remaining 2 in 6.
        switch (below(6)) {
        case 0: return kFragments[below(static_cast<std::uint32_t>(std::size(kFragments)))];
        case 1: return test::utf8(below(0x100));
        case 2: return test::utf8(below(0x110000));
        case 3: return std::string(1, static_cast<char>(below(256)));
        default: return std::string(1, static_cast<char>(0x20 + below(0x5F)));
        }
    }

    std::mt19937 random_;
};

TEST(TextCodecRobustness, AnyBytesDecodeToDisplayTextInBothSets)
{
    std::mt19937 random(1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::size_t length = 0; length <= kLongest; ++length) {
        // Length 0 is included, so empty input is checked too.
        std::string bytes(length, '\0');
        for (char& b : bytes) b = static_cast<char>(byte(random));
        for (const std::int16_t flag : kFlags) {
            const std::string text = decodeText(bytes, flag);
            ASSERT_TRUE(isDisplayText(text)) << length << " bytes, flag " << flag;
            ASSERT_TRUE(isHexBytes(encodeText(text, flag)));
        }
    }
}

TEST(TextCodecRobustness, AnyTextEncodesToHexBytes)
{
    UnicodeTextGenerator generator(2);
    for (std::size_t pieces = 0; pieces <= kLongest; ++pieces) {
        const std::string text = generator.next(pieces);
        for (const std::int16_t flag : kFlags) {
            ASSERT_TRUE(isHexBytes(encodeText(text, flag))) << pieces << " pieces, flag " << flag;
        }
    }
}

}  // namespace
}  // namespace velmora
