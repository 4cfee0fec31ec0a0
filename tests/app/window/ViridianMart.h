#pragma once
// The main window with the mart of Viridian City on show (items 4, 13, 14
// at 0x9000) of a FireRed ROM "hack.gba", for the tests of saving.

#include <gtest/gtest.h>

#include "support/window/MainWindowHarness.h"

namespace velmora::test {

class ViridianMart : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMart = 0x9000;

    ViridianMart()
    {
        ui.open(rom.path);
        ui.chooseTown(1);
    }

    // Offsets where the file now differs from how it was written.
    [[nodiscard]] std::string changes() const { return describeDifferences(before, readFile(rom.path)); }

    TempDir dir;
    WrittenRom rom = SyntheticRom::fireRed()
                         .townNames({"Pallet Town", "Viridian City"})
                         .townSections({0x58, 0x59})
                         .mart(2, kMart, {4, 13, 14})
                         .write(dir, "hack.gba");
    std::string before = readFile(rom.path);
    MainWindowHarness ui{rom.data.folder()};
};

}  // namespace velmora::test
