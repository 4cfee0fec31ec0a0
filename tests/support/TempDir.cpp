/*
 * Makes a fresh folder with a random name under the system's temporary folder and deletes it with
 * everything in it when the object is destroyed.
 */
#include "support/TempDir.h"

#include <random>
#include <stdexcept>
#include <string>

namespace velmora::test {

// A name nobody holds yet, made the way mkdtemp makes it, on every platform.
TempDir::TempDir()
{
    // The generator is static, so it is seeded once per process and every TempDir draws from the
    // same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("velmora-test-" + std::to_string(random() % 1'000'000'000'000));
        std::error_code error;
        // create_directory returns false for a name that already exists, so a taken name moves on
        // to the next attempt; after 100 misses the constructor throws.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder in " + base.string());
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // Owner rights are added back to the folder itself first, so that remove_all can delete its
    // entries; errors are ignored so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velmora::test
