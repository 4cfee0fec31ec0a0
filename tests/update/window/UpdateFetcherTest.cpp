/*
 * Tests UpdateFetcher alone against the local server: fetch blocks until an answer, an error, the
 * time-out or an abort, and returns a Result holding the body, an errorNumber and whether it was
 * aborted. The fixture sets an hour's time-out, so only tests that shorten it time out. Callbacks
 * given to onRequest run inside a waiting fetch, where tests try a second fetch and
 * fetchUpdateFile, abort, or delete the fetcher.
 */
#include <QUrl>
#include <gtest/gtest.h>

#include "TestHttpServer.h"
#include "support/TempDir.h"
#include "support/window/FakePrompts.h"
#include "support/window/QtPrinting.h"
#include "update/window/FetchUpdateFile.h"
#include "update/window/UpdateFetcher.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

class UpdateFetcherTest : public ::testing::Test {
protected:
    // maxBytes caps the answer's length; 1024 suits the small files served here.
    UpdateFetcher::Result fetch(const QString& path, qint64 maxBytes = 1024)
    {
        return fetcher.fetch(QUrl(server.address() + path), maxBytes);
    }

    UpdateFetcherTest() { fetcher.setTimeout(1h); }  // only a silent server times out

    test::TestHttpServer server;
    UpdateFetcher fetcher;
};

TEST_F(UpdateFetcherTest, GivesTheWholeAnswerOfASuccessfulRequest)
{
    // The body holds a line end and a zero byte; both come back unchanged and uncut.
    server.serve("/a.txt", QByteArray("7.0.0\r\n\0x", 9));
    const auto answer = fetch("/a.txt");
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.body, QByteArray("7.0.0\r\n\0x", 9));
    EXPECT_FALSE(fetcher.isBusy());
}

TEST_F(UpdateFetcherTest, AnErrorStatusIsAFailureNotAnAnswer)
{
    server.serve("/gone.txt", "7.0.0", 500);
    // A 404 for the unserved path and a served 500 are both failures with no body.
    for (const QString path : {"/missing.txt", "/gone.txt"}) {
        const auto answer = fetch(path);
        EXPECT_FALSE(answer.ok()) << path.toStdString();
        EXPECT_NE(answer.errorNumber, 0);
        EXPECT_TRUE(answer.body.isEmpty());
    }
    EXPECT_EQ(fetch("/missing.txt").errorNumber, QNetworkReply::ContentNotFoundError);
}

TEST_F(UpdateFetcherTest, RefusesAnswersLongerThanAllowed)
{
    server.serve("/big.txt", QByteArray(2000, 'x'));
    // Exactly 1024 bytes still fits a limit of 1024.
    server.serve("/fits.txt", QByteArray(1024, 'x'));
    EXPECT_EQ(fetch("/big.txt", 1024).errorNumber, QNetworkReply::UnknownContentError);
    EXPECT_TRUE(fetch("/fits.txt", 1024).ok());
}

TEST_F(UpdateFetcherTest, GivesUpOnASilentServer)
{
    server.keepSilentOn("/slow.txt");
    fetcher.setTimeout(200ms);
    const auto answer = fetch("/slow.txt");
    EXPECT_EQ(answer.errorNumber, QNetworkReply::TimeoutError);
    EXPECT_FALSE(answer.aborted);
    EXPECT_FALSE(fetcher.isBusy());
}

TEST_F(UpdateFetcherTest, FetchesNothingButHttp)
{
    // Other schemes and a relative address are refused with ProtocolUnknownError.
    for (const QString address : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/updates/x"}) {
        const auto answer = fetcher.fetch(QUrl(address), 1024);
        EXPECT_EQ(answer.errorNumber, QNetworkReply::ProtocolUnknownError) << address.toStdString();
    }
}

// While one fetch waits, a second one and fetchUpdateFile are refused, and
// the waiting one can be ended from outside.
TEST_F(UpdateFetcherTest, OneFetchAtATimeAndAbortEndsIt)
{
    server.keepSilentOn("/slow.txt");
    server.serve("/upd.zip", "update");
    test::TempDir dir;
    test::FakePrompts prompts;
    bool busy = false;
    UpdateFetcher::Result second;
    bool stored = true;
    // Runs while the first fetch waits, so the fetcher is busy throughout.
    server.onRequest("/slow.txt", [&] {
        busy = fetcher.isBusy();
        second = fetch("/upd.zip");
        stored = fetchUpdateFile(fetcher, server.address() + "/upd.zip",
                                 QString::fromStdString(dir.path().string()), prompts, nullptr);
        fetcher.abort();
    });
    const auto first = fetch("/slow.txt");
    EXPECT_TRUE(busy);
    EXPECT_FALSE(second.ok());
    EXPECT_FALSE(stored);
    EXPECT_TRUE(prompts.messages.empty()) << "a busy client is refused without a message";
    EXPECT_TRUE(first.aborted);
    EXPECT_FALSE(fetcher.isBusy());
    // The refused fetch and fetchUpdateFile sent no request of their own.
    EXPECT_EQ(server.requests(), QStringList{"/slow.txt"});
}

TEST_F(UpdateFetcherTest, CanGoWhileAFetchWaits)
{
    server.keepSilentOn("/slow.txt");
    // On the heap so the callback can delete it during its own fetch; the call then returns marked
    // aborted.
    auto* doomed = new UpdateFetcher;
    doomed->setTimeout(1h);
    server.onRequest("/slow.txt", [&] { delete doomed; });
    const auto answer = doomed->fetch(QUrl(server.address() + "/slow.txt"), 1024);
    EXPECT_TRUE(answer.aborted);
}

}  // namespace
}  // namespace velmora
