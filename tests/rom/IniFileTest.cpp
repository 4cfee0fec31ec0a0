#include <gtest/gtest.h>

#include "rom/IniFile.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace velmora {
namespace {

TEST(ReadIniValue, LooksUpWithoutRegardToCaseAndSaysErrorForAnythingMissing)
{
    test::TempDir dir;
    const auto file = dir / "offsets.ini";
    test::writeFile(file, "[POKEMON FIREBPRE]\nItemdata=4042836\nShops(3)=123\nEmpty=\n"
                          "Long=" + std::string(300, 'x') + "\n");

    EXPECT_EQ(readIniValue(file, "pokemon firebpre", "ITEMDATA"), "4042836");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "shops(3)"), "123");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Shops(4)"), "error");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Empty"), "error");
    EXPECT_EQ(readIniValue(file, "POKEMON LEAFBPGE", "Itemdata"), "error");
    EXPECT_EQ(readIniValue(dir / "missing.ini", "POKEMON FIREBPRE", "Itemdata"), "error");
    EXPECT_EQ(readIniValue(file, "POKEMON FIREBPRE", "Long"), std::string(254, 'x'));
}

}  // namespace
}  // namespace velmora
