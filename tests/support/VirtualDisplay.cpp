/*
 * Runs Xvfb as a child process that writes its display number to a pipe. The constructor reads
 * that number up to the newline, which blocks until the server listens, and keeps it as ":N". The
 * destructor stops and reaps the server.
 */
#include "support/VirtualDisplay.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora::test {

// Xvfb takes the first free display number and writes it to the pipe once
// it listens (-displayfd): reading it is waiting for the server.
VirtualDisplay::VirtualDisplay(const std::string& screen)
{
    int pipeEnds[2];
    // The child inherits both ends of the pipe across fork and exec, so Xvfb can write to the
    // write end by number.
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    process_ = ::fork();
    if (process_ < 0) throw std::runtime_error("fork failed");
    if (process_ == 0) {
        ::close(pipeEnds[0]);
        // Xvfb's own output goes to /dev/null so it stays out of the test log.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        // -displayfd takes the descriptor as text, so the inherited write end's number is passed
        // this way.
        std::string fd = std::to_string(pipeEnds[1]);
        std::string screenText = screen;
        std::vector<char*> argv{const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), fd.data(),
                                const_cast<char*>("-screen"), const_cast<char*>("0"), screenText.data(),
                                const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // The parent closed its write end first, so if Xvfb dies without writing, read sees end of
    // file instead of blocking forever.
    std::string number;
    char c = 0;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeEnds[0]);
    // No digits means the exec failed (the child exits with 127) or Xvfb quit; waitpid reaps the
    // child before the throw.
    if (number.empty()) {
        ::waitpid(process_, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the package xvfb installed?)");
    }
    name_ = ":" + number;
}

// SIGTERM ends the server, and waitpid reaps it so no zombie process is left.
VirtualDisplay::~VirtualDisplay()
{
    ::kill(process_, SIGTERM);
    ::waitpid(process_, nullptr, 0);
}

}  // namespace velmora::test
