// FileView on POSIX systems: one read into fresh anonymous memory, which
// the kernel hands out without a copy of its own and, on Linux, in huge
// pages when asked.
#include "rom/FileView.h"

#include <algorithm>
#include <sys/mman.h>

namespace velmora {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t count)
{
    return (count + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

struct FileView::Storage {
    void* address;
    std::size_t length;
};

FileView FileView::of(const OpenFile& file, std::uint64_t limit)
{
    const auto count = static_cast<std::size_t>(std::min(file.size(), limit));
    if (count == 0) return FileView();
    const std::size_t length = roundedUp(count);
    void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return readIntoHeap(file, count);
#ifdef MADV_HUGEPAGE
    (void)::madvise(address, length, MADV_HUGEPAGE);  // a hint: 4 KiB pages serve as well
#endif
    FileView view;
    view.storage_ = new Storage{address, length};
    view.bytes_ = std::string_view(static_cast<const char*>(address),
                                   file.readAt(0, static_cast<char*>(address), count));
    return view;
}

void FileView::release(Storage* storage)
{
    if (storage == nullptr) return;
    ::munmap(storage->address, storage->length);
    delete storage;
}

}  // namespace velmora
