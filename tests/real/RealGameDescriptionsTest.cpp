// Every item description of the real games, against the games' own sources
// (facts.tsv).
#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "real/RealGamesSuite.h"
#include "rom/HexText.h"

namespace velmora::test {
namespace {

RealGamesSuite& suite() { return RealGamesSuite::instance(); }

// The editor shows each item's description as the game's text, and typing
// that text back writes the game's own bytes: every line fits the window
// the game shows it in, every line break is FE as in the games.
TEST(RealGames, EveryDescriptionReadsAsTheSourceAndTypesBackToItsBytes)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        const std::vector<ItemFact>& items = suite().facts().itemsOf(*game.facts);
        const ItemEditing editing(rom);
        Differences differences;
        const int count = std::min(rom.items.count, static_cast<int>(items.size()) - 1);
        for (int n = 1; n <= count; ++n) {
            const ItemFact& item = items[static_cast<std::size_t>(n)];
            const ItemRecord record = editing.read(n);
            const std::string at = "item " + std::to_string(n) + " ";
            const std::string shown = editing.description(record.descriptionOffset());
            if (shown != item.description)
                differences.add(at + "shows \"" + shown + "\", source \"" + item.description + "\"");
            const std::string stored = rom.file.read(record.descriptionOffset(), item.descriptionBytes.size() + 1);
            if (stored != item.descriptionBytes + "\xFF")
                differences.add(at + "holds " + rawToHex(stored) + ", source " + rawToHex(item.descriptionBytes));
            const auto typed = encodeDescription(withLineFeeds(shown), rom.items.japanese,
                                                 editing.descriptionBox(record.pocket()));
            // Ruby and Sapphire leave the descriptions of unused items empty;
            // the editor writes no empty text.
            const auto* refusal = std::get_if<DescriptionRefusal>(&typed);
            if (item.descriptionBytes.empty()) {
                if (!refusal || refusal->kind != DescriptionRefusalKind::Empty)
                    differences.add(at + "an empty text typed back is not refused as empty");
            } else if (refusal)
                differences.add(at + "typed back is refused (" + std::to_string(static_cast<int>(refusal->kind))
                                + ", line " + std::to_string(refusal->line) + ")");
            else if (std::get<RawBytes>(typed) != item.descriptionBytes)
                differences.add(at + "typed back gives " + rawToHex(std::get<RawBytes>(typed)));
        }
        suite().tally().descriptions += count;
        EXPECT_TRUE(differences.empty()) << game.facts->image << ":\n" << differences.report();
    });
}

// FireRed and LeafGreen name each TM's and HM's move description, which the
// move screens reach through pointers of their own: a changed text goes to
// free space, never over the move's description.
TEST(RealGames, FireRedTmDescriptionsAreKnownToBeTheMovesToo)
{
    suite().forEachOpenedGame([](const RealGame& game, const LoadedRom& rom) {
        if (rom.header.family() != GameFamily::RG) return;
        const std::vector<ItemFact>& items = suite().facts().itemsOf(*game.facts);
        const ItemEditing editing(rom);
        int machines = 0;
        for (int n = 1; n < static_cast<int>(items.size()) && n <= rom.items.count; ++n) {
            if (items[static_cast<std::size_t>(n)].pocket != 4) continue;
            ++machines;
            EXPECT_GE(editing.descriptionSharing(n).pointers, 1) << game.facts->image << " item " << n;
        }
        EXPECT_EQ(machines, 58) << game.facts->image;
    });
}

}  // namespace
}  // namespace velmora::test
