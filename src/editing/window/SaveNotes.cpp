/*
 * Builds one-line save notes: a mart's list change position by position, an item's changed fields
 * and a rename.
 */
#include "editing/window/SaveNotes.h"

#include "ui/window/UiText.h"

namespace velmora {

QString martChangeText(const QString& town, std::span<const std::uint16_t> before,
                       std::span<const std::uint16_t> after, const std::function<QString(std::uint16_t)>& nameOf)
{
    // Lists of different lengths report only the two counts, the new one first.
    if (before.size() != after.size())
        return town + QStringLiteral(": ") + uiText(1622).arg(after.size()).arg(before.size());
    QStringList changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed << uiText(1621).arg(i + 1).arg(nameOf(after[i]), nameOf(before[i]));
    // With no difference the note is only the town's name.
    return changed.isEmpty() ? town : town + QStringLiteral(": ") + changed.join(QStringLiteral("; "));
}

QString itemChangeText(const QString& item, const QStringList& fields)
{
    return fields.isEmpty() ? item : item + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
}

QString renameText(const QString& name, const QString& before)
{
    return name + QStringLiteral(": ") + uiText(1624).arg(before);
}

}  // namespace velmora
