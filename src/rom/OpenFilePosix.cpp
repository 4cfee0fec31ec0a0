// OpenFile on POSIX systems (Linux first: fallocate is used where it exists).
#include "rom/OpenFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

int flagsOf(FileAccess access)
{
    // No case truncates, so CreateForWriting keeps an existing file's bytes; O_EXCL makes
    // CreateNew fail when the name exists.
    switch (access) {
    case FileAccess::Read: return O_RDONLY;
    case FileAccess::Write: return O_RDWR;
    case FileAccess::CreateForWriting: return O_RDWR | O_CREAT;
    case FileAccess::CreateNew: return O_RDWR | O_CREAT | O_EXCL;
    }
    // Reached only for a value outside the enumeration.
    return O_RDONLY;
}

int fdOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

// Whether a byte range lies where off_t can reach it.
bool reachable(std::uint64_t offset, std::uint64_t count)
{
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    // Tests offset + count against the maximum without computing the sum, which could overflow:
    // with offset kMax - 10, a count of 10 passes and 11 is refused.
    return offset <= kMax && count <= kMax - offset;
}

// A name that exists but is no regular file is refused before it is
// opened: opening a FIFO waits for its other end, opening some devices
// acts on them.
void refuseOtherThanRegular(const std::filesystem::path& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes. A name that does not exist
    // passes too, so that the create modes can make it.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw RomError(RomErrorKind::NotARegularFile, path);
}

}  // namespace

