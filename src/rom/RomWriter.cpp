#include "rom/RomWriter.h"

#include <thread>

#include "rom/RomFile.h"

namespace velmora {
namespace {

constexpr std::chrono::milliseconds kLockPoll{20};

void lockWithin(const OpenFile& file, std::chrono::milliseconds wait)
{
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (!file.tryLock()) {
        if (std::chrono::steady_clock::now() >= giveUp) throw RomError(RomErrorKind::Busy, file.path());
        std::this_thread::sleep_for(kLockPoll);
    }
}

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
    lockWithin(file, lockWait_);
    const FileStamp before = file.stamp();
    if (before != seen_) throw RomError(RomErrorKind::ChangedOutside, rom_);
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
        writePatches(file, change, before);
        undo_.emplace_back(before.rbegin(), before.rend());
    });
    backups_.afterWriting(rom_);
    return report;
}

void RomWriter::undo()
{
    if (undo_.empty()) return;
    underLock([&](const OpenFile& file) { writePatches(file, undo_.back()); });
    undo_.pop_back();
}

}  // namespace velmora
