/*
 * Checks that droppedFilePath gives back a path only for a drop of exactly one local file, and an
 * empty string for several files, a web address, no URLs, plain text or a null pointer.
 */
#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include "support/window/QtPrinting.h"
#include "ui/window/DroppedFile.h"

namespace velmora {
namespace {

TEST(DroppedFile, OnlyExactlyOneLocalFileIsOffered)
{
    const struct {
        const char* name;
        QList<QUrl> urls;
        const char* path;
    } cases[] = {
        {"one file", {QUrl::fromLocalFile(QStringLiteral("/roms/my hack.gba"))}, "/roms/my hack.gba"},
        {"two files",
         {QUrl::fromLocalFile(QStringLiteral("/roms/a.gba")), QUrl::fromLocalFile(QStringLiteral("/roms/b.gba"))},
         ""},
        {"a web address", {QUrl(QStringLiteral("https://example.org/a.gba"))}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(droppedFilePath(&data), QString::fromUtf8(c.path)) << c.name;
    }
    // Text that spells out a path is not taken as a file: only URLs count.
    QMimeData text;
    text.setText(QStringLiteral("/roms/a.gba"));
    EXPECT_EQ(droppedFilePath(&text), QString());
    EXPECT_EQ(droppedFilePath(nullptr), QString());
}

}  // namespace
}  // namespace velmora
