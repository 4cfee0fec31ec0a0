/*
 * A minimal HTTP server on a loopback port for tests. Tests register fixed answers per path, paths
 * to leave unanswered and callbacks to run when a path is requested, then point code at address().
 * Each connection gathers its bytes until the header ends and takes the path from the request
 * line. It records the path in requests_ and answers once with status, length and "Connection:
 * close" before closing.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>
#include <stdexcept>

namespace velmora::test {
namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Whatever";
    }
}

}  // namespace

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system choose a free port, which address() reads back.
    if (!server_.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("the test HTTP server cannot listen");
    connect(&server_, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

void TestHttpServer::serve(const QString& path, const QByteArray& body, int status)
{
    answers_.insert(path, {status, body});
}

void TestHttpServer::keepSilentOn(const QString& path)
{
    silent_.insert(path);
}

void TestHttpServer::onRequest(const QString& path, std::function<void()> arrived)
{
    arrivals_.insert(path, std::move(arrived));
}

QString TestHttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may come in several pieces, so the bytes so far are kept on the socket as
            // a property.
            QByteArray request = socket->property("request").toByteArray() + socket->readAll();
            socket->setProperty("request", request);
            if (!request.contains("\r\n\r\n")) return;
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            answer(socket, line.size() > 1 ? QString::fromLatin1(line[1]) : QString());
        });
    }
}

void TestHttpServer::answer(QTcpSocket* socket, const QString& path)
{
    requests_ << path;
    // The callback runs before any answer, even for silent paths.
    if (const auto arrived = arrivals_.value(path)) arrived();
    if (silent_.contains(path)) return;
    // Paths with no registered answer get a 404.
    const Answer found = answers_.value(path, {404, "not here"});
    socket->write("HTTP/1.1 " + QByteArray::number(found.status) + ' ' + reasonOf(found.status) +
                  "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                  QByteArray::number(found.body.size()) + "\r\nConnection: close\r\n\r\n" +
                  found.body);
    socket->disconnectFromHost();
}

}  // namespace velmora::test
