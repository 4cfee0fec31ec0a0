// runProgram on Windows: CreateProcessW with the output going to files.
#include "support/RunProgram.h"

#include "rom/WindowsApi.h"

#include <stdexcept>

#include "rom/PathText.h"
#include "rom/Platform.h"
#include "support/Files.h"

namespace velmora::test {
namespace {

// One argument as the C runtime's command-line parser reads it back:
// quoted, with backslashes doubled only where a quote follows them.
std::wstring quoted(const std::wstring& argument)
{
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritableFile(const std::filesystem::path& path)
{
    // The handle is inheritable, so the child receives it when CreateProcessW is told to inherit
    // handles. FILE_SHARE_READ lets the file be opened for reading while this handle is open.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make " + path.string());
    return file;
}

}  // namespace

// A relative program name is taken from the folder of the running test, where
// the build puts every executable.
StartedProgram::StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    const std::filesystem::path exe = program.is_relative() ? programFolder() / program : program;
    std::wstring commandLine = quoted(exe.wstring());
    for (const std::string& argument : arguments) commandLine += L" " + quoted(pathFromUtf8(argument).wstring());

    const HANDLE out = inheritableFile(dir_ / "out");
    const HANDLE err = inheritableFile(dir_ / "err");
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The child gets no standard input handle.
    startup.hStdInput = nullptr;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // The parent's copies of both file handles are closed whether the start worked or not. A
    // failed start therefore leaves nothing open, and after a good start the child holds the only
    // handles to the files.
    const BOOL started = ::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) throw std::runtime_error("cannot start " + exe.string());
    ::CloseHandle(process.hThread);
    // Only the process handle is kept, since the thread handle is closed just above. process_
    // stores it as an integer, and -1 means there is nothing left to wait for.
    process_ = reinterpret_cast<std::intptr_t>(process.hProcess);
}

StartedProgram::~StartedProgram()
{
    if (process_ != -1) wait();
}

ProgramResult StartedProgram::wait()
{
    const auto process = reinterpret_cast<HANDLE>(process_);
    ::WaitForSingleObject(process, INFINITE);
    DWORD status = 0;
    ProgramResult result;
    // If the exit code cannot be read, status keeps its default of -1.
    if (::GetExitCodeProcess(process, &status)) result.status = static_cast<int>(status);
    ::CloseHandle(process);
    process_ = -1;
    result.out = readFile(dir_ / "out");
    result.err = readFile(dir_ / "err");
    return result;
}

void StartedProgram::stop()
{
    if (process_ == -1) return;
    ::TerminateProcess(reinterpret_cast<HANDLE>(process_), 1);
    wait();
}

ProgramResult runProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    return StartedProgram(program, arguments).wait();
}

}  // namespace velmora::test
