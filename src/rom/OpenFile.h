#pragma once
// The one place where the core meets the platform's file functions: one
// open regular file for the length of a single operation. Whoever opens a
// file closes it before the operation returns, so nothing of the file is
// kept between operations.
//
// A writer holds the file's lock (tryLock) for the whole of a change, so
// that two programs never write one file at the same time: on POSIX an
// flock() on the open file, on Windows LockFileEx on a byte far beyond any
// ROM, so that reading and writing the file's bytes through other handles
// stay possible. The lock goes when the file is closed.
//
// Only regular files are opened. A FIFO, a device or a folder is refused
// at once, without waiting for another program (a FIFO without a writer
// would otherwise block the open for ever). Offsets are 64-bit throughout.
//
// The code for each platform lies in its own file (OpenFilePosix.cpp,
// OpenFileWindows.cpp); exactly one of them is compiled.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "rom/RomError.h"

namespace velmora {

enum class FileAccess {
    Read,
    Write,             // an existing file, for reading and writing
    CreateForWriting,  // created when missing, never truncated
    CreateNew,         // created now; refused when the name exists already
};

// Which file a name leads to: another file put in its place (a `mv`, a
// copy written beside and renamed over it) is another file, whatever it
// holds.
struct FileIdentity {
    std::uint64_t device = 0;  // the volume (POSIX st_dev, the volume serial number on Windows)
    std::uint64_t file = 0;    // the file on it (the inode, Windows's file index)

    bool operator==(const FileIdentity&) const = default;
};

// What tells whether a file was changed since it was last looked at. The
// status change time moves with every write and every change of the
// modification time, and no program can set it back: a copy that keeps
// the times (`cp -p`, `rsync -t`, `tar`) still changes it.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;  // since the epoch
    std::int64_t changedNanoseconds = 0;   // the status change time, since the epoch
    FileIdentity identity;

    bool operator==(const FileStamp&) const = default;
};

class OpenFile {
public:
    // Throws RomError: CannotOpen, or NotARegularFile for anything but a
    // regular file. A file it creates gets the platform's usual permissions.
    OpenFile(const std::filesystem::path& path, FileAccess access);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // The platform's handle, for FileView; still owned by this object.
    [[nodiscard]] std::intptr_t nativeHandle() const { return handle_; }
    // The length when the file was opened.
    [[nodiscard]] std::uint64_t size() const { return size_; }
    // Length and modification time as they are now. Throws RomError
    // (ReadFailed).
    [[nodiscard]] FileStamp stamp() const;

    // Reads up to `count` bytes at `offset`; fewer only where the file ends.
    // Throws RomError (ReadFailed).
    [[nodiscard]] std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t count) const;

    // Writes all the bytes at `offset`, or throws RomError (WriteFailed)
    // whose offset() is the first byte not written: the bytes before it
    // were written, none after it.
    void writeAt(std::uint64_t offset, std::string_view bytes) const;

    // Makes the disk hold room for writing these bytes in place, so that a
    // write into a sparse file cannot fail half-way for want of space.
    // Throws RomError (WriteFailed) when there is no room; does nothing where
    // the file system cannot promise room in advance.
    void reserve(std::uint64_t offset, std::uint64_t count) const;

    // The bytes written reach the disk before it returns. Throws RomError
    // (WriteFailed).
    void flush() const;

    // Cuts the file to `length` bytes. Throws RomError (WriteFailed).
    void truncate(std::uint64_t length) const;

    // Sets the modification time (ns since the epoch; Windows keeps it to
    // the next 100 ns). Throws RomError (WriteFailed).
    void setModified(std::int64_t nanoseconds) const;

    // Takes the file's exclusive lock without waiting: false when another
    // open file holds it. Where the file system knows no locks it is taken
    // as held. Throws RomError (CannotOpen) on any other failure.
    [[nodiscard]] bool tryLock() const;
    // Takes the lock, waiting up to `wait` for whoever holds it. Throws
    // RomError (Busy when it is still held then).
    void lock(std::chrono::milliseconds wait) const;

    // Closes now, so that an error of closing is seen by the caller as
    // `kind`.
    void close(RomErrorKind kind);

    [[noreturn]] void fail(RomErrorKind kind, int error, std::uint64_t offset = 0) const;

private:
    std::filesystem::path path_;
    std::intptr_t handle_;  // the platform's handle of the open file
    std::uint64_t size_ = 0;
    mutable bool locked_ = false;
};

// The file the name leads to now. Throws RomError (CannotOpen).
[[nodiscard]] FileIdentity identityAt(const std::filesystem::path& path);

// Gives the file `from` the name `to` unless a file of that name exists
// already: false then, and nothing changed. Throws RomError (WriteFailed)
// on any other failure.
[[nodiscard]] bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a rename or a new file in the folder last through a crash, where
// the platform needs to be told. Failures are ignored: the files themselves
// are flushed already.
void flushFolder(const std::filesystem::path& folder);

}  // namespace velmora
