#include <gtest/gtest.h>

#include "items/DescriptionText.h"
#include "text/TextCodec.h"

namespace velmora {
namespace {

const DescriptionBox kFireRedBag = descriptionBoxOf(GameFamily::RG, false, 1);

// The bytes as hex, or the refusal's kind and details, so that one table
// holds both.
std::string outcome(std::string_view text, bool japanese = false, const DescriptionBox& box = kFireRedBag)
{
    const auto encoded = encodeDescription(text, japanese, box);
    if (const auto* bytes = std::get_if<RawBytes>(&encoded)) return rawToHex(*bytes);
    const auto& refusal = std::get<DescriptionRefusal>(encoded);
    std::string named;
    for (const char32_t c : refusal.characters) named += " U+" + std::to_string(static_cast<unsigned>(c));
    return "refused " + std::to_string(static_cast<int>(refusal.kind)) + named
           + (refusal.lines ? " lines " + std::to_string(refusal.lines) : "")
           + (refusal.line ? " line " + std::to_string(refusal.line) + " \"" + refusal.fitting + "\"" : "");
}

std::string refused(DescriptionRefusalKind kind, std::string details = {})
{
    return "refused " + std::to_string(static_cast<int>(kind)) + details;
}

TEST(DescriptionText, EveryLineBreakIsFEWhetherTypedAsLFOrCRLF)
{
    const std::pair<std::string, std::string> cases[] = {
        {"A", "BB"},
        {"A\nB\nC", "BBFEBCFEBD"},        // the encoder alone would write FA for the second
        {"A\r\nB\r\nC", "BBFEBCFEBD"},
        {"A\n\nB", "BBFEFEBC"},           // an empty line, not the paragraph byte FB
        {"[PLAYER]'s \"BAG\"", "FD01B4E700B1BCBBC1B2"},
        {"\\c[&H01]Hi", "FC01C2DD"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(text), expected) << text;
}

TEST(DescriptionText, LineBreaksConvertBetweenTheWindowAndDisplayText)
{
    EXPECT_EQ(withDisplayLineBreaks("A\nB\r\nC\n"), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(withLineFeeds("A\r\nB\r\n\r\nC"), "A\nB\n\nC");
    EXPECT_EQ(withLineFeeds("A\rB"), "A\rB");  // a lone CR is no line break
}

TEST(DescriptionText, EmptyUnstorableAndEndByteTextsAreRefused)
{
    using enum DescriptionRefusalKind;
    const std::pair<std::string, std::string> cases[] = {
        {"", refused(Empty)},
        {" \n \r\n", refused(Empty)},
        {"5 \xE2\x82\xAC and 3 *", refused(Unstorable, " U+8364 U+42")},  // each once, in order
        {"TAB\tHERE", refused(Unstorable, " U+9")},
        {"A\rB", refused(Unstorable, " U+13")},
        {"END[&HFF]MORE", refused(HoldsEndByte)},
        {"\\c[&HFF]ARGUMENT", "FCFFBBCCC1CFC7BFC8CE"},  // an argument is no end
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(outcome(text), expected) << text;
}

TEST(DescriptionText, JapaneseEditionsRefuseWhatTheirCharacterSetShowsOtherwise)
{
    using enum DescriptionRefusalKind;
    const DescriptionBox box = descriptionBoxOf(GameFamily::RG, true, 1);
    // Kana are typed in Latin letters and written as Latin letters.
    EXPECT_EQ(outcome("KIZUGUSURI\nhp 20", true, box), "C5C3D4CFC1CFCDCFCCC3FEDCE400A3A1");
    // "é" (1B) shows as "hi", "," (B8) as "." and the quotation marks as
    // brackets in the Japanese set.
    EXPECT_EQ(outcome("Pok\xC3\xA9, \"x\"", true, box), refused(Unstorable, " U+233 U+44 U+34"));
    EXPECT_EQ(outcome("Pok\xC3\xA9, \"x\"", false, kFireRedBag), "CAE3DF1BB800B1ECB2");
    EXPECT_EQ(unencodableCharacters("Pok\xC3\xA9", -1), U"\u00E9");
    EXPECT_EQ(unencodableCharacters("Pok\xC3\xA9", 0), U"");
}

TEST(DescriptionText, ATextTheGamesWindowCannotShowWholeIsRefusedSayingWhere)
{
    using enum DescriptionRefusalKind;
    const DescriptionBox ruby = descriptionBoxOf(GameFamily::RS, false, 1);
    // 17 letters "A" of 6 pixels fill 102 of Ruby's 104; a space (3) more
    // is one pixel too many.
    const std::string full(17, 'A');
    std::string fullHex;
    for (int i = 0; i < 17; ++i) fullHex += "BB";
    EXPECT_EQ(outcome(full, false, ruby), fullHex);
    EXPECT_EQ(outcome("ONE\nTWO\n" + full + " ", false, ruby), refused(LineTooWide, " lines 3 line 3 \"" + full + "\""));
    EXPECT_EQ(outcome("1\n2\n3", false, ruby), "A2FEA3FEA4");
    EXPECT_EQ(outcome("1\n2\n3\n4", false, ruby), refused(TooManyLines, " lines 3"));
    EXPECT_EQ(outcome("1\n2\n3\n", false, ruby), refused(TooManyLines, " lines 3"));
    // The berry pouch of FireRed shows two lines; its TM case four.
    EXPECT_EQ(outcome("1\n2\n3", false, descriptionBoxOf(GameFamily::RG, false, 5)), refused(TooManyLines, " lines 2"));
    EXPECT_EQ(outcome("1\n2\n3\n4", false, descriptionBoxOf(GameFamily::RG, false, 4)), "A2FEA3FEA4FEA5");
}

}  // namespace
}  // namespace velmora
