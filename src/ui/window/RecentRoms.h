#pragma once
// The ROMs opened last, newest first, at most ten, kept in the user's
// configuration (QSettings of "Velmora", key RecentRoms; on Linux
// ~/.config/Velmora/Velmora.conf, on Windows %APPDATA%\Velmora\Velmora.ini).
// Each file stands once, by its absolute path. Every call reads or writes
// the settings anew, so two windows or two running programs never keep a
// stale copy.

#include <QStringList>

namespace velmora {

class RecentRoms {
public:
    static constexpr int kMaxEntries = 10;

    [[nodiscard]] QStringList paths() const;
    // Puts the file first, dropping its older entry and the eleventh.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();
};

}  // namespace velmora
