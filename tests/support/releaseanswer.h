#pragma once

// What the tests of the update check serve and set: a release service's
// answer, an asset's digest as the service states it, a server that never
// answers, an environment variable and a file-size limit for one scope, and
// time limits short enough for a test.

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include "update/updater.h"

#include <csignal>

#include <sys/resource.h>

namespace qv::testsupport {

inline QString sha256Digest(const QByteArray& data)
{
    return QStringLiteral("sha256:")
           + QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

inline QByteArray releaseAnswer(const QString& tag, const QJsonArray& assets = {}, const QString& body = QString(),
                                const QString& page = QStringLiteral("https://example.org/releases/tag"))
{
    QJsonObject object{{"tag_name", tag}, {"draft", false}, {"assets", assets}};
    if (!body.isNull())
        object.insert(QStringLiteral("body"), body);
    if (!page.isNull())
        object.insert(QStringLiteral("html_url"), page);
    return QJsonDocument(object).toJson();
}

class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : name(name)
        , old(qgetenv(name))
        , had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had)
            qputenv(name, old);
        else
            qunsetenv(name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    QByteArray old;
    bool had;
};

// Files larger than limit cannot be written while it lives, as on a full
// disk: a write that crosses it is cut short, the next one fails (EFBIG;
// the signal that would end the process is ignored).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ok = ::getrlimit(RLIMIT_FSIZE, &old) == 0;
        struct rlimit lower = old;
        lower.rlim_cur = limit;
        ok = ok && ::setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit()
    {
        if (ok)
            ::setrlimit(RLIMIT_FSIZE, &old);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok = false;

private:
    struct rlimit old = {};
};

// A server that takes connections and never says a word, not even TLS's.
class SilentServer : public QTcpServer
{
public:
    SilentServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                socket->setParent(this);
        });
    }
};

inline update::Updater::Timeouts shortTimeouts()
{
    update::Updater::Timeouts timeouts;
    timeouts.checkStallMs = 1000;
    timeouts.checkDeadlineMs = 2000;
    timeouts.downloadStallMs = 1000;
    return timeouts;
}

} // namespace qv::testsupport
