// OpenFile on Windows: the wide CreateFileW, so that any name works, and
// ReadFile/WriteFile at an OVERLAPPED offset, so that no file position is
// shared. Errors are kept as the errno values the rest of the core knows.
#include "rom/OpenFile.h"

#include "rom/WindowsApi.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace velmora {
namespace {

constexpr std::intptr_t kClosed = -1;
// ReadFile and WriteFile take a DWORD count; larger spans go in pieces.
constexpr std::size_t kMaxPiece = 1u << 30;
// FILETIME counts 100 ns from 1601; FileStamp counts ns from 1970.
constexpr std::int64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
// The byte whose lock is the file's lock: far beyond any ROM, so that the
// lock keeps no handle from reading or writing the file's own bytes.
constexpr std::uint64_t kLockByte = std::uint64_t{1} << 62;

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The errno value nearest to a Windows error, so that messages read the same
// on every platform.
int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE: return ENOENT;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    default: return EIO;
    }
}

int lastErrno()
{
    return errnoOf(::GetLastError());
}

DWORD desiredAccessOf(FileAccess access)
{
    return access == FileAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
}

DWORD dispositionOf(FileAccess access)
{
    switch (access) {
    case FileAccess::Read:
    case FileAccess::Write: return OPEN_EXISTING;
    case FileAccess::CreateForWriting: return OPEN_ALWAYS;
    case FileAccess::CreateNew: return CREATE_NEW;
    }
    return OPEN_EXISTING;
}

// Whether a byte range lies where a signed 64-bit offset can reach it.
bool reachable(std::uint64_t offset, std::uint64_t count)
{
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return offset <= kMax && count <= kMax - offset;
}

OVERLAPPED at(std::uint64_t offset)
{
    OVERLAPPED overlapped {};
    overlapped.Offset = static_cast<DWORD>(offset & 0xFFFF'FFFFu);
    overlapped.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return overlapped;
}

// A folder cannot be opened as a file at all (CreateFileW would say only
// "access denied"); say what it is instead.
void refuseFolder(const std::filesystem::path& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw RomError(RomErrorKind::NotARegularFile, path);
}

std::uint64_t sizeOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

}  // namespace

OpenFile::OpenFile(const std::filesystem::path& path, FileAccess access) : path_(path), handle_(kClosed)
{
    refuseFolder(path_);
    const HANDLE file = ::CreateFileW(path_.c_str(), desiredAccessOf(access),
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      dispositionOf(access), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw RomError(RomErrorKind::CannotOpen, path_, lastErrno());
    // No destructor runs for a constructor that throws: close first.
    const auto refuse = [&](RomErrorKind kind, int error) {
        ::CloseHandle(file);
        throw RomError(kind, path_, error);
    };
    // A device (NUL, CON, COM1) or a pipe opens like a file; only disk
    // files are taken.
    if (::GetFileType(file) != FILE_TYPE_DISK) refuse(RomErrorKind::NotARegularFile, 0);
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(file, &info)) refuse(RomErrorKind::CannotOpen, lastErrno());
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) refuse(RomErrorKind::NotARegularFile, 0);
    handle_ = reinterpret_cast<std::intptr_t>(file);
    size_ = sizeOf(info);
}

namespace {

// Windows lets a lock outlive its handle for a while; it is given back
// before the handle is closed.
void unlock(HANDLE file, bool& locked)
{
    if (!locked) return;
    OVERLAPPED where = at(kLockByte);
    ::UnlockFileEx(file, 0, 1, 0, &where);
    locked = false;
}

}  // namespace

OpenFile::~OpenFile()
{
    if (handle_ == kClosed) return;
    unlock(handleOf(handle_), locked_);
    ::CloseHandle(handleOf(handle_));
}

