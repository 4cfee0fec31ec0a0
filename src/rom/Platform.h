#pragma once
// The core's questions to the platform, besides opening files (OpenFile):
// where the running program lies, where its user's own files go, and the
// program's arguments as UTF-8. The code for each platform lies in its own
// file (PlatformPosix.cpp, PlatformWindows.cpp); exactly one is compiled.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

// The folder of the running executable; empty when it cannot be told.
[[nodiscard]] std::filesystem::path programFolder();

// Velmora's folder among the user's own data: $XDG_DATA_HOME/velmora, else
// ~/.local/share/velmora on Linux; %APPDATA%\Velmora on Windows. Empty when
// the environment names no such place.
[[nodiscard]] std::filesystem::path userDataHome();

// The arguments after the program's name, each as UTF-8 (on Windows read
// from the wide command line, since argv holds the ANSI code page only).
[[nodiscard]] std::vector<std::string> programArguments(int argc, char** argv);

// Standard output and error carry UTF-8 with '\n' line ends, as on POSIX
// systems, so that a script reads the same bytes everywhere: on Windows
// they are set to binary mode and a console is told to show UTF-8 (it
// assumes an OEM code page otherwise).
void useUtf8Output();

}  // namespace velmora
