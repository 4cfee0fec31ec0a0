/*
 * The decoder calls showPlaceholders on its finished text, and the encoder calls spellPlaceholders
 * before it reads characters. Both run replaceAll once per entry, in list order, over the whole
 * text, so the output of one entry can be matched by a later one. A quick check for a possible
 * starting character skips every search when the text cannot hold any form. Compile-time checks
 * keep that quick check true for each entry.
 */
#include "text/TextPlaceholders.h"

namespace velmora {
namespace {

constexpr Placeholder kPlaceholders[] = {
    {"[PLAYER]", "\\v[&H01]"},
    {"[RIVAL]", "\\v[&H06]"},
    {"[POKéBLOCK]", "[PO][Ke][BL][OC][K]"},
    {"[VERSION]", "\\v[&H07]"},
    {"[TEAM1]", "\\v[&H08]"},
    {"[TEAM2]", "\\v[&H09]"},
    {"[LEADER1]", "\\v[&H0A]"},
    {"[LEADER2]", "\\v[&H0B]"},
    {"[LEGEND1]", "\\v[&H0C]"},
    {"[LEGEND2]", "\\v[&H0D]"},
    {"[SMALL]", "\\c[&H06]Á"},
    {"[RED]", "\\c[&H01]É"},
    {"[BLUE]", "\\c[&H01]Ë"},
    // B0 is shown as "[...]" by its own row; typed, it is read as B0 too.
    {"[...]", "[&HB0]", false},
    {"[BLACK]", "\\c[&H01]Á"},
};

// Every spelled form starts with one of these characters and every shown
// one with "[": most texts hold neither and need no search at all.
constexpr std::string_view kSpelledStarts = "\\[";
constexpr std::string_view kShownStarts = "[";

// Evaluated only in the static_asserts below: false as soon as one entry's chosen form is empty or
// begins with a character outside `starts`.
constexpr bool everyFormStartsWithOneOf(std::string_view Placeholder::*form,
                                        std::string_view starts)
{
    for (const Placeholder& p : kPlaceholders)
        if ((p.*form).empty() || starts.find((p.*form)[0]) == std::string_view::npos) return false;
    return true;
}
// If a new entry broke either rule, the early returns in showPlaceholders and spellPlaceholders
// could skip a text that holds it; these stop the build instead.
static_assert(everyFormStartsWithOneOf(&Placeholder::spelled, kSpelledStarts));
static_assert(everyFormStartsWithOneOf(&Placeholder::shown, kShownStarts));

}  // namespace

std::span<const Placeholder> placeholders() { return kPlaceholders; }

// Returns the text untouched when `found` is empty or absent. Otherwise the search resumes after
// each match, so replacements are never rescanned: "aXbXc" with X→YY gives "aYYbYYc", and "aaa"
// with "aa" matches once and keeps the last "a".
std::string replaceAll(std::string text, std::string_view found, std::string_view by)
{
    std::size_t at = found.empty() ? std::string::npos : text.find(found);
    if (at == std::string::npos) return text;
    std::string result;
    std::size_t from = 0;
    for (; at != std::string::npos; at = text.find(found, from)) {
        result.append(text, from, at - from).append(by);
        from = at + found.size();
    }
    return result.append(text, from);
}

std::string showPlaceholders(std::string text)
{
    // A byte search is exact here: both start characters are ASCII, and UTF-8 never uses ASCII
    // bytes inside a longer sequence.
    if (text.find_first_of(kSpelledStarts) == std::string::npos) return text;
    for (const Placeholder& p : kPlaceholders)
        if (p.decoderShows) text = replaceAll(std::move(text), p.spelled, p.shown);
    return text;
}

std::string spellPlaceholders(std::string text)
{
    if (text.find_first_of(kShownStarts) == std::string::npos) return text;
    // Every entry applies, including "[...]", so a typed "[...]" reaches the encoder as "[&HB0]".
    for (const Placeholder& p : kPlaceholders)
        text = replaceAll(std::move(text), p.shown, p.spelled);
    return text;
}

}  // namespace velmora
