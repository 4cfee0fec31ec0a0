/*
 * Takes away a file's write bits for the object's lifetime. On Linux it also drops
 * CAP_DAC_OVERRIDE from the effective set, so that root is held to those bits too. The destructor
 * first restores the capability, when it was dropped, and then the saved permissions.
 */
#include "support/ReadOnlyFile.h"

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

#ifdef __linux__
// Sets CAP_DAC_OVERRIDE in the effective set (it stays permitted);
// false when the process had no such capability to give up.
bool setFileOverride(bool on)
{
    // A version 3 header takes two data words for 64-bit capability sets, and pid 0 means this
    // process; CAP_DAC_OVERRIDE lies in the first word.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const auto bit = static_cast<__u32>(1u << CAP_DAC_OVERRIDE);
    if ((data[0].permitted & bit) == 0) return false;
    data[0].effective = on ? (data[0].effective | bit) : (data[0].effective & ~bit);
    return ::syscall(SYS_capset, &header, data) == 0;
}
#else
bool setFileOverride(bool) { return false; }
#endif

}  // namespace

// previous_ is read before the write bits go, so the destructor restores the exact old mode.
ReadOnlyFile::ReadOnlyFile(fs::path path) : path_(std::move(path)), previous_(fs::status(path_).permissions())
{
    fs::permissions(path_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    overrideDropped_ = setFileOverride(false);
}

ReadOnlyFile::~ReadOnlyFile()
{
    if (overrideDropped_) setFileOverride(true);
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    fs::permissions(path_, previous_, ignored);
}

}  // namespace velmora::test
