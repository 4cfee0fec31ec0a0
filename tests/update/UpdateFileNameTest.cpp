/*
 * Checks updateFileNameOf, which takes the name after the last slash of a download address and
 * refuses it when it is empty, a dot name, or holds a backslash or a control character, or when
 * the address has no slash.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/UpdateFileName.h"

namespace velmora {
namespace {

TEST(UpdateFileNameOf, TakesThePartAfterTheLastSlash)
{
    EXPECT_EQ(updateFileNameOf("http://host/files/upd.zip"), "upd.zip");
    EXPECT_EQ(updateFileNameOf("http://host/velmora 6.6.0.exe"), "velmora 6.6.0.exe");
    EXPECT_EQ(updateFileNameOf("/upd.zip"), "upd.zip");
    EXPECT_EQ(updateFileNameOf("http://host/..upd"), "..upd");
}

TEST(UpdateFileNameOf, RefusesAnythingButAPlainFileName)
{
    using namespace std::string_literals;
    // The embedded NUL needs the std::string literal, or the text would end at it.
    for (const std::string& address : std::initializer_list<std::string>
         {"upd.zip", "", "http://host/files/", "http://host/files/.", "http://host/files/..",
          "http://host/files/..\\..\\evil.exe", "http://host/a\\b", "http://host/upd.zip\r\n",
          "http://host/upd\tzip", "http://host/upd\0zip"s,
          "http://host/upd\x7Fzip"}) {
        EXPECT_EQ(updateFileNameOf(address), std::nullopt) << address;
    }
}

}  // namespace
}  // namespace velmora
