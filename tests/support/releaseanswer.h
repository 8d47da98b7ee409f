#pragma once

// What the tests of the update check serve and set: a release service's
// answer, an asset's digest as the service states it, and an environment
// variable for one scope.

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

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

} // namespace qv::testsupport
