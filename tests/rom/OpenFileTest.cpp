/*
 * Tests OpenFile, a handle that reads and writes at offsets and gives its size, path and a stamp.
 * Anything but a regular file is refused under every access mode, with no wait. Non-ASCII names
 * work, files are created only in the create modes and are never truncated, and offsets past 4 GiB
 * are reached. A write cut short reports its offset, the stamp follows every change to the file,
 * and reserving room changes nothing visible. The FIFO and file size limit tests run only where
 * POSIX gives them.
 */
#include "rom/OpenFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "rom/PathText.h"
#include "support/Files.h"
#include "support/TempDir.h"
#ifndef _WIN32
#include "support/Fifo.h"
#include "support/FileSizeLimit.h"
#endif

namespace velmora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// The refusal tests loop over these, so every access mode is checked.
constexpr FileAccess kEveryAccess[] = {FileAccess::Read, FileAccess::Write, FileAccess::CreateForWriting,
                                       FileAccess::CreateNew};

// Opens and closes at once, giving the kind of the RomError thrown. If the open succeeds, the test
// records a failure.
RomErrorKind openingFails(const std::filesystem::path& path, FileAccess access)
{
    try {
        const OpenFile file(path, access);
    } catch (const RomError& error) {
        return error.kind();
    }
    ADD_FAILURE() << path << " was opened";
    return RomErrorKind::ReadFailed;
}

#ifdef _WIN32
// The null device exists on each platform but is no regular file.
const std::filesystem::path kDevice = "NUL";
#else
const std::filesystem::path kDevice = "/dev/null";
#endif

TEST(OpenFile, RefusesAFolderAndADevice)
{
    TempDir dir;
    for (const auto& path : {dir.path(), kDevice})
        for (const FileAccess access : kEveryAccess)
            EXPECT_EQ(openingFails(path, access), RomErrorKind::NotARegularFile) << path;
}

// The name reaches the platform as it is, not through the ANSI code page.
TEST(OpenFile, NamesBeyondAsciiWork)
{
    TempDir dir;
    const auto path = dir / pathFromUtf8("Pokémon Rubí – 東京.gba");
    {
        // CreateNew makes the file. The flush runs before the handle goes, so readFile below sees
        // the bytes.
        const OpenFile file(path, FileAccess::CreateNew);
        file.writeAt(0, "ROM!");
        file.flush();
    }
    EXPECT_EQ(utf8Of(path.filename()), "Pokémon Rubí – 東京.gba");
    EXPECT_EQ(readFile(path), "ROM!");
    const OpenFile file(path, FileAccess::Read);
    char bytes[4] = {};
    // readAt gives the count actually read: 4 asked for from offset 1 of a 4-byte file gives 3.
    EXPECT_EQ(file.readAt(1, bytes, 4), 3u);
    EXPECT_EQ(std::string(bytes, 3), "OM!");
    EXPECT_EQ(file.path(), path);
}

#ifndef _WIN32  // no FIFOs on Windows
// A FIFO without another end used to block the open for ever.
TEST(OpenFile, RefusesAnythingButARegularFileAtOnce)
{
    TempDir dir;
    const test::Fifo fifo(dir / "pipe");
    std::filesystem::create_directory(dir / "folder");
    for (const auto& path : {fifo.path(), dir / "folder", std::filesystem::path("/dev/null")})
        for (const FileAccess access : kEveryAccess)
            EXPECT_EQ(openingFails(path, access), RomErrorKind::NotARegularFile) << path;
    // waitedFor stays false: no open blocked on the FIFO waiting for its other end. The FIFO is
    // also still in place afterwards.
    EXPECT_FALSE(fifo.waitedFor());
    EXPECT_EQ(std::filesystem::status(fifo.path()).type(), std::filesystem::file_type::fifo);
}
#endif

TEST(OpenFile, CreatesOnlyWhereAskedAndNeverTruncates)
{
    TempDir dir;
    // Read and Write need an existing file, and neither creates one.
    EXPECT_EQ(openingFails(dir / "missing", FileAccess::Read), RomErrorKind::CannotOpen);
    EXPECT_EQ(openingFails(dir / "missing", FileAccess::Write), RomErrorKind::CannotOpen);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));

    writeFile(dir / "old", "0123456789");
    {
        // CreateForWriting keeps the 10 existing bytes, and the write at 2 replaces only "23".
        const OpenFile file(dir / "old", FileAccess::CreateForWriting);
        EXPECT_EQ(file.size(), 10u);
        file.writeAt(2, "ab");
    }
    EXPECT_EQ(readFile(dir / "old"), "01ab456789");
    // CreateNew refuses a name that already exists.
    EXPECT_EQ(openingFails(dir / "old", FileAccess::CreateNew), RomErrorKind::CannotOpen);
    {
        const OpenFile file(dir / "new", FileAccess::CreateNew);
        EXPECT_EQ(file.size(), 0u);
    }
    EXPECT_EQ(readFile(dir / "new"), "");
}

