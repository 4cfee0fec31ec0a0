/*
 * Reads a drop's data and returns a path only for exactly one local-file URL; null data, no URLs,
 * several, or remote yield the empty string.
 */
#include "ui/window/DroppedFile.h"

#include <QMimeData>
#include <QUrl>

namespace velmora {

QString droppedFilePath(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace velmora
