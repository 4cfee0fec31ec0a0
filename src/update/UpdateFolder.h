#pragma once
// Where a downloaded update is stored: the folder "updates" beside the
// program, or, where the program's folder cannot be written (an installed
// program), the folder "updates" in the user's data folder.

#include <filesystem>

namespace velmora {

struct UpdateFolder {
    std::filesystem::path path;
    bool inUserData = false;  // the program's own folder could not be used
};

// Creates the folder when it is missing and makes sure a file can be
// written into it. Throws std::filesystem::filesystem_error when neither
// place can hold the update.
[[nodiscard]] UpdateFolder prepareUpdateFolder(const std::filesystem::path& programFolder,
                                               const std::filesystem::path& userDataFolder);

}  // namespace velmora
