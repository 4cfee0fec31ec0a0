// FileView on Windows: a read-only view of a file mapping. While a view
// exists Windows refuses to cut the file short (ERROR_USER_MAPPED_FILE), so
// no guard is needed; the view keeps the file open after its handle closes.
#include "rom/FileView.h"

#include "rom/WindowsApi.h"

#include <algorithm>

namespace velmora {

struct FileView::Storage {
    const void* address;
};

FileView FileView::of(const OpenFile& file, std::uint64_t limit)
{
    const auto count = static_cast<std::size_t>(std::min(file.size(), limit));
    if (count == 0) return FileView();
    HANDLE section = ::CreateFileMappingW(reinterpret_cast<HANDLE>(file.nativeHandle()), nullptr, PAGE_READONLY,
                                          0, 0, nullptr);
    if (section == nullptr) return readIntoHeap(file, count);
    const void* address = ::MapViewOfFile(section, FILE_MAP_READ, 0, 0, count);
    ::CloseHandle(section);  // the view keeps the mapping alive
    if (address == nullptr) return readIntoHeap(file, count);
    FileView view;
    view.storage_ = new Storage{address};
    view.bytes_ = std::string_view(static_cast<const char*>(address), count);
    return view;
}

void FileView::release(Storage* storage)
{
    if (storage == nullptr) return;
    ::UnmapViewOfFile(storage->address);
    delete storage;
}

}  // namespace velmora
