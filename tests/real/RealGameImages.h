#pragma once
// Finding the real games among the files of a folder by their SHA-1, so that
// the images may carry any file names.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "real/RealGameFacts.h"

namespace velmora::test {

struct RealGame {
    const GameFact* facts = nullptr;
    std::filesystem::path image;
};

// The regular files directly in the folder (not in its subfolders) whose
// SHA-1 is that of one of the facts' games, in the order of the facts; a
// game present twice is taken once. Files larger than any cartridge image
// are not read. Throws std::runtime_error when the folder cannot be listed.
[[nodiscard]] std::vector<RealGame> findRealGames(const std::filesystem::path& folder,
                                                  const RealGameFacts& facts);

// Lower-case hex.
[[nodiscard]] std::string sha1OfFile(const std::filesystem::path& file);
[[nodiscard]] std::string sha1Of(std::string_view bytes);

}  // namespace velmora::test
