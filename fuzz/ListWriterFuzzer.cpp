// The mart list writer on a ROM image in memory. The input's first bytes
// choose a list discovery finds and the length of its new list (up to
// past the most that may be written), the rest is the image. Whatever the
// plan, applied to the image, must give a ROM of at most 32 MiB in which
// discovery finds the list where the plan says, with the new items and
// every pointer that named it, and every other list as it was; a refusal
// must be one the input earns.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "editing/MartListChange.h"
#include "items/ItemTableFinder.h"
#include "rom/GbaPointer.h"

namespace {

using namespace velmora;

constexpr std::size_t kChoiceBytes = 3;

void check(bool holds)
{
    if (!holds) std::abort();
}

std::string applied(std::string image, const Patches& patches)
{
    for (const Patch& patch : patches) {
        switch (patch.kind) {
        case PatchKind::Overwrite:
            check(patch.offset + patch.bytes.size() <= image.size());
            image.replace(patch.offset, patch.bytes.size(), patch.bytes);
            break;
        case PatchKind::Extend:
            check(patch.offset == image.size());
            image += patch.bytes;
            break;
        case PatchKind::Truncate: check(false);
        }
    }
    return image;
}

// Items the game uses, chosen by the list's own bytes: the same input
// always gives the same list.
std::vector<std::uint16_t> itemsFor(const ItemTable& table, const UsedItems& used, std::size_t count, std::uint32_t seed)
{
    std::vector<std::uint16_t> usable;
    for (int item = 1; item <= table.count; ++item)
        if (used.contains(static_cast<std::uint16_t>(item))) usable.push_back(static_cast<std::uint16_t>(item));
    std::vector<std::uint16_t> items;
    if (usable.empty()) return items;
    for (std::size_t i = 0; i < count; ++i) items.push_back(usable[(seed + i * 7919) % usable.size()]);
    return items;
}

const MartList* listAt(const std::vector<MartList>& lists, std::uint64_t offset)
{
    return findScriptedList(lists, offset);
}

// Lists discovery finds, and how many offsets the commands name; none
// where it refuses the ROM as over its budget.
std::vector<MartList> listsOf(const std::string& rom, const ItemTable& table, std::size_t* namedOffsets = nullptr)
{
    std::vector<std::uint64_t> named;
    try {
        auto lists = findMartLists(rom, table, nullptr, &named);
        if (namedOffsets != nullptr) *namedOffsets = named.size();
        return lists;
    } catch (const DiscoveryOverBudget&) {
        return {};
    }
}

void writeList(const std::string& rom, const ItemTable& table, std::uint8_t which, std::size_t count)
{
    std::size_t namedOffsets = 0;
    const std::vector<MartList> lists = listsOf(rom, table, &namedOffsets);
    if (lists.empty()) return;
    const MartList& list = lists[which % lists.size()];
    const auto items = itemsFor(table, UsedItems(rom, table), count, which);
    const auto result = planMartList(rom, table, lists, namedOffsets, list, items);
    if (const auto* refusal = std::get_if<MartListRefusal>(&result)) {
        switch (refusal->kind) {
        case MartListRefusalKind::NoItems: check(items.empty()); break;
        case MartListRefusalKind::TooLong: check(items.size() > kMaxMartListItems); break;
        case MartListRefusalKind::NoFreeSpace: check(rom.size() + 2 * items.size() + 2 > kMaxRomSize - 32); break;
        case MartListRefusalKind::OverBudget: break;  // lists that share their tails, near discovery's budget
        default: check(false);  // every item is one the game uses, and a script names the list
        }
        return;
    }
    const auto& plan = std::get<MartListPlan>(result);
    const std::string after = applied(rom, plan.patches);
    check(after.size() <= kMaxRomSize);
    const std::vector<MartList> found = listsOf(after, table);
    const MartList* written = listAt(found, plan.offset);
    check(written != nullptr && written->items == items);
    for (const std::uint64_t reference : list.references)
        check(std::find(written->references.begin(), written->references.end(), reference) != written->references.end());
    for (const MartList& other : lists) {
        if (other.offset == list.offset) continue;
        const MartList* kept = listAt(found, other.offset);
        check(kept != nullptr && kept->items == other.items);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kChoiceBytes + RomHeader::kSize) return 0;
    const std::uint8_t which = data[0];
    const std::size_t count = static_cast<std::size_t>(data[1] | (data[2] & 0x07) << 8) % (kMaxMartListItems + 8);
    const std::string rom(reinterpret_cast<const char*>(data + kChoiceBytes), size - kChoiceBytes);
    const RomHeader header = RomHeader::fromBytes(rom);
    if (const auto found = findItemTable(rom, header)) writeList(rom, found->table, which, count);
    return 0;
}
