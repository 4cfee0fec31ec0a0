#pragma once
// What a drop on a window offers to open: exactly one local file. Several
// files, folders of a file manager's selection counted alike, or a remote
// address are refused, so a drop never opens a file the user did not mean.

#include <QString>

class QMimeData;

namespace velmora {

// The file's local path, or the empty text when the drop offers none.
[[nodiscard]] QString droppedFilePath(const QMimeData* data);

}  // namespace velmora
