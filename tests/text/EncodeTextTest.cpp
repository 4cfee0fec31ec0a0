/*
 * Checks encodeText, which turns display text back into upper-case hex bytes for the chosen set,
 * together with the helpers around it. Cases cover single characters, placeholders, bracketed row
 * texts and the [&Hxx] form. They also cover quotation marks that alternate between opening and
 * closing bytes, line-break rules that differ by flag, and invalid UTF-8. Characters without a
 * byte become 00, and unencodableCharacters reports which ones those are. Two exhaustive loops tie
 * the encoder to the decoder over Latin-1 and over every short Western row.
 */
#include <gtest/gtest.h>

#include <map>
#include <span>

#include "rom/HexText.h"
#include "text/CharacterTables.h"
#include "text/TextCodec.h"
#include "text/TextPlaceholders.h"
#include "text/Utf8.h"
#include "text/Utf8Writing.h"
#include "text/WesternEncoding.h"

namespace velmora {
namespace {

// For encodeText only -1 selects the Japanese line-break rule; 1 is encoded like 0 there, as the
// LineBreaks test shows.
constexpr std::int16_t kWestern = 0;
constexpr std::int16_t kJapanese = -1;

struct EncodeCase {
    std::string text;
    std::int16_t japanese;
    const char* bytes;  // HexBytes
};

// Failure messages quote the text and add the flag, so line breaks or spaces in the text stay
// visible.
void expectEncodes(std::span<const EncodeCase> cases)
{
    for (const auto& [text, japanese, bytes] : cases)
        EXPECT_EQ(encodeText(text, japanese), bytes) << "\"" << text << "\" flag " << japanese;
}

TEST(EncodeText, PlainTextAndSingleCharacters)
{
    // Characters without a row, such as * and €, each become 00, while é, í and Í come out as the
    // single bytes of their rows.
    const EncodeCase cases[] = {
        {"", kWestern, ""},
        {"POTION", kWestern, "CAC9CEC3C9C8"},
        {"é", kWestern, "1B"},
        {"í", kWestern, "6F"},
        {"Í", kWestern, "5A"},
        {"·", kWestern, "AF"},
        {"'", kWestern, "B4"},
        {"ß&+=;¿¡%()â", kWestern, "152D2E353651525B5C5D68"},
        {"09!?.-$,/:ÄÖÜäöü", kWestern, "A1AAABACADAEB7B8BAF0F1F2F3F4F5F6"},
        {"º ª", kWestern, "2A002B"},
        {"*", kWestern, "00"},
        {"€", kWestern, "00"},
        {"@#<>_~", kWestern, "000000000000"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, PlaceholdersBecomeTheirControlCodes)
{
    // Placeholder names match exactly: [red] and [RE€D] are spelled out character by character,
    // with 00 for each bracket and for €.
    const EncodeCase cases[] = {
        {"[PLAYER]", kWestern, "FD01"},       {"[RIVAL]", kWestern, "FD06"},
        {"[POKéBLOCK]", kWestern, "5556575859"}, {"[VERSION]", kWestern, "FD07"},
        {"[TEAM1]", kWestern, "FD08"},        {"[TEAM2]", kWestern, "FD09"},
        {"[LEADER1]", kWestern, "FD0A"},      {"[LEADER2]", kWestern, "FD0B"},
        {"[LEGEND1]", kWestern, "FD0C"},      {"[LEGEND2]", kWestern, "FD0D"},
        {"[SMALL]", kWestern, "FC0602"},      {"[RED]", kWestern, "FC0106"},
        {"[BLUE]", kWestern, "FC0108"},       {"[...]", kWestern, "B0"},
        {"[BLACK]", kWestern, "FC0102"},      {"A[PLAYER]B[RED]", kWestern, "BBFD01BCFC0106"},
        {"[red]", kWestern, "00E6D9D800"},    {"[RE€D]", kWestern, "00CCBF00BE00"},
        {"[PLAYER]", kJapanese, "FD01"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, BracketedCodesAndTheirOrder)
{
    // Bracketed row texts encode to their rows in the order given. [L]v is read as [L] followed by
    // v, and an unclosed [Lv becomes 00 and then its letters. \x is no escape here and gives 00
    // EC, while \c takes the hex form that follows as its argument.
    const EncodeCase cases[] = {
        {"[Lv][PK][MN][PO][Ke][BL][OC]", kWestern, "34535455565758"},
        {"[K][U][D][L][R]", kWestern, "59797A7B7C"},
        {"[.][\"]['][m][f][x][>][u][d][l]", kWestern, "B0B1B3B5B6B9EFF7F8F9"},
        {"[L]v", kWestern, "7BEA"},
        {"\\c[&H01]É", kWestern, "FC0106"},
        {"\\v", kWestern, "FD"},
        {"\\x", kWestern, "00EC"},
        {"[Lv", kWestern, "00C6EA"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, BracketedHexForm)
{
    // Two hex digits, upper or lower case, end the form and take the next character with them, so
    // [&H41x gives 41 alone. A single digit counts only at the very end of the text, where [&H4
    // gives 04. Anything else, like lower-case &h or a non-hex digit, is spelled out character by
    // character.
    const EncodeCase cases[] = {
        {"[&H2C]", kWestern, "2C"},
        {"[&Hff]", kWestern, "FF"},
        {"[&h41]", kWestern, "002DDCA5A200"},
        {"[&H41x", kWestern, "41"},
        {"[&H41]BC", kWestern, "41BCBD"},
        {"[&H4", kWestern, "04"},
        {"[&H", kWestern, "002DC2"},
        {"A[&H4]B", kWestern, "BB002DC2A500BC"},
        {"[&HG1]", kWestern, "002DC2C1A200"},
        {"[&H4€", kWestern, "002DC2A500"},
        {"\\c[&HFC]À", kWestern, "FCFC01"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, QuotationMarksOpenAndCloseByTurnsUpToTheLastCharacter)
{
    // Each " alternates between B1 and B2, starting with B1, while a bracketed ["] is B1 and does
    // not change the turn, so ["]" gives B1 B1.
    const EncodeCase cases[] = {
        {"\"a\"b\"c", kWestern, "B1D5B2D6B1D7"},
        {"\"a\" \"b\" c", kWestern, "B1D5B200B1D6B200D7"},
        {"\"A\"", kWestern, "B1BBB2"},
        {"A\"", kWestern, "BBB1"},
        {"\"", kWestern, "B1"},
        {"[\"]\"", kWestern, "B1B1"},
        {"\"A\"", kJapanese, "B1BBB2"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, LineBreaks)
{
    // Western text writes the first single break after the start or after a double break as FE,
    // later single ones as FA and a pair as FB, while the Japanese rule writes FE for every break.
    // A lone \n gives FF and a lone \r gives 00.
    const std::string text = "A\r\nB\r\nC\r\n\r\nD\r\nE";
    const EncodeCase cases[] = {
        {text, kWestern, "BBFEBCFABDFBBEFEBF"},
        {text, kJapanese, "BBFEBCFEBDFEFEBEFEBF"},
        // Only -1 asks for the Japanese rule.
        {text, 1, "BBFEBCFABDFBBEFEBF"},
        {"\r\n\r\n\r\n", kWestern, "FBFE"},
        {"\r\n\r\n\r\n\r\n", kWestern, "FBFB"},
        {"\n", kWestern, "FF"},
        {"\r", kWestern, "00"},
        {"A\n\rB", kWestern, "BBFF00BC"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, KanaSpelledInLatinLettersStayLatinLetters)
{
    // In the Japanese set Latin letters encode to the Latin rows, not to kana: KA gives C5 BB, not
    // 56.
    const EncodeCase cases[] = {
        {"KAka", kJapanese, "C5BBDFD5"},
        {"...", kJapanese, "ADADAD"},
        {"[&HB8]", kJapanese, "B8"},
    };
    expectEncodes(cases);
}

TEST(EncodeText, InvalidUtf8AndCharactersAboveLatin1BecomeSpaces)
{
    using test::utf8;
    // Each maximal invalid part of the UTF-8 becomes one 00, as does each character above U+00FF.
    // A bad byte inside a bracket breaks the placeholder, while one before it leaves the
    // placeholder whole.
    const EncodeCase cases[] = {
        {"A\xFF" "B", kWestern, "BB00BC"},
        {"\xE2\x82", kWestern, "00"},          // "€" cut short
        {"\xC0\xAF", kWestern, "0000"},        // overlong "/"
        {"\xED\xA0\x80", kWestern, "000000"},  // a surrogate
        {"\x80\x80" "A", kWestern, "0000BB"},
        {utf8(0x1F600), kWestern, "00"},
        {utf8(0x100), kWestern, "00"},
        {"[RED\xFF]", kWestern, "00CCBFBE0000"},
        {"\xC3[RED]", kWestern, "00FC0106"},
    };
    expectEncodes(cases);
}

// The encoder tries the codes only where a character can begin one.
TEST(EncodeText, EveryCodeBeginsWithABracketOrABackslash)
{
    for (const auto codes : {fourCharacterCodes(), threeCharacterCodes(), controlCodeEscapes()})
        for (const CodeSpelling& code : codes) EXPECT_TRUE(code.text[0] == U'[' || code.text[0] == U'\\');
}

TEST(EncodeText, UnencodableCharactersAreThoseWrittenAsSomethingElse)
{
    using test::utf8;
    // Each unencodable character is listed once, in order of first appearance, so A€B€ gives one
    // €. Brackets count once a bad byte keeps them from forming a placeholder, and invalid UTF-8
    // shows up as the replacement character.
    const std::pair<std::string, std::u32string> cases[] = {
        {"POTION [PLAYER] \\c[&H01] [&HFF] \"É\"\r\n·", U""},
        {"A€B€", U"€"},
        {"日本語", U"日本語"},
        {"A\nB", U"\n"},                  // written as the end byte
        {"A\tB\rC\x01", U"\t\r\x01"},
        {"A\xFF" "B", {kReplacementCharacter}},
        {utf8(0x1F600) + "[RED\xFF]", {0x1F600, U'[', kReplacementCharacter, U']'}},
    };
    for (const auto& [text, unencodable] : cases) EXPECT_EQ(unencodableCharacters(text), unencodable) << text;
}

// The encoder never writes a byte that the decoder shows as another
// character: every character of U+0000-U+00FF either has a byte that shows
// it or becomes the space.
TEST(EncodeText, EveryLatin1CharacterGivesItsOwnByteOrTheSpace)
{
    // Line-break characters and the quotation mark are left out, because their bytes depend on the
    // text around them.
    for (char32_t c = 0; c <= 0xFF; ++c) {
        if (c == U'\r' || c == U'\n' || c == U'"') continue;
        const std::string text = test::utf8(c);
        const HexBytes bytes = encodeText(text, kWestern);
        // Stops at the first character that does not give exactly one byte, which is two hex
        // digits.
        ASSERT_EQ(bytes.size(), 2u) << static_cast<int>(c);
        if (bytes != "00") {
            EXPECT_EQ(decodeText(hexToRaw(bytes), kWestern), text) << bytes;
        }
    }
}

// A single-character row comes back as its own byte but where the
// encoder has to choose between rows that look alike.
TEST(EncodeText, SingleCharacterRowsComeBackButWhereRowsLookAlike)
{
    // Rows whose text another row also shows encode to the row the encoder prefers: 2C to AF, B2
    // to B1 and B3 to B4.
    const std::map<int, int> choices{{0x2C, 0xAF}, {0xB2, 0xB1}, {0xB3, 0xB4}};
    int rows = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string_view text = westernCharacters()[b].text;
        // Skips empty rows, texts longer than two UTF-8 bytes (more than one Latin-1 character),
        // and the escapes and line break, whose encoding depends on context.
        if (text.empty() || text.size() > 2 || text == "\\c" || text == "\\v" || text == "\\x"
            || text == "\r\n")
            continue;
        ++rows;
        const int expected = choices.contains(b) ? choices.at(b) : b;
        EXPECT_EQ(encodeText(text, kWestern), byteToHex(static_cast<unsigned char>(expected))) << b;
    }
    // Pins the number of checked rows, so a table change that adds or drops one also fails here.
    EXPECT_EQ(rows, 135);
}

}  // namespace
}  // namespace velmora
