/*
 * Downloads the update file into the update folder, under the last part of its address. The name
 * is checked before any transfer starts. The fetch is bounded by the update-file size limit. The
 * bytes are written through a save file that is committed only once all of them are written.
 */
#include "update/window/FetchUpdateFile.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "update/UpdateFileName.h"
#include "update/UpdateServer.h"
#include "update/window/UpdateFetcher.h"

namespace velmora {
namespace {

// Written aside and renamed into place, so a failed write never leaves half
// a file under the update's name.
bool store(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    // The order of the && matters: a short write skips commit, so the update's name never holds a
    // partial file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void tellTransferFailed(UserPrompts& prompts, QWidget* parent)
{
    prompts.showMessage(
        parent, UserPrompts::Icon::Information, kProgramTitle,
        QStringLiteral(
            "An error has occured in the file transfer or write. Please try again later."));
}

}  // namespace

bool fetchUpdateFile(UpdateFetcher& client, const QString& address, const QString& folder,
                     UserPrompts& prompts, QWidget* parent)
{
    if (client.isBusy()) return false;
    const auto name = updateFileNameOf(address.toStdString());
    if (!name) {
        tellTransferFailed(prompts, parent);
        return false;
    }
    const auto answer = client.fetch(QUrl(address), kMaxUpdateFileBytes);
    // An aborted fetch means the dialog was closed, so nobody waits for a message and none is
    // shown.
    if (answer.aborted) return false;
    if (!answer.ok() ||
        !store(answer.body, QDir(folder).filePath(QString::fromStdString(*name)))) {
        tellTransferFailed(prompts, parent);
        return false;
    }
    return true;
}

}  // namespace velmora
