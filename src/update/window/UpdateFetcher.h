#pragma once
// The dialog's HTTP client. A fetch waits for its answer in a local event
// loop, so the window that asked keeps painting and can still be
// cancelled; one fetch runs at a time.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>

#include "update/UpdateServer.h"

class QEventLoop;

namespace velmora {

class UpdateFetcher : public QObject {
    Q_OBJECT

public:
    struct Result {
        QByteArray body;
        // A QNetworkReply::NetworkError number; 0 when the answer came.
        int errorNumber = 0;
        QString errorText;
        // The owner called abort(): nobody waits for this answer any more.
        bool aborted = false;

        [[nodiscard]] bool ok() const { return errorNumber == 0 && !aborted; }
    };

    explicit UpdateFetcher(QObject* parent = nullptr);
    ~UpdateFetcher() override;

    // How long to wait for the next part of an answer.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // GETs an HTTP or HTTPS address and waits for the whole answer. Fails on
    // another scheme, an HTTP error status, a silence longer than the
    // time-out and an answer longer than maxBytes; refused while busy.
    [[nodiscard]] Result fetch(const QUrl& address, qint64 maxBytes);

    [[nodiscard]] bool isBusy() const { return reply_ != nullptr; }

    // Ends the running fetch at once; it returns with `aborted` set.
    void abort();

private:
    Result waitFor(QNetworkReply* reply, qint64 maxBytes);

    QNetworkAccessManager manager_;
    std::chrono::milliseconds timeout_ = kDefaultFetchTimeout;
    QPointer<QNetworkReply> reply_;
    QEventLoop* loop_ = nullptr;
    bool aborted_ = false;
};

}  // namespace velmora
