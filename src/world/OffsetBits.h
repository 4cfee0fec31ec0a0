#pragma once
// A bit for every byte offset of a ROM, all clear at first. The memory
// comes from calloc, which large blocks get from the system already
// cleared: only the pages where bits are set are ever touched, so a walk
// that marks a few scattered offsets of a 32 MiB ROM pays for those pages
// alone, not for clearing 4 MiB.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace velmora {

class OffsetBits {
public:
    explicit OffsetBits(std::uint64_t count)
        : words_(static_cast<std::uint64_t*>(std::calloc(static_cast<std::size_t>(count / 64 + 1), sizeof(std::uint64_t))))
    {
        if (!words_) throw std::bad_alloc();
    }

    // Sets the bit; whether it was clear before.
    bool set(std::uint64_t offset)
    {
        std::uint64_t& word = words_[offset / 64];
        const std::uint64_t bit = std::uint64_t{1} << (offset % 64);
        const bool wasClear = (word & bit) == 0;
        word |= bit;
        return wasClear;
    }

private:
    struct Free {
        void operator()(std::uint64_t* words) const { std::free(words); }
    };
    std::unique_ptr<std::uint64_t[], Free> words_;
};

}  // namespace velmora
