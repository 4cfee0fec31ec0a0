/*
 * Drives the update dialog through its check and download against a local test HTTP server,
 * asserting on the status label, button visibility, pointer shape and the messages the fake
 * prompts record. The fixture writes a settings file naming the server, and tests serve paths and
 * write settings before calling open, which builds a fresh dialog. A check fetches a version file
 * and then an address file; a newer version reveals Download, which fetches that address and
 * stores the file under the program folder, or under the user folder when the program folder
 * cannot be made. Callbacks given to onRequest run while a fetch waits, so tests can inspect the
 * waiting state or close or destroy the dialog mid-fetch.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <system_error>

#include "strings/StringTable.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/window/FakePrompts.h"
#include "support/window/QtPrinting.h"
#include "TestHttpServer.h"
#include "ui/window/UiText.h"
#include "update/window/UpdateDialog.h"
#include "update/window/UpdateFetcher.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Icon = UserPrompts::Icon;

// Shown first on any failed download, before the dialog's own error; compared verbatim, so it must
// match the dialog's text character for character.
const QString kTransferFailed =
    "An error has occured in the file transfer or write. Please try again later.";

// Each test gets a temporary folder, a recorder of prompts, a server on a fresh port and at most
// one dialog, which each open replaces.
class UpdateDialogTest : public ::testing::Test {
protected:
    UpdateDialogTest()
    {
        // The default program folder must exist for the download to go beside the program; tests
        // pass another folder to open to make that fail.
        fs::create_directory(dir / "program");
        // The address has no trailing slash, and the requests seen are "/updates/zenka.txt" and
        // the like, so the dialog appends its paths to this value.
        configureServer(server.address().toStdString());
    }

    // Rewrites the whole settings file; tests that need other contents, such as no Server key,
    // write the file themselves.
    void configureServer(const std::string& value)
    {
        test::writeFile(dir / "settings.ini", "[CONFIG-RG]\nShopcount=1\n[UPDATE]\nServer=" +
                                                  value + "\n");
    }

    // The server offers version `version`, to be fetched from `address`.
    void offer(const QByteArray& version, const QByteArray& address)
    {
        // The check asks for these two paths in this order; the second body is the address the
        // download later fetches.
        server.serve("/updates/zenka.txt", version);
        server.serve("/updates/zenka2.txt", address);
    }

    // An empty folder stands for the fixture's program folder; the third place, the user folder,
    // takes the update when the program folder cannot.
    UpdateDialog& open(fs::path programFolder = {})
    {
        if (programFolder.empty()) programFolder = dir / "program";
        dialog = std::make_unique<UpdateDialog>(
            nullptr, prompts,
            UpdateDialog::Places{dir / "settings.ini", programFolder, dir / "user"});
        // However busy the machine, a server that answers is never given up
        // on; the tests of the time-out use a server that never answers.
        dialog->setFetchTimeout(1h);
        // Shown so that button visibility can be asserted and closing can be seen as the dialog
        // becoming hidden.
        dialog->show();
        return *dialog;
    }

    // findChild returns null for an unknown name, so a renamed button crashes the test rather than
    // failing an expectation.
    QPushButton* button(const char* name) { return dialog->findChild<QPushButton*>(name); }
    // Tests read the outcome right after the click, so a fetch it starts has ended (answered,
    // timed out or closed) by the time this returns; server callbacks run inside this call.
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString status() { return dialog->findChild<QLabel*>("lblUpdateMsg")->text(); }

    // Check shown and enabled, Download hidden: the states without an
    // update to fetch.
    void expectCheckOffered()
    {
        EXPECT_TRUE(button("cmdCheck")->isVisible());
        EXPECT_TRUE(button("cmdCheck")->isEnabled());
        EXPECT_FALSE(button("cmdDownload")->isVisible());
        EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
    }

    // `whileDownloading` runs when the download's request reaches the
    // server, while the dialog waits for the answer.
    void checkAndDownload(const std::function<void()>& whileDownloading = {})
    {
        click("cmdCheck");
        // Stops the test with the status text as the reason rather than clicking a hidden Download
        // button.
        ASSERT_TRUE(button("cmdDownload")->isVisible()) << status().toStdString();
        // Registered after the check, so it fires only for the download's request, not for the two
        // check files.
        if (whileDownloading) server.onRequest("/files/upd.zip", whileDownloading);
        click("cmdDownload");
    }

    // What the dialog shows while a fetch waits.
    struct Waiting {
        // Each field is read from the same widgets expectCheckOffered checks, so the two states
        // can be compared.
        bool checkShown, checkEnabled, downloadShown, downloadEnabled;
        Qt::CursorShape pointer;
        QString status;
    };
    // Must be called from inside a server callback: once the click returns, the waiting state is
    // gone.
    Waiting waiting()
    {
        return {button("cmdCheck")->isVisible(), button("cmdCheck")->isEnabled(), button("cmdDownload")->isVisible(),
                button("cmdDownload")->isEnabled(), dialog->cursor().shape(), status()};
    }

    // Members are destroyed in reverse order, so the dialog goes before the server, the prompts it
    // was given and the temporary folder.
    test::TempDir dir;
    test::FakePrompts prompts;
    test::TestHttpServer server;
    std::unique_ptr<UpdateDialog> dialog;
};

TEST_F(UpdateDialogTest, OpensReadyWithItsFixedEnglishTexts)
{
    // The dialog is opened in German and checked in English, so its texts must not follow the UI
    // language.
    setUiLanguage(UiLanguage::German);
    open();
    setUiLanguage(UiLanguage::English);
    EXPECT_EQ(dialog->objectName(), "frmInternetUpdate");
    EXPECT_EQ(dialog->windowTitle(), "Orbwell-Soft | Live-Update");
    EXPECT_EQ(dialog->findChild<QWidget*>("fraUpdateCheck")->property("title"), "Update Check");
    EXPECT_EQ(status(), "Ready.");
    EXPECT_EQ(button("cmdCheck")->text(), "Check");
    EXPECT_EQ(button("cmdDownload")->text(), "&Download");
    EXPECT_EQ(button("cmdCancel")->text(), "&Cancel");
    expectCheckOffered();
    EXPECT_EQ(dialog->size(), QSize(495, 318));
}

// One check: the version file's body, the expected status, and whether Download is offered.
struct CheckCase {
    const char* name;
    QByteArray version;
    QString status;
    bool offered;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckAnswers : public UpdateDialogTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckAnswers, FetchBothFilesThenDecide)
{
    const auto& c = GetParam();
    // The example.org address is never fetched, since only the check runs.
    offer(c.version, "http://example.org/files/upd.zip");
    open();
    click("cmdCheck");
    EXPECT_EQ(status(), c.status);
    // Both files are asked for even when the answer is no update or an empty version, so the
    // address file comes before the decision.
    EXPECT_EQ(server.requests(), (QStringList{"/updates/zenka.txt", "/updates/zenka2.txt"}));
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(button("cmdDownload")->isVisible(), c.offered);
    EXPECT_EQ(button("cmdCheck")->isVisible(), !c.offered);
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
}

// The statuses show the running version is 6.5.2. Line ends are trimmed; 6.10.0 beats 6.5.2, so
// parts compare as numbers, not text; a capital "No" is just a version, unlike the lowercase "no"
// of the next test; empty or blank fails.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckAnswers,
    ::testing::Values(
        CheckCase{"Same", "6.5.2", "There is no update available.", false},
        CheckCase{"SameWithLineEnd", "6.5.2\r\n", "There is no update available.", false},
        CheckCase{"Older", "6.4.9", "There is no update available.", false},
        CheckCase{"Newer", "7.0.0", "There's an update from v6.5.2 to v7.0.0 available.", true},
        CheckCase{"NewerByNumber", "6.10.0\n",
                  "There's an update from v6.5.2 to v6.10.0 available.", true},
        CheckCase{"CapitalNoIsAVersion", "No", "There's an update from v6.5.2 to vNo available.",
                  true},
        CheckCase{"Empty", "", "Update failed.", false},
        CheckCase{"Blank", " \r\n", "Update failed.", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDialogTest, NoSwitchesTheUpdateOff)
{
    // Lowercase "no" with a line end turns the update off with an error message, not a failure.
    offer("no\r\n", "http://example.org/files/upd.zip");
    open();
    click("cmdCheck");
    EXPECT_EQ(status(), "Update disabled.");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
    EXPECT_EQ(prompts.messages[0].title, kProgramTitle);
    EXPECT_EQ(prompts.messages[0].text,
              "The update feature has been disabled by the author. Please try again later.");
    expectCheckOffered();
}

// The check shows the busy pointer while it waits.
TEST_F(UpdateDialogTest, AWaitingCheckShowsTheBusyPointer)
{
    server.keepSilentOn("/updates/zenka.txt");
    open();
    Waiting seen{};
    // Runs while the check waits for an answer that never comes; Cancel ends it, since the fetch
    // would otherwise wait the hour open sets.
    server.onRequest("/updates/zenka.txt", [&] {
        seen = waiting();
        click("cmdCancel");
    });
    click("cmdCheck");
    EXPECT_EQ(seen.pointer, Qt::WaitCursor);
    EXPECT_EQ(seen.status, "Please wait...");
    EXPECT_FALSE(seen.checkEnabled);
}

// A server that never answers ends the check after the time-out.
TEST_F(UpdateDialogTest, ASilentServerFailsTheCheckAfterTheTimeOut)
{
    server.keepSilentOn("/updates/zenka.txt");
    open();
    // Set after open, which sets an hour, so this shorter time-out takes its place.
    dialog->setFetchTimeout(300ms);
    click("cmdCheck");
    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
    // The title carries the QNetworkReply error number of the failed fetch.
    EXPECT_EQ(prompts.messages[0].title, QString("Error #%1").arg(QNetworkReply::TimeoutError));
    EXPECT_EQ(prompts.messages[0].text, "An error has occured. Update failed.");
    expectCheckOffered();
}

TEST_F(UpdateDialogTest, AFailedFetchFailsTheCheck)
{
    open();  // nothing served: both files are 404
    click("cmdCheck");
    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title,
              QString("Error #%1").arg(QNetworkReply::ContentNotFoundError));
    // The first failed file ends the check: the address file is never asked for.
    EXPECT_EQ(server.requests(), QStringList{"/updates/zenka.txt"});
    expectCheckOffered();

    server.serve("/updates/zenka.txt", "7.0.0");
    // An address file of 64 KiB is too large for the check and is refused with
    // UnknownContentError, not cut.
    server.serve("/updates/zenka2.txt", QByteArray(64 * 1024, 'x'));
    click("cmdCheck");
    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1].title,
              QString("Error #%1").arg(QNetworkReply::UnknownContentError));
    expectCheckOffered();
}

TEST_F(UpdateDialogTest, WithoutAConfiguredServerTheCheckFails)
{
    // An empty Server value, no Server key and an empty file; each pass opens a new dialog.
    for (const std::string settings : {"[UPDATE]\nServer=\n", "[UPDATE]\n", ""}) {
        test::writeFile(dir / "settings.ini", settings);
        // Messages pile up across passes, so each pass starts from none.
        prompts.messages.clear();
        open();
        click("cmdCheck");
        EXPECT_EQ(status(), "Update failed.");
        ASSERT_EQ(prompts.messages.size(), 1u) << settings;
        EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
        EXPECT_EQ(prompts.messages[0].title, kProgramTitle);
        EXPECT_TRUE(prompts.messages[0].text.startsWith("No update server is configured."));
        expectCheckOffered();
    }
    // None of the settings lead to a request.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(UpdateDialogTest, DownloadsTheUpdateBesideTheProgramAndCloses)
{
    // The length is given because the bytes hold zeros, at which the char pointer constructor
    // alone would stop.
    const QByteArray update("PK\x03\x04\0\0binary", 12);
    // The address ends in a line end, which must be trimmed before fetching.
    offer("7.0.0\r\n", (server.address() + "/files/upd.zip\r\n").toUtf8());
    server.serve("/files/upd.zip", update);
    const auto stored = dir / "program" / "updates" / "upd.zip";
    // The first time the folder is missing, the second time it holds an
    // older download, which is replaced.
    for (int opening = 0; opening < 2; ++opening) {
        prompts.messages.clear();
        open();
        checkAndDownload();
        EXPECT_EQ(test::readFile(stored), update.toStdString());
        EXPECT_EQ(status(), "Update successfull.");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].icon, Icon::Information);
        EXPECT_EQ(prompts.messages[0].title, "Update downloaded!");
        EXPECT_EQ(prompts.messages[0].text,
                  "The update was successfull.\nCheck the Updates folder!");
        EXPECT_FALSE(dialog->isVisible());
        // A successful download closes the dialog as accepted.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Leaves an older file for the second pass, which must replace it.
        test::writeFile(stored, "older");
    }
    // Each opening downloads afresh; nothing is reused from the first.
    EXPECT_EQ(server.requests().count("/files/upd.zip"), 2);
}

TEST_F(UpdateDialogTest, AReadOnlyProgramFolderSendsTheUpdateToTheUserDataFolder)
{
    offer("7.0.0", (server.address() + "/files/upd.zip").toUtf8());
    server.serve("/files/upd.zip", "update");
    // A file named "installed" keeps its "program" folder from ever being made, so the update goes
    // to the user folder.
    test::writeFile(dir / "installed", "a file cannot hold a folder");
    open(dir / "installed" / "program");
    checkAndDownload();
    const auto folder = dir / "user" / "updates";
    EXPECT_EQ(test::readFile(folder / "upd.zip"), "update");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].title, "Update downloaded!");
    // The message names the folder the update actually went to.
    EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromStdString(folder.string())))
        << prompts.messages[0].text.toStdString();
}

TEST_F(UpdateDialogTest, NoFolderForTheUpdateFailsTheDownload)
{
    offer("7.0.0", (server.address() + "/files/upd.zip").toUtf8());
    test::writeFile(dir / "installed", "x");
    // With both parents plain files, no update folder can be made; the title then carries errno
    // ENOTDIR and its system message.
    test::writeFile(dir / "user", "x");
    open(dir / "installed" / "program");
    checkAndDownload();
    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
    EXPECT_EQ(prompts.messages[0].title, QString("Error %1: %2")
                                             .arg(ENOTDIR)
                                             .arg(std::generic_category().message(ENOTDIR).c_str()));
    EXPECT_EQ(prompts.messages[0].text, "The update failed.");
    expectCheckOffered();
    // The download's request is never sent when there is nowhere to store it.
    EXPECT_FALSE(server.requests().contains("/files/upd.zip"));
}

struct BadDownload {
    const char* name;
    QString address;  // "@" stands for the test server
};

void PrintTo(const BadDownload& c, std::ostream* out)
{
    *out << c.name;
}

class BadDownloads : public UpdateDialogTest, public ::testing::WithParamInterface<BadDownload> {};

// Each ends with the transfer message and then the dialog's own, and
// leaves nothing behind but the empty update folder.
TEST_P(BadDownloads, FailWithBothMessagesAndWriteNothing)
{
    QString address = GetParam().address;
    // Every "@" becomes the server's address; cases without one use their address unchanged.
    address.replace("@", server.address());
    offer("7.0.0", address.toUtf8());
    // Served so these paths would answer with success: the ".." and trailing-slash cases must fail
    // on the address itself, not on a 404.
    server.serve("/files/..", "escaped");
    server.serve("/files", "escaped");
    open();
    checkAndDownload();

    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].icon, Icon::Information);
    EXPECT_EQ(prompts.messages[0].title, kProgramTitle);
    EXPECT_EQ(prompts.messages[0].text, kTransferFailed);
    EXPECT_EQ(prompts.messages[1].icon, Icon::Error);
    // The transfer failure leaves no error number, so the dialog's title shows 0.
    EXPECT_EQ(prompts.messages[1].title, "Error 0!");
    EXPECT_EQ(prompts.messages[1].text, "The update failed.");
    expectCheckOffered();
    EXPECT_TRUE(dialog->isVisible());

    // Collects regular files only, so the update folders made on the way may stay while no partial
    // download may.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), dir.path()));
    EXPECT_EQ(files, std::vector<fs::path>{"settings.ini"});
}

// No slash leaves no file name; ".." and a trailing slash name no file; a 404; and a scheme other
// than http.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDownloads,
    ::testing::Values(BadDownload{"NoSlash", "upd.zip"},
                      BadDownload{"EndsInDotDot", "@/files/.."},
                      BadDownload{"EndsInSlash", "@/files/"},
                      BadDownload{"NotFound", "@/files/upd.zip"},
                      BadDownload{"NotHttp", "file:///etc/hostname"}),
    [](const auto& info) { return std::string(info.param.name); });

// While the download waits, Download stands disabled in Check's place under
// the busy pointer.
TEST_F(UpdateDialogTest, AWaitingDownloadShowsItsState)
{
    offer("7.0.0", (server.address() + "/files/upd.zip").toUtf8());
    // The download waits, while the check's two files are still answered.
    server.keepSilentOn("/files/upd.zip");
    open();
    Waiting seen{};
    checkAndDownload([&] {
        // Read while the download's request waits unanswered at the server.
        seen = waiting();
        click("cmdCancel");
    });
    EXPECT_FALSE(seen.checkShown);
    EXPECT_TRUE(seen.downloadShown);
    EXPECT_FALSE(seen.downloadEnabled);
    EXPECT_EQ(seen.pointer, Qt::WaitCursor);
    EXPECT_EQ(seen.status, "Downloading the update...");
}

// A server that never sends the file fails the download after the time-out.
TEST_F(UpdateDialogTest, ASilentDownloadFailsAfterTheTimeOut)
{
    offer("7.0.0", (server.address() + "/files/upd.zip").toUtf8());
    server.keepSilentOn("/files/upd.zip");
    open();
    click("cmdCheck");
    ASSERT_TRUE(button("cmdDownload")->isVisible()) << status().toStdString();
    // Shortened only after the check, so the check itself still has the hour.
    dialog->setFetchTimeout(300ms);
    click("cmdDownload");
    EXPECT_EQ(status(), "Update failed.");
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, kTransferFailed);
    EXPECT_EQ(prompts.messages[1].title, "Error 0!");
    expectCheckOffered();
    EXPECT_FALSE(fs::exists(dir / "program" / "updates" / "upd.zip"));
}

// Cancel, Escape and the close box each end a waiting fetch at once,
// quietly, and leave the dialog ready for its next opening.
TEST_F(UpdateDialogTest, ClosingWhileAFetchWaitsEndsItQuietly)
{
    server.keepSilentOn("/updates/zenka.txt");
    // Cancel, the Escape key and close each end the wait and hide the dialog as rejected.
    const std::vector<std::function<void()>> closings = {
        [&] { click("cmdCancel"); },
        [&] { QTest::keyClick(dialog.get(), Qt::Key_Escape); },
        [&] { dialog->close(); }};
    for (const auto& close : closings) {
        open();  // waits an hour: only the closing can end the fetch
        server.onRequest("/updates/zenka.txt", close);
        click("cmdCheck");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // The fetcher child must be ended, not left waiting behind the hidden dialog.
        EXPECT_FALSE(dialog->findChild<UpdateFetcher*>("Inet1")->isBusy());
        EXPECT_TRUE(prompts.messages.empty());
        // The same dialog is shown again and must be back in its first state.
        dialog->show();
        EXPECT_EQ(status(), "Ready.");
        expectCheckOffered();
    }
}

TEST_F(UpdateDialogTest, CancellingADownloadStoresNothing)
{
    offer("7.0.0", (server.address() + "/files/upd.zip").toUtf8());
    server.keepSilentOn("/files/upd.zip");
    open();
    // Cancelled while the download's request waits, so no file may reach the program folder.
    checkAndDownload([&] { click("cmdCancel"); });
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(fs::exists(dir / "program" / "updates" / "upd.zip"));
}

TEST_F(UpdateDialogTest, SurvivesBeingDestroyedWhileAFetchWaits)
{
    server.keepSilentOn("/updates/zenka.txt");
    open();
    // Destroys the dialog from inside its own fetch; the click must still return without error
    // messages.
    server.onRequest("/updates/zenka.txt", [&] { dialog.reset(); });
    // The button is destroyed with the dialog during this call.
    button("cmdCheck")->click();
    EXPECT_EQ(dialog, nullptr);
    EXPECT_TRUE(prompts.messages.empty());
}

}  // namespace
}  // namespace velmora
