#pragma once
// A file this process may read but not write, as a ROM the user has no
// right to change, for as long as the object lives: its write permissions
// are taken away, and root, who would pass them by, gives up that right
// meanwhile (Linux: CAP_DAC_OVERRIDE leaves the effective set). Programs
// started meanwhile as root get it back; use it for the core's own writes.

#include <filesystem>

namespace velmora::test {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::filesystem::path path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::perms previous_;
    bool overrideDropped_ = false;
};

}  // namespace velmora::test
