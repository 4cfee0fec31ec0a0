#pragma once
// A tiny HTTP server on 127.0.0.1 with a port of the system's choosing, run
// by the test's own event loop: it answers GET requests from a table of
// paths, 404 for any other path, and stays silent on paths it is told to.

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <functional>

namespace velmora::test {

class TestHttpServer : public QObject {
public:
    TestHttpServer();

    void serve(const QString& path, const QByteArray& body, int status = 200);
    // Takes requests for `path` and never answers them.
    void keepSilentOn(const QString& path);
    // Runs `arrived` when a request for `path` comes in, before it is
    // answered: the client is waiting for the answer then.
    void onRequest(const QString& path, std::function<void()> arrived);

    // "http://127.0.0.1:<port>", without a "/" at the end.
    [[nodiscard]] QString address() const;
    // The paths asked for, in order.
    [[nodiscard]] const QStringList& requests() const { return requests_; }

private:
    struct Answer {
        int status = 200;
        QByteArray body;
    };

    void accept();
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer server_;
    QHash<QString, Answer> answers_;
    QSet<QString> silent_;
    QHash<QString, std::function<void()>> arrivals_;
    QStringList requests_;
};

}  // namespace velmora::test
