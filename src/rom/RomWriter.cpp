#include "rom/RomWriter.h"

#include "rom/RomFile.h"
#include "rom/WriteJournal.h"

namespace velmora {
namespace {

// A write in the same tick of a coarse file-system clock would leave the
// modification time as it was, and a writer that read the file before it
// could not tell: the time is moved on past the one before. The bytes are
// written by then, so a failure here is not one of the write.
void moveStampOn(const OpenFile& file, const FileStamp& before)
{
    try {
        if (file.stamp().modifiedNanoseconds <= before.modifiedNanoseconds)
            file.setModified(before.modifiedNanoseconds + 1);
    } catch (const RomError&) {
    }
}

// The patches land whole or not at all, even when the program is killed
// half-way or the power fails: the journal holds what they replace until
// the last byte is on disk.
void writeWhole(const OpenFile& file, const Patches& change, const Patches& before)
{
    WriteJournal journal(file, change, before);
    try {
        writePatches(file, change, before);
        journal.finish();
    } catch (const RomError&) {
        journal.rollBack();
        throw;
    }
}

}  // namespace

RomWriter::RomWriter(std::filesystem::path rom, Backups& backups, std::chrono::milliseconds lockWait)
    : rom_(std::move(rom)), backups_(backups), lockWait_(lockWait)
{
    note();
}

RomWriter::RomWriter(std::filesystem::path rom, Backups& backups, const FileStamp& seen,
                     std::chrono::milliseconds lockWait)
    : rom_(std::move(rom)), backups_(backups), lockWait_(lockWait), seen_(seen)
{
}

bool RomWriter::changedOutside() const
{
    return RomFile(rom_).stamp() != seen_;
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

void RomWriter::underLock(const std::function<void(const OpenFile&)>& change)
{
    OpenFile file(rom_, FileAccess::Write);
    file.lock(lockWait_);
    // A save another run left unfinished goes first; when it had changed
    // bytes, the stamp tells.
    (void)rollBackLeftoverJournal(file);
    const FileStamp before = file.stamp();
    if (before != seen_) throw RomError(RomErrorKind::ChangedOutside, rom_);
    // Opened before the lock was ours: another file may have taken the
    // name since, and would miss the change.
    if (identityAt(rom_) != before.identity) throw RomError(RomErrorKind::ChangedOutside, rom_);
    try {
        change(file);
        moveStampOn(file, before);
    } catch (const RomError&) {
        seen_ = file.stamp();  // put back as it was, by us
        throw;
    }
    seen_ = file.stamp();
    file.close(RomErrorKind::WriteFailed);
}

WriteReport RomWriter::write(const Patches& patches)
{
    if (patches.empty()) return {};
    WriteReport report;
    underLock([&](const OpenFile& file) {
        // Read first: it checks that every patch lies inside the file before
        // a backup is made or a byte is written.
        const Patches change = coalesced(file, patches);
        Patches before = replacedBytes(file, change);
        report.backup = backups_.beforeWriting(file);
        writeWhole(file, change, before);
        undo_.emplace_back(before.rbegin(), before.rend());
    });
    backups_.afterWriting(rom_);
    return report;
}

void RomWriter::undo()
{
    if (undo_.empty()) return;
    underLock([&](const OpenFile& file) { writeWhole(file, undo_.back(), replacedBytes(file, undo_.back())); });
    undo_.pop_back();
}

}  // namespace velmora
