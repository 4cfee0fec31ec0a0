/*
 * Checks where data files are looked for: the folder of the running test binary with its inis
 * subfolder, and the user's data folder under a home per platform. For the test, that home is
 * moved to a temporary folder with a name beyond ASCII.
 */
#include "rom/Platform.h"

#include <gtest/gtest.h>

#include "rom/DataFiles.h"
#include "rom/PathText.h"
#include "support/TempDir.h"
#include "support/UserDataHome.h"

namespace velmora {
namespace {

#ifdef _WIN32
constexpr const char* kHomeName = "Velmora";  // %APPDATA%\Velmora
#else
constexpr const char* kHomeName = "velmora";  // $XDG_DATA_HOME/velmora
#endif

// The tests lie in the build's bin/, beside the copy of the data files.
TEST(Platform, TheProgramFolderHoldsTheRunningTestAndTheDataFilesAreFoundThere)
{
    const auto folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(DataFiles::locate().folder(), folder / "inis");
}

TEST(Platform, TheUsersOwnDataFilesLieInVelmorasFolderOfTheUsersData)
{
    test::TempDir dir;
    const auto base = dir / pathFromUtf8("Benutzer Jürgen");
    // With the user's data base set to base, the home is the absolute base plus kHomeName.
    const test::UserDataHome userData(base);
    EXPECT_EQ(userDataHome(), std::filesystem::absolute(base) / kHomeName);
    EXPECT_EQ(userDataFolder(), userDataHome() / "inis");
    EXPECT_EQ(DataFiles::locate().userFolder(), userDataFolder());
}

}  // namespace
}  // namespace velmora
