/*
 * Keeps a journal beside the ROM so that a save interrupted part-way can be undone. WriteJournal
 * stores the ROM's length and, for each patch, the bytes it replaces and the bytes it puts there,
 * checksummed, written under a part name and then renamed; finish removes the journal, and
 * rollBack puts the bytes back first. A journal found later is rolled back only when every byte it
 * covers still holds an old or new value of that save, and it is removed either way.
 */
#include "rom/WriteJournal.h"

#include <algorithm>
#include <system_error>

#include "rom/GbaPointer.h"
#include "rom/PathText.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "VELMORA JOURNAL\n";
constexpr std::string_view kSuffix = ".velmora-journal";
constexpr std::string_view kPartSuffix = ".part";

// FNV-1a, 64 bits: enough to tell a journal cut short or damaged on disk.
std::uint64_t checksumOf(std::string_view bytes)
{
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const char byte : bytes) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 0x100000001B3u;
    }
    return hash;
}

std::string le64Bytes(std::uint64_t value)
{
    // The low 32 bits come first, so the 8 bytes are little-endian, as number64 reads them back.
    return le32Bytes(static_cast<std::uint32_t>(value)) + le32Bytes(static_cast<std::uint32_t>(value >> 32));
}

// Reads the journal's numbers and bytes in order; fails once past its end.
class JournalReader {
public:
    explicit JournalReader(std::string_view bytes) : bytes_(bytes) {}

    bool take(std::size_t count, std::string_view& taken)
    {
        // Compared as a subtraction so that a huge count cannot overflow; at_ never passes the
        // size.
        if (count > bytes_.size() - at_) return false;
        taken = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    bool number32(std::uint32_t& value)
    {
        std::string_view taken;
        if (!take(4, taken)) return false;
        value = readLe32(taken, 0);
        return true;
    }
    bool number64(std::uint64_t& value)
    {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        if (!number32(low) || !number32(high)) return false;
        value = static_cast<std::uint64_t>(high) << 32 | low;
        return true;
    }
    [[nodiscard]] bool atEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

fs::path partOf(const fs::path& journal)
{
    fs::path part = journal;
    part += pathFromUtf8(std::string(kPartSuffix));
    return part;
}

std::string readWhole(const fs::path& path)
{
    OpenFile file(path, FileAccess::Read);
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
    return bytes;
}

// Written under a name of its own, on disk, then named: a journal is
// whole wherever it has its name. Writers take turns under the ROM's lock,
// so the part's name is free.
void writeJournalFile(const fs::path& journal, std::string_view bytes)
{
    const fs::path part = partOf(journal);
    try {
        OpenFile file(part, FileAccess::CreateForWriting);
        file.truncate(0);
        file.reserve(0, bytes.size());
        file.writeAt(0, bytes);
        file.flush();
        file.close(RomErrorKind::WriteFailed);
        std::error_code error;
        // Only the rename gives the journal its name, after its bytes were flushed, so a crash
        // before it leaves at most a part file.
        fs::rename(part, journal, error);
        if (error) throw RomError(RomErrorKind::WriteFailed, journal, error.value());
    } catch (const RomError&) {
        std::error_code ignored;
        fs::remove(part, ignored);
        throw;
    }
    flushFolder(journal.parent_path());
}

void removeJournal(const fs::path& journal)
{
    std::error_code error;
    fs::remove(journal, error);
    // fs::remove reports a missing journal by returning false, not as an error, so only other
    // failures throw WriteFailed.
    if (error) throw RomError(RomErrorKind::WriteFailed, journal, error.value());
    fs::remove(partOf(journal), error);
    flushFolder(journal.parent_path());
}

// Whether every byte the ranges cover holds what it held before the save
// or what the save puts there: bytes a save left half-done, not bytes
// another program wrote since. Bytes past the file's end are cut off or
// put back either way.
bool onlyThisSaveChanged(const OpenFile& rom, const JournalContents& contents)
{
    for (const JournalContents::Range& range : contents.ranges) {
        std::string now(range.before.size(), '\0');
        // Bytes past the file's current end are not compared: a read near the end comes back
        // shorter.
        now.resize(rom.readAt(range.offset, now.data(), now.size()));
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] == range.before[i] || (i < range.after.size() && now[i] == range.after[i])) continue;
            // Where two patches of the save overlap, either may lie on top.
            const std::uint64_t at = range.offset + i;
            // Any range whose new bytes cover the same file offset with this value counts, so
            // overlapping patches of one save pass whichever was written last.
            const bool written = std::any_of(contents.ranges.begin(), contents.ranges.end(), [&](const auto& other) {
                return at >= other.offset && at - other.offset < other.after.size()
                       && other.after[at - other.offset] == now[i];
            });
            // One byte that matches none of these fails the whole journal, and
            // rollBackLeftoverJournal then leaves the ROM alone.
            if (!written) return false;
        }
    }
    return true;
}

