#include "tests/support/httpsserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace qv::testsupport {

namespace {

const char opensslConfig[] = R"([req]
distinguished_name = dn
prompt = no
[dn]
CN = Quavermint test authority
[authority]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[leaf]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
)";

// The certificates of one test process, made on first use.
struct TestAuthority
{
    // The generated key and certificate files live here; the folder and its files go away when the
    // struct is destroyed, which happens after a failed make() or at process exit for the cached
    // instance.
    QTemporaryDir dir;
    QString error;
    QSslCertificate authority;
    QSslCertificate leaf;
    QSslKey leafKey;
    QSslCertificate selfSigned;
    QSslKey selfSignedKey;

    // Runs openssl inside dir so the relative file names in the arguments land there. Waiting more
    // than 60 s, a crash or a nonzero exit counts as failure and puts the command line, Qt's error
    // text and openssl's stderr into error.
    bool run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(dir.path());
        openssl.start(QStringLiteral("openssl"), arguments);
        if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
            || openssl.exitCode() != 0) {
            error = QStringLiteral("openssl %1 failed (is openssl installed? scripts/install-deps): %2%3")
                        .arg(arguments.join(QLatin1Char(' ')), openssl.errorString(),
                             QString::fromLocal8Bit(openssl.readAllStandardError()));
            return false;
        }
        return true;
    }

    // Returns an empty array when the file cannot be opened; make() then sees a null certificate
    // or key and reports it.
    QByteArray read(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The steps run in a fixed order: the CA first, because signing the leaf needs ca.crt and
    // ca.key. Keys are unencrypted P-256 keys (-nodes), so QSslKey can load them without a
    // passphrase, and every certificate is valid for 2 days.
    bool make()
    {
        if (!dir.isValid()) {
            error = QStringLiteral("no temporary folder for the test authority");
            return false;
        }
        QFile config(dir.filePath(QStringLiteral("openssl.cnf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(opensslConfig) < 0) {
            error = config.errorString();
            return false;
        }
        config.close();
        const QStringList ecKey = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
        const QStringList leafSubject = {QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")};
        // The || chain stops at the first failing step, so error holds that step's message; the
        // self-signed certificate reuses the leaf extensions and differs only in having no trusted
        // issuer.
        if (!run(QStringList{"req", "-x509", "-config", "openssl.cnf", "-extensions", "authority", "-days", "2",
                             "-keyout", "ca.key", "-out", "ca.crt"} + ecKey)
            || !run(QStringList{"req", "-new", "-config", "openssl.cnf", "-keyout", "leaf.key", "-out", "leaf.csr"}
                    + ecKey + leafSubject)
            || !run({"x509", "-req", "-in", "leaf.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                     "-days", "2", "-extfile", "openssl.cnf", "-extensions", "leaf", "-out", "leaf.crt"})
            || !run(QStringList{"req", "-x509", "-config", "openssl.cnf", "-extensions", "leaf", "-days", "2",
                                "-keyout", "self.key", "-out", "self.crt"} + ecKey + leafSubject))
            return false;
        authority = QSslCertificate(read(QStringLiteral("ca.crt")));
        leaf = QSslCertificate(read(QStringLiteral("leaf.crt")));
        leafKey = QSslKey(read(QStringLiteral("leaf.key")), QSsl::Ec);
        selfSigned = QSslCertificate(read(QStringLiteral("self.crt")));
        selfSignedKey = QSslKey(read(QStringLiteral("self.key")), QSsl::Ec);
        // A file that is missing or fails to parse shows up here as a null object.
        if (authority.isNull() || leaf.isNull() || leafKey.isNull() || selfSigned.isNull() || selfSignedKey.isNull()) {
            error = QStringLiteral("the test authority's files could not be read");
            return false;
        }
        return true;
    }
};

// Tries to make the authority only once per process. After a failure every later call returns null
// without retrying: the first caller gets make()'s message, and a later caller whose error is
// still empty gets the generic one.
TestAuthority* testAuthority(QString* error)
{
    static std::unique_ptr<TestAuthority> made;
    static bool tried = false;
    if (!tried) {
        tried = true;
        made = std::make_unique<TestAuthority>();
        if (!made->make()) {
            if (error)
                *error = made->error;
            made.reset();
        }
    }
    if (!made && error && error->isEmpty())
        *error = QStringLiteral("the test authority could not be made");
    return made.get();
}

// Any code not listed still gets a non-empty phrase, so the status line always has three parts.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

HttpsServer::HttpsServer(Mode mode, QObject* parent)
    : QObject(parent)
    , mode(mode)
{
}

HttpsServer::~HttpsServer() = default;

// Changes the process-wide default TLS configuration, so only configurations taken from the
// default after this call include the test CA.
bool HttpsServer::trustTestAuthority(QString* error)
{
    const TestAuthority* authority = testAuthority(error);
    if (!authority)
        return false;
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(authority->authority);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

bool HttpsServer::start()
{
    if (mode == Mode::Plain) {
        server = new QTcpServer(this);
    } else {
        // Errors from making the certificates land in this server's error and can be read with
        // errorText().
        const TestAuthority* authority = testAuthority(&error);
        if (!authority)
            return false;
        auto* sslServer = new QSslServer(this);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // In Tls mode the leaf signed by the test CA is served, which passes checks once
        // trustTestAuthority has run. Untrusted serves the self-signed certificate, which no
        // configured CA vouches for.
        const bool trusted = mode == Mode::Tls;
        configuration.setLocalCertificate(trusted ? authority->leaf : authority->selfSigned);
        configuration.setPrivateKey(trusted ? authority->leafKey : authority->selfSignedKey);
        // The server does not ask clients for a certificate.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        sslServer->setSslConfiguration(configuration);
        server = sslServer;
    }
    // A TLS connection is pending only once its handshake is done, after
    // newConnection.
    connect(server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        // One signal can stand for several finished connections, so the queue is drained.
        while (QTcpSocket* socket = server->nextPendingConnection())
            onConnection(socket);
    });
    // With no port given, listen picks a free port; port() reports it afterwards.
    if (!server->listen(QHostAddress::LocalHost)) {
        error = server->errorString();
        return false;
    }
    return true;
}

quint16 HttpsServer::port() const
{
    // 0 before start() has created the server.
    return server ? server->serverPort() : 0;
}

QUrl HttpsServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                    .arg(mode == Mode::Plain ? QStringLiteral("http") : QStringLiteral("https"))
                    .arg(port())
                    .arg(path));
}

void HttpsServer::setResponse(const QString& path, const HttpResponse& response)
{
    // Replaces any earlier response for the same path. A request to a path that was never set gets
    // a 404.
    responses.insert(path, response);
}

QByteArray HttpsServer::lastHeader(const QString& path, const QByteArray& name) const
{
    // Empty when the path has had no request or the header was absent. Stored names are lower
    // case, so name must be too.
    return lastHeaders.value(path).value(name);
}

void HttpsServer::onConnection(QTcpSocket* socket)
{
    // The socket deletes itself once either side disconnects, which also deletes the body timer
    // parented to it.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Shared so that every readyRead call of this connection appends to the same buffer.
    auto head = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
        if (head->endsWith("\r\n\r\n"))
            return; // one request per connection; the answer is on its way
        // Data is buffered until the blank line arrives, because a request head can arrive split
        // across several reads.
        head->append(socket->readAll());
        if (head->contains("\r\n\r\n")) {
            // Anything after the blank line, such as a request body, is dropped. The truncated
            // head then ends with the terminator, so the guard above ignores all later data on
            // this connection.
            head->truncate(head->indexOf("\r\n\r\n") + 4);
            onRequest(socket, *head);
        }
    });
}

void HttpsServer::onRequest(QTcpSocket* socket, const QByteArray& head)
{
    // The request line is trimmed to drop its trailing \r. Its second space-separated token, query
    // string included, is the path, and it is empty when the line is malformed.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    // Counted before the lookup, so requests that get a 404 are counted too.
    requests[path] += 1;
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        // Lines without a colon, or starting with one, are skipped, which includes the empty lines
        // at the end. A repeated header keeps its last value.
        if (colon > 0)
            headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    lastHeaders.insert(path, headers);

    const auto found = responses.constFind(path);
    HttpResponse response;
    if (found == responses.constEnd()) {
        response.status = 404;
        response.body = "not here";
    } else {
        response = *found;
    }
    // contentLength, when it is 0 or more, is announced instead of the real size, so a test can
    // promise more bytes than the body holds. Connection: close tells the client that no second
    // request is served.
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
                        + "\r\nConnection: close\r\nContent-Length: "
                        + QByteArray::number(response.contentLength >= 0 ? response.contentLength
                                                                          : response.body.size())
                        + "\r\n";
    for (const auto& header : response.headers)
        answer += header.first + ": " + header.second + "\r\n";
    answer += "\r\n";
    socket->write(answer);
    sendBody(socket, path, response);
}

void HttpsServer::sendBody(QTcpSocket* socket, const QString& path, const HttpResponse& response)
{
    // end is the number of body bytes to send: holdAfter capped at the body size, or the whole
    // body. With a 1000-byte body, holdAfter 300, chunkSize 100 and a 50 ms interval, 100 bytes go
    // out at once, then 100 every 50 ms, and after 300 bytes the timer stops while the connection
    // stays open.
    const qint64 end = response.holdAfter >= 0 ? qMin(response.holdAfter, qint64(response.body.size()))
                                                : response.body.size();
    // Only a response that is not held closes the connection after its last byte.
    const bool finishes = response.holdAfter < 0;
    auto position = std::make_shared<qint64>(0);
    // Without a chunk size the whole range goes out in a single write.
    const qint64 step = response.chunkSize > 0 ? response.chunkSize : end;
    auto* timer = new QTimer(socket);
    timer->setInterval(response.chunkIntervalMs);
    // A copy is captured because response is a reference that does not outlive this call.
    const QByteArray body = response.body;
    const auto sendNext = [this, socket, path, body, end, finishes, position, step, timer] {
        // Stops once the peer has gone, so no more writes are attempted.
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        const qint64 size = qMin(step, end - *position);
        if (size > 0) {
            socket->write(body.constData() + *position, size);
            *position += size;
            sent[path] += size;
        }
        // An empty body gives end 0, so the first call already finishes and, unless it is held,
        // disconnects.
        if (*position >= end) {
            timer->stop();
            if (finishes)
                socket->disconnectFromHost();
        }
    };
    // Using the socket as the context removes the connection together with the socket.
    connect(timer, &QTimer::timeout, socket, sendNext);
    // The first piece goes out right away; the timer runs only when bytes are left.
    sendNext();
    if (*position < end)
        timer->start();
}

} // namespace qv::testsupport
