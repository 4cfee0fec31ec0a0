/*
 * Wraps one open POSIX file descriptor. The constructor opens the path with the caller's flags and
 * refuses anything that fstat does not report as a regular file. It records the size at opening,
 * which size() later returns. readAt and writeAt work at explicit offsets through pread and
 * pwrite, so no shared file position is used. Every failure is thrown as a RomError carrying the
 * path and errno.
 */
#include "rom/OpenFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

OpenFile::OpenFile(const std::filesystem::path& path, int flags)
    : path_(path), fd_(::open(path.c_str(), flags | O_CLOEXEC, 0666))
{
    if (fd_ < 0) throw RomError(RomErrorKind::CannotOpen, path_, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) fail(RomErrorKind::CannotOpen, errno);
    if (!S_ISREG(info.st_mode)) fail(RomErrorKind::NotARegularFile, 0);
    size_ = static_cast<std::uint64_t>(info.st_size);
}

OpenFile::~OpenFile()
{
    if (fd_ >= 0) ::close(fd_);
}

std::size_t OpenFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
        // A read interrupted by a signal is tried again rather than reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(RomErrorKind::ReadFailed, errno);
        if (got == 0) break;  // the end, or the file shrank meanwhile
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void OpenFile::writeAt(std::uint64_t offset, std::string_view bytes) const
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) continue;
        // A write that stores zero bytes counts as a failure, because retrying it could loop for
        // ever.
        if (put <= 0) fail(RomErrorKind::WriteFailed, errno);
        done += static_cast<std::size_t>(put);
    }
}

void OpenFile::close(RomErrorKind kind)
{
    const int result = ::close(fd_);
    // The descriptor is marked closed before any throw, so the destructor never closes it a second
    // time.
    fd_ = -1;
    if (result != 0) throw RomError(kind, path_, errno);
}

void OpenFile::fail(RomErrorKind kind, int error, std::uint64_t offset) const
{
    throw RomError(kind, path_, error, offset);
}

}  // namespace velmora
