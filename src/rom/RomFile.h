#pragma once
// Byte access to a ROM file that is never held in memory.
//
// Every call opens the file, reads or writes at a 0-based offset and closes
// it again before returning, so whatever one window writes is what the next
// read of any window sees. A read at or past the end returns only the bytes
// that exist; a write that would reach past the end writes nothing and
// throws. The file is never lengthened or shortened.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
    void write(std::uint64_t offset, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// Writes the bytes at the start of a file, creating it when missing; a
// longer file keeps its bytes behind them (it is never shortened). Throws
// RomError.
void writeFileStart(const std::filesystem::path& path, std::string_view bytes);

}  // namespace velmora
