/*
 * Turns a list of patches into the list that undoes it, and writes a list so that a failure
 * part-way puts the written bytes back. replacedBytes walks the patches in order and tracks the
 * file's length, so each patch is checked against the length the ones before it leave;
 * writePatches applies them in the same order and, on a RomError, replays the undo list backwards.
 * coalesced can run first to merge many nearby Overwrite patches into a few spans read from the
 * file.
 */
#include "rom/RomPatch.h"

#include <algorithm>

#include "rom/GbaPointer.h"
#include "rom/OpenFile.h"

namespace velmora {
namespace {

std::string readExactly(const OpenFile& file, std::uint64_t offset, std::uint64_t count)
{
    std::string bytes(static_cast<std::size_t>(count), '\0');
    if (file.readAt(offset, bytes.data(), bytes.size()) != bytes.size())
        file.fail(RomErrorKind::ReadFailed, 0, offset);
    return bytes;
}

// What undoes one patch, with `length` the file's length before it (moved
// on to the length after it).
Patch undoOf(const OpenFile& file, const Patch& patch, std::uint64_t& length)
{
    switch (patch.kind) {
    case PatchKind::Overwrite:
        // Written as a subtraction so that offset plus size cannot overflow; a patch ending
        // exactly at the length passes.
        if (patch.offset > length || patch.bytes.size() > length - patch.offset)
            file.fail(RomErrorKind::WriteBeyondEnd, 0, patch.offset);
        return {patch.offset, readExactly(file, patch.offset, patch.bytes.size())};
    case PatchKind::Extend:
        // A cartridge holds no more: a pointer could not reach past it.
        if (patch.offset != length || patch.bytes.size() > kMaxRomSize - std::min<std::uint64_t>(length, kMaxRomSize))
            file.fail(RomErrorKind::WriteBeyondEnd, 0, patch.offset);
        length += patch.bytes.size();
        return {patch.offset, {}, PatchKind::Truncate};
    case PatchKind::Truncate: {
        if (patch.offset > length) file.fail(RomErrorKind::WriteBeyondEnd, 0, patch.offset);
        // The cut bytes, from the offset to the old length, come back as an Extend at the same
        // offset: with a 100-byte file, a Truncate at 60 gives an Extend of 40 bytes at 60.
        Patch cut{patch.offset, readExactly(file, patch.offset, length - patch.offset), PatchKind::Extend};
        length = patch.offset;
        return cut;
    }
    }
    return {};
}

void apply(const OpenFile& file, const Patch& patch)
{
    if (patch.kind == PatchKind::Truncate) file.truncate(patch.offset);
    else file.writeAt(patch.offset, patch.bytes);
}

// Puts back the bytes of the first `count` patches, the last one first so
// that overlapping patches end as they began. A failure here is not
// reported over the one that caused the restoring.
void restore(const OpenFile& file, const Patches& before, std::size_t count)
{
    // i counts down from count-1 to 0; each failure is swallowed so the remaining patches are
    // still tried.
    for (std::size_t i = count; i-- > 0;) {
        try {
            apply(file, before[i]);
        } catch (const RomError&) {
        }
    }
    try {
        file.flush();
    } catch (const RomError&) {
    }
}

// Fewer patches than this are written as they are.
constexpr std::size_t kCoalesceFrom = 64;
// Patches at most this far apart share a span.
constexpr std::uint64_t kSpanGap = 4096;

struct Span {
    std::uint64_t begin;
    std::uint64_t end;
};

std::vector<Span> spansOf(const Patches& patches)
{
    std::vector<Span> ranges;
    for (const Patch& patch : patches)
        if (patch.kind == PatchKind::Overwrite && !patch.bytes.empty())
            ranges.push_back({patch.offset, patch.offset + patch.bytes.size()});
    std::sort(ranges.begin(), ranges.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::vector<Span> spans;
    for (const Span& range : ranges) {
        // Ranges are sorted by start, so each one either joins the last span or opens a new one:
        // [100,104) and [3000,3004) merge into [100,3004), since 3000 is within 4096 of 104, while
        // [5000,5004) would open a span of its own.
        if (!spans.empty() && range.begin <= spans.back().end + kSpanGap) spans.back().end = std::max(spans.back().end, range.end);
        else spans.push_back(range);
    }
    return spans;
}

}  // namespace

Patches coalesced(const OpenFile& rom, const Patches& patches)
{
    if (patches.size() < kCoalesceFrom) return patches;
    const std::vector<Span> spans = spansOf(patches);
    const std::uint64_t length = rom.stamp().size;
    Patches result;
    for (const Span& span : spans) {
        if (span.end > length) rom.fail(RomErrorKind::WriteBeyondEnd, 0, span.begin);
        result.push_back({span.begin, readExactly(rom, span.begin, span.end - span.begin)});
    }
    for (const Patch& patch : patches) {
        if (patch.kind != PatchKind::Overwrite || patch.bytes.empty()) continue;
        // The spans are sorted and cover every non-empty Overwrite, so the last span beginning at
        // or before the patch's offset holds it; applying the patches in list order lets a later
        // overlapping patch win.
        const auto span = std::upper_bound(result.begin(), result.end(), patch.offset,
                                           [](std::uint64_t at, const Patch& p) { return at < p.offset; }) - 1;
        span->bytes.replace(patch.offset - span->offset, patch.bytes.size(), patch.bytes);
    }
    for (const Patch& patch : patches)
        if (patch.kind != PatchKind::Overwrite) result.push_back(patch);
    return result;
}

Patches replacedBytes(const OpenFile& rom, const Patches& patches)
{
    std::uint64_t length = rom.stamp().size;
    Patches before;
    before.reserve(patches.size());
    for (const Patch& patch : patches) before.push_back(undoOf(rom, patch, length));
    return before;
}

Patches replacedBytes(const std::filesystem::path& rom, const Patches& patches)
{
    return replacedBytes(OpenFile(rom, FileAccess::Read), patches);
}

void writePatches(const OpenFile& file, const Patches& patches)
{
    writePatches(file, patches, replacedBytes(file, patches));
}

void writePatches(const OpenFile& file, const Patches& patches, const Patches& before)
{
    for (const Patch& patch : patches) file.reserve(patch.offset, patch.bytes.size());
    std::size_t written = 0;
    try {
        for (; written < patches.size(); ++written) apply(file, patches[written]);
        file.flush();
    } catch (const RomError&) {
        // A failure inside apply may have left that patch half-written, so it is restored too; a
        // failure in flush, after every patch was applied, restores them all.
        restore(file, before, written < patches.size() ? written + 1 : written);
        throw;
    }
}

void writePatches(const std::filesystem::path& rom, const Patches& patches)
{
    OpenFile file(rom, FileAccess::Write);
    writePatches(file, patches);
    file.close(RomErrorKind::WriteFailed);
}

}  // namespace velmora