// Offsets past 4 GiB are written where they say, not 4 GiB lower. The file
// is sparse: it takes a few blocks of disk whatever its length.
TEST(OpenFile, OffsetsBeyond4GiBReachTheirPlace)
{
    TempDir dir;
    // kFar is 0x100001000, 4 GiB plus 4 KiB. Cut to 32 bits it would be 0x1000, which is why the
    // read at 0x1000 must still find zeros.
    constexpr std::uint64_t kFar = 0x1'0000'1000;
    const auto path = dir / "large";
    writeFile(path, "");
    std::error_code error;
    // Failing to make the large file skips the test rather than failing it.
    std::filesystem::resize_file(path, kFar + 0x1000, error);
    if (error) GTEST_SKIP() << "no room for a sparse file of 4 GiB: " << error.message();

    const OpenFile file(path, FileAccess::Write);
    EXPECT_EQ(file.size(), kFar + 0x1000);
    file.writeAt(kFar, "far");
    char bytes[3] = {'x', 'x', 'x'};
    ASSERT_EQ(file.readAt(kFar, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "far");
    ASSERT_EQ(file.readAt(0x1000, bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), std::string(3, '\0'));
    // The file ends at kFar+0x1000, so from kFar+0xFFE only 2 of the 3 bytes can be read.
    EXPECT_EQ(file.readAt(kFar + 0xFFE, bytes, 3), 2u);  // only to the end
}

#ifndef _WIN32  // no file size limit to set on Windows
// The error says where the write stopped: the bytes before were written,
// none after.
TEST(OpenFile, AWriteThatStopsPartWaySaysWhere)
{
    TempDir dir;
    const auto path = dir / "file";
    writeFile(path, std::string(64, '.'));
    const OpenFile file(path, FileAccess::Write);
    try {
        const test::FileSizeLimit limit(40);
        // The 64-byte file takes bytes 30..39 under the 40-byte limit, so the error comes with
        // EFBIG at offset 40.
        file.writeAt(30, "0123456789ABCDEF");
        ADD_FAILURE() << "the write passed the limit";
    } catch (const RomError& error) {
        EXPECT_EQ(error.kind(), RomErrorKind::WriteFailed);
        EXPECT_EQ(error.systemError(), EFBIG);
        EXPECT_EQ(error.offset(), 40u);
    }
    // 30 dots, then the 10 bytes written, then 24 dots: still 64 bytes.
    EXPECT_EQ(readFile(path), std::string(30, '.') + "0123456789" + std::string(24, '.'));
}
#endif

// Reading leaves the stamp as it is; a change of the length, of the
// modification time or of the bytes changes it, even when the times are
// set back afterwards, and so does another file under the name.
TEST(OpenFile, TheStampChangesWithEveryChangeAndNeverByReading)
{
    TempDir dir;
    const auto path = dir / "file";
    writeFile(path, "0123456789");
    // Each stamp comes from a fresh handle, so it reflects the file on disk at that moment.
    const FileStamp first = OpenFile(path, FileAccess::Read).stamp();
    EXPECT_EQ(first.size, 10u);
    (void)readFile(path);
    EXPECT_EQ(OpenFile(path, FileAccess::Read).stamp(), first);
    EXPECT_EQ(OpenFile(path, FileAccess::Read).stamp().identity, identityAt(path));

    const auto time = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, time + std::chrono::seconds(1));
    EXPECT_NE(OpenFile(path, FileAccess::Read).stamp().modifiedNanoseconds, first.modifiedNanoseconds);

    std::filesystem::last_write_time(path, time);
    const FileStamp before = OpenFile(path, FileAccess::Read).stamp();
    // The rewrite below keeps the length at 10, and its time is set back afterwards, so only the
    // content differs from before.
    test::waitForTheFileClock(dir.path());
    writeFile(path, "0123456780");
    std::filesystem::last_write_time(path, time);
    const FileStamp copied = OpenFile(path, FileAccess::Read).stamp();
    EXPECT_EQ(copied.size, before.size);
    EXPECT_EQ(copied.modifiedNanoseconds, before.modifiedNanoseconds);
    EXPECT_NE(copied, before) << "bytes changed with the times kept";

    writeFile(dir / "other", "0123456780");
    // The rename puts another file with the same bytes under the name. The identity must differ.
    std::filesystem::rename(dir / "other", path);
    EXPECT_NE(OpenFile(path, FileAccess::Read).stamp().identity, copied.identity);
}

TEST(OpenFile, ReservingRoomChangesNoByteAndNoLength)
{
    TempDir dir;
    const auto path = dir / "sparse";
    writeFile(path, "head");
    std::filesystem::resize_file(path, 0x10000);
    const std::string before = readFile(path);
    {
        const OpenFile file(path, FileAccess::Write);
        file.reserve(0x8000, 0x100);
        // A reservation of zero length must be accepted too.
        file.reserve(0, 0);
        file.flush();
    }
    // The whole file is compared, so both the bytes and the length are shown unchanged.
    EXPECT_EQ(readFile(path), before);
}

}  // namespace
}  // namespace velmora
