#pragma once
// File > Recent ROMs over RecentRoms: one entry per ROM, newest first
// ("&1 my-hack.gba", the full path as tool tip), then Clear List; the menu
// is disabled while the list is empty. It shows the list anew whenever it
// or the menu holding it opens, and after every change made through it.

#include <QObject>
#include <vector>

#include "ui/window/RecentRoms.h"

class QAction;
class QMenu;

namespace velmora {

class RecentRomsMenu : public QObject {
    Q_OBJECT

public:
    explicit RecentRomsMenu(QMenu* menu);

    void add(const QString& path);
    void remove(const QString& path);
    void refresh();

signals:
    void chosen(const QString& path);

private:
    QMenu* menu_;
    std::vector<QAction*> entries_;  // one per place in the list
    RecentRoms list_;
};

}  // namespace velmora
