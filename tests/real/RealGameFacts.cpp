/*
 * Reads the tab-separated facts file into a list of games plus item and icon lists keyed by item
 * set. Field 0 of each line names its kind. Mart, maps, place, section, square and icons lines
 * must name, in field 1, the image of the most recent game line, so they must follow that game
 * line. Item and icon lines must come numbered 0, 1, 2 … per item set, and a description must
 * follow its item. Any failure is rethrown with the file name and line number, and itemsOf,
 * iconsOf and martAt answer lookups afterwards.
 */
#include "real/RealGameFacts.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "items/DescriptionText.h"
#include "rom/HexText.h"

namespace velmora::test {
namespace {

// std::getline drops a trailing empty field, so "a\tb\t" gives two fields, while "a\t\tb" gives
// three with an empty middle one; callers therefore test the size before reading a last field that
// may be empty.
std::vector<std::string> splitAt(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) fields.push_back(field);
    return fields;
}

// Whole non-negative decimal numbers only: a fact is never guessed at.
std::uint64_t number(const std::string& text)
{
    // Signs, spaces and empty text are rejected here; a digit string too large for 64 bits still
    // makes stoull throw std::out_of_range, which load's handler also catches.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw std::runtime_error("not a number: \"" + text + "\"");
    return std::stoull(text);
}

int smallNumber(const std::string& text) { return static_cast<int>(number(text)); }

GameFact gameOf(const std::vector<std::string>& f)
{
    // Fields 1 to 7 are image, sha1, title, game code, revision, item set and item 0's offset; the
    // six empty members are filled by the later lines of this game.
    return {f.at(1), f.at(2), f.at(3), f.at(4), smallNumber(f.at(5)), f.at(6), number(f.at(7)), {}, {}, {}, {}, {}, {}};
}

MartFact martOf(const std::vector<std::string>& f)
{
    // Field 4 is a comma list, so "4,13,14" gives items {4, 13, 14}; a missing field 4 makes at()
    // throw.
    MartFact mart{f.at(2), number(f.at(3)), {}};
    for (const std::string& item : splitAt(f.at(4), ','))
        mart.items.push_back(static_cast<std::uint16_t>(number(item)));
    return mart;
}

// "person 1 2 3" as the program words it: "person 1 at 2,3".
std::string eventOf(const std::vector<std::string>& f, std::size_t first)
{
    // With fields "person", "03", "10", "12" from first on, the text is "person 3 at 10,12": the
    // person number goes through number(), while coordinates are copied as written.
    const std::string& kind = f.at(first);
    const auto at = [&](std::size_t x) { return " at " + f.at(x) + "," + f.at(x + 1); };
    if (kind == "person") return "person " + std::to_string(number(f.at(first + 1))) + at(first + 2);
    if (kind == "coord") return "coordinate event" + at(first + 1);
    if (kind == "bg") return "background event" + at(first + 1);
    if (kind == "mapscript") return "map script " + std::to_string(number(f.at(first + 1)));
    throw std::runtime_error("unknown event \"" + kind + "\"");
}

PlaceFact placeOf(const std::vector<std::string>& f)
{
    // Fields 2 to 6 are the list label, map group, map number, section and section name; the event
    // starts at field 7.
    return {f.at(2), smallNumber(f.at(3)), smallNumber(f.at(4)), smallNumber(f.at(5)), f.at(6), eventOf(f, 7)};
}

ItemFact itemOf(const std::vector<std::string>& f)
{
    // Fields 2 to 5 are number, index, price and pocket, and field 6 is the hex name bytes; field
    // 7, the name, may be absent when empty, because splitAt drops it.
    return {smallNumber(f.at(2)), smallNumber(f.at(3)), smallNumber(f.at(4)), smallNumber(f.at(5)),
            hexToRaw(f.at(6)), f.size() > 7 ? f.at(7) : std::string(), {}, {}};
}

// Adds the description to the item fact it belongs to.
void describe(std::vector<ItemFact>& items, const std::vector<std::string>& f)
{
    // Indexing by number works only because load keeps items[n].number equal to n.
    const std::size_t number = smallNumber(f.at(2));
    if (number >= items.size()) throw std::runtime_error("a description before its item");
    items[number].descriptionBytes = hexToRaw(f.at(3));
    // The file writes each line break as \n.
    items[number].description = withDisplayLineBreaks(withEscapedLineFeedsRead(f.size() > 4 ? f.at(4) : ""));
}

}  // namespace

