/*
 * Lowers the soft file size limit and sets how SIGXFSZ is handled for the object's lifetime,
 * saving both previous settings so that the destructor can put them back.
 */
#include "support/FileSizeLimit.h"

#include <stdexcept>

namespace velmora::test {

FileSizeLimit::FileSizeLimit(std::uint64_t limit, Passing passing)
{
    struct sigaction ignore {};
    // SIG_IGN and SIG_DFL survive exec, so programs started meanwhile get the same handling.
    ignore.sa_handler = passing == Passing::Fails ? SIG_IGN : SIG_DFL;
    if (::sigaction(SIGXFSZ, &ignore, &previousAction_) != 0) throw std::runtime_error("sigaction failed");
    if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0) throw std::runtime_error("getrlimit failed");
    struct rlimit lowered = previous_;
    // Only the soft limit drops; the hard limit stays, so it can be raised back without privilege.
    lowered.rlim_cur = static_cast<rlim_t>(limit);
    if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0) throw std::runtime_error("setrlimit failed");
}

// Restores the limit before the signal action, so no write passes the lowered limit once SIGXFSZ
// has its old action again.
FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

}  // namespace velmora::test
