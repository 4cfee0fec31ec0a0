/*
 * Wraps a label in a frameless, transparent scroll area that takes the label's place in the same
 * parent and scrolls vertically only. The area's name is the label's name plus "Scroll".
 */
#include "ui/window/ScrollingLabel.h"

#include <QLabel>
#include <QScrollArea>

namespace velmora {

QScrollArea* scrollWhatDoesNotFit(QLabel* label)
{
    // The area is created in the label's parent and copies its geometry before setWidget moves the
    // label into the area.
    auto* area = new QScrollArea(label->parentWidget());
    area->setObjectName(label->objectName() + QStringLiteral("Scroll"));
    area->setGeometry(label->geometry());
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A resizable widget with word wrap lets the label take the area's width and grow in height,
    // which brings up the vertical bar.
    area->setWidgetResizable(true);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    label->setWordWrap(true);
    area->setWidget(label);
    label->setAutoFillBackground(false);  // setWidget() fills it
    area->show();
    return area;
}

}  // namespace velmora
