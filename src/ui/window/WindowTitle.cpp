#include "ui/window/WindowTitle.h"

#include <QFileInfo>

#include "ui/window/UiText.h"

namespace velmora {

QString windowTitleFor(const QString& romPath)
{
    if (romPath.isEmpty()) return kProgramTitle;
    // Qt shows "[*][*]" as a literal "[*]", so a file name holding one
    // is not taken for the mark.
    const QString fileName =
        QFileInfo(romPath).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return QStringLiteral("Velmora \u2013 ") + fileName + QStringLiteral("[*]");
}

}  // namespace velmora
