/*
 * Turns a typed description into game bytes or a refusal. Line breaks are first made CR LF, then
 * the checks run in a fixed order: blank text, characters the edition cannot store, an end byte
 * the game would stop at, and a box the text overflows. The first check that fails decides the
 * refusal. The small line-break converters around it move text between the window, the command
 * line and display form.
 */
#include "items/DescriptionText.h"

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace velmora {
namespace {

constexpr char kEndByte = '\xFF';
constexpr std::uint8_t kControlCode = 0xFC;
constexpr std::uint8_t kPlaceholder = 0xFD;

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \r\n") == std::string_view::npos;
}

// An end byte that is no control code's argument: the game would end the
// text there.
bool holdsEndByte(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<std::uint8_t>(bytes[at]);
        // The byte after a control code or placeholder is its argument and is skipped, so an FF
        // there does not count as an end byte.
        if (byte == kControlCode || byte == kPlaceholder) ++at;
        else if (bytes[at] == kEndByte) return true;
    }
    return false;
}

DescriptionRefusal overflowRefusal(const BoxOverflow& overflow, const DescriptionBox& box, std::string_view bytes,
                                   bool japanese)
{
    if (overflow.tooManyLines) return {.kind = DescriptionRefusalKind::TooManyLines, .lines = box.lines};
    // What the window shows of the line, the blanks it ends on aside.
    std::string fitting = decodeText(bytes.substr(overflow.lineStart, overflow.fitting), japanese ? -1 : 0);
    // On a line of nothing but spaces, find_last_not_of gives npos, and npos + 1 wraps to 0, so
    // the whole string is erased.
    fitting.erase(fitting.find_last_not_of(' ') + 1);
    return {.kind = DescriptionRefusalKind::LineTooWide, .lines = box.lines, .line = overflow.line,
            .fitting = std::move(fitting)};
}

}  // namespace

std::string withDisplayLineBreaks(std::string_view text)
{
    std::string result;
    // Room for about one added CR per 16 characters; more line feeds than that only make the
    // string grow.
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A line feed that already follows a CR is copied alone, so "a\r\nb" stays as it is while
        // "a\nb" becomes "a\r\nb".
        if (text[at] == '\n' && (at == 0 || text[at - 1] != '\r')) result += '\r';
        result += text[at];
    }
    return result;
}

std::string withLineFeeds(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at)
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) result += text[at];
    return result;
}

std::string withEscapedLineFeedsRead(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // On the last character, compare sees only one byte, so a trailing backslash is copied as
        // it is.
        const bool escape = text.compare(at, 2, "\\n") == 0;
        result += escape ? '\n' : text[at];
        if (escape) ++at;
    }
    return result;
}

std::variant<RawBytes, DescriptionRefusal> encodeDescription(std::string_view typed, bool japanese,
                                                            const DescriptionBox& box)
{
    const std::string text = withDisplayLineBreaks(typed);
    if (isBlank(text)) return DescriptionRefusal{.kind = DescriptionRefusalKind::Empty};
    if (const std::u32string unstorable = unencodableCharacters(text, japanese ? -1 : 0); !unstorable.empty())
        return DescriptionRefusal{.kind = DescriptionRefusalKind::Unstorable, .characters = unstorable};
    // The Japanese line-break rule writes every line break as FE, in both
    // character sets.
    RawBytes bytes = hexToRaw(encodeText(text, -1));
    if (holdsEndByte(bytes)) return DescriptionRefusal{.kind = DescriptionRefusalKind::HoldsEndByte};
    // The overflow check measures the encoded bytes, so the widths are those of the game's own
    // glyphs.
    if (const auto overflow = overflowOf(box, bytes)) return overflowRefusal(*overflow, box, bytes, japanese);
    return bytes;
}

}  // namespace velmora
