#pragma once
// Runs a program to its end and keeps what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

struct ProgramResult {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace velmora::test
