/*
 * Checks prepareUpdateFolder, which picks and creates an "updates" folder beside the program. It
 * falls back to one in the user data folder when the first cannot be made, and throws
 * filesystem_error when neither can. Each test builds its folders inside a fresh temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Files.h"
#include "support/TempDir.h"
#include "update/UpdateFolder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(PrepareUpdateFolder, UsesAndCreatesTheFolderBesideTheProgram)
{
    test::TempDir dir;
    for (int opening = 0; opening < 2; ++opening) {  // missing, then already there
        const auto folder = prepareUpdateFolder(dir / "program", dir / "user");
        EXPECT_EQ(folder.path, dir / "program" / "updates");
        EXPECT_FALSE(folder.inUserData);
        EXPECT_TRUE(fs::is_directory(folder.path));
        EXPECT_TRUE(fs::is_empty(folder.path)) << "the write check leaves nothing behind";
    }
    // The user data folder is never touched while the program folder works.
    EXPECT_FALSE(fs::exists(dir / "user"));
}

// Tests run as root, who may write anywhere; a folder below a regular file
// cannot be created by anyone.
TEST(PrepareUpdateFolder, FallsBackToTheUserDataFolderWhenTheProgramFolderCannotHoldIt)
{
    test::TempDir dir;
    test::writeFile(dir / "file", "x");
    const auto folder = prepareUpdateFolder(dir / "file" / "program", dir / "user");
    EXPECT_EQ(folder.path, dir / "user" / "updates");
    EXPECT_TRUE(folder.inUserData);
    EXPECT_TRUE(fs::is_directory(folder.path));

    fs::create_directory(dir / "program");
    // A regular file by the folder's name also makes the program folder unusable.
    test::writeFile(dir / "program" / "updates", "a file where the folder should be");
    EXPECT_TRUE(prepareUpdateFolder(dir / "program", dir / "user").inUserData);
}

TEST(PrepareUpdateFolder, ThrowsWhenNeitherPlaceCanHoldIt)
{
    test::TempDir dir;
    test::writeFile(dir / "file", "x");
    EXPECT_THROW((void)prepareUpdateFolder(dir / "file" / "program", dir / "file" / "user"),
                 fs::filesystem_error);
    // An empty user data path gives no fallback either.
    EXPECT_THROW((void)prepareUpdateFolder(dir / "file" / "program", {}), fs::filesystem_error);
}

}  // namespace
}  // namespace velmora
