// Opening a ROM reads each data file once, however many towns it names:
// the opens are counted through inotify.
#include <gtest/gtest.h>

#include "game/RomIdentification.h"
#include "support/OpenCounter.h"
#include "support/SyntheticRom.h"

namespace velmora {
namespace {

TEST(DataFilesReadOnce, OpeningARomReadsEachDataFileOnceForAllItsTowns)
{
    const test::TempDir dir;
    const auto rom = test::SyntheticRom::fireRed().mart(2, 0x9000, {13, 14}).townCount(40).write(dir);
    test::OpenCounter counter(rom.data.folder());
    const std::map<std::string, int> once{{"names.ini", 1}, {"offsets.ini", 1}, {"settings.ini", 1}};

    const auto identification = identifyRom(RomFile(rom.path), rom.data);
    ASSERT_TRUE(identification.rom);
    ASSERT_EQ(identification.rom->towns.size(), 40u);
    EXPECT_EQ(identification.rom->towns[39].name, "Town 40");
    EXPECT_EQ(identification.rom->towns[1].martOffset, std::to_string(0x9000));
    EXPECT_EQ(counter.opens(), once);

    // Each open reads them again, as they are then.
    (void)identifyRom(RomFile(rom.path), rom.data);
    EXPECT_EQ(counter.opens(), once);
}

}  // namespace
}  // namespace velmora
