/*
 * Gives each CLI test a temporary folder holding a synthetic FireRed ROM with two named towns and
 * two marts, and runs velmora-cli against that ROM's data folder. The ROM's bytes are copied when
 * it is written, so changes() reports every byte that differs since construction or the last
 * useRom.
 */
#pragma once
// Runs the built velmora-cli over synthetic ROMs.

#include <gtest/gtest.h>

#include "support/Files.h"
#include "support/RunProgram.h"
#include "support/SyntheticMaps.h"
#include "support/SyntheticRom.h"

namespace velmora::test {

class CliTest : public ::testing::Test {
protected:
    // velmora-cli --data <the ROM's data files> ARGS...
    ProgramResult cli(std::vector<std::string> arguments) const
    {
        // The data folder always goes first, ahead of the command and its own arguments.
        arguments.insert(arguments.begin(), {"--data", rom.data.folder().string()});
        return runProgram(VELMORA_CLI, arguments);
    }

    [[nodiscard]] std::string path() const { return rom.path.string(); }
    [[nodiscard]] std::string changes() const { return describeDifferences(before, readFile(rom.path)); }

    void useRom(const SyntheticRom& synthetic)
    {
        rom = synthetic.write(dir);
        before = readFile(rom.path);
    }

    TempDir dir;
    WrittenRom rom = SyntheticRom::fireRed()
                         .townNames({"Pallet Town", "Viridian City"})
                         .mart(2, 0x9000, {4, 13, 14})
                         .mart(3, 0, {})
                         .townCount(3)
                         .write(dir);
    // The members are initialised in the order they are declared, so dir exists before rom is
    // written and rom exists before its bytes are read here.
    std::string before = readFile(rom.path);
};

}  // namespace velmora::test
