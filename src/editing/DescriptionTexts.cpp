/*
 * Turns the outcomes of changing a description into interface text through numbered string-table
 * entries, passing numbers and item names in as arguments. nameList shortens long lists of items
 * sharing a text.
 */
#include "editing/DescriptionTexts.h"

#include "editing/ItemEditing.h"
#include "items/NameCharacters.h"
#include "rom/HexText.h"
#include "strings/StringTable.h"

namespace velmora {
namespace {

// More names than this are counted, not listed.
constexpr std::size_t kNamesListed = 3;

std::string nameList(const std::vector<std::string>& names)
{
    std::string listed;
    for (std::size_t i = 0; i < names.size() && i < kNamesListed; ++i) listed += (i == 0 ? "" : ", ") + names[i];
    // Up to three names are joined in full. For five names, the first three are listed and entry
    // 1149 gets the remaining count 2.
    if (names.size() <= kNamesListed) return listed;
    return formatUiString(1149, {listed, std::to_string(names.size() - kNamesListed)});
}

}  // namespace

std::string descriptionRefusalText(const DescriptionRefusal& refusal)
{
    switch (refusal.kind) {
    case DescriptionRefusalKind::Empty: return loadUiString(1140);
    // The characters the game cannot store are named through describeCharacters.
    case DescriptionRefusalKind::Unstorable: return formatUiString(1141, {describeCharacters(refusal.characters)});
    case DescriptionRefusalKind::HoldsEndByte: return loadUiString(1142);
    case DescriptionRefusalKind::TooManyLines: return formatUiString(1143, {std::to_string(refusal.lines)});
    case DescriptionRefusalKind::LineTooWide:
        // The line number and refusal.fitting are the two arguments of entry 1144.
        return formatUiString(1144, {std::to_string(refusal.line), refusal.fitting});
    case DescriptionRefusalKind::NoFreeSpace: return formatUiString(1145, {std::to_string(refusal.bytesNeeded)});
    case DescriptionRefusalKind::OffsetChangedToo: return loadUiString(1146);
    }
    // Reached only for a kind outside the listed enumerators; gives an empty text.
    return {};
}

std::string descriptionMovedText(std::uint32_t offset)
{
    return formatUiString(1147, {hexAndDecimal(offset)});
}

std::string sharedDescriptionText(const std::vector<std::string>& names)
{
    return formatUiString(1148, {nameList(names)});
}

std::string referencedDescriptionText(int pointers)
{
    return formatUiString(1154, {std::to_string(pointers)});
}

std::string descriptionBoxText(const DescriptionBox& box)
{
    return formatUiString(1150, {std::to_string(box.lines), std::to_string(box.lineWidth)});
}

}  // namespace velmora
