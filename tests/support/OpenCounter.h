#pragma once
// Counts how often the files of a folder are opened (through inotify), for
// tests of how often code reads a file.

#include <filesystem>
#include <map>
#include <string>

namespace velmora::test {

class OpenCounter {
public:
    // Counts from now on; throws std::runtime_error without inotify.
    explicit OpenCounter(const std::filesystem::path& folder);
    ~OpenCounter();
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // The opens by file name since the last call.
    [[nodiscard]] std::map<std::string, int> opens();
    // Waits, for as long as it takes, until the file is opened (another
    // thread's open, say); opens of other files are passed over.
    void waitForOpen(const std::string& name);

private:
    int fd_;
};

}  // namespace velmora::test
