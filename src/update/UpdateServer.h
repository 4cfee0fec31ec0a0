#pragma once
// The update server: the two text files it offers, where it is, and how
// much of an answer the program takes from it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The newest version, or "no" when the update is switched off.
inline constexpr std::string_view kVersionFilePath = "/updates/zenka.txt";
// The full address of the update file.
inline constexpr std::string_view kAddressFilePath = "/updates/zenka2.txt";

// The two text files hold a line each; anything longer is no answer of the
// update server.
inline constexpr std::int64_t kMaxServerTextBytes = 8 * 1024;
inline constexpr std::int64_t kMaxUpdateFileBytes = std::int64_t{64} * 1024 * 1024;
// How long a fetch may wait for the next part of an answer.
inline constexpr std::chrono::milliseconds kDefaultFetchTimeout{15'000};

// The address of a file of the update server. `server` is the configured
// base address ("Server" in the [UPDATE] section of settings.ini): plain
// HTTP is assumed when it names no scheme, and a "/" at its end is
// dropped. None when no server is configured (empty, blanks, or readIniValue's
// "error").
[[nodiscard]] std::optional<std::string> updateServerFileAddress(std::string_view server,
                                                                 std::string_view path);

}  // namespace velmora
