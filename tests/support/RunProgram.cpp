/*
 * Starts a program on POSIX systems with fork and execv, with its standard output and error going
 * to the files "out" and "err" in the object's own temporary folder. wait() reaps the child and
 * reads both files back. stop() sends SIGKILL first and then waits. The destructor waits when
 * neither has run, so the child is always reaped.
 */
#include "support/RunProgram.h"

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Files.h"

namespace velmora::test {

StartedProgram::StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    const auto outFile = dir_ / "out";
    const auto errFile = dir_ / "err";
    // The argument vector is built before fork, so the child only opens, redirects and execs.
    // execv takes writable char pointers, hence the copies, and a null pointer ends the vector.
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies(arguments);
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    process_ = child;
}

StartedProgram::~StartedProgram()
{
    if (process_ >= 0) wait();
}

ProgramResult StartedProgram::wait()
{
    int status = 0;
    ::waitpid(static_cast<pid_t>(process_), &status, 0);
    process_ = -1;
    ProgramResult result;
    // A child ended by a signal reports -1, and that includes SIGKILL from stop().
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(dir_ / "out");
    result.err = readFile(dir_ / "err");
    return result;
}

void StartedProgram::stop()
{
    if (process_ < 0) return;
    ::kill(static_cast<pid_t>(process_), SIGKILL);
    wait();
}

ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    return StartedProgram(program, arguments).wait();
}

}  // namespace velmora::test
