/*
 * Stores the recent-ROM list in QSettings and opens a fresh settings object on every call, so
 * nothing is cached between calls. paths() reads and cleans the stored list. add and remove change
 * the cleaned list and write it back. An empty list removes the key entirely.
 */
#include "ui/window/RecentRoms.h"

#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace velmora {
namespace {

const QString kKey = QStringLiteral("RecentRoms");

// On Windows a file in %APPDATA%\Velmora, beside the user's other Velmora
// files, in place of the registry.
std::unique_ptr<QSettings> settings()
{
#ifdef Q_OS_WIN
    // On Windows the INI format is chosen so the list is kept in a file rather than the registry.
    constexpr auto kFormat = QSettings::IniFormat;
#else
    constexpr auto kFormat = QSettings::NativeFormat;
#endif
    return std::make_unique<QSettings>(kFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                                       QStringLiteral("Velmora"));
}

QString absolute(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

void store(const QStringList& paths)
{
    const auto kept = settings();
    // Removing the key keeps an empty list from being stored as an empty value.
    if (paths.isEmpty()) kept->remove(kKey);
    else kept->setValue(kKey, paths);
}

}  // namespace

QStringList RecentRoms::paths() const
{
    QStringList paths;
    // Cleans whatever is stored: empty entries and repeats are dropped and reading stops short of
    // more than ten, so a hand-edited file cannot overfill the menu.
    for (const QString& path : settings()->value(kKey).toStringList())
        if (!path.isEmpty() && !paths.contains(path) && paths.size() < kMaxEntries) paths << path;
    return paths;
}

void RecentRoms::add(const QString& path)
{
    QStringList paths = this->paths();
    // Removing before prepending moves an existing path to the front instead of duplicating it.
    // With ten paths stored, a new one is prepended and mid drops the eleventh.
    paths.removeAll(absolute(path));
    paths.prepend(absolute(path));
    store(paths.mid(0, kMaxEntries));
}

void RecentRoms::remove(const QString& path)
{
    QStringList paths = this->paths();
    paths.removeAll(absolute(path));
    store(paths);
}

void RecentRoms::clear()
{
    store({});
}

}  // namespace velmora
