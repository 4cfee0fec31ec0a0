#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include "support/TempDir.h"
#include "support/window/QtPrinting.h"
#include "ui/window/RecentRoms.h"

namespace velmora {
namespace {

// Where the program keeps the list: an .ini file on Windows, the platform's
// own format elsewhere.
#ifdef Q_OS_WIN
constexpr auto kFormat = QSettings::IniFormat;
constexpr auto kFileEnding = "/Velmora/Velmora.ini";
#else
constexpr auto kFormat = QSettings::NativeFormat;
constexpr auto kFileEnding = "/Velmora/Velmora.conf";
#endif

// An absolute name (on Windows with the drive) in a folder "roms".
QString rom(const QString& name)
{
    return QDir::rootPath() + QStringLiteral("roms/") + name;
}

class RecentRomsTest : public ::testing::Test {
protected:
    RecentRomsTest() { recent.clear(); }
    ~RecentRomsTest() override { recent.clear(); }

    RecentRoms recent;
};

// The window tests' main() points the user's configuration at a folder of
// its own; this is what keeps every test away from the real one.
TEST_F(RecentRomsTest, TestsKeepTheListOutsideTheUsersConfiguration)
{
    const QSettings settings(kFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    const QString temporary = QDir::cleanPath(QDir::tempPath());
    EXPECT_TRUE(settings.fileName().startsWith(temporary + QLatin1Char('/'))) << settings.fileName();
    EXPECT_TRUE(settings.fileName().endsWith(QString::fromLatin1(kFileEnding))) << settings.fileName();
}

TEST_F(RecentRomsTest, KeepsTheTenNewestFirstEachOnce)
{
    for (int n = 1; n <= 12; ++n) recent.add(rom(QStringLiteral("%1.gba").arg(n)));
    recent.add(rom("5.gba"));
    recent.add(rom("../roms/12.gba"));  // the same file, written otherwise
    QStringList expected;
    for (const char* name : {"12", "5", "11", "10", "9", "8", "7", "6", "4", "3"})
        expected << rom(QString::fromLatin1(name) + ".gba");
    EXPECT_EQ(recent.paths(), expected);
    EXPECT_EQ(RecentRoms().paths(), expected);  // kept, not held

    recent.remove(rom("5.gba"));
    EXPECT_EQ(recent.paths().size(), 9);
    EXPECT_FALSE(recent.paths().contains(rom("5.gba")));
    recent.clear();
    EXPECT_TRUE(recent.paths().isEmpty());
}

TEST_F(RecentRomsTest, ARelativePathIsKeptAbsolute)
{
    recent.add(QStringLiteral("hack.gba"));
    EXPECT_EQ(recent.paths(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("hack.gba"))});
}

// A list written by hand or by another version: doubles, empty entries and
// more than ten are read past.
TEST_F(RecentRomsTest, ReadsAnUntidyListSafely)
{
    QSettings settings(kFormat, QSettings::UserScope, QStringLiteral("Velmora"), QStringLiteral("Velmora"));
    QStringList untidy{"/a.gba", "", "/a.gba", "/b.gba"};
    for (int n = 0; n < 20; ++n) untidy << QStringLiteral("/%1.gba").arg(n);
    settings.setValue(QStringLiteral("RecentRoms"), untidy);
    settings.sync();
    const QStringList paths = recent.paths();
    ASSERT_EQ(paths.size(), RecentRoms::kMaxEntries);
    EXPECT_EQ(paths.mid(0, 3), (QStringList{"/a.gba", "/b.gba", "/0.gba"}));
}

}  // namespace
}  // namespace velmora
