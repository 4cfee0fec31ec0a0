/*
 * Gives every call its own read-only OpenFile, opened and closed inside the call, so size, stamp,
 * read and view each see the file as it is on disk at that moment.
 */
#include "rom/RomFile.h"

#include <algorithm>

#include "rom/OpenFile.h"

namespace velmora {

RomFile::RomFile(std::filesystem::path path) : path_(std::move(path)) {}

std::uint64_t RomFile::size() const
{
    return OpenFile(path_, FileAccess::Read).size();
}

FileStamp RomFile::stamp() const
{
    return OpenFile(path_, FileAccess::Read).stamp();
}

std::string RomFile::read(std::uint64_t offset, std::size_t count) const
{
    OpenFile file(path_, FileAccess::Read);
    if (offset >= file.size()) return {};
    // Clamps the count to the bytes left: with a 100-byte file, offset 90 and count 20 read 10
    // bytes.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, file.size() - offset));
    std::string bytes(count, '\0');
    const std::size_t done = file.readAt(offset, bytes.data(), count);
    bytes.resize(done);
    return bytes;
}

FileView RomFile::view(std::uint64_t limit) const
{
    return FileView::of(OpenFile(path_, FileAccess::Read), limit);
}

}  // namespace velmora
