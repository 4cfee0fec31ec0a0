/*
 * Tests the hex-text byte helpers against an eight-byte file, 0A 1B FF 0F 00 42 43 44, written
 * fresh by the fixture for each test. Offsets are hex text, and an empty offset reads from the
 * start. Reads that run past the end are cut short or come back empty, while writes past the end
 * throw RomError and leave the file as it was. A missing file or a folder also throws RomError.
 */
#include <gtest/gtest.h>

#include "rom/ByteReaders.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

class ByteReaders : public ::testing::Test {
protected:
    // The explicit length of 8 keeps the embedded 00 byte, which a plain C string would end at.
    ByteReaders() { writeFile(dir / "rom.gba", std::string("\x0A\x1B\xFF\x0F\x00\x42\x43\x44", 8)); }
    TempDir dir;
    RomFile rom{dir / "rom.gba"};
};

TEST_F(ByteReaders, ReadHexBytesGivesPairsAndStopsAtTheEndOfTheFile)
{
    EXPECT_EQ(readHexBytes(rom, "", 3), "0A1BFF");
    EXPECT_EQ(readHexBytes(rom, "05", 0), "");
    EXPECT_EQ(readHexBytes(rom, "05", -1), "");
    // From offset 6 only two bytes remain, so a request for 10 returns those two.
    EXPECT_EQ(readHexBytes(rom, "06", 10), "4344");
    EXPECT_EQ(readHexBytes(rom, "08", 2), "");
    EXPECT_EQ(readHexBytes(rom, "FFFFFF", 2), "");
}

TEST_F(ByteReaders, ReadBytesUntilStopsBeforeTheTerminator)
{
    // From offset 0 the first FF is at offset 2, so two bytes come back; from offset 2 the
    // terminator is the first byte, so the result is empty.
    EXPECT_EQ(readBytesUntil(rom, "", 8, "FF"), std::string("\x0A\x1B", 2));
    EXPECT_EQ(readBytesUntil(rom, "02", 8, "FF"), "");
    EXPECT_EQ(readBytesUntil(rom, "03", 3, "FF"), std::string("\x0F\x00\x42", 3));
    // The terminator is compared without a leading zero: "F" matches 0x0F, "0F" never does.
    EXPECT_EQ(readBytesUntil(rom, "03", 5, "F"), "");
    // "0F" never matches, so all 5 requested bytes from offset 3 are read.
    EXPECT_EQ(readBytesUntil(rom, "03", 5, "0F").size(), 5u);
}

TEST_F(ByteReaders, WriteHexBytesUsesThePairRuleAndTouchesNothingElse)
{
    // Hex is taken in pairs from the left, and a lone last digit is a byte of its own: "5" writes
    // 05 at offset 1, and "ABC" writes AB 0C at offsets 2 and 3.
    writeHexBytes(rom, "1", "5");
    writeHexBytes(rom, "2", "ABC");
    writeHexBytes(rom, "7", "");
    EXPECT_EQ(readFile(rom.path()), std::string("\x0A\x05\xAB\x0C\x00\x42\x43\x44", 8));
}

TEST_F(ByteReaders, AWritePastTheEndWritesNothingAndFails)
{
    const std::string before = readFile(rom.path());
    // Two bytes at 07 would end at 9, one past the 8-byte file; 09 starts past it.
    EXPECT_THROW(writeHexBytes(rom, "07", "1122"), RomError);
    EXPECT_THROW(writeHexBytes(rom, "09", "11"), RomError);
    EXPECT_EQ(readFile(rom.path()), before);
    // 6 + 2 = 8, the file's exact length, so nothing is added.
    writeHexBytes(rom, "06", "1122");  // ends exactly at the end: fine
    EXPECT_EQ(readFile(rom.path()).size(), before.size());
}

TEST_F(ByteReaders, AMissingFileOrAFolderIsAnErrorNamingTheFile)
{
    const RomFile missing(dir / "gone.gba");
    try {
        (void)readHexBytes(missing, "", 2);
        FAIL();
    } catch (const RomError& error) {
        // The error both names the kind CannotOpen and carries the file name in its message.
        EXPECT_EQ(error.kind(), RomErrorKind::CannotOpen);
        EXPECT_NE(std::string(error.what()).find("gone.gba"), std::string::npos);
    }
    const RomFile folder(dir.path());
    // A folder throws too, for reading and for writing; its error kind is not checked.
    EXPECT_THROW((void)readHexBytes(folder, "", 2), RomError);
    EXPECT_THROW(writeHexBytes(folder, "", "00"), RomError);
}

}  // namespace
}  // namespace velmora
