#include "support/Fifo.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::test {
namespace {

// Far longer than any refusal takes on the busiest machine (a test runs
// some programs meanwhile), and still well within a test's time limit.
constexpr auto kPatience = std::chrono::seconds(60);

}  // namespace

Fifo::Fifo(std::filesystem::path path) : path_(std::move(path))
{
    if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path_.string());
    watchdog_ = std::thread([this] { watch(); });
}

Fifo::~Fifo()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    watchdog_.join();
}

// Opened for reading and writing, a FIFO releases whoever waits at
// either end (Linux); after a moment it is closed again, so that a
// reader then sees its end.
void Fifo::watch()
{
    std::unique_lock lock(mutex_);
    if (stop_.wait_for(lock, kPatience, [this] { return stopping_; })) return;
    const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return;
    waitedFor_ = true;
    stop_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopping_; });
    ::close(fd);
}

}  // namespace velmora::test
