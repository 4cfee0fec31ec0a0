/*
 * Runs one HTTP GET at a time and waits for it in a local event loop. The loop ends when the reply
 * finishes. A timer restarted by each progress report aborts a transfer that goes silent. abort()
 * and the destructor can end the wait from outside. reply_ and loop_ are set only while a fetch
 * waits: they make the fetcher busy and let a fetch be ended from outside.
 */
#include "update/window/UpdateFetcher.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace velmora {
namespace {

UpdateFetcher::Result failure(QNetworkReply::NetworkError error, const QString& text)
{
    return {{}, error, text, false};
}

bool isHttp(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

UpdateFetcher::UpdateFetcher(QObject* parent) : QObject(parent)
{
    manager_.setAutoDeleteReplies(false);
}

// A fetch may still wait further down the stack (the owner went away while
// it waited): end it, so that its loop returns and finds us gone.
UpdateFetcher::~UpdateFetcher()
{
    abort();
    // Quitting the loop lets the waiting call return; it then finds alive null and returns without
    // touching any member.
    if (loop_ != nullptr) loop_->quit();
}

void UpdateFetcher::abort()
{
    if (reply_ == nullptr) return;
    aborted_ = true;
    reply_->abort();
}

UpdateFetcher::Result UpdateFetcher::fetch(const QUrl& address, qint64 maxBytes)
{
    if (isBusy())
        return failure(QNetworkReply::UnknownNetworkError,
                       QStringLiteral("Another transfer is still running."));
    if (!isHttp(address))
        return failure(QNetworkReply::ProtocolUnknownError,
                       QStringLiteral("Only HTTP and HTTPS addresses can be fetched."));
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    aborted_ = false;
    return waitFor(manager_.get(request), maxBytes);
}

UpdateFetcher::Result UpdateFetcher::waitFor(QNetworkReply* reply, qint64 maxBytes)
{
    const QPointer<UpdateFetcher> alive(this);
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(timeout_);
    bool timedOut = false;
    bool tooLarge = false;
    connect(&silence, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    // total is -1 when the size is unknown, so a declared size over the limit aborts early, and
    // otherwise the received count does.
    connect(reply, &QNetworkReply::downloadProgress, &silence, [&](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes) {
            tooLarge = true;
            reply->abort();
        } else {
            // Each report restarts the timer, so the time-out measures silence, not the whole
            // transfer: a long download passes while its parts keep arriving.
            silence.start();
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    reply_ = reply;
    loop_ = &loop;
    silence.start();
    // The loop quits only on the finished signal, so exec is skipped for a reply that has already
    // finished.
    if (!reply->isFinished()) loop.exec();
    // The fetcher was deleted during the wait, so no member may be touched; the result is returned
    // as aborted.
    if (!alive) return {{}, QNetworkReply::OperationCanceledError, {}, true};
    reply_ = nullptr;
    loop_ = nullptr;
    reply->deleteLater();

    if (aborted_) return {{}, QNetworkReply::OperationCanceledError, {}, true};
    if (timedOut)
        return failure(QNetworkReply::TimeoutError,
                       QStringLiteral("The server did not answer in time."));
    if (tooLarge)
        return failure(QNetworkReply::UnknownContentError,
                       QStringLiteral("The answer is larger than expected."));
    if (reply->error() != QNetworkReply::NoError)
        return failure(reply->error(), reply->errorString());
    // A status outside 200 to 299 is a failure, and so is a missing status, which reads as 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return failure(QNetworkReply::ProtocolFailure,
                       QStringLiteral("The server answered with HTTP status %1.").arg(status));
    Result result;
    result.body = reply->readAll();
    if (result.body.size() > maxBytes)
        return failure(QNetworkReply::UnknownContentError,
                       QStringLiteral("The answer is larger than expected."));
    return result;
}

}  // namespace velmora
