/*
 * Holds the table of every velmora-cli command, each with its synopsis, help text, options,
 * operand limits and run function, and hands it out through commands(). The tool checks a
 * command's options and operand count against its entry before calling run; options are never
 * counted among the operands.
 */
#include "cli/CommandRuns.h"

namespace velmora::cli {
namespace {

// Each item option takes a value, as --price N in the synopsis; the second string says what kind
// of value, and only --items below takes a list.
constexpr OptionSpec kItemOptions[] = {{"--price", "a value"},
                                       {"--pocket", "a value"},
                                       {"--value", "a value"},
                                       {"--description-offset", "a value"},
                                       {"--description", "a value"},
                                       {"--name", "a value"}};
// A spec with one string is a switch with no value, as --save, --japanese and --stale-copy.
constexpr OptionSpec kDiscoverOptions[] = {{"--save"}};
// decode and encode share this one switch, so both choose the character set the same way.
constexpr OptionSpec kCodecOptions[] = {{"--japanese"}};
// --items sets the whole list; SLOT=ITEM assignments are operands, not options, which is why mart
// has no upper operand limit.
constexpr OptionSpec kMartOptions[] = {{"--items", "a list"}, {"--stale-copy"}};
// import accepts --stale-copy but not --items: an import keeps the mart's length at most.
constexpr OptionSpec kImportOptions[] = {{"--stale-copy"}};

// The two numbers of an entry are the fewest and most operands, the ROM included: info and
// discover take 1, item 2 (ROM NUMBER), icon, export and import 3, and mart and search 2 up to
// kAnyNumber, since each assignment or searched item is one operand. operands[0] is the ROM for
// all but decode and encode, whose single operand is the hex or the text.
constexpr Command kCommands[] = {
    {"info", "info ROM",
     "Identifies the ROM: title, game code, revision, language, maker, family, data-file section,\n"
     "item table offset, item count and record size; or says why the ROM is refused.",
     {}, 1, 1, runInfo},
    {"items", "items ROM",
     "One line per item 1 ... ItemCount: number, name, price, pocket (number and name), item value\n"
     "and description offset (six hex digits; seven from 16 MiB on), tab-separated.",
     {}, 1, 1, runItems},
    {"item",
     "item ROM NUMBER [--price N] [--pocket N] [--value N] [--description-offset HEX] [--description TEXT] "
     "[--name TEXT]",
     "Shows an item and its description (its lines as lines), or changes the given fields with the\n"
     "item editor's checks: a price of 0 to 65535, a pocket of 0 to 5, an item value of 0 to 255, a\n"
     "description offset of one to seven hex digits inside the ROM file, a name of at most 12\n"
     "characters (not on Japanese editions). --description sets the description's text, \\n\n"
     "breaking its lines: at most as many lines and pixels as the game's window shows, characters\n"
     "the game can store. A text no longer than the old one that no other item shares is written\n"
     "in place with its end byte; any other goes into free space (the FF padding at the end of the\n"
     "file, which grows up to 32 MiB when needed) and only this item's pointer is changed. Every\n"
     "change is checked before anything is written; only the fields given are checked and written,\n"
     "the others keep their bytes.",
     kItemOptions, 2, 2, runItem},
    {"icon", "icon ROM ITEM FILE",
     "Writes the icon of item ITEM (1 ... the item count) as the game draws it into FILE: a PNG\n"
     "file of 24 x 24 pixels with an alpha channel, colour 0 transparent. FireRed, LeafGreen and\n"
     "Emerald hold an icon for every item; Ruby and Sapphire have none. An existing FILE is\n"
     "replaced only when it is a PNG file, never the ROM itself. Not available in builds without\n"
     "libpng (the Windows build).",
     {}, 3, 3, runIcon},
    {"discover", "discover [--save] ROM",
     "Finds the item table and every mart list in the ROM itself, through the game's own references\n"
     "(the item table pointer, the map table and every map's events and scripts, the script command\n"
     "pokemart), and ties the marts to the towns. Prints an offsets.ini section for the ROM; with\n"
     "--json, the item table, the map table, and every list with its items, the offsets of the\n"
     "pointers that name it, its town and name, whether a map reaches it and from which places.\n"
     "--save also stores the section in your own data folder, which later opens use.",
     kDiscoverOptions, 1, 1, runDiscover},
    {"towns", "towns ROM",
     "One line per town of the data files: number, name, mart offset (decimal), item count and\n"
     "the item numbers of its mart. Towns without a mart show a count of 0.",
     {}, 1, 1, runTowns},
    {"mart", "mart ROM TOWN [SLOT=ITEM ... | --items ITEM,ITEM,...] [--stale-copy]",
     "Shows the mart of TOWN (its number, or its name without regard to case). With assignments,\n"
     "sets those slots (1 ... the mart's count) to those item numbers and saves the mart: its items\n"
     "and its end mark are written, nothing behind them.\n"
     "--items sets the whole list, longer or shorter: a shorter list is written in place, a longer\n"
     "one into the FF padding at the end of the file (the file grows when the padding is too short,\n"
     "never beyond 32 MiB), and every pokemart command that named the old list is made to name the\n"
     "new one; the old list is left as it is. A shorter list that would reach into another list is\n"
     "moved too. At most 1024 items. A list no script uses keeps its length.\n"
     "A list that only scripts no map reaches name (a copy a hack left behind) is written only with\n"
     "--stale-copy: the game does not sell from it.",
     kMartOptions, 2, kAnyNumber, runMart},
    {"search", "search ROM ITEM ...",
     "Every offset (decimal, ascending) where a mart list of these item numbers, in this order,\n"
     "followed by 00 00 lies. Bytes are compared exactly.",
     {}, 2, kAnyNumber, runSearch},
    {"export", "export ROM TOWN FILE",
     "Writes the mart of TOWN into a .mart file (\"ZENKA\", the count, the mart's first 26 bytes),\n"
     "whole, through a new file beside it: a failed export leaves no file behind. An existing file\n"
     "is replaced only when it is a .mart file; never the ROM itself, under any name.",
     {}, 3, 3, runExport},
    {"import", "import [--stale-copy] ROM TOWN FILE",
     "Loads a .mart file into the mart of TOWN and saves it into the ROM. Only the file's items and\n"
     "its end mark are written, so that the mart sells exactly the file's items: an import keeps\n"
     "the mart's length at most, so a file with more items than the mart is refused (give the mart\n"
     "more items with mart --items first), and so is a file holding items this game does not have.\n"
     "--stale-copy as for mart.",
     kImportOptions, 3, 3, runImport},
    {"decode", "decode [--japanese] HEX",
     "Turns game-encoded bytes, given as hex digits, into text.", kCodecOptions, 1, 1, runDecode},
    {"encode", "encode [--japanese] TEXT",
     "Turns text into game-encoded bytes, printed as hex digits (no end byte). A line feed is the\n"
     "game's line break; a character the game cannot store is refused and named. Put -- before\n"
     "text that begins with a dash: encode -- -POTION.",
     kCodecOptions, 1, 1, runEncode},
};

}  // namespace

// The span points at the static array, so it stays valid for the whole run and keeps the table's
// order.
std::span<const Command> commands()
{
    return kCommands;
}

}  // namespace velmora::cli
