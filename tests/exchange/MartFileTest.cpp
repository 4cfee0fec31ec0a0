/*
 * Tests the mart file format and how it is imported and exported. A mart file is the five bytes
 * ZENKA, one count byte and the mart's whole item buffer, 32 bytes in all. martOf builds marts and
 * fileBytes builds raw files by hand. The tests check the round trip through fromMart, toBytes and
 * parseMartFile, the error each malformed file gives, and how importInto merges a file into a
 * mart. They also check that exportMartFile writes only over mart files and leaves nothing behind
 * when a write fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/MartFile.h"
#include "rom/RomError.h"
#ifndef _WIN32
#include "support/Fifo.h"
#include "support/FileSizeLimit.h"
#endif
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

// A mart of the items, its end mark, and 0xEE (script code) behind.
Mart martOf(std::vector<std::uint16_t> items)
{
    Mart mart;
    mart.offset = 0x9000;
    mart.count = static_cast<int>(items.size());
    mart.buffer.fill(0xEE);
    items.push_back(0);
    // Slots are numbered from 1, so the pushed 0 lands in slot count + 1 as the end mark. The
    // loop's bound keeps a list that fills every slot from writing past the last one.
    for (std::size_t i = 0; i < items.size() && i < Mart::kMaxItems; ++i)
        mart.setItem(static_cast<int>(i + 1), items[i]);
    return mart;
}

// Builds file bytes without MartFile. The numbers go little-endian after the count and the rest up
// to kSize is 0xEE. length then either cuts the file short or pads it with 0x77. For example,
// fileBytes(3, {1, 2, 3, 0}, 31) gives a file one byte short of kSize.
std::string fileBytes(int count, std::vector<std::uint16_t> numbers, std::size_t length = MartFile::kSize)
{
    std::string bytes = "ZENKA";
    bytes += static_cast<char>(count);
    for (const std::uint16_t n : numbers) bytes += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
    bytes.resize(MartFile::kSize, '\xEE');
    bytes.resize(length, '\x77');
    return bytes;
}

// Items 291 to 303, thirteen in all, which take the whole 26-byte buffer, two bytes each.
std::vector<std::uint16_t> thirteen()
{
    std::vector<std::uint16_t> items;
    for (std::uint16_t i = 1; i <= 13; ++i) items.push_back(static_cast<std::uint16_t>(290 + i));
    return items;
}

TEST(MartFile, HoldsMagicCountAndTheWholeBufferAndReadsBackTheSame)
{
    // Three sizes of list: five items, a single item, and thirteen, which fill the buffer.
    for (const Mart& mart : {martOf({13, 14, 226, 256, 376}), martOf({4}), martOf(thirteen())}) {
        const std::string bytes = MartFile::fromMart(mart).toBytes();
        ASSERT_EQ(bytes.size(), 32u);
        EXPECT_EQ(bytes.substr(0, 6), "ZENKA" + std::string(1, static_cast<char>(mart.count)));
        EXPECT_EQ(bytes.substr(6), std::string(mart.buffer.begin(), mart.buffer.end()));
        // The bytes past the 32nd are appended to show that parsing reads only the first 32 and
        // ignores the rest.
        const auto parsed = parseMartFile(bytes + "ignored");
        ASSERT_TRUE(std::holds_alternative<MartFile>(parsed)) << mart.count;
        EXPECT_EQ(std::get<MartFile>(parsed).count, mart.count);
        EXPECT_EQ(std::get<MartFile>(parsed).buffer, mart.buffer);
    }
}

TEST(MartFile, RefusesFilesThatAreNoMartFileOrDisagreeWithThemselves)
{
    std::string lowerCase = fileBytes(3, {1, 2, 3, 0});
    lowerCase.replace(0, 5, "zenka");
    struct Case {
        const char* name;
        std::string bytes;
        MartFileError expected;
    };
    using enum MartFileErrorKind;
    // The empty file fails on the magic rather than on its length, while "ZENKA" alone passes the
    // magic and fails as TooShort, so the magic is checked first. Slots count from 1: "item 0 in
    // the items" has its zero in slot 2. "no end mark" has count 3, so slot 4 should be 0 but
    // holds 8.
    const Case cases[] = {
        {"small letters", lowerCase, {.kind = NoMagic}},
        {"empty", "", {.kind = NoMagic}},
        {"magic only", "ZENKA", {.kind = TooShort, .length = 5}},
        {"31 bytes", fileBytes(3, {1, 2, 3, 0}, 31), {.kind = TooShort, .length = 31}},
        {"count 0", fileBytes(0, {0}), {.kind = CountOutOfRange, .fileCount = 0}},
        {"count 14", fileBytes(14, thirteen()), {.kind = CountOutOfRange, .fileCount = 14}},
        {"count 255", fileBytes(255, thirteen()), {.kind = CountOutOfRange, .fileCount = 255}},
        {"item 0 in the items", fileBytes(3, {5, 0, 7, 0}), {.kind = EndMarkInItems, .fileCount = 3, .slot = 2}},
        {"no end mark", fileBytes(3, {5, 6, 7, 8}), {.kind = NoEndMark, .fileCount = 3}},
    };
    // Fields a case leaves unset stay at their defaults, so each comparison also checks that an
    // error fills only the fields its kind uses.
    for (const auto& [name, bytes, expected] : cases) {
        const auto parsed = parseMartFile(bytes);
        ASSERT_TRUE(std::holds_alternative<MartFileError>(parsed)) << name;
        const auto& error = std::get<MartFileError>(parsed);
        EXPECT_EQ(error.kind, expected.kind) << name;
        EXPECT_EQ(error.length, expected.length) << name;
        EXPECT_EQ(error.fileCount, expected.fileCount) << name;
        EXPECT_EQ(error.slot, expected.slot) << name;
    }
}

TEST(MartFile, ImportTakesTheItemsAndEndMarkAndKeepsTheMartsBytesBehind)
{
    const Mart onShow = martOf({13, 14, 226, 256, 376});
    struct Case {
        Mart exported;
        Mart into;
        std::size_t taken;
    };
    // taken is the number of bytes copied from the file: count items plus the end mark, two bytes
    // each. For example, 3 items give (3 + 1) * 2 = 8, and thirteen items give all 26 bytes with
    // no end mark.
    const Case cases[] = {
        {martOf({20, 21, 22}), onShow, 8},
        {martOf({20, 21, 22, 23, 24}), onShow, 12},
        {martOf(thirteen()), martOf(std::vector<std::uint16_t>(13, 9)), 26},
    };
    for (const auto& [exported, into, taken] : cases) {
        // The last argument bounds the item numbers the game has; 376 lets every item here
        // through.
        const auto imported = importInto(into, MartFile::fromMart(exported), 376);
        ASSERT_TRUE(std::holds_alternative<Mart>(imported)) << exported.count;
        const Mart& mart = std::get<Mart>(imported);
        EXPECT_EQ(mart.offset, into.offset);
        EXPECT_EQ(mart.count, exported.count);
        EXPECT_TRUE(std::equal(mart.buffer.begin(), mart.buffer.begin() + taken, exported.buffer.begin()));
        // The bytes past the end mark come from the mart imported into, not from the file, so
        // whatever lies behind a shorter list is kept.
        EXPECT_TRUE(std::equal(mart.buffer.begin() + taken, mart.buffer.end(), into.buffer.begin() + taken));
    }
}

TEST(MartFile, ImportRefusesMoreItemsThanTheMartHas)
{
    // Six items into a mart that sells five is refused; equal counts pass, as the five-into-five
    // import case shows.
    const auto imported =
        importInto(martOf({1, 2, 3, 4, 5}), MartFile::fromMart(martOf({1, 2, 3, 4, 5, 6})), 376);
    ASSERT_TRUE(std::holds_alternative<MartFileError>(imported));
    const auto& error = std::get<MartFileError>(imported);
    EXPECT_EQ(error.kind, MartFileErrorKind::MoreItemsThanMart);
    EXPECT_EQ(error.fileCount, 6);
    EXPECT_EQ(error.martCount, 5);
}

TEST(MartFile, ImportRefusesItemsTheGameDoesNotHave)
{
    const MartFile emerald = MartFile::fromMart(martOf({13, 376, 14}));
    // With 374 as the bound, item 376 in slot 2 is refused. The same file passes with 376 as the
    // bound, so the bound is inclusive.
    const auto imported = importInto(martOf({1, 2, 3}), emerald, 374);
    ASSERT_TRUE(std::holds_alternative<MartFileError>(imported));
    const auto& error = std::get<MartFileError>(imported);
    EXPECT_EQ(error.kind, MartFileErrorKind::UnknownItem);
    EXPECT_EQ(error.slot, 2);
    EXPECT_EQ(error.item, 376);
    EXPECT_TRUE(std::holds_alternative<Mart>(importInto(martOf({1, 2, 3}), emerald, 376)));
}

// An export replaces only a mart file: never the ROM under any name that
// leads to it, never another file, never a FIFO (refused at once), and what
// it refuses stays byte for byte.
#ifndef _WIN32  // FIFOs, symbolic links without privileges and file size limits
TEST(MartFileExport, ReplacesAMartFileWholeAndNothingElseAndReadsNoFifo)
{
    const test::TempDir dir;
    const auto rom = dir / "rom.gba";
    test::writeFile(rom, std::string(64, '\x11'));
    // hard.gba and soft.mart reach the ROM under other names. old.mart is 40 bytes but begins as a
    // valid mart file, whereas notes.mart is plain text.
    std::filesystem::create_hard_link(rom, dir / "hard.gba");
    std::filesystem::create_symlink(rom, dir / "soft.mart");
    test::writeFile(dir / "notes.mart", "my notes, longer than thirty-two bytes");
    test::writeFile(dir / "old.mart", fileBytes(1, {5, 0}, 40));
    const test::Fifo fifo(dir / "pipe.mart");
    const MartFile exported = MartFile::fromMart(martOf({13, 14}));

    const std::pair<std::filesystem::path, RomErrorKind> refused[] = {
        {rom, RomErrorKind::IsTheRom},
        {dir / "hard.gba", RomErrorKind::IsTheRom},
        {dir / "soft.mart", RomErrorKind::IsTheRom},
        {dir / "notes.mart", RomErrorKind::NotAMartFile},
        {dir / "pipe.mart", RomErrorKind::NotARegularFile},
    };
    for (const auto& [target, kind] : refused) {
        // The FIFO is not read beforehand, since opening it for reading would wait for a writer.
        // Its empty kept skips the after-check.
        const std::string kept = target == dir / "pipe.mart" ? "" : test::readFile(target);
        try {
            exportMartFile(target, exported, rom);
            ADD_FAILURE() << target << " was written";
        } catch (const RomError& error) {
            EXPECT_EQ(error.kind(), kind) << target;
        }
        if (!kept.empty()) {
            EXPECT_EQ(test::readFile(target), kept) << target;
        }
    }
    try {
        (void)readMartFile(fifo.path());  // nor is one imported
        ADD_FAILURE() << "the FIFO was read";
    } catch (const RomError& error) {
        EXPECT_EQ(error.kind(), RomErrorKind::NotARegularFile);
    }
    EXPECT_FALSE(fifo.waitedFor());

    // old.mart counts as a mart file, so it is replaced; new.mart did not exist before.
    exportMartFile(dir / "old.mart", exported, rom);
    exportMartFile(dir / "new.mart", exported, rom);
    EXPECT_EQ(test::readFile(dir / "old.mart"), exported.toBytes());  // no tail of the old file
    EXPECT_EQ(test::readFile(dir / "new.mart"), exported.toBytes());
    // Only new.mart is added: no temporary file is left, and the links and the FIFO are still
    // there.
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"hard.gba", "new.mart", "notes.mart", "old.mart",
                                                              "pipe.mart", "rom.gba", "soft.mart"}));
}

// On a full disk neither a new file nor a stray temporary one is left, and
// the mart file that was there is untouched.
TEST(MartFileExport, AFailedExportLeavesNoFileBehind)
{
    const test::TempDir dir;
    const auto rom = dir / "rom.gba";
    test::writeFile(rom, std::string(64, '\x11'));
    const std::string old = fileBytes(1, {5, 0});
    test::writeFile(dir / "old.mart", old);
    const MartFile exported = MartFile::fromMart(martOf({13, 14}));
    {
        // The size limit holds only inside this block, so the reads after it are not affected. Ten
        // bytes are fewer than the 32 a mart file needs.
        const test::FileSizeLimit fullDiskAt(10);
        for (const auto& target : {dir / "new.mart", dir / "old.mart"}) {
            try {
                exportMartFile(target, exported, rom);
                ADD_FAILURE() << target << " was written";
            } catch (const RomError& error) {
                EXPECT_EQ(error.kind(), RomErrorKind::WriteFailed);
                // The error names the target that was asked for.
                EXPECT_EQ(error.path(), target);
            }
        }
    }
    // old.mart was refused as a target inside the block, yet it still holds its first bytes.
    EXPECT_EQ(test::readFile(dir / "old.mart"), old);
    EXPECT_EQ(test::namesIn(dir.path()), (std::vector<std::string>{"old.mart", "rom.gba"}));
}
#endif

}  // namespace
}  // namespace velmora
