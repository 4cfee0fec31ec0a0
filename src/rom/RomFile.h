#pragma once
// Byte access to a ROM file that is never held in memory.
//
// Every call opens the file, reads or writes at a 0-based offset and closes
// it again before returning, so whatever one window writes is what the next
// read of any window sees. A read at or past the end returns only the bytes
// that exist. Writing goes through writePatches (RomPatch.h) and RomWriter.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "rom/FileView.h"
#include "rom/OpenFile.h"
#include "rom/RomError.h"

namespace velmora {

class RomFile {
public:
    explicit RomFile(std::filesystem::path path);

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    // Throws RomError.
    [[nodiscard]] std::uint64_t size() const;
    [[nodiscard]] FileStamp stamp() const;
    [[nodiscard]] std::string read(std::uint64_t offset, std::size_t count) const;
    // The first min(size, limit) bytes at once, without a copy where the
    // platform can map them (see FileView).
    [[nodiscard]] FileView view(std::uint64_t limit) const;

private:
    std::filesystem::path path_;
};

}  // namespace velmora
