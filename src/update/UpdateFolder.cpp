/*
 * Finds and prepares the folder for a downloaded update. The "updates" folder beside the program
 * is tried first, then the one in the user's data folder. Each is created when missing and then
 * proved writable with a probe file. Only a failure of the second place throws.
 */
#include "update/UpdateFolder.h"

#include <fstream>
#include <system_error>

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderName = "updates";

// Permission bits say little (root writes anywhere, a read-only mount
// refuses everyone), so the folder is asked by writing into it.
std::error_code createWritableFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return error;
    if (!fs::is_directory(folder, error)) return std::make_error_code(std::errc::not_a_directory);
    const auto probe = folder / ".velmora-write-check";
    // Append mode creates the probe without truncating a file that already bears its name.
    const bool writable = std::ofstream(probe, std::ios::app).is_open();
    // A failing removal is ignored: only whether the probe could be opened decides.
    fs::remove(probe, error);
    if (!writable) return std::make_error_code(std::errc::permission_denied);
    return {};
}

}  // namespace

UpdateFolder prepareUpdateFolder(const fs::path& programFolder, const fs::path& userDataFolder)
{
    const auto beside = programFolder / kFolderName;
    // An empty program folder skips the first place. A place that passes the check is returned
    // with inUserData false.
    if (!programFolder.empty() && !createWritableFolder(beside)) return {beside, false};
    if (userDataFolder.empty())
        throw fs::filesystem_error("no folder for the update",
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    const auto user = userDataFolder / kFolderName;
    if (const auto error = createWritableFolder(user))
        throw fs::filesystem_error("cannot create the update folder", user, error);
    return {user, true};
}

}  // namespace velmora
