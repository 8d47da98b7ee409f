#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace qv::testsupport {

// What the server answers on one path.
struct HttpResponse
{
    HttpResponse(int status = 200, const QByteArray& body = {})
        : status(status)
        , body(body)
    {
    }

    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // The Content-Length announced; -1: the body's own size.
    qint64 contentLength = -1;
    // Sends this many bytes of the body, then keeps the connection open
    // without sending more (-1: the whole body).
    qint64 holdAfter = -1;
    // Sends the body in pieces of chunkSize bytes, one every chunkIntervalMs
    // (0: all at once).
    qint64 chunkSize = 0;
    int chunkIntervalMs = 0;
};

// A small HTTP/1.1 server on 127.0.0.1 for tests that talk to a release
// service: one answer per path, one request per connection.
//
//     HttpsServer server;                     // TLS with the test authority
//     QVERIFY2(server.start(), qPrintable(server.errorText()));
//     QVERIFY2(HttpsServer::trustTestAuthority(&error), ...);
//     server.setResponse("/latest", {200, json});
//     ... server.url("/latest") ...
//
// The test authority (a certificate authority and a certificate for
// 127.0.0.1 signed by it) is made with openssl once per test process, in a
// private temporary folder; trustTestAuthority adds it to this process's
// default TLS configuration only, so nothing outside the test trusts it.
// Mode::Untrusted serves a self-signed certificate no one trusts; Mode::Plain
// speaks plain HTTP. Runs on the thread that created it, through its event
// loop (the test's waits and modal dialogs both turn it).
class HttpsServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Tls, Untrusted, Plain };

    explicit HttpsServer(Mode mode = Mode::Tls, QObject* parent = nullptr);
    ~HttpsServer() override;

    bool start();
    QString errorText() const { return error; }
    quint16 port() const;
    QUrl url(const QString& path) const;

    void setResponse(const QString& path, const HttpResponse& response);
    int requestCount(const QString& path) const { return requests.value(path); }
    // A header of the last request on path (name in lower case).
    QByteArray lastHeader(const QString& path, const QByteArray& name) const;
    // Body bytes handed to the connection on path, over all requests.
    qint64 bodyBytesSent(const QString& path) const { return sent.value(path); }

    static bool trustTestAuthority(QString* error);

private:
    void onConnection(QTcpSocket* socket);
    void onRequest(QTcpSocket* socket, const QByteArray& head);
    void sendBody(QTcpSocket* socket, const QString& path, const HttpResponse& response);

    Mode mode;
    QTcpServer* server = nullptr;
    QString error;
    QHash<QString, HttpResponse> responses;
    QHash<QString, int> requests;
    QHash<QString, QHash<QByteArray, QByteArray>> lastHeaders;
    QHash<QString, qint64> sent;
};

} // namespace qv::testsupport
