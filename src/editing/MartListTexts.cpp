/*
 * Turns mart list results into interface text. Each refusal kind picks a string from the UI table
 * and fills in its position, item, offset, byte count or limit. A successful plan gives one
 * sentence that depends on whether the list moved, plus a second when several commands open it.
 */
#include "editing/MartListTexts.h"

#include "rom/HexText.h"
#include "strings/StringTable.h"

namespace velmora {

std::string martListRefusalText(const MartListRefusal& refusal, int itemCount)
{
    const std::string position = std::to_string(refusal.position);
    const std::string item = std::to_string(refusal.item);
    switch (refusal.kind) {
    case MartListRefusalKind::NoItems: return loadUiString(1809);
    case MartListRefusalKind::NoSuchItem: return formatUiString(1810, {position, item, std::to_string(itemCount)});
    case MartListRefusalKind::UnusedItem: return formatUiString(1811, {position, item});
    case MartListRefusalKind::NoScript: return loadUiString(1812);
    case MartListRefusalKind::NotUsedByGame:
        return formatUiString(1818, {hexAndDecimal(refusal.offset)});
    case MartListRefusalKind::NoFreeSpace: return formatUiString(1813, {std::to_string(refusal.bytesNeeded)});
    case MartListRefusalKind::TooLong: return formatUiString(1822, {std::to_string(kMaxMartListItems)});
    case MartListRefusalKind::OverBudget: return loadUiString(1824);
    case MartListRefusalKind::EndsInOtherList: return formatUiString(1825, {hexAndDecimal(refusal.offset)});
    }
    // Reached only for a kind value outside the listed cases, and gives empty text.
    return {};
}

std::string martSlotRefusalText(const MartListRefusal& refusal, int itemCount)
{
    const std::string slot = std::to_string(refusal.position);
    const std::string item = std::to_string(refusal.item);
    switch (refusal.kind) {
    case MartListRefusalKind::NoSuchItem: return formatUiString(1908, {slot, item, std::to_string(itemCount)});
    case MartListRefusalKind::UnusedItem: return formatUiString(1907, {slot, item});
    // Slot texts differ only for the two item kinds; every other kind reads as a list refusal.
    default: return martListRefusalText(refusal, itemCount);
    }
}

std::string martListResultText(const MartListPlan& plan, std::uint64_t before, std::size_t count)
{
    const std::string said =
        plan.moved ? formatUiString(1816, {std::to_string(count), hexAndDecimal(plan.offset), hexAndDecimal(before),
                                           std::to_string(plan.commands)})
                   : formatUiString(1815, {std::to_string(count)});
    // A list opened by two or more commands gets a second sentence, since the change shows in each
    // mart that uses it.
    if (plan.commands < 2) return said;
    return said + " " + formatUiString(1823, {std::to_string(plan.commands)});
}

}  // namespace velmora
