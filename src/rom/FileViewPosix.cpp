// FileView on POSIX systems: one read into fresh anonymous memory, which
// the kernel hands out without a copy of its own and, on Linux, in huge
// pages when asked.
#include "rom/FileView.h"

#include <algorithm>
#include <mutex>
#include <utility>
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

namespace {

// The memory of the last view released, kept for the next one: a window
// that opens ROM after ROM pays for the page faults and the kernel's
// clearing once, as it did when the C++ heap kept the memory.
std::mutex spareLock;
FileView::Storage* spare = nullptr;

FileView::Storage* takeSpare(std::size_t length)
{
    const std::lock_guard lock(spareLock);
    if (spare == nullptr || spare->length < length) return nullptr;
    return std::exchange(spare, nullptr);
}

void unmap(FileView::Storage* storage)
{
    ::munmap(storage->address, storage->length);
    delete storage;
}

}  // namespace

FileView FileView::of(const OpenFile& file, std::uint64_t limit)
{
    const auto count = static_cast<std::size_t>(std::min(file.size(), limit));
    if (count == 0) return FileView();
    FileView view;
    view.storage_ = takeSpare(count);
    if (view.storage_ == nullptr) {
        const std::size_t length = roundedUp(count);
        void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (address == MAP_FAILED) return readIntoHeap(file, count);
#ifdef MADV_HUGEPAGE
        (void)::madvise(address, length, MADV_HUGEPAGE);  // a hint: 4 KiB pages serve as well
#endif
        view.storage_ = new Storage{address, length};
    }
    auto* bytes = static_cast<char*>(view.storage_->address);
    view.bytes_ = std::string_view(bytes, file.readAt(0, bytes, count));
    return view;
}

void FileView::release(Storage* storage)
{
    if (storage == nullptr) return;
    const std::lock_guard lock(spareLock);
    if (spare != nullptr && spare->length >= storage->length) {
        unmap(storage);
        return;
    }
    if (spare != nullptr) unmap(spare);
    spare = storage;
}

}  // namespace velmora
