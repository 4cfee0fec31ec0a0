/*
 * Points the user-data variable (APPDATA on Windows, XDG_DATA_HOME elsewhere) at a given folder
 * for the object's lifetime, then puts back the earlier value, or unsets the variable if it had
 * none.
 */
#include "support/UserDataHome.h"

#include "rom/Platform.h"

#ifdef _WIN32
#include "rom/WindowsApi.h"
#else
#include <cstdlib>
#endif

namespace velmora::test {
namespace {

#ifdef _WIN32
constexpr const wchar_t* kVariable = L"APPDATA";

std::optional<std::wstring> variable()
{
    // Called with no buffer, this returns the length needed including the terminating null; 0 is
    // treated as unset.
    const DWORD length = ::GetEnvironmentVariableW(kVariable, nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring value(length, L'\0');
    // The second call returns the count without the null, so the resize drops the trailing null.
    value.resize(::GetEnvironmentVariableW(kVariable, value.data(), length));
    return value;
}

void setVariable(const std::optional<std::wstring>& value)
{
    ::SetEnvironmentVariableW(kVariable, value ? value->c_str() : nullptr);
}
#else
constexpr const char* kVariable = "XDG_DATA_HOME";

std::optional<std::string> variable()
{
    const char* value = std::getenv(kVariable);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void setVariable(const std::optional<std::string>& value)
{
    // The final 1 lets setenv overwrite an existing value.
    if (value) ::setenv(kVariable, value->c_str(), 1);
    else ::unsetenv(kVariable);
}
#endif

}  // namespace

// previous_ is read before the variable is changed, so the destructor restores what was there
// before.
UserDataHome::UserDataHome(const std::filesystem::path& folder) : previous_(variable())
{
    // The path is made absolute so that child programs with another working folder see the same
    // place.
    setVariable(std::filesystem::absolute(folder).native());
}

UserDataHome::~UserDataHome()
{
    setVariable(previous_);
}

std::filesystem::path UserDataHome::home() const
{
    // This asks the program's own userDataHome, so it gives the folder as the program works it out
    // from the variable.
    return userDataHome();
}

}  // namespace velmora::test
