#include <algorithm>
#include <optional>

#include "text/CharacterTables.h"
#include "text/TextCodec.h"
#include "text/TextPlaceholders.h"
#include "text/Utf8.h"
#include "text/WesternEncoding.h"

namespace velmora {
namespace {

constexpr std::uint8_t kOpeningQuote = 0xB1;
constexpr std::uint8_t kClosingQuote = 0xB2;
constexpr std::uint8_t kFirstLineBreak = 0xFE;
constexpr std::uint8_t kNextLineBreak = 0xFA;
constexpr std::uint8_t kDoubleLineBreak = 0xFB;
constexpr std::uint8_t kSpace = 0x00;
constexpr std::uint8_t kEndByte = 0xFF;

// Hex digits can only be ASCII; anything else gives no text.
std::optional<std::string> asciiText(std::u32string_view characters)
{
    std::string text;
    for (const char32_t c : characters) {
        if (c > 0x7F) return std::nullopt;
        text += static_cast<char>(c);
    }
    return text;
}

// One pass over the text: at each position the first rule that matches
// writes one byte and moves on past the characters it used.
class EncodingWalk {
public:
    // `shownBy`: the character set that will show the bytes; a character
    // it shows as another counts as unwritten.
    EncodingWalk(std::u32string_view text, bool japaneseLineBreaks, const CharacterTable& shownBy)
        : text_(text), japaneseLineBreaks_(japaneseLineBreaks), shownBy_(shownBy)
    {
    }

    RawBytes run()
    {
        while (at_ < text_.size()) step();
        return bytes_;
    }

    // After run(): the characters written as something else.
    [[nodiscard]] const std::u32string& unwritten() const { return unwritten_; }

private:
    void step()
    {
        if ((mayStartCode(text_[at_])
             && (code(fourCharacterCodes()) || bracketedHex() || code(threeCharacterCodes())
                 || code(controlCodeEscapes())))
            || lineBreak() || quotationMark())
            return;
        const char32_t c = text_[at_];
        const std::uint8_t byte = westernByteOf(c);
        if ((byte == kSpace && c != U' ') || byte == kEndByte || !shownAs(byte, c)) noteUnwritten(c);
        write(byte, 1);
    }

    void noteUnwritten(char32_t c)
    {
        if (unwritten_.find(c) == std::u32string::npos) unwritten_ += c;
    }

    // The Western rows are what the single-character table is built from,
    // so only another set can show a byte otherwise.
    [[nodiscard]] bool shownAs(std::uint8_t byte, char32_t c) const
    {
        return &shownBy_ == &westernCharacters() || decodeUtf8(shownBy_[byte].text) == std::u32string_view(&c, 1);
    }

    [[nodiscard]] std::u32string_view rest() const { return text_.substr(at_); }

    // Every code and the bracketed hex form begin with "[" or "\\": any
    // other character is looked up alone, without trying each spelling.
    [[nodiscard]] static bool mayStartCode(char32_t c) { return c == U'[' || c == U'\\'; }

    void write(std::uint8_t byte, std::size_t used)
    {
        bytes_ += static_cast<char>(byte);
        at_ = std::min(at_ + used, text_.size());
    }

    bool code(std::span<const CodeSpelling> codes)
    {
        for (const auto& [spelling, byte] : codes) {
            if (!rest().starts_with(spelling)) continue;
            write(byte, spelling.size());
            return true;
        }
        return false;
    }

    // "[&H" and two hex digits; the character after them, normally "]", is
    // passed over whatever it is. A text that ends after one digit gives
    // that digit's value.
    bool bracketedHex()
    {
        if (rest().size() < 4 || !rest().starts_with(U"[&H")) return false;
        const std::optional<std::string> digits = asciiText(rest().substr(3, 2));
        if (!digits || !isHexDigits(*digits)) return false;
        write(hexToByte(*digits), 6);
        return true;
    }

    // Western: the first single line break after the start or after a
    // double one is FE, the others FA. Japanese: always FE.
    bool lineBreak()
    {
        if (!japaneseLineBreaks_ && rest().starts_with(U"\r\n\r\n")) {
            lineBreaks_ = 0;
            write(kDoubleLineBreak, 4);
            return true;
        }
        if (!rest().starts_with(U"\r\n")) return false;
        const bool first = japaneseLineBreaks_ || lineBreaks_ == 0;
        ++lineBreaks_;
        write(first ? kFirstLineBreak : kNextLineBreak, 2);
        return true;
    }

    // Opening and closing marks by turns, the last character of the text
    // included.
    bool quotationMark()
    {
        if (text_[at_] != U'"') return false;
        const std::uint8_t byte = quoteOpen_ ? kClosingQuote : kOpeningQuote;
        if (!shownAs(byte, U'"')) noteUnwritten(U'"');
        write(byte, 1);
        quoteOpen_ = !quoteOpen_;
        return true;
    }

    std::u32string_view text_;
    bool japaneseLineBreaks_;
    const CharacterTable& shownBy_;
    std::size_t at_ = 0;
    std::size_t lineBreaks_ = 0;
    bool quoteOpen_ = false;
    RawBytes bytes_;
    std::u32string unwritten_;
};

// The characters the walk reads: the text with its placeholders spelled
// as the codec's own forms.
std::u32string typedCharacters(std::string_view utf8Text)
{
    return decodeUtf8(spellPlaceholders(std::string(utf8Text)));
}

}  // namespace

HexBytes encodeText(std::string_view utf8Text, std::int16_t japanese)
{
    return rawToHex(EncodingWalk(typedCharacters(utf8Text), japanese == -1, westernCharacters()).run());
}

std::u32string unencodableCharacters(std::string_view utf8Text, std::int16_t japanese)
{
    const std::u32string text = typedCharacters(utf8Text);
    EncodingWalk walk(text, false, charactersFor(japanese));
    (void)walk.run();
    return walk.unwritten();
}

}  // namespace velmora
