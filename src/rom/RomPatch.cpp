#include "rom/RomPatch.h"

#include "rom/OpenFile.h"

namespace velmora {
namespace {

void checkInside(const OpenFile& file, const Patch& patch)
{
    if (patch.offset > file.size() || patch.bytes.size() > file.size() - patch.offset)
        file.fail(RomErrorKind::WriteBeyondEnd, 0, patch.offset);
}

Patches readUnder(const OpenFile& file, const Patches& patches)
{
    Patches before;
    before.reserve(patches.size());
    for (const Patch& patch : patches) {
        checkInside(file, patch);
        std::string bytes(patch.bytes.size(), '\0');
        if (file.readAt(patch.offset, bytes.data(), bytes.size()) != bytes.size())
            file.fail(RomErrorKind::ReadFailed, 0, patch.offset);
        before.push_back({patch.offset, std::move(bytes)});
    }
    return before;
}

// Puts back the bytes of the first `count` patches, the last one first so
// that overlapping patches end as they began. A failure here is not
// reported over the one that caused the restoring.
void restore(const OpenFile& file, const Patches& before, std::size_t count)
{
    for (std::size_t i = count; i-- > 0;) {
        try {
            file.writeAt(before[i].offset, before[i].bytes);
        } catch (const RomError&) {
        }
    }
    try {
        file.flush();
    } catch (const RomError&) {
    }
}

}  // namespace

Patches replacedBytes(const std::filesystem::path& rom, const Patches& patches)
{
    return readUnder(OpenFile(rom, FileAccess::Read), patches);
}

void writePatches(const std::filesystem::path& rom, const Patches& patches)
{
    OpenFile file(rom, FileAccess::Write);
    const Patches before = readUnder(file, patches);
    for (const Patch& patch : patches) file.reserve(patch.offset, patch.bytes.size());
    std::size_t written = 0;
    try {
        for (; written < patches.size(); ++written) file.writeAt(patches[written].offset, patches[written].bytes);
        file.flush();
    } catch (const RomError&) {
        restore(file, before, written < patches.size() ? written + 1 : written);
        throw;
    }
    file.close(RomErrorKind::WriteFailed);
}

}  // namespace velmora