OpenFile::OpenFile(const std::filesystem::path& path, FileAccess access) : path_(path), handle_(-1)
{
    refuseOtherThanRegular(path_);
    // O_NONBLOCK: should the name have become a FIFO since the check, the
    // open still returns at once, and fstat() refuses it.
    int fd = -1;
    do {
        // The 0666 mode applies only when a file is created and is narrowed by the process umask;
        // an open interrupted by a signal is retried.
        fd = ::open(path_.c_str(), flagsOf(access) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw RomError(RomErrorKind::CannotOpen, path_, errno);
    // No destructor runs for a constructor that throws: close first.
    const auto refuse = [&](RomErrorKind kind, int error) {
        ::close(fd);
        throw RomError(kind, path_, error);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) refuse(RomErrorKind::CannotOpen, errno);
    if (!S_ISREG(info.st_mode)) refuse(RomErrorKind::NotARegularFile, 0);
    const int flags = ::fcntl(fd, F_GETFL);
    // The non-blocking flag is needed only for the open, so it is cleared and later reads and
    // writes wait as usual.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refuse(RomErrorKind::CannotOpen, errno);
    handle_ = fd;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

OpenFile::~OpenFile()
{
    if (handle_ >= 0) ::close(fdOf(handle_));
}

namespace {

std::int64_t nanosecondsOf(const struct timespec& time)
{
    // Two seconds and 5 ns give 2'000'000'005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileIdentity identityOf(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace

FileStamp OpenFile::stamp() const
{
    struct stat info {};
    if (::fstat(fdOf(handle_), &info) != 0) fail(RomErrorKind::ReadFailed, errno);
    // The fields follow FileStamp's order: size, modification time, status change time, identity.
    return {static_cast<std::uint64_t>(info.st_size), nanosecondsOf(info.st_mtim), nanosecondsOf(info.st_ctim),
            identityOf(info)};
}

std::size_t OpenFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) const
{
    // The range is checked before the cast to off_t, so a huge offset is reported as EOVERFLOW
    // instead of wrapping.
    if (!reachable(offset, count)) fail(RomErrorKind::ReadFailed, EOVERFLOW, offset);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fdOf(handle_), buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(RomErrorKind::ReadFailed, errno, offset + done);
        if (got == 0) break;  // the end, or the file shrank meanwhile
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void OpenFile::writeAt(std::uint64_t offset, std::string_view bytes) const
{
    if (!reachable(offset, bytes.size())) fail(RomErrorKind::WriteFailed, EOVERFLOW, offset);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fdOf(handle_), bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so EIO is reported for it.
        if (put <= 0) fail(RomErrorKind::WriteFailed, put < 0 ? errno : EIO, offset + done);
        done += static_cast<std::size_t>(put);
    }
}

void OpenFile::reserve(std::uint64_t offset, std::uint64_t count) const
{
    // An empty range returns before the range check.
    if (count == 0) return;
    if (!reachable(offset, count)) fail(RomErrorKind::WriteFailed, EOVERFLOW, offset);
#ifdef __linux__
    int result = 0;
    do {
        // FALLOC_FL_KEEP_SIZE allocates the blocks without changing the file's length, so readers
        // see the same size as before.
        result = ::fallocate(fdOf(handle_), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                             static_cast<off_t>(count));
    } while (result != 0 && errno == EINTR);
    // A file system that cannot allocate in advance counts as success; on other systems only the
    // range check is made.
    if (result == 0 || errno == EOPNOTSUPP || errno == ENOSYS) return;
    fail(RomErrorKind::WriteFailed, errno, offset);
#endif
}

void OpenFile::flush() const
{
    int result = 0;
    do {
        result = ::fsync(fdOf(handle_));
    } while (result != 0 && errno == EINTR);
    if (result != 0) fail(RomErrorKind::WriteFailed, errno);
}

void OpenFile::truncate(std::uint64_t length) const
{
    // A count of zero makes this a check that the length alone fits in off_t.
    if (!reachable(length, 0)) fail(RomErrorKind::WriteFailed, EOVERFLOW, length);
    int result = 0;
    do {
        result = ::ftruncate(fdOf(handle_), static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) fail(RomErrorKind::WriteFailed, errno, length);
}

void OpenFile::setModified(std::int64_t nanoseconds) const
{
    // The first entry is the access time, which UTIME_OMIT leaves unchanged. The second splits the
    // nanoseconds: 1'500'000'000 gives 1 s and 500'000'000 ns.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {static_cast<time_t>(nanoseconds / 1'000'000'000),
                                       static_cast<long>(nanoseconds % 1'000'000'000)}};
    if (::futimens(fdOf(handle_), times) != 0) fail(RomErrorKind::WriteFailed, errno);
}

bool OpenFile::tryLock() const
{
    int result = 0;
    do {
        // LOCK_NB returns at once instead of waiting; lock() does the waiting by calling this
        // again.
        result = ::flock(fdOf(handle_), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    // EWOULDBLOCK means another open file holds the lock.
    if (errno == EWOULDBLOCK) return false;
    // A file system without locks (NFS without its lock service, some
    // FUSE mounts): there is nothing to wait for.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return true;
    // fail never returns, so no return statement follows.
    fail(RomErrorKind::CannotOpen, errno);
}

void OpenFile::close(RomErrorKind kind)
{
    const int result = ::close(fdOf(handle_));
    // The descriptor is marked closed even when close fails, so the destructor does not close it
    // again.
    handle_ = -1;
    if (result != 0) throw RomError(kind, path_, errno);
}

void OpenFile::fail(RomErrorKind kind, int error, std::uint64_t offset) const
{
    throw RomError(kind, path_, error, offset);
}

FileIdentity identityAt(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw RomError(RomErrorKind::CannotOpen, path, errno);
    return identityOf(info);
}

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
#ifdef __linux__
    // RENAME_NOREPLACE makes the existence check and the rename one step.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    // Only file systems that cannot rename without replacing go on below.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) throw RomError(RomErrorKind::WriteFailed, to, errno);
#endif
    struct stat info {};
    // Fallback path: lstat does not follow links, so even a dangling symbolic link at `to` counts
    // as an existing name.
    if (::lstat(to.c_str(), &info) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) throw RomError(RomErrorKind::WriteFailed, to, errno);
    return true;
}

void flushFolder(const std::filesystem::path& folder)
{
    // An empty folder name means the current folder; O_DIRECTORY refuses anything that is not a
    // folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped, as the header allows.
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace velmora
