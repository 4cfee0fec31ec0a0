#pragma once
// The search windows use the main window's small Tahoma face (DejaVu Sans
// where Tahoma is missing); windows do not inherit their owner's font.

#include <QFont>
#include <QWidget>

namespace velmora {

inline void useClassicFont(QWidget* window)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    window->setFont(font);
}

}  // namespace velmora
