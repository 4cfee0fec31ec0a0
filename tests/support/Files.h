#pragma once
// Small file helpers for tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

[[nodiscard]] std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// `count` bytes that differ from their neighbours (i * 7 + 1), so that a
// byte written at the wrong place shows.
[[nodiscard]] std::string numberedBytes(std::size_t count);

// Puts bytes into a file at an offset as another program would, and moves
// its modification time on by a few seconds, so that the change shows in
// the file's stamp even where the clock is coarse.
void changeAsAnotherProgram(const std::filesystem::path& path, std::size_t offset, std::string_view bytes);

// Returns once the file system's clock has moved on from the time of the
// latest change to a file in `folder`, so that a change made from now on
// carries a later status change time (file systems keep a coarse clock, a
// few milliseconds a tick). It waits for that tick to come, whenever.
void waitForTheFileClock(const std::filesystem::path& folder);

// The names of the files in a folder, sorted.
[[nodiscard]] std::vector<std::string> namesIn(const std::filesystem::path& folder);

// The offsets at which two byte strings of the same length differ.
[[nodiscard]] std::string describeDifferences(std::string_view before, std::string_view after);

}  // namespace velmora::test
