/*
 * Turns a mart-list refusal or a finished mart-list plan into a UI message, with the string-table
 * entry's arguments filled from the refusal or plan fields.
 */
#include "ui/MartListTexts.h"

#include "rom/HexText.h"
#include "ui/StringTable.h"

namespace velmora {

std::string martListRefusalText(const MartListRefusal& refusal, int itemCount)
{
    const std::string position = std::to_string(refusal.position);
    const std::string item = std::to_string(refusal.item);
    switch (refusal.kind) {
    case MartListRefusalKind::NoItems: return loadUiString(1809);
    // Arguments in order: the refused position, the item number, then `itemCount`.
    case MartListRefusalKind::NoSuchItem: return formatUiString(1810, {position, item, std::to_string(itemCount)});
    case MartListRefusalKind::UnusedItem: return formatUiString(1811, {position, item});
    case MartListRefusalKind::NoScript: return loadUiString(1812);
    case MartListRefusalKind::NotUsedByGame:
        return formatUiString(1818, {hexNumber(refusal.offset), std::to_string(refusal.offset)});
    case MartListRefusalKind::NoFreeSpace: return formatUiString(1813, {std::to_string(refusal.bytesNeeded)});
    }
    return {};
}

std::string martListResultText(const MartListPlan& plan, std::uint64_t before, std::size_t count)
{
    // A plan that was not moved reports only the count.
    if (!plan.moved) return formatUiString(1815, {std::to_string(count)});
    // The offsets are given in both hex and decimal; the last argument is one fewer than the
    // patches the plan holds.
    return formatUiString(1816, {std::to_string(count), hexAndDecimal(plan.offset), hexAndDecimal(before),
                                 std::to_string(plan.patches.size() - 1)});
}

}  // namespace velmora
