#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "rom/HexText.h"
#include "text/TextCodec.h"
#include "text/TextPlaceholders.h"

namespace velmora {
namespace {

constexpr std::int16_t kWestern = 0;

// Western game text that the encoder writes back byte for byte. It follows
// the encoder's choices outside control-code arguments, which always come
// back as written:
//  - no 2C, B3 or FF (written back as AF, B4 and 00 EC);
//  - quotation marks B1 and B2 by turns, starting with B1;
//  - the first single line break after the start or after FB is FE, the
//    others FA;
//  - no line break directly after a single one, since the two would be read
//    back as FB.
// Bytes without a row and a control code at the very end are canonical:
// they come back from their bracketed form and from "\c" or "\v". No
// Western text spells a placeholder by accident, because "[" is only ever
// the start of a row's or a bracketed form's own text.
class CanonicalTextGenerator {
public:
    explicit CanonicalTextGenerator(std::uint32_t seed) : random_(seed) {}

    std::string next(std::size_t length)
    {
        text_ = {};
        while (text_.bytes.size() < length)
            for (const char byte : token()) add(static_cast<std::uint8_t>(byte));
        return text_.bytes;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Mostly single bytes, often a sequence that the decoder shows as a
    // placeholder or that tries the line and quote rules.
    std::string token()
    {
        static const char* const kSequences[] = {
            "FD01", "FD06", "FD07", "FD08", "FD09", "FD0A", "FD0B", "FD0C", "FD0D",
            "FC0602", "FC0106", "FC0108", "FC0102", "5556575859", "B0", "B1", "B2",
            "FA", "FE", "FB", "BBFA", "FC", "FD", "5556",
        };
        if (below(3) > 0) return std::string(1, static_cast<char>(below(256)));
        return hexToRaw(kSequences[below(static_cast<int>(std::size(kSequences)))]);
    }

    // Appends the byte, or the byte the encoder would write in its place,
    // or nothing where no byte fits.
    void add(std::uint8_t byte)
    {
        if (std::exchange(text_.argumentNext, false)) {
            append(byte, false);
            return;
        }
        switch (byte) {
        case 0x2C: case 0xB3: case 0xFF:
            return;
        case 0xB1: case 0xB2:
            append(text_.quoteOpen ? 0xB2 : 0xB1, false);
            text_.quoteOpen = !text_.quoteOpen;
            return;
        case 0xFA: case 0xFE:
            if (text_.afterSingleBreak) return;
            append(text_.lineBreaks++ == 0 ? 0xFE : 0xFA, true);
            return;
        case 0xFB:
            if (text_.afterSingleBreak) return;
            text_.lineBreaks = 0;
            append(0xFB, false);
            return;
        default:
            text_.argumentNext = byte == 0xFC || byte == 0xFD;
            append(byte, false);
        }
    }

    void append(std::uint8_t byte, bool singleBreak)
    {
        text_.bytes += static_cast<char>(byte);
        text_.afterSingleBreak = singleBreak;
    }

    struct Text {
        std::string bytes;
        bool argumentNext = false;
        bool quoteOpen = false;
        int lineBreaks = 0;
        bool afterSingleBreak = false;
    };

    std::mt19937 random_;
    Text text_;
};

TEST(TextRoundTrip, CanonicalWesternTextComesBackByteForByte)
{
    CanonicalTextGenerator generator(20050);
    std::mt19937 lengths(7);
    std::set<std::string_view> placeholdersSeen;
    for (int i = 0; i < 20000; ++i) {
        const std::string bytes = generator.next(std::uniform_int_distribution<std::size_t>(0, 60)(lengths));
        const std::string text = decodeText(bytes, kWestern);
        ASSERT_EQ(encodeText(text, kWestern), rawToHex(bytes)) << "text: " << text;
        for (const Placeholder& p : placeholders())
            if (text.find(p.shown) != std::string::npos) placeholdersSeen.insert(p.shown);
    }
    EXPECT_EQ(placeholdersSeen.size(), placeholders().size());
}

TEST(TextRoundTrip, OtherBytesComeBackAsTheEncodersChoice)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2C", "AF"},
        {"B3", "B4"},
        {"B2", "B1"},
        {"B1B1", "B1B2"},
        {"BBFFBC", "BB00ECBC"},
        {"BBFABC", "BBFEBC"},
        {"BBFEBCFEBD", "BBFEBCFABD"},
        {"BBFEFEBC", "BBFBBC"},
        {"BBFEFBBC", "BBFBFEBC"},
        {"FBFEFABB", "FBFBBB"},
    };
    for (const auto& [bytes, written] : cases)
        EXPECT_EQ(encodeText(decodeText(hexToRaw(bytes), kWestern), kWestern), written) << bytes;
}

}  // namespace
}  // namespace velmora
