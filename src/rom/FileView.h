#pragma once
// The first bytes of a file, read-only, at once, the cheapest way the
// platform offers, and never two copies of them:
//
// - Windows maps the file (MapViewOfFile): no copy at all. While a view
//   exists Windows refuses to cut the file short (ERROR_USER_MAPPED_FILE),
//   so a mapped file cannot vanish under the reader.
// - POSIX systems read the file once into memory that is not cleared first,
//   in huge pages where Linux has them (one page fault per 2 MiB instead of
//   512). A mapping is not used there: a file cut short under it (by
//   another program, at any time) stops the reader with SIGBUS, and on the
//   virtual machines we measured, scanning a mapped file's 4 KiB pages took
//   longer than reading it into huge pages and scanning those. A file cut
//   short while it is read simply gives fewer bytes.
//
// The view stays valid after the file it came from is closed.

#include <cstdint>
#include <memory>
#include <string_view>

#include "rom/OpenFile.h"

namespace velmora {

class FileView {
public:
    // Views the first min(file.size(), limit) bytes; fewer where the file
    // ended sooner while it was read. Throws RomError (ReadFailed).
    static FileView of(const OpenFile& file, std::uint64_t limit);

    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;
    ~FileView();

    [[nodiscard]] std::string_view bytes() const { return bytes_; }

    struct Storage;  // the platform's memory for the bytes

private:
    FileView() = default;
    // Reads into memory from the C++ heap: where the platform's own way
    // does not work.
    static FileView readIntoHeap(const OpenFile& file, std::size_t count);
    static void release(Storage* storage);

    std::string_view bytes_;
    std::unique_ptr<char[]> heapCopy_;
    Storage* storage_ = nullptr;
};

}  // namespace velmora
