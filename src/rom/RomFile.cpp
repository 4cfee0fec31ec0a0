#include "rom/RomFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

// Owns one open descriptor of a regular file for the length of a call.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags)
        : path_(path), fd_(::open(path.c_str(), flags | O_CLOEXEC, 0666))
    {
        if (fd_ < 0) throw RomError(RomErrorKind::CannotOpen, path_, errno);
        struct stat info {};
        if (::fstat(fd_, &info) != 0) fail(RomErrorKind::CannotOpen);
        if (!S_ISREG(info.st_mode)) fail(RomErrorKind::NotARegularFile, 0);
        size_ = static_cast<std::uint64_t>(info.st_size);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd_ >= 0) ::close(fd_);
    }

    [[nodiscard]] int fd() const { return fd_; }
    [[nodiscard]] std::uint64_t size() const { return size_; }

    void writeAt(std::uint64_t offset, std::string_view bytes) const
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(offset + done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) fail(RomErrorKind::WriteFailed);
            done += static_cast<std::size_t>(put);
        }
    }

    // Closes now, so that an error of close() is seen by the caller.
    void close(RomErrorKind kind)
    {
        const int result = ::close(fd_);
        fd_ = -1;
        if (result != 0) throw RomError(kind, path_, errno);
    }

    [[noreturn]] void fail(RomErrorKind kind, int error = errno, std::uint64_t offset = 0) const
    {
        throw RomError(kind, path_, error, offset);
    }

private:
    std::filesystem::path path_;
    int fd_;
    std::uint64_t size_ = 0;
};

}  // namespace

RomFile::RomFile(std::filesystem::path path) : path_(std::move(path)) {}

std::uint64_t RomFile::size() const
{
    return OpenFile(path_, O_RDONLY).size();
}

std::string RomFile::read(std::uint64_t offset, std::size_t count) const
{
    OpenFile file(path_, O_RDONLY);
    if (offset >= file.size()) return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, file.size() - offset));
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(file.fd(), bytes.data() + done, count - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) file.fail(RomErrorKind::ReadFailed);
        if (got == 0) break;  // the file shrank meanwhile
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void RomFile::write(std::uint64_t offset, std::string_view bytes) const
{
    OpenFile file(path_, O_WRONLY);
    if (offset > file.size() || bytes.size() > file.size() - offset)
        file.fail(RomErrorKind::WriteBeyondEnd, 0, offset);
    file.writeAt(offset, bytes);
    file.close(RomErrorKind::WriteFailed);
}

void writeFileStart(const std::filesystem::path& path, std::string_view bytes)
{
    OpenFile file(path, O_WRONLY | O_CREAT);
    file.writeAt(0, bytes);
    file.close(RomErrorKind::WriteFailed);
}

}  // namespace velmora
