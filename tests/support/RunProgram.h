#pragma once
// Runs a program to its end and keeps what it printed; or starts several
// at once and waits for each.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace velmora::test {

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// A program started and not yet waited for; its output goes to files until
// then. The destructor waits for it when wait() was not called.
class StartedProgram {
public:
    StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ProgramResult wait();
    // Ends the program at once, if it still runs: for a test that gives up
    // on a program that waits for something that never comes.
    void stop();

private:
    TempDir dir_;
    std::intptr_t process_ = -1;  // the process id, or its handle on Windows
};

ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace velmora::test
