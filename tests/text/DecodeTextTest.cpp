/*
 * Checks decodeText, which turns raw game bytes into display text in the Western or Japanese set
 * chosen by a 16-bit flag. Each test lists hex bytes, flag and expected text; hexToRaw makes the
 * raw bytes and expectDecodes checks each case, naming the bytes and the set on failure. The cases
 * cover rows at the ends of their ranges, bytes without a row, control codes and their argument,
 * line breaks, the FF byte and placeholders that replace whole sequences.
 */
#include <gtest/gtest.h>

#include <span>

#include "rom/HexText.h"
#include "text/TextCodec.h"

namespace velmora {
namespace {

// Zero selects the Western set; as the table tests show, any non-zero flag selects the Japanese
// one, and -1 is the value these cases use for it.
constexpr std::int16_t kWestern = 0;
constexpr std::int16_t kJapanese = -1;

struct DecodeCase {
    const char* bytes;  // HexBytes
    std::int16_t japanese;
    const char* text;
};

// The binding takes the fields in declaration order; bytes and text are both const char*, so
// swapping those two fields would still compile.
void expectDecodes(std::span<const DecodeCase> cases)
{
    for (const auto& [bytes, japanese, text] : cases)
        EXPECT_EQ(decodeText(hexToRaw(bytes), japanese), text)
            << bytes << (japanese ? " (Japanese)" : " (Western)");
}

TEST(DecodeText, EmptyAndPlainTextInBothSets)
{
    // The same bytes give the same text in both sets here, since the sets differ only below A1 and
    // at B0-B4 and B8.
    const DecodeCase cases[] = {
        {"", kWestern, ""},
        {"", kJapanese, ""},
        {"CAC9CEC3C9C8", kWestern, "POTION"},
        {"CAC9CEC3C9C8", kJapanese, "POTION"},
        {"A1AAABACADAEBAF0", kWestern, "09!?.-/:"},
        {"D5EEF1F6", kJapanese, "azÄü"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, WesternRowsAtTheEndsOfEveryRange)
{
    // Each case sits at the edge of a run of rows, so a range boundary off by one shows up; B1B2
    // and B3B4 show that both bytes of each quote pair decode to the same mark.
    const DecodeCase cases[] = {
        {"00", kWestern, " "},       {"01", kWestern, "À"},      {"09", kWestern, "Ì"},
        {"0B", kWestern, "Î"},       {"17", kWestern, "á"},      {"19", kWestern, "ç"},
        {"1E", kWestern, "ì"},       {"20", kWestern, "î"},      {"2A", kWestern, "º"},
        {"2B", kWestern, "ª"},       {"2C", kWestern, "·"},      {"2D", kWestern, "&"},
        {"2E", kWestern, "+"},       {"34", kWestern, "[Lv]"},   {"36", kWestern, ";"},
        {"51", kWestern, "¿"},       {"53", kWestern, "[PK]"},   {"59", kWestern, "[K]"},
        {"5A", kWestern, "Í"},       {"5D", kWestern, ")"},      {"68", kWestern, "â"},
        {"6F", kWestern, "í"},       {"79", kWestern, "[U]"},    {"7C", kWestern, "[R]"},
        {"AF", kWestern, "·"},       {"B0", kWestern, "[...]"},  {"B1B2", kWestern, "\"\""},
        {"B3B4", kWestern, "''"},    {"B5B6B7", kWestern, "[m][f]$"},
        {"B8B9", kWestern, ",[x]"},  {"BBD4D5EE", kWestern, "AZaz"},
        {"EF", kWestern, "[>]"},     {"F1F6", kWestern, "Äü"},   {"F7F8F9", kWestern, "[u][d][l]"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, JapaneseKanaAreSpelledInLatinLetters)
{
    // Hiragana come out as lower-case Latin spellings and katakana as upper-case ones; B1 to B4
    // decode as brackets in this set, and the last two cases show that flags 1 and 0x7FFF also
    // select it.
    const DecodeCase cases[] = {
        {"0A", kJapanese, "ko"},  {"06", kJapanese, "ka"},   {"0C", kJapanese, "shi"},
        {"2E", kJapanese, "n"},   {"2F", kJapanese, "a"},    {"3D", kJapanese, "ji"},
        {"50", kJapanese, "tsu"}, {"51", kJapanese, "A"},    {"56", kJapanese, "KA"},
        {"5C", kJapanese, "SHI"}, {"61", kJapanese, "CHI"},  {"62", kJapanese, "TSU"},
        {"7E", kJapanese, "N"},   {"7F", kJapanese, "a"},    {"83", kJapanese, "o"},
        {"84", kJapanese, "YA"},  {"87", kJapanese, "GA"},   {"8D", kJapanese, "ZI"},
        {"91", kJapanese, "DA"},  {"9F", kJapanese, "PO"},   {"A0", kJapanese, "TSU"},
        {"B0", kJapanese, "···"}, {"B1B2B3B4", kJapanese, "[][]"},
        {"ADB8", kJapanese, ".."}, {"06", 1, "ka"},          {"06", 0x7FFF, "ka"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, BytesWithoutARowAreShownInBracketedHexForm)
{
    // A byte without a row becomes [&H, two upper-case hex digits and ], also between ordinary
    // characters as in BB 0A BB.
    const DecodeCase cases[] = {
        {"0A", kWestern, "[&H0A]"}, {"18", kWestern, "[&H18]"}, {"1F", kWestern, "[&H1F]"},
        {"2F", kWestern, "[&H2F]"}, {"50", kWestern, "[&H50]"}, {"A0", kWestern, "[&HA0]"},
        {"BB0ABB", kWestern, "A[&H0A]A"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, ControlCodesShowTheirArgumentInHexWithoutLookingItUp)
{
    // FC and FD write \c or \v followed by their next byte in bracketed hex, even when that byte
    // is FC, FD or has a row of its own. Decoding then goes on normally, so FC FC 01 ends in À. A
    // code as the last byte is written without an argument.
    const DecodeCase cases[] = {
        {"FD02", kWestern, "\\v[&H02]"},
        {"FDFF", kWestern, "\\v[&HFF]"},
        {"FDFF", kJapanese, "\\v[&HFF]"},
        {"FC01BB", kWestern, "\\c[&H01]A"},
        {"FC0106", kJapanese, "\\c[&H01]ka"},
        {"FCFC01", kWestern, "\\c[&HFC]À"},
        {"FDFD01", kWestern, "\\v[&HFD]À"},
        {"BBFC", kWestern, "A\\c"},
        {"BBFD", kJapanese, "A\\v"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, LineBreaksAndTheEndByte)
{
    // FB is a double line break and FA a single one, while the Japanese set reads FE as a single
    // break. FF is written as \x and does not stop decoding, since the bytes after it still
    // appear.
    const DecodeCase cases[] = {
        {"BBBCFBBDBE", kWestern, "AB\r\n\r\nCD"},
        {"BBBCFABDBE", kWestern, "AB\r\nCD"},
        {"BBBCFEBDBE", kJapanese, "AB\r\nCD"},
        {"BBFFBC", kWestern, "A\\xB"},
        {"FFFF", kJapanese, "\\x\\x"},
    };
    expectDecodes(cases);
}

TEST(DecodeText, PlaceholdersForControlCodeSequences)
{
    // Known argument codes and the five-byte sequence 55-59 become named placeholders, while a
    // partial sequence such as 55 56 keeps the texts of its rows. Placeholders also apply inside
    // other text and in the Japanese set.
    const DecodeCase cases[] = {
        {"FD01", kWestern, "[PLAYER]"},      {"FD06", kWestern, "[RIVAL]"},
        {"FD07", kWestern, "[VERSION]"},     {"FD08", kWestern, "[TEAM1]"},
        {"FD09", kWestern, "[TEAM2]"},       {"FD0A", kWestern, "[LEADER1]"},
        {"FD0B", kWestern, "[LEADER2]"},     {"FD0C", kWestern, "[LEGEND1]"},
        {"FD0D", kWestern, "[LEGEND2]"},     {"FC0602", kWestern, "[SMALL]"},
        {"FC0106", kWestern, "[RED]"},       {"FC0108", kWestern, "[BLUE]"},
        {"FC0102", kWestern, "[BLACK]"},     {"5556575859", kWestern, "[POKéBLOCK]"},
        {"5556", kWestern, "[PO][Ke]"},      {"FD01", kJapanese, "[PLAYER]"},
        {"BBFD01FC0106BB", kWestern, "A[PLAYER][RED]A"},
        // The placeholders apply to the text, whatever bytes spelled it:
        // the Japanese set has brackets of its own.
        {"B1CAC9B2B1C5D9B2B1BCC6B2B1C9BDB2B1C5B2", kJapanese, "[POKéBLOCK]"},
    };
    expectDecodes(cases);
}

}  // namespace
}  // namespace velmora
