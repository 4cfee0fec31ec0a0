#pragma once
// What a save changed, in the words the speech box says after it and
// Edit > Undo says when it takes it back.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

namespace velmora {

// A mart's items against what it sold before: "Viridian City: slot 3:
// ANTIDOTE (was POTION)" for the slots that changed, or "Viridian City: 5
// items (was 4)" for another length.
[[nodiscard]] QString martChangeText(const QString& town, std::span<const std::uint16_t> before,
                                     std::span<const std::uint16_t> after,
                                     const std::function<QString(std::uint16_t)>& nameOf);

// "POTION: Price, Description": the item and the fields a save changed.
[[nodiscard]] QString itemChangeText(const QString& item, const QStringList& fields);

// "POTON: the name (was POTION)".
[[nodiscard]] QString renameText(const QString& name, const QString& before);

}  // namespace velmora
