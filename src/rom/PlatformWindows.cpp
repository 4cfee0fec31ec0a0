// Platform on Windows: the wide (UTF-16) functions throughout, so that
// names beyond the ANSI code page work.
#include "rom/Platform.h"

#include "rom/WindowsApi.h"
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

#include "rom/PathText.h"

namespace velmora {
namespace {

std::string utf8OfWide(const wchar_t* text)
{
    // On Windows the path holds the UTF-16 text natively, so utf8Of converts it without the ANSI
    // code page.
    return utf8Of(std::filesystem::path(text));
}

}  // namespace

std::filesystem::path programFolder()
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A length equal to the buffer's size means the name was cut short, so the buffer doubles
        // (260, 520, ...) until it fits.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name).parent_path();
        }
        name.resize(name.size() * 2);  // cut short: try again with more room
    }
}

std::filesystem::path userDataHome()
{
    const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    // With no buffer the call gives the size needed including the terminating null, so 1 or less
    // means unset or empty.
    if (length <= 1) return {};
    std::wstring folder(length, L'\0');
    const DWORD written = ::GetEnvironmentVariableW(L"APPDATA", folder.data(), length);
    // A result of `length` or more reports a larger size needed rather than text written; no
    // folder is given then.
    if (written == 0 || written >= length) return {};
    folder.resize(written);
    const std::filesystem::path home(folder);
    // A relative APPDATA gives no folder rather than one under the current directory.
    return home.is_absolute() ? home / "Velmora" : std::filesystem::path();
}

std::vector<std::string> programArguments(int, char**)
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    if (wide == nullptr) return arguments;
    // Index 0 is the program's name, skipped as argv[0] is on POSIX.
    for (int i = 1; i < count; ++i) arguments.push_back(utf8OfWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useUtf8Output()
{
    // Flushing first writes out text already buffered in the old mode; binary mode then keeps '\n'
    // from becoming "\r\n".
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace velmora