// Puts the length and the bytes back where they differ.
void putBack(const OpenFile& rom, const JournalContents& contents)
{
    bool changed = false;
    // The length is reset first whenever it differs; each range is then compared with what the
    // file holds now.
    if (rom.stamp().size != contents.length) {
        rom.truncate(contents.length);
        changed = true;
    }
    for (const JournalContents::Range& range : contents.ranges) {
        std::string now(range.before.size(), '\0');
        now.resize(rom.readAt(range.offset, now.data(), now.size()));
        // Ranges already holding their old bytes are skipped, so a ROM the save never touched is
        // neither written nor flushed.
        if (now == range.before) continue;
        rom.writeAt(range.offset, range.before);
        changed = true;
    }
    if (changed) rom.flush();
}

}  // namespace

fs::path journalPathOf(const fs::path& rom)
{
    return rom.parent_path() / pathFromUtf8("." + utf8Of(rom.filename()) + std::string(kSuffix));
}

JournalContents JournalContents::of(std::uint64_t length, const Patches& change, const Patches& before)
{
    JournalContents contents{.length = length, .ranges = {}};
    for (std::size_t i = 0; i < before.size() && i < change.size(); ++i) {
        const Patch& undo = before[i];
        // A Truncate undo belongs to an Extend patch, whose bytes lay past the old end; putBack's
        // length reset removes them, so ranges hold only bytes inside the old length.
        if (undo.kind == PatchKind::Truncate || undo.offset >= length) continue;
        // With an old length of 100, a Truncate at 60 has an Extend of 40 bytes at 60 as its undo:
        // inside is min(40, 100-60) = 40, and after stays empty because the change was not an
        // Overwrite.
        const std::size_t inside = static_cast<std::size_t>(std::min<std::uint64_t>(undo.bytes.size(), length - undo.offset));
        std::string after;
        if (change[i].kind == PatchKind::Overwrite) after = change[i].bytes.substr(0, inside);
        contents.ranges.push_back({undo.offset, undo.bytes.substr(0, inside), std::move(after)});
    }
    return contents;
}

std::string JournalContents::toBytes() const
{
    std::string bytes(kMagic);
    // Layout: the magic, the length (8 bytes) and the range count (4), then for each range its
    // offset (8), before size (4), after size (4) and the two byte strings, all little-endian.
    bytes += le64Bytes(length) + le32Bytes(static_cast<std::uint32_t>(ranges.size()));
    for (const Range& range : ranges) {
        bytes += le64Bytes(range.offset) + le32Bytes(static_cast<std::uint32_t>(range.before.size()))
                 + le32Bytes(static_cast<std::uint32_t>(range.after.size()));
        bytes += range.before + range.after;
    }
    return bytes + le64Bytes(checksumOf(bytes));
}

