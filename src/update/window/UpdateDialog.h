#pragma once
// The live-update dialog: asks the update server whether a newer version
// of the program exists and downloads it into the update folder. Its texts
// are fixed English ones in every interface language.
//
// Every fetch waits in a local event loop; Cancel, Escape and the close box
// end a running fetch at once, and a handler whose fetch was ended that way
// touches the dialog no further.

#include <QDialog>
#include <QString>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

class QPushButton;

namespace Ui {
class UpdateDialog;
}

namespace velmora {

class DataFiles;
class UpdateFetcher;
class UserPrompts;

class UpdateDialog : public QDialog {
    Q_OBJECT

public:
    struct Places {
        // settings.ini, whose [UPDATE] Server names the update server.
        std::filesystem::path settingsFile;
        // The update folder is "updates" in here ...
        std::filesystem::path programFolder;
        // ... or in here when the program's folder cannot be written.
        std::filesystem::path userDataFolder;

        // The running program's: the data files' settings.ini, the
        // executable's folder and the user's application data folder.
        [[nodiscard]] static Places ofProgram(const DataFiles& dataFiles);
    };

    UpdateDialog(QWidget* parent, UserPrompts& prompts, Places places);
    ~UpdateDialog() override;

    // How long a fetch waits for the next part of an answer.
    void setFetchTimeout(std::chrono::milliseconds timeout);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();
    void download();
    void beginWork(QPushButton* button, const QString& status);
    void endWork();
    void showCheckFailure(int errorNumber);
    void showServerAnswer(const std::string& version, const std::string& address);
    void showDownloadFailure(const QString& title);
    void downloaded(bool inUserData, const QString& folder);
    void resetButtons();
    void setStatus(const QString& text);

    std::unique_ptr<Ui::UpdateDialog> ui_;
    UserPrompts& prompts_;
    Places places_;
    UpdateFetcher* fetcher_;
    QString downloadAddress_;
    // Counts the closings, so that a handler can tell that the dialog was
    // closed while it waited for the server.
    unsigned closings_ = 0;
};

}  // namespace velmora
