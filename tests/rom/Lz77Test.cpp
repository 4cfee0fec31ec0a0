// The games' LZ77 streams: what each kind of part makes, and every way a
// stream can lie, refused without a byte read past it.
#include <gtest/gtest.h>

#include <random>

#include "rom/Lz77.h"
#include "support/SyntheticIcons.h"

namespace velmora {
namespace {

// A stream written part by part, the flag bytes filled in as it goes.
class Stream {
public:
    // The header is the type byte (0x10 unless told otherwise) and then the decompressed size in
    // three little-endian bytes. For example, size 0x126 gives 26 01 00.
    explicit Stream(std::size_t size, char type = '\x10')
        : bytes_{type, static_cast<char>(size & 0xFF), static_cast<char>(size >> 8 & 0xFF),
                 static_cast<char>(size >> 16 & 0xFF)}
    {
    }

    // Each character is one literal part, and its flag bit stays clear.
    Stream& literal(std::string_view text)
    {
        for (char c : text) {
            part(false);
            bytes_ += c;
        }
        return *this;
    }

    // A copy takes two bytes. The high nibble holds length-3, so lengths run from 3 to 18, and the
    // other 12 bits hold distance-1, so distances run from 1 to 4096. For example, copy(3, 3)
    // writes 0x00 and 0x02.
    Stream& copy(std::size_t length, std::size_t distance)
    {
        part(true);
        bytes_ += static_cast<char>((length - 3) << 4 | (distance - 1) >> 8);
        bytes_ += static_cast<char>((distance - 1) & 0xFF);
        return *this;
    }

    // The bytes go in with no flag bit, for padding or for streams broken on purpose.
    Stream& raw(std::string_view bytes)
    {
        bytes_ += bytes;
        return *this;
    }

    [[nodiscard]] std::string bytes() const { return bytes_; }

private:
    // Every eighth part opens a new flag byte just before it. A copy sets its bit, highest first:
    // part 0 sets 0x80 and part 7 sets 0x01.
    void part(bool copy)
    {
        if (parts_ % 8 == 0) {
            flags_ = bytes_.size();
            bytes_ += '\0';
        }
        if (copy) bytes_[flags_] = static_cast<char>(bytes_[flags_] | 0x80 >> parts_ % 8);
        ++parts_;
    }