std::optional<JournalContents> JournalContents::fromBytes(std::string_view bytes)
{
    if (bytes.size() < kMagic.size() + 8 || !bytes.starts_with(kMagic)) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    // The last 8 bytes are the checksum of everything before them, magic included, compared as two
    // little-endian halves.
    if (readLe32(bytes, body.size()) != static_cast<std::uint32_t>(checksumOf(body))
        || readLe32(bytes, body.size() + 4) != static_cast<std::uint32_t>(checksumOf(body) >> 32))
        return std::nullopt;
    JournalReader reader(body.substr(kMagic.size()));
    JournalContents contents;
    std::uint32_t count = 0;
    if (!reader.number64(contents.length) || !reader.number32(count)) return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        Range range;
        std::uint32_t beforeSize = 0;
        std::uint32_t afterSize = 0;
        std::string_view before;
        std::string_view after;
        // A range is also refused when its after bytes are neither absent nor as long as its
        // before bytes, or when it reaches past the recorded length, tested as a subtraction so it
        // cannot overflow.
        if (!reader.number64(range.offset) || !reader.number32(beforeSize) || !reader.number32(afterSize)
            || (afterSize != 0 && afterSize != beforeSize) || !reader.take(beforeSize, before)
            || !reader.take(afterSize, after) || range.offset > contents.length
            || beforeSize > contents.length - range.offset)
            return std::nullopt;
        range.before = before;
        range.after = after;
        contents.ranges.push_back(std::move(range));
    }
    if (!reader.atEnd()) return std::nullopt;
    return contents;
}

WriteJournal::WriteJournal(const OpenFile& rom, const Patches& change, const Patches& before)
    : rom_(rom), contents_(JournalContents::of(rom.stamp().size, change, before))
{
    try {
        // The journal is on disk before the constructor returns; any failure, of the part or of
        // the rename, is reported as JournalFailed on the ROM path with its system error kept.
        writeJournalFile(journalPathOf(rom.path()), contents_.toBytes());
    } catch (const RomError& error) {
        throw RomError(RomErrorKind::JournalFailed, rom.path(), error.systemError());
    }
}

void WriteJournal::finish()
{
    removeJournal(journalPathOf(rom_.path()));
}

void WriteJournal::rollBack() noexcept
{
    try {
        putBack(rom_, contents_);
        removeJournal(journalPathOf(rom_.path()));
    } catch (const RomError&) {
        // The journal stays: the next opening of the ROM puts it back.
    }
}

LeftoverJournal rollBackLeftoverJournal(const OpenFile& rom)
{
    const fs::path journal = journalPathOf(rom.path());
    std::error_code error;
    // fs::exists with an error code returns false on error, so a journal whose existence cannot be
    // checked counts as none.
    if (!fs::exists(journal, error)) return LeftoverJournal::None;
    std::optional<JournalContents> contents;
    try {
        contents = JournalContents::fromBytes(readWhole(journal));
    } catch (const RomError& failure) {
        throw RomError(RomErrorKind::JournalDamaged, journal, failure.systemError());
    }
    // A read failure and a journal that does not parse both become JournalDamaged on the journal's
    // path, and the ROM is not touched.
    if (!contents) throw RomError(RomErrorKind::JournalDamaged, journal);
    const bool ours = onlyThisSaveChanged(rom, *contents);
    if (ours) putBack(rom, *contents);
    // The journal is removed whether or not its bytes were put back, so a journal left alone is
    // not found again.
    removeJournal(journal);
    return ours ? LeftoverJournal::RolledBack : LeftoverJournal::LeftAlone;
}

LeftoverJournal recoverInterruptedSave(const fs::path& rom, std::chrono::milliseconds lockWait)
{
    std::error_code error;
    if (!fs::exists(journalPathOf(rom), error)) return LeftoverJournal::None;
    std::optional<OpenFile> file;
    try {
        file.emplace(rom, FileAccess::Write);
    } catch (const RomError& failure) {
        // Only a ROM that cannot be opened for writing is reported as UnfinishedSave; other errors
        // pass through as they are.
        if (failure.kind() != RomErrorKind::CannotOpen) throw;
        throw RomError(RomErrorKind::UnfinishedSave, rom, failure.systemError());
    }
    file->lock(lockWait);
    const LeftoverJournal found = rollBackLeftoverJournal(*file);
    file->close(RomErrorKind::WriteFailed);
    return found;
}

}  // namespace velmora
