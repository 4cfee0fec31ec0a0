#include "rom/RomPatch.h"

#include <gtest/gtest.h>

#include "rom/RomError.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

std::string numberedBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i * 7 + 1);
    return bytes;
}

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

}  // namespace
}  // namespace velmora
