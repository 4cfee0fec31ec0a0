/*
 * Runs the update dialog's two steps. Check reads the server from the settings, fetches the
 * version file and then the address file, and compares the server's version with the program's
 * own. Download prepares the update folder and fetches the file into it. Each step waits inside
 * the fetcher's local event loop, during which the dialog can be closed or deleted. So each
 * handler records a QPointer and the closing count before it waits, and stops when either has
 * changed.
 */
#include "update/window/UpdateDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include "rom/DataFiles.h"
#include "rom/IniFile.h"
#include "rom/PathText.h"
#include "ui/window/UiText.h"
#include "ui/window/UserPrompts.h"
#include "ui_UpdateDialog.h"
#include "update/TrimBlanks.h"
#include "update/UpdateFolder.h"
#include "update/UpdateServer.h"
#include "update/VersionText.h"
#include "update/window/FetchUpdateFile.h"
#include "update/window/UpdateFetcher.h"

namespace velmora {
namespace {

const QString kUpdateFailed = QStringLiteral("Update failed.");

// An empty text stays an empty path, which prepareUpdateFolder treats as no place at all.
std::filesystem::path toPath(const QString& folder)
{
    return folder.isEmpty() ? std::filesystem::path() : pathFromUtf8(folder.toStdString());
}

QString toText(const std::filesystem::path& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(utf8Of(path)));
}

}  // namespace

UpdateDialog::Places UpdateDialog::Places::ofProgram(const DataFiles& dataFiles)
{
    return {dataFiles.settingsFile(), toPath(QCoreApplication::applicationDirPath()),
            toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))};
}

UpdateDialog::UpdateDialog(QWidget* parent, UserPrompts& prompts, Places places)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::UpdateDialog>()),
      prompts_(prompts),
      places_(std::move(places)),
      fetcher_(new UpdateFetcher(this))
{
    ui_->setupUi(this);
    fetcher_->setObjectName(QStringLiteral("Inet1"));
    // Fixes the dialog at the size the form was laid out with, so it cannot be resized.
    setFixedSize(size());

    QPalette band = ui_->fraBanner->palette();
    band.setColor(QPalette::Window, Qt::white);
    band.setColor(QPalette::WindowText, Qt::black);
    ui_->fraBanner->setPalette(band);
    QPalette grey = ui_->lblThanks->palette();
    grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    ui_->lblThanks->setPalette(grey);
    // Cancel stays a plain arrow while the rest of the window waits: it is
    // the way out of a slow fetch.
    ui_->cmdCancel->setCursor(Qt::ArrowCursor);

    connect(ui_->cmdCheck, &QPushButton::clicked, this, &UpdateDialog::check);
    connect(ui_->cmdDownload, &QPushButton::clicked, this, &UpdateDialog::download);
    connect(ui_->cmdCancel, &QPushButton::clicked, this, &UpdateDialog::reject);
    // Starts in the Check state: Download is hidden, and Check is shown and enabled.
    resetButtons();
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::setFetchTimeout(std::chrono::milliseconds timeout)
{
    fetcher_->setTimeout(timeout);
}

// Cancel, Escape, the close box and a finished download all end here.
void UpdateDialog::done(int result)
{
    // The count is raised before aborting, so a handler still waiting in fetch sees, once fetch
    // returns, that its opening has ended.
    ++closings_;
    // Aborting makes the waiting fetch return at once with aborted set, rather than finishing
    // later on a closed dialog.
    fetcher_->abort();
    resetButtons();
    unsetCursor();
    QDialog::done(result);
}

// Nothing is remembered from one opening to the next.
void UpdateDialog::showEvent(QShowEvent* event)
{
    resetButtons();
    setStatus(QStringLiteral("Ready."));
    QDialog::showEvent(event);
}

void UpdateDialog::check()
{
    // alive becomes null if the dialog is deleted during a fetch; opening records this opening's
    // closing count.
    const QPointer<UpdateDialog> alive(this);
    const unsigned opening = closings_;
    // alive is tested first, so closings_ is read only while the dialog still exists.
    const auto stillOpen = [&] { return alive && closings_ == opening; };
    // Disables Check, so a second click cannot start another check while this one waits.
    beginWork(ui_->cmdCheck, QStringLiteral("Please wait..."));

    const std::string server = readIniValue(places_.settingsFile, "UPDATE", "Server");
    const auto versionAddress = updateServerFileAddress(server, kVersionFilePath);
    const auto fileAddress = updateServerFileAddress(server, kAddressFilePath);
    // Only the server text decides whether an address is built, so both addresses are present or
    // both are missing.
    if (!versionAddress || !fileAddress) {
        endWork();
        setStatus(kUpdateFailed);
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             QStringLiteral("No update server is configured. Enter its address "
                                            "after \"Server=\" in the [UPDATE] section of %1.")
                                 .arg(toText(places_.settingsFile)));
        return;
    }
    // Both files every time, in this order, before anything is decided.
    const auto version =
        fetcher_->fetch(QUrl(QString::fromStdString(*versionAddress)), kMaxServerTextBytes);
    // A closing during the fetch ends the handler here, before any member is touched.
    if (!stillOpen()) return;
    // A failed version fetch skips the address fetch; its error number becomes the message's
    // title.
    if (!version.ok()) return showCheckFailure(version.errorNumber);
    const auto address =
        fetcher_->fetch(QUrl(QString::fromStdString(*fileAddress)), kMaxServerTextBytes);
    if (!stillOpen()) return;
    if (!address.ok()) return showCheckFailure(address.errorNumber);
    endWork();
    showServerAnswer(version.body.toStdString(), address.body.toStdString());
}