RealGameFacts RealGameFacts::load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    RealGameFacts facts;
    std::string line;
    // lineNumber counts skipped blank and comment lines too, so error messages point at the real
    // line of the file.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.empty() || line.front() == '#') continue;
        try {
            const std::vector<std::string> fields = splitAt(line, '\t');
            if (fields.at(0) == "game") {
                facts.games_.push_back(gameOf(fields));
            } else if (fields.at(0) == "mart") {
                // Comparing with the last game's image ties the line to the game directly above
                // it, not to any earlier game.
                if (facts.games_.empty() || facts.games_.back().image != fields.at(1))
                    throw std::runtime_error("a mart before its game");
                facts.games_.back().marts.push_back(martOf(fields));
            } else if (fields.at(0) == "maps" || fields.at(0) == "place" || fields.at(0) == "section"
                       || fields.at(0) == "square" || fields.at(0) == "icons") {
                if (facts.games_.empty() || facts.games_.back().image != fields.at(1))
                    throw std::runtime_error("a map fact before its game");
                GameFact& game = facts.games_.back();
                // fields[0] is known to exist, since fields.at(0) has already succeeded.
                if (fields[0] == "maps")
                    game.maps = {number(fields.at(2)), smallNumber(fields.at(3)), smallNumber(fields.at(4))};
                else if (fields[0] == "icons")
                    game.icons = IconsFact{number(fields.at(2)), smallNumber(fields.at(3))};
                else if (fields[0] == "place")
                    game.places.push_back(placeOf(fields));
                else if (fields[0] == "square")
                    game.sectionSquares[smallNumber(fields.at(2))] = fields.at(3) + " " + fields.at(4) + " "
                                                                   + fields.at(5) + " " + fields.at(6) + " "
                                                                   + fields.at(7);
                else  // an empty name ends the line
                    game.sectionNames[smallNumber(fields.at(2))] = fields.size() > 3 ? fields[3] : std::string();
            } else if (fields.at(0) == "item") {
                // operator[] creates the item set's list at its first item.
                std::vector<ItemFact>& items = facts.items_[fields.at(1)];
                items.push_back(itemOf(fields));
                // The first item of a set must have number 0, the next 1, and so on; a gap or
                // repeat stops loading.
                if (items.back().number != static_cast<int>(items.size()) - 1)
                    throw std::runtime_error("items out of order");
            } else if (fields.at(0) == "description") {
                // For an item set with no items yet, operator[] makes an empty list, and describe
                // then throws.
                describe(facts.items_[fields.at(1)], fields);
            } else if (fields.at(0) == "icon") {
                std::vector<std::string>& icons = facts.icons_[fields.at(1)];
                // An icon line is accepted only when its number equals the count already stored,
                // so the list index is the item number.
                if (smallNumber(fields.at(2)) != static_cast<int>(icons.size()))
                    throw std::runtime_error("icons out of order");
                icons.push_back(fields.at(3));
            } else {
                throw std::runtime_error("unknown kind of fact");
            }
        } catch (const std::exception& error) {
            throw std::runtime_error(file.string() + ":" + std::to_string(lineNumber) + ": " + error.what());
        }
    }
    return facts;
}

const std::vector<ItemFact>& RealGameFacts::itemsOf(const GameFact& game) const
{
    const auto found = items_.find(game.itemSet);
    if (found == items_.end()) throw std::runtime_error("no items for " + game.itemSet);
    return found->second;
}

const std::vector<std::string>& RealGameFacts::iconsOf(const GameFact& game) const
{
    // A static empty list keeps the returned reference valid after the call.
    static const std::vector<std::string> none;
    const auto found = icons_.find(game.itemSet);
    return found == icons_.end() ? none : found->second;
}

const MartFact* RealGameFacts::martAt(const GameFact& game, std::uint64_t offset) const
{
    // A linear search that returns the first list starting exactly at the offset; an offset inside
    // a list matches nothing.
    const auto found = std::find_if(game.marts.begin(), game.marts.end(),
                                    [offset](const MartFact& mart) { return mart.offset == offset; });
    return found == game.marts.end() ? nullptr : &*found;
}

}  // namespace velmora::test
