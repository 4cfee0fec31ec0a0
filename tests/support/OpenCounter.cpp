/*
 * Watches one folder for open events through a non-blocking inotify descriptor. opens drains every
 * queued event into counts by file name, and waitForOpen alternates draining with a blocking poll.
 * Each drain consumes the events it reads, so counts start afresh at every call.
 */
#include "support/OpenCounter.h"

#include <poll.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace velmora::test {

OpenCounter::OpenCounter(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK))
{
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN) < 0) throw std::runtime_error("no inotify");
}

OpenCounter::~OpenCounter()
{
    ::close(fd_);
}

std::map<std::string, int> OpenCounter::opens()
{
    std::map<std::string, int> counts;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events for the watched folder itself carry no name (len 0) and are not counted.
            if (event->len > 0) ++counts[event->name];
            // Each event is a fixed header followed by len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    return counts;
}

void OpenCounter::waitForOpen(const std::string& name)
{
    while (opens().count(name) == 0) {
        struct pollfd ready {fd_, POLLIN, 0};
        (void)::poll(&ready, 1, -1);
    }
}

}  // namespace velmora::test
