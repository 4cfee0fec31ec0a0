#include <gtest/gtest.h>

#include "editing/ItemEditing.h"
#include "editing/ItemNames.h"
#include "game/RomIdentification.h"
#include "support/SyntheticRom.h"
#include "text/TextCodec.h"

namespace velmora {
namespace {

using test::SyntheticRom;

TEST(ItemTable, ItemCountFollowsTheGameTitle)
{
    const std::pair<const char*, int> cases[] = {
        {"POKEMON FIRE", 374}, {"POKEMON LEAF", 374}, {"POKEMON EMER", 376},
        {"POKEMON RUBY", 348}, {"POKEMON SAPP", 348}, {"POKEMON fire", 348},
    };
    for (const auto& [title, count] : cases) EXPECT_EQ(itemCountOf(title), count) << title;
}

// Without an end byte a name runs to the end of its record and a
// description stops after 500 bytes; neither reads into what follows.
TEST(ItemTable, TextsWithoutAnEndByteStopAtTheirLimit)
{
    for (const bool japanese : {false, true}) {
        const std::size_t recordSize = japanese ? 40 : 44;
        SyntheticRom synthetic = japanese ? SyntheticRom::japaneseFireRed() : SyntheticRom::fireRed();
        // Record 3 all "A" (0xBB) up to record 4, which keeps its "ITEM4",
        // but for its index, 0 as in an unused item; 600 "B" (0xBC) at the
        // description of item 2.
        const std::size_t index = japanese ? 10 : 14;
        std::string record(recordSize, '\xBB');
        record.replace(index, 2, std::string(2, '\0'));
        const std::uint32_t record3 = 0x1000 + 2 * static_cast<std::uint32_t>(recordSize);
        synthetic.bytes(record3, record).bytes(0x6020, std::string(600, '\xBC'));
        test::TempDir dir;
        const auto written = synthetic.write(dir);
        const LoadedRom rom = identifyRom(RomFile(written.path), written.data).rom.value();

        const std::string indexText = decodeText(std::string(2, '\0'), japanese ? -1 : 0);
        EXPECT_EQ(readItemName(rom, 3),
                  std::string(index, 'A') + indexText + std::string(recordSize - index - 2, 'A'))
            << recordSize;
        EXPECT_EQ(readItemName(rom, 4), "ITEM4") << recordSize;
        const ItemEditing editing(rom);
        EXPECT_EQ(editing.description(editing.read(2).descriptionOffset()), std::string(500, 'B'));
    }
}

}  // namespace
}  // namespace velmora
