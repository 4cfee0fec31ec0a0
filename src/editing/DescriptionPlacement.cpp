#include "editing/DescriptionPlacement.h"

#include <algorithm>
#include <optional>

#include "editing/ItemEditing.h"
#include "items/ItemRecord.h"
#include "marts/MartFinder.h"
#include "rom/FreeSpace.h"
#include "rom/GbaPointer.h"

namespace velmora {
namespace {

constexpr char kEndByte = '\xFF';

// The description of each item 1 ... count as the image holds it: where it
// starts and where its end byte lies; no end within the bytes the editor
// reads gives none.
struct TextBytes {
    std::uint64_t start = 0;
    std::optional<std::uint64_t> end;

    // The bytes [start, end], or [start, start + limit) without an end byte.
    [[nodiscard]] std::uint64_t last() const { return end ? *end : start + kMaxDescriptionBytes - 1; }
    [[nodiscard]] bool overlaps(const TextBytes& other) const
    {
        return start <= other.last() && other.start <= last();
    }
};

TextBytes textAt(std::string_view image, std::uint64_t start)
{
    if (start >= image.size()) return {start, std::nullopt};
    const std::size_t found = image.substr(start, kMaxDescriptionBytes + 1).find(kEndByte);
    if (found == std::string_view::npos) return {start, std::nullopt};
    return {start, start + found};
}

std::optional<std::uint32_t> descriptionOffsetOf(const LoadedRom& rom, std::string_view image, int item)
{
    const std::uint64_t at = rom.items.recordOffset(item);
    if (at + rom.items.recordSize > image.size()) return std::nullopt;
    return ItemRecord::fromBytes(image.substr(at, rom.items.recordSize)).descriptionOffsetIn(image.size());
}

// Whether [begin, end) holds any byte of the item table or of a list the
// scripts use.
bool stepsOnKnownData(const LoadedRom& rom, std::uint64_t begin, std::uint64_t end)
{
    if (rom.items.overlaps(begin, end)) return true;
    return std::any_of(rom.martLists.begin(), rom.martLists.end(), [&](const MartList& list) {
        return begin < list.end() && list.offset < end;
    });
}

std::vector<int> itemsSharing(const LoadedRom& rom, std::string_view image, int item, const TextBytes& text)
{
    std::vector<int> sharing;
    for (int other = 1; other <= rom.items.count; ++other) {
        if (other == item) continue;
        const auto offset = descriptionOffsetOf(rom, image, other);
        if (offset && textAt(image, *offset).overlaps(text)) sharing.push_back(other);
    }
    return sharing;
}

// The aligned words outside the item table (item 0's record included)
// that point into `text`, and the operands of the game's scripts that name
// it at other offsets.
int pointersInto(const LoadedRom& rom, std::string_view image, const TextBytes& text)
{
    int count = 0;
    for (std::uint64_t at = 0; at + 4 <= image.size(); at += 4) {
        const auto target = pointerAt(image, at);
        if (target && *target >= text.start && *target <= text.last() && !rom.items.overlaps(at, at + 4))
            ++count;
    }
    if (rom.maps) {
        const auto& targets = rom.maps->unalignedScriptTargets;
        count += static_cast<int>(std::upper_bound(targets.begin(), targets.end(), text.last())
                                  - std::lower_bound(targets.begin(), targets.end(), text.start));
    }
    return count;
}

DescriptionSharing sharingOf(const LoadedRom& rom, std::string_view image, int item, const TextBytes& text)
{
    return {itemsSharing(rom, image, item, text), pointersInto(rom, image, text)};
}

}  // namespace

DescriptionSharing descriptionSharing(const LoadedRom& rom, std::string_view image, int item)
{
    const auto offset = descriptionOffsetOf(rom, image, item);
    if (!offset) return {};
    return sharingOf(rom, image, item, textAt(image, *offset));
}

std::variant<DescriptionPlan, DescriptionRefusal> placeDescription(const LoadedRom& rom, std::string_view image,
                                                                   int item, std::uint32_t oldOffset,
                                                                   std::string_view text)
{
    std::string bytes(text);
    bytes += kEndByte;
    const TextBytes old = textAt(image, oldOffset);
    DescriptionPlan plan{.offset = oldOffset, .sharing = sharingOf(rom, image, item, old)};
    const bool fits = old.end && text.size() <= *old.end - old.start;
    if (fits && plan.sharing.none() && !stepsOnKnownData(rom, oldOffset, oldOffset + bytes.size())) {
        plan.patches = {{oldOffset, std::move(bytes)}};
        return plan;
    }
    auto placed = placeInFreeSpace(image, bytes);
    if (!placed) return DescriptionRefusal{.kind = DescriptionRefusalKind::NoFreeSpace, .bytesNeeded = bytes.size()};
    plan.offset = static_cast<std::uint32_t>(placed->offset);
    plan.moved = true;
    plan.patches = std::move(placed->patches);
    return plan;
}

}  // namespace velmora
