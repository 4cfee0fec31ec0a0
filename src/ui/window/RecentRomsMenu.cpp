/*
 * Keeps a fixed set of ten menu actions plus Clear List and rewrites their texts, data and
 * visibility from RecentRoms on every refresh. A chosen entry emits its path, which is stored in
 * the action's data. Changes made through add, remove and Clear List refresh at once, and opening
 * the menu or its parent refreshes too.
 */
#include "ui/window/RecentRomsMenu.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "ui/window/UiText.h"

namespace velmora {
namespace {

constexpr int kClearList = 1752;

QString entryText(int number, const QString& path)
{
    // A single "&" would underline the next letter instead of showing.
    QString name = QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Only 1 to 9 get an accelerator; the tenth entry reads "10 name" without one.
    return (number < 10 ? QStringLiteral("&%1 ").arg(number) : QStringLiteral("%1 ").arg(number)) + name;
}

}  // namespace

// The entries are made once and only changed afterwards, so that no entry
// is deleted while its own click is still being handled.
RecentRomsMenu::RecentRomsMenu(QMenu* menu) : QObject(menu), menu_(menu)
{
    menu_->setToolTipsVisible(true);
    for (int row = 0; row < RecentRoms::kMaxEntries; ++row) {
        QAction* entry = menu_->addAction(QString());
        entry->setObjectName(QStringLiteral("mnu_recent_rom"));
        connect(entry, &QAction::triggered, this, [this, entry] {
            // A hidden or stale entry carries empty data and emits nothing.
            if (const QString path = entry->data().toString(); !path.isEmpty()) emit chosen(path);
        });
        entries_.push_back(entry);
    }
    menu_->addSeparator();
    QAction* clear = menu_->addAction(uiText(kClearList));
    clear->setObjectName(QStringLiteral("mnu_recent_clear"));
    connect(clear, &QAction::triggered, this, [this] {
        // Clearing through RecentRoms writes to settings, so the cleared list is seen by every
        // other menu on its next refresh.
        list_.clear();
        refresh();
    });
    connect(menu_, &QMenu::aboutToShow, this, &RecentRomsMenu::refresh);
    // A disabled submenu cannot open and so never sends its own aboutToShow. Refreshing when the
    // parent opens lets it become enabled again after entries were added elsewhere.
    if (auto* holder = qobject_cast<QMenu*>(menu_->parentWidget()))
        connect(holder, &QMenu::aboutToShow, this, &RecentRomsMenu::refresh);
    refresh();
}

void RecentRomsMenu::add(const QString& path)
{
    list_.add(path);
    refresh();
}

void RecentRomsMenu::remove(const QString& path)
{
    list_.remove(path);
    refresh();
}

void RecentRomsMenu::refresh()
{
    const QStringList paths = list_.paths();
    for (qsizetype row = 0; row < static_cast<qsizetype>(entries_.size()); ++row) {
        QAction* entry = entries_[static_cast<std::size_t>(row)];
        const bool used = row < paths.size();
        entry->setVisible(used);
        entry->setData(used ? paths[row] : QString());
        entry->setText(used ? entryText(static_cast<int>(row) + 1, paths[row]) : QString());
        entry->setToolTip(used ? QDir::toNativeSeparators(paths[row]) : QString());
    }
    // Disables the whole submenu when there are no paths, leaving Clear List unreachable too.
    menu_->setEnabled(!paths.isEmpty());
}

}  // namespace velmora
