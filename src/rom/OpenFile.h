#pragma once
// One open descriptor of a regular file for the length of a single call
// of RomFile or of a scan: whoever opens the file closes it before it
// returns, so nothing of the file is kept between calls.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "rom/RomError.h"

namespace velmora {

class OpenFile {
public:
    // `flags` as for open(2), e.g. O_RDONLY (a file made by O_CREAT gets the
    // usual 0666 less the umask). Throws RomError when the file
    // cannot be opened or is no regular file.
    OpenFile(const std::filesystem::path& path, int flags);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    [[nodiscard]] int fd() const { return fd_; }
    // The length when the file was opened.
    [[nodiscard]] std::uint64_t size() const { return size_; }

    // Reads up to `count` bytes at `offset`; fewer only where the file ends.
    // Throws RomError (ReadFailed).
    [[nodiscard]] std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t count) const;

    // Writes all the bytes at `offset`. Throws RomError (WriteFailed).
    void writeAt(std::uint64_t offset, std::string_view bytes) const;

    // Closes now, so that an error of close() is seen by the caller.
    void close(RomErrorKind kind);

    [[noreturn]] void fail(RomErrorKind kind, int error, std::uint64_t offset = 0) const;

private:
    std::filesystem::path path_;
    int fd_;
    std::uint64_t size_ = 0;
};

}  // namespace velmora
