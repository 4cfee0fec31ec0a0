#include "ui/window/InterfaceFont.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace velmora {

// Only the regular face: Wine's bold Tahoma is wider but hardly heavier,
// while Qt's emboldened regular face reads as bold.
void registerInterfaceFont()
{
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(regular)) QFontDatabase::addApplicationFont(regular);
}

QFont interfaceFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return font;
}

}  // namespace velmora
