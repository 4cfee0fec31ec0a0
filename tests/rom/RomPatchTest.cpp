#include "rom/RomPatch.h"

#include <gtest/gtest.h>

#include "rom/OpenFile.h"
#include "rom/RomError.h"
#include "support/Files.h"
#include "support/TempDir.h"
#ifndef _WIN32
#include "support/FileSizeLimit.h"
#endif

namespace velmora {
namespace {

using test::numberedBytes;
using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(RomPatch, WritesEveryPatchAndTheReplacedBytesUndoThem)
{
    TempDir dir;
    const auto rom = dir / "rom.gba";
    const std::string original = numberedBytes(4096);
    writeFile(rom, original);
    const Patches patches{{16, "ab"}, {4000, "cdef"}, {17, "X"}};

    const Patches before = replacedBytes(rom, patches);
    writePatches(rom, patches);
    std::string expected = original;
    expected.replace(16, 2, "aX");
    expected.replace(4000, 4, "cdef");
    EXPECT_EQ(readFile(rom), expected);

    // Undone last to first, overlapping patches end as they began.
    writePatches(rom, Patches(before.rbegin(), before.rend()));
    EXPECT_EQ(readFile(rom), original);
}

// A file grows by an Extend patch at its end and is cut back by its undo;
// an Extend anywhere else, or beyond 32 MiB, is refused.
TEST(RomPatch, TheFileGrowsOnlyAtItsEndAndUndoCutsItBack)
{
    TempDir dir;
    const auto rom = dir / "rom.gba";
    const std::string original = numberedBytes(4096);
    writeFile(rom, original);
    const Patches patches{{4090, "ab"}, {4096, "grown", PatchKind::Extend}, {4101, "!", PatchKind::Extend}};
    const Patches before = replacedBytes(rom, patches);
    writePatches(rom, patches);
    EXPECT_EQ(readFile(rom), original.substr(0, 4090) + "ab" + original.substr(4092) + "grown!");
    writePatches(rom, Patches(before.rbegin(), before.rend()));
    EXPECT_EQ(readFile(rom), original);

    for (const Patch& refused : {Patch{4000, "x", PatchKind::Extend}, Patch{4097, "x", PatchKind::Extend},
                                 Patch{4096, std::string(0x2000000 - 4095, 'x'), PatchKind::Extend}}) {
        EXPECT_THROW(writePatches(rom, {refused}), RomError) << refused.offset;
        EXPECT_EQ(readFile(rom), original);
    }
}

// Many small patches become a few spans that change the same bytes, in the
// patches' order, and undo as well.
TEST(RomPatch, ManyPatchesCoalesceIntoSpansWithTheSameBytes)
{
    TempDir dir;
    const auto rom = dir / "rom.gba";
    const std::string original = numberedBytes(1 << 20);
    writeFile(rom, original);
    Patches patches;
    std::string expected = original;
    for (std::uint64_t at = 100; at < 200'000; at += 6) patches.push_back({at, "ptr!"});
    patches.push_back({500'000, "far"});
    patches.push_back({102, "XY"});  // over an earlier one: the later wins
    patches.push_back({1 << 20, "end", PatchKind::Extend});
    for (const Patch& patch : patches) {
        if (patch.kind == PatchKind::Extend) expected += patch.bytes;
        else expected.replace(patch.offset, patch.bytes.size(), patch.bytes);
    }

    const OpenFile file(rom, FileAccess::Write);
    const Patches spans = coalesced(file, patches);
    EXPECT_EQ(spans.size(), 3u);  // the pointers, the far one, the growth
    const Patches before = replacedBytes(file, spans);
    writePatches(file, spans);
    EXPECT_EQ(readFile(rom), expected);
    writePatches(file, Patches(before.rbegin(), before.rend()));
    EXPECT_EQ(readFile(rom), original);
    const Patches few{{10, "ab"}};
    EXPECT_EQ(coalesced(file, few), few);
}

#ifndef _WIN32  // no file size limit to set on Windows
// However the writes fail, the file is left byte for byte as it was.
TEST(RomPatch, AFailedWriteLeavesTheFileAsItWas)
{
    struct Case {
        const char* what;
        Patches patches;
        RomErrorKind kind;
    };
    const std::vector<Case> cases{
        {"second patch past the end", {{10, "ab"}, {4095, "cd"}}, RomErrorKind::WriteBeyondEnd},
        {"offset past the end", {{5000, "a"}}, RomErrorKind::WriteBeyondEnd},
        {"second patch fails on the disk", {{10, "ab"}, {3000, "cd"}}, RomErrorKind::WriteFailed},
        {"a patch stops half-way", {{10, "ab"}, {2040, std::string(16, 'z')}}, RomErrorKind::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto rom = dir / "rom.gba";
        const std::string original = numberedBytes(4096);
        writeFile(rom, original);
        try {
            const test::FileSizeLimit fullDiskAt(2048);
            writePatches(rom, c.patches);
            ADD_FAILURE() << "the patches were written";
        } catch (const RomError& error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
        EXPECT_EQ(readFile(rom), original);
    }
}
#endif

}  // namespace
}  // namespace velmora