    std::string bytes_;
    // flags_ is the index in bytes_ of the flag byte that the current group of eight parts uses.
    std::size_t flags_ = 0;
    int parts_ = 0;
};

// A decoded string and a refusal become one comparable text, so a single EXPECT_EQ covers both. A
// refusal shows its enum number.
std::string text(const std::variant<std::string, Lz77Refusal>& result)
{
    if (const auto* bytes = std::get_if<std::string>(&result)) return *bytes;
    return "refused " + std::to_string(static_cast<int>(std::get<Lz77Refusal>(result)));
}

std::string refused(Lz77Refusal refusal) { return "refused " + std::to_string(static_cast<int>(refusal)); }

TEST(Lz77, EveryKindOfPartMakesItsBytes)
{
    const std::string letters = [] {
        std::string bytes;
        // Every other run of 26 letters is shifted by one, so the text is not a plain repeat of
        // the alphabet.
        for (int i = 0; i < 0x123; ++i) bytes += static_cast<char>('a' + i % 26 + i / 26 % 2);
        return bytes;
    }();
    const struct {
        const char* name;
        std::string stream;
        std::size_t size;
        std::string expected;
    } cases[] = {
        {"literals only", Stream(5).literal("abcde").bytes(), 5, "abcde"},
        {"a copy", Stream(6).literal("abc").copy(3, 3).bytes(), 6, "abcabc"},
        {"a copy overlapping what it writes", Stream(7).literal("ab").copy(5, 2).bytes(), 7, "abababa"},
        {"one byte repeated", Stream(19).literal("z").copy(18, 1).bytes(), 19, std::string(19, 'z')},
        {"parts over two flag bytes", Stream(13).literal("abcdefghij").copy(3, 10).bytes(), 13, "abcdefghijabc"},
        {"a copy from far back (12-bit distance)", Stream(0x126).literal(letters).copy(3, 0x123).bytes(), 0x126,
         letters + letters.substr(0, 3)},
        {"nothing at all", Stream(0).bytes(), 0, ""},
        {"the end mid-group, padding after it", Stream(3).literal("xyz").raw(std::string(5, '\0')).bytes(), 3, "xyz"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(decompressLz77(c.stream, c.size)), c.expected) << c.name;
}

TEST(Lz77, AStreamThatLiesOrEndsIsRefused)
{
    // Layout: header at 0..3, flag byte at 4, the literals at 5..7 and the copy at 8..9, for 10
    // bytes in all. The cuts below fall between these parts.
    const std::string abc = Stream(6).literal("abc").copy(3, 3).bytes();
    const struct {
        const char* name;
        std::string stream;
        std::size_t size;
        Lz77Refusal refusal;
    } cases[] = {
        {"empty", "", 0, Lz77Refusal::NotLz77},
        {"shorter than a header", abc.substr(0, 3), 6, Lz77Refusal::NotLz77},
        {"another type", Stream(6, '\x11').literal("abcabc").bytes(), 6, Lz77Refusal::NotLz77},
        {"claims less than expected", abc, 7, Lz77Refusal::WrongSize},
        {"claims more than expected", abc, 5, Lz77Refusal::WrongSize},
        {"a header and nothing else", abc.substr(0, 4), 6, Lz77Refusal::StreamEnds},
        {"ends inside the literals", abc.substr(0, 6), 6, Lz77Refusal::StreamEnds},
        {"ends before a copy", abc.substr(0, 8), 6, Lz77Refusal::StreamEnds},
        {"ends inside a copy", abc.substr(0, 9), 6, Lz77Refusal::StreamEnds},
        {"ends before its next flag byte", Stream(9).literal("abcdefgh").bytes(), 9, Lz77Refusal::StreamEnds},
        {"a copy before anything is written", Stream(3).copy(3, 1).bytes(), 3, Lz77Refusal::CopyBeforeStart},
        {"a copy from before the start", Stream(6).literal("ab").copy(4, 3).bytes(), 6, Lz77Refusal::CopyBeforeStart},
        {"a copy past the claimed size", Stream(4).literal("a").copy(5, 1).bytes(), 4, Lz77Refusal::CopyPastEnd},
    };
    for (const auto& c : cases) EXPECT_EQ(text(decompressLz77(c.stream, c.size)), refused(c.refusal)) << c.name;
}

// The bytes after the view would finish the stream: they are never read.
TEST(Lz77, NothingPastTheGivenBytesIsRead)
{
    const std::string whole = Stream(6).literal("abc").copy(3, 3).bytes();
    // Each cut, from the end of the header to one byte short, must end the stream. The view comes
    // from the whole string, so the bytes past it exist in memory but must not be used.
    for (std::size_t cut = 4; cut < whole.size(); ++cut)
        EXPECT_EQ(text(decompressLz77(std::string_view(whole).substr(0, cut), 6)), refused(Lz77Refusal::StreamEnds))
            << cut;
    EXPECT_EQ(text(decompressLz77(whole, 6)), "abcabc");
}

// The longest stream of n bytes (literals only) fits the bound readers use.
TEST(Lz77, StreamsOfTheGamesCompressorRoundTripWithinTheBound)
{
    // A fixed seed gives the same data on every run.
    std::mt19937 random(26);
    // The sizes straddle the groups of eight parts: 8 fills one flag byte, 9 needs a second, and
    // 288 is 36 full groups.
    for (const std::size_t size : {1u, 8u, 9u, 32u, 288u, 5000u}) {
        for (const bool repetitive : {false, true}) {
            std::string bytes;
            for (std::size_t i = 0; i < size; ++i)
                bytes += static_cast<char>(repetitive ? "abcab"[i % 5] : static_cast<char>(random()));
            const std::string stream = test::compressLz77(bytes);
            EXPECT_LE(stream.size(), maxLz77StreamSize(size) + 3) << size;
            EXPECT_EQ(text(decompressLz77(stream, size)), bytes) << size << (repetitive ? " repetitive" : " random");
        }
    }
    // 288 literals take 4 header bytes, 36 flag bytes and 288 data bytes, 328 in all. The bound
    // must equal this exactly.
    EXPECT_EQ(Stream(288).literal(std::string(288, 'q')).bytes().size(), maxLz77StreamSize(288));
}

}  // namespace
}  // namespace velmora
