// Waiting for a file's lock, the same on every platform.
#include <thread>

#include "rom/OpenFile.h"

namespace velmora {
namespace {

constexpr std::chrono::milliseconds kLockPoll{20};

}  // namespace

void OpenFile::lock(std::chrono::milliseconds wait) const
{
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (!tryLock()) {
        if (std::chrono::steady_clock::now() >= giveUp) throw RomError(RomErrorKind::Busy, path_);
        std::this_thread::sleep_for(kLockPoll);
    }
}

}  // namespace velmora