namespace {

std::int64_t nanosecondsOf(std::uint64_t ticksFrom1601)
{
    return (static_cast<std::int64_t>(ticksFrom1601) - kTicksFrom1601To1970) * 100;
}

std::uint64_t ticksOf(const FILETIME& time)
{
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info)
{
    return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

FileStamp OpenFile::stamp() const
{
    BY_HANDLE_FILE_INFORMATION info {};
    if (!::GetFileInformationByHandle(handleOf(handle_), &info)) fail(RomErrorKind::ReadFailed, lastErrno());
    FILE_BASIC_INFO basic {};
    if (!::GetFileInformationByHandleEx(handleOf(handle_), FileBasicInfo, &basic, sizeof basic))
        fail(RomErrorKind::ReadFailed, lastErrno());
    return {sizeOf(info), nanosecondsOf(ticksOf(info.ftLastWriteTime)),
            nanosecondsOf(static_cast<std::uint64_t>(basic.ChangeTime.QuadPart)), identityOf(info)};
}

FileIdentity identityAt(const std::filesystem::path& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw RomError(RomErrorKind::CannotOpen, path, lastErrno());
    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle(file, &info);
    const int error = known ? 0 : lastErrno();
    ::CloseHandle(file);
    if (!known) throw RomError(RomErrorKind::CannotOpen, path, error);
    return identityOf(info);
}

std::size_t OpenFile::readAt(std::uint64_t offset, char* buffer, std::size_t count) const
{
    if (!reachable(offset, count)) fail(RomErrorKind::ReadFailed, EOVERFLOW, offset);
    std::size_t done = 0;
    while (done < count) {
        OVERLAPPED where = at(offset + done);
        DWORD got = 0;
        const auto piece = static_cast<DWORD>(std::min(count - done, kMaxPiece));
        if (!::ReadFile(handleOf(handle_), buffer + done, piece, &got, &where)) {
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            fail(RomErrorKind::ReadFailed, lastErrno(), offset + done);
        }
        if (got == 0) break;  // the end, or the file shrank meanwhile
        done += got;
    }
    return done;
}

void OpenFile::writeAt(std::uint64_t offset, std::string_view bytes) const
{
    if (!reachable(offset, bytes.size())) fail(RomErrorKind::WriteFailed, EOVERFLOW, offset);
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED where = at(offset + done);
        DWORD put = 0;
        const auto piece = static_cast<DWORD>(std::min(bytes.size() - done, kMaxPiece));
        if (!::WriteFile(handleOf(handle_), bytes.data() + done, piece, &put, &where))
            fail(RomErrorKind::WriteFailed, lastErrno(), offset + done);
        if (put == 0) fail(RomErrorKind::WriteFailed, EIO, offset + done);
        done += put;
    }
}

// Windows cannot promise room without lengthening the file; only the range
// is checked.
void OpenFile::reserve(std::uint64_t offset, std::uint64_t count) const
{
    if (count != 0 && !reachable(offset, count)) fail(RomErrorKind::WriteFailed, EOVERFLOW, offset);
}

void OpenFile::flush() const
{
    // A file opened for reading only has nothing to flush, and Windows
    // refuses to flush it.
    if (!::FlushFileBuffers(handleOf(handle_)) && ::GetLastError() != ERROR_ACCESS_DENIED)
        fail(RomErrorKind::WriteFailed, lastErrno());
}

void OpenFile::truncate(std::uint64_t length) const
{
    if (!reachable(length, 0)) fail(RomErrorKind::WriteFailed, EOVERFLOW, length);
    FILE_END_OF_FILE_INFO end {};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!::SetFileInformationByHandle(handleOf(handle_), FileEndOfFileInfo, &end, sizeof end))
        fail(RomErrorKind::WriteFailed, lastErrno(), length);
}

void OpenFile::setModified(std::int64_t nanoseconds) const
{
    const std::int64_t ticks = (nanoseconds + 99) / 100 + kTicksFrom1601To1970;
    FILETIME time {};
    time.dwLowDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) & 0xFFFF'FFFFu);
    time.dwHighDateTime = static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32);
    if (!::SetFileTime(handleOf(handle_), nullptr, nullptr, &time)) fail(RomErrorKind::WriteFailed, lastErrno());
}

bool OpenFile::tryLock() const
{
    OVERLAPPED where = at(kLockByte);
    if (::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        locked_ = true;
        return true;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return false;
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION) return true;  // no locks there
    fail(RomErrorKind::CannotOpen, errnoOf(error));
}

void OpenFile::close(RomErrorKind kind)
{
    unlock(handleOf(handle_), locked_);
    const BOOL closed = ::CloseHandle(handleOf(handle_));
    handle_ = kClosed;
    if (!closed) throw RomError(kind, path_, lastErrno());
}

void OpenFile::fail(RomErrorKind kind, int error, std::uint64_t offset) const
{
    throw RomError(kind, path_, error, offset);
}

bool renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
    throw RomError(RomErrorKind::WriteFailed, to, errnoOf(error));
}

// NTFS keeps its own journal of names; there is no folder to flush.
void flushFolder(const std::filesystem::path&) {}

}  // namespace velmora
