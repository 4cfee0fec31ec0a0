/*
 * Builds the two 256-row byte-to-text tables at compile time and hands them out by reference. Each
 * table starts with every row empty, gets the rows both sets share, then the rows of its own set.
 * put and putEach fill runs of consecutive bytes, and putControlCode marks the two bytes whose
 * next byte is an argument. Bytes that no call reaches keep an empty text, so hasRow is false for
 * them.
 */
#include "text/CharacterTables.h"

#include <initializer_list>

namespace velmora {
namespace {

// Rows for consecutive bytes from `first` on.
constexpr void put(CharacterTable& rows, std::size_t first,
                   std::initializer_list<std::string_view> texts)
{
    // `first` advances once per text, so a list of n texts fills bytes first to first+n-1.
    for (const std::string_view text : texts) rows[first++].text = text;
}

// One row for each (ASCII) character of `characters`.
constexpr void putEach(CharacterTable& rows, std::size_t first, std::string_view characters)
{
    for (std::size_t i = 0; i < characters.size(); ++i)
        rows[first + i].text = characters.substr(i, 1);
}

constexpr void putControlCode(CharacterTable& rows, std::size_t byte, std::string_view text)
{
    // Replaces the whole row and sets takesArgument, which put and putEach leave false.
    rows[byte] = {text, true};
}

// Bytes A1-FF but B0-B4 and B8, the same in both sets.
constexpr void putSharedRows(CharacterTable& rows)
{
    // The runs fit end to end: 14 characters fill A1-AE, so AF comes next. The 52 letters at BB
    // fill BB-EE, and the 11 texts from EF end at F9.
    putEach(rows, 0xA1, "0123456789!?.-");
    put(rows, 0xAF, {"·"});
    put(rows, 0xB5, {"[m]", "[f]", "$"});
    put(rows, 0xB9, {"[x]", "/"});
    putEach(rows, 0xBB, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    put(rows, 0xEF, {"[>]", ":", "Ä", "Ö", "Ü", "ä", "ö", "ü", "[u]", "[d]", "[l]"});
    put(rows, 0xFA, {"\r\n", "\r\n\r\n"});
    putControlCode(rows, 0xFC, "\\c");
    putControlCode(rows, 0xFD, "\\v");
    put(rows, 0xFE, {"\r\n", "\\x"});
}

constexpr CharacterTable westernRows()
{
    CharacterTable rows{};
    putSharedRows(rows);
    // The gaps between these runs, such as 0A, 18 and 1F, stay empty and are shown in bracketed
    // hex form.
    put(rows, 0x00, {" ", "À", "Á", "Â", "Ç", "È", "É", "Ê", "Ë", "Ì"});
    put(rows, 0x0B, {"Î", "Ï", "Ò", "Ó", "Ô", "Æ", "Ù", "Ú", "Û", "Ñ", "ß", "à", "á"});
    put(rows, 0x19, {"ç", "è", "é", "ê", "ë", "ì"});
    put(rows, 0x20, {"î", "ï", "ò", "ó", "ô", "æ", "ù", "ú", "û", "ñ", "º", "ª", "·", "&", "+"});
    put(rows, 0x34, {"[Lv]", "=", ";"});
    put(rows, 0x51, {"¿", "¡", "[PK]", "[MN]", "[PO]", "[Ke]", "[BL]", "[OC]", "[K]", "Í", "%",
                     "(", ")"});
    put(rows, 0x68, {"â"});
    put(rows, 0x6F, {"í"});
    put(rows, 0x79, {"[U]", "[D]", "[L]", "[R]"});
    put(rows, 0xB0, {"[...]", "\"", "\"", "'", "'"});
    put(rows, 0xB8, {","});
    return rows;
}

constexpr CharacterTable japaneseRows()
{
    CharacterTable rows{};
    putSharedRows(rows);
    // This set has no gaps. The 80 hiragana texts fill 01-50, the 80 katakana texts fill 51-A0,
    // and the shared rows begin at A1, so every byte has a row.
    put(rows, 0x00, {" "});
    // Hiragana: the basic syllables, the small vowels and ya/yu/yo, the
    // voiced and half-voiced syllables and the small tsu.
    put(rows, 0x01, {"a",  "i",  "u",  "e",  "o",  "ka", "ki",  "ku",  "ke", "ko",
                     "sa", "shi", "su", "se", "so", "ta", "chi", "tsu", "te", "to",
                     "na", "ni", "nu", "ne", "no", "ha", "hi",  "fu",  "he", "ho",
                     "ma", "mi", "mu", "me", "mo", "ya", "yu",  "yo",
                     "ra", "ri", "ru", "re", "ro", "wa", "wo",  "n",
                     "a",  "i",  "u",  "e",  "o",  "ya", "yu",  "yo",
                     "ga", "gi", "gu", "ge", "go", "za", "ji",  "zu",  "ze", "zo",
                     "da", "di", "du", "de", "do", "ba", "bi",  "bu",  "be", "bo",
                     "pa", "pi", "pu", "pe", "po", "tsu"});
    // Katakana, in the same order in upper case; the small vowels stay in
    // lower case and the voiced "shi" is spelled "ZI".
    put(rows, 0x51, {"A",  "I",  "U",  "E",  "O",  "KA", "KI",  "KU",  "KE", "KO",
                     "SA", "SHI", "SU", "SE", "SO", "TA", "CHI", "TSU", "TE", "TO",
                     "NA", "NI", "NU", "NE", "NO", "HA", "HI",  "FU",  "HE", "HO",
                     "MA", "MI", "MU", "ME", "MO", "YA", "YU",  "YO",
                     "RA", "RI", "RU", "RE", "RO", "WA", "WO",  "N",
                     "a",  "i",  "u",  "e",  "o",  "YA", "YU",  "YO",
                     "GA", "GI", "GU", "GE", "GO", "ZA", "ZI",  "ZU",  "ZE", "ZO",
                     "DA", "DI", "DU", "DE", "DO", "BA", "BI",  "BU",  "BE", "BO",
                     "PA", "PI", "PU", "PE", "PO", "TSU"});
    put(rows, 0xB0, {"···", "[", "]", "[", "]"});
    put(rows, 0xB8, {"."});
    return rows;
}

// Both tables are built once during compilation, and the accessors below return references to
// these objects.
constexpr CharacterTable kWesternRows = westernRows();
constexpr CharacterTable kJapaneseRows = japaneseRows();

}  // namespace

const CharacterTable& westernCharacters() { return kWesternRows; }
const CharacterTable& japaneseCharacters() { return kJapaneseRows; }

const CharacterTable& charactersFor(std::int16_t japanese)
{
    // Any non-zero flag, such as -1, selects the Japanese table.
    return japanese != 0 ? kJapaneseRows : kWesternRows;
}

}  // namespace velmora
