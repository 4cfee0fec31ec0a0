#pragma once
// Makes every write at or past `limit` bytes of any file fail with EFBIG
// (RLIMIT_FSIZE) for as long as the object lives, in this process and in
// the programs it starts; a write across the limit writes the bytes below
// it and fails on the next call: the short write of a full disk, without
// needing one. SIGXFSZ is ignored meanwhile, so the failure is an error
// and not the end of the process; or, with Passing::Kills, SIGXFSZ ends a
// program it starts at that write, as a run killed half-way.

#include <cstdint>
#include <signal.h>
#include <sys/resource.h>

namespace velmora::test {

class FileSizeLimit {
public:
    enum class Passing { Fails, Kills };

    explicit FileSizeLimit(std::uint64_t limit, Passing passing = Passing::Fails);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit previous_ {};
    struct sigaction previousAction_ {};
};

}  // namespace velmora::test
