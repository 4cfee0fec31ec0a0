#pragma once
// Small file helpers for tests.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::test {

[[nodiscard]] std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The offsets at which two byte strings of the same length differ.
[[nodiscard]] std::string describeDifferences(std::string_view before, std::string_view after);

}  // namespace velmora::test
