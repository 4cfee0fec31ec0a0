#include "rom/RomWriter.h"

#include "rom/RomFile.h"

namespace velmora {

RomWriter::RomWriter(std::filesystem::path rom, Backups& backups) : rom_(std::move(rom)), backups_(backups)
{
    note();
}

bool RomWriter::changedOutside() const
{
    return RomFile(rom_).stamp() != seen_;
}

void RomWriter::expectUnchanged() const
{
    if (changedOutside()) throw RomError(RomErrorKind::ChangedOutside, rom_);
}

void RomWriter::note()
{
    seen_ = RomFile(rom_).stamp();
}

void RomWriter::startOver()
{
    note();
    undo_.clear();
}

WriteReport RomWriter::write(const Patches& patches)
{
    if (patches.empty()) return {};
    expectUnchanged();
    // Read first: it checks that every patch lies inside the file before
    // a backup is made or a byte is written.
    Patches before = replacedBytes(rom_, patches);
    WriteReport report{backups_.beforeWriting(rom_)};
    try {
        writePatches(rom_, patches);
    } catch (const RomError&) {
        note();  // put back as it was, by us
        throw;
    }
    note();
    undo_.emplace_back(before.rbegin(), before.rend());
    return report;
}

void RomWriter::undo()
{
    if (undo_.empty()) return;
    expectUnchanged();
    try {
        writePatches(rom_, undo_.back());
    } catch (const RomError&) {
        note();
        throw;
    }
    note();
    undo_.pop_back();
}

}  // namespace velmora
