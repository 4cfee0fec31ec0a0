#pragma once
// A FIFO for tests of code that must refuse one. Opening a FIFO waits for
// its other end; should the code under test wait so, a watchdog opens the
// other end after a while and notes it, so that the test fails instead of
// hanging.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace velmora::test {

class Fifo {
public:
    // Throws std::runtime_error when the FIFO cannot be made.
    explicit Fifo(std::filesystem::path path);
    ~Fifo();
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Whether someone waited for the other end until the watchdog opened it.
    [[nodiscard]] bool waitedFor() const { return waitedFor_; }

private:
    void watch();

    std::filesystem::path path_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::atomic<bool> waitedFor_ = false;
    std::thread watchdog_;
};

}  // namespace velmora::test
