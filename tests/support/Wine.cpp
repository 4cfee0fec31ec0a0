/*
 * Helps native tests run Windows programs under Wine, turning Unix paths into Z: drive names and
 * setting up the environment.
 */
#include "support/Wine.h"

#include <cstdlib>

namespace velmora::test {

std::string windowsName(const std::filesystem::path& path)
{
    // For example, /tmp/a becomes Z:\tmp\a.
    std::string name = "Z:" + path.string();
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

std::string prepareWine()
{
    ::setenv("WINEDEBUG", "-all", 0);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // WINEDEBUG is set only if it is not already set (overwrite 0). An empty VELMORA_WINE counts
    // as unset.
    const char* wine = std::getenv("VELMORA_WINE");
    return wine != nullptr && *wine != '\0' ? wine : "/usr/bin/wine";
}

}  // namespace velmora::test
