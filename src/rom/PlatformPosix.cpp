// Platform on POSIX systems (Linux: /proc/self/exe names the program).
#include "rom/Platform.h"

#include <cstdlib>
#include <system_error>

namespace velmora {

std::filesystem::path programFolder()
{
    std::error_code error;
    // /proc/self/exe links to the running executable; without it, the error gives an empty path.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path userDataHome()
{
    // XDG_DATA_HOME counts only when absolute; an empty or relative value falls through to HOME.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/')
        return std::filesystem::path(dataHome) / "velmora";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    return {};
}

std::vector<std::string> programArguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// Nothing to set: POSIX streams already pass bytes and '\n' unchanged.
void useUtf8Output() {}

}  // namespace velmora
