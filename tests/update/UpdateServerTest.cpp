/*
 * Checks updateServerFileAddress, which joins a configured server address and a file path on it,
 * and gives nothing when no usable server is configured.
 */
#include <gtest/gtest.h>

#include <optional>

#include "update/UpdateServer.h"

namespace velmora {
namespace {

TEST(UpdateServerFileAddress, JoinsTheConfiguredServerAndThePath)
{
    EXPECT_EQ(updateServerFileAddress("http://127.0.0.1:8080", kVersionFilePath),
              "http://127.0.0.1:8080/updates/zenka.txt");
    EXPECT_EQ(updateServerFileAddress("https://updates.example.org/velmora/", kAddressFilePath),
              "https://updates.example.org/velmora/updates/zenka2.txt");
    // Surrounding white space is trimmed, and a missing scheme becomes http.
    EXPECT_EQ(updateServerFileAddress(" updates.example.org \r", kVersionFilePath),
              "http://updates.example.org/updates/zenka.txt");
}

TEST(UpdateServerFileAddress, NoneWithoutAConfiguredServer)
{
    // The text "error" counts as no server at all.
    EXPECT_EQ(updateServerFileAddress("error", kVersionFilePath), std::nullopt);
    EXPECT_EQ(updateServerFileAddress("", kVersionFilePath), std::nullopt);
    EXPECT_EQ(updateServerFileAddress("  ", kVersionFilePath), std::nullopt);
    EXPECT_EQ(updateServerFileAddress("/", kVersionFilePath), std::nullopt);
}

}  // namespace
}  // namespace velmora