void UpdateDialog::showServerAnswer(const std::string& version, const std::string& address)
{
    const QString own = programVersionText();
    // The order decides: "no" wins over any comparison, and a blank version file counts as a
    // failure rather than as a version.
    if (isUpdateDisabledText(version)) {
        setStatus(QStringLiteral("Update disabled."));
        prompts_.showMessage(this, UserPrompts::Icon::Error, kProgramTitle,
                             QStringLiteral("The update feature has been disabled by the author. "
                                            "Please try again later."));
    } else if (trimBlanks(version).empty()) {
        setStatus(kUpdateFailed);
    } else if (offersUpdate(version, own.toStdString())) {
        // The trimmed address is kept for download(); Check is then swapped for Download.
        downloadAddress_ = utf8Text(trimBlanks(address));
        setStatus(QStringLiteral("There's an update from v%1 to v%2 available.")
                      .arg(own, utf8Text(trimBlanks(version))));
        ui_->cmdCheck->hide();
        ui_->cmdDownload->show();
    } else {
        setStatus(QStringLiteral("There is no update available."));
    }
}

void UpdateDialog::showCheckFailure(int errorNumber)
{
    endWork();
    setStatus(kUpdateFailed);
    prompts_.showMessage(this, UserPrompts::Icon::Error,
                         QStringLiteral("Error #%1").arg(errorNumber),
                         QStringLiteral("An error has occured. Update failed."));
}

void UpdateDialog::download()
{
    // The same guard as in check: the dialog may close or be deleted while the fetch waits.
    const QPointer<UpdateDialog> alive(this);
    const unsigned opening = closings_;
    beginWork(ui_->cmdDownload, QStringLiteral("Downloading the update..."));

    UpdateFolder folder;
    try {
        // Throws only when neither place can be written; the message title then carries the
        // error's code and text.
        folder = prepareUpdateFolder(places_.programFolder, places_.userDataFolder);
    } catch (const std::filesystem::filesystem_error& error) {
        showDownloadFailure(QStringLiteral("Error %1: %2")
                                .arg(error.code().value())
                                .arg(QString::fromStdString(error.code().message())));
        return;
    }
    const bool stored =
        fetchUpdateFile(*fetcher_, downloadAddress_, toText(folder.path), prompts_, this);
    // An abort by closing returns false from fetchUpdateFile without a message, and the changed
    // count ends this handler silently too.
    if (!alive || closings_ != opening) return;
    if (stored) return downloaded(folder.inUserData, toText(folder.path));
    // fetchUpdateFile has told what went wrong; no error is left to number.
    showDownloadFailure(QStringLiteral("Error 0!"));
}

void UpdateDialog::downloaded(bool inUserData, const QString& folder)
{
    setStatus(QStringLiteral("Update successfull."));
    QString text = QStringLiteral("The update was successfull.\nCheck the Updates folder!");
    if (inUserData)
        text += QStringLiteral("\n\nThe program's folder cannot be written, so the update was "
                               "stored in:\n%1")
                    .arg(folder);
    prompts_.showMessage(this, UserPrompts::Icon::Information,
                         QStringLiteral("Update downloaded!"), text);
    // accept() goes through done(), which resets the buttons and closes the dialog.
    accept();
}

void UpdateDialog::showDownloadFailure(const QString& title)
{
    setStatus(kUpdateFailed);
    prompts_.showMessage(this, UserPrompts::Icon::Error, title,
                         QStringLiteral("The update failed."));
    // Returns to the Check state, so the user must check again before another download.
    resetButtons();
    // Clears the wait cursor and enables Check again; resetButtons has already enabled Download
    // again.
    endWork();
}

void UpdateDialog::beginWork(QPushButton* button, const QString& status)
{
    setCursor(Qt::WaitCursor);
    button->setEnabled(false);
    setStatus(status);
}

void UpdateDialog::endWork()
{
    unsetCursor();
    ui_->cmdCheck->setEnabled(true);
}

void UpdateDialog::resetButtons()
{
    ui_->cmdDownload->hide();
    ui_->cmdDownload->setEnabled(true);
    ui_->cmdCheck->show();
    ui_->cmdCheck->setEnabled(true);
}

void UpdateDialog::setStatus(const QString& text)
{
    ui_->lblUpdateMsg->setText(text);
}

}  // namespace velmora
