/*
 * Moves hand a view's bytes, heap buffer and platform storage to the target and leave the source
 * empty, so its destructor releases nothing; the heap read serves when the platform's memory
 * cannot be had.
 */
#include "rom/FileView.h"

#include <utility>

namespace velmora {

FileView::FileView(FileView&& other) noexcept
    : bytes_(std::exchange(other.bytes_, {})),
      heapCopy_(std::move(other.heapCopy_)),
      storage_(std::exchange(other.storage_, nullptr))
{
}

FileView& FileView::operator=(FileView&& other) noexcept
{
    if (this != &other) {
        // Releases this view's own storage first; release ignores null.
        release(std::exchange(storage_, nullptr));
        bytes_ = std::exchange(other.bytes_, {});
        heapCopy_ = std::move(other.heapCopy_);
        storage_ = std::exchange(other.storage_, nullptr);
    }
    return *this;
}

FileView::~FileView()
{
    release(storage_);
}

FileView FileView::readIntoHeap(const OpenFile& file, std::size_t count)
{
    FileView view;
    view.heapCopy_ = std::make_unique_for_overwrite<char[]>(count);
    view.bytes_ = std::string_view(view.heapCopy_.get(), file.readAt(0, view.heapCopy_.get(), count));
    return view;
}

}  // namespace velmora
