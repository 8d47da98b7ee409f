#include "update/updater.h"

#include "core/links.h"
#include "tests/support/httpsserver.h"
#include "tests/support/modalwatcher.h"
#include "tests/support/urlcatcher.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using qv::testsupport::HttpResponse;
using qv::testsupport::HttpsServer;
using qv::testsupport::ModalWatcher;
using qv::testsupport::UrlCatcher;
using Kind = Updater::InstallerKind;

Q_DECLARE_METATYPE(Updater::InstallerKind)

namespace {

const QString appImageName = QStringLiteral("Quavermint-0.0.3-x86_64.AppImage");

QString sha256Digest(const QByteArray& data)
{
    return QStringLiteral("sha256:")
           + QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QJsonObject asset(const QString& name, const QString& url, const QJsonValue& size, const QJsonValue& digest)
{
    QJsonObject object{{"name", name}, {"browser_download_url", url}};
    if (!size.isUndefined())
        object.insert(QStringLiteral("size"), size);
    if (!digest.isUndefined())
        object.insert(QStringLiteral("digest"), digest);
    return object;
}

QByteArray releaseAnswer(const QString& tag, const QJsonArray& assets = {}, const QString& body = QString(),
                         const QString& page = QStringLiteral("https://example.org/releases/tag"))
{
    QJsonObject object{{"tag_name", tag}, {"draft", false}, {"assets", assets}};
    if (!body.isNull())
        object.insert(QStringLiteral("body"), body);
    if (!page.isNull())
        object.insert(QStringLiteral("html_url"), page);
    return QJsonDocument(object).toJson();
}

// Sets an environment variable for one scope.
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

private:
    const char* name;
    QByteArray old;
    bool had;
};

QString labelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

QPushButton* buttonWithRole(QDialog* dialog, QDialogButtonBox::ButtonRole role)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

} // namespace

class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void parseVersion_data();
    void parseVersion();
    void displayVersion_data();
    void displayVersion();
    void parseRelease_data();
    void parseRelease();
    void releaseNotes_data();
    void releaseNotes();
    void request();

    void checkOutcome_data();
    void checkOutcome();
    void skipping();
    void notesShownSafely();
    void twoQuickChecks();
    void startupCheckFollowsSetting();

    void downloadRefused_data();
    void downloadRefused();
    void oversizeAbortedEarly();
    void lateCancelLeavesNothing();
    void installReplacesOldFile();
    void pathTaken_data();
    void pathTaken();
    void installerStarts_data();
    void installerStarts();
    void pageOffered_data();
    void pageOffered();

private:
    // A release of v0.0.3 whose AppImage the server serves at path.
    Updater::Release servedRelease(const QString& path, const QByteArray& data) const;
    QStringList downloadFiles() const;

    QTemporaryDir dir;
    HttpsServer server;
    UrlCatcher urls;
    QWidget window;
};

void UpdaterTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_updater"));

    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QString error;
    QVERIFY2(HttpsServer::trustTestAuthority(&error), qPrintable(error));
    qputenv("QUAVERMINT_UPDATE_URL", server.url(QStringLiteral("/latest")).toEncoded());

    // The program runs as an AppImage: releases offer it an installer.
    const QString image = dir.filePath(QStringLiteral("Quavermint-0.0.2-x86_64.AppImage"));
    QFile imageFile(image);
    QVERIFY(imageFile.open(QIODevice::WriteOnly));
    imageFile.close();
    qputenv("APPIMAGE", QFile::encodeName(image));

    // Nothing reaches a real browser.
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");

    window.resize(640, 480);
    window.show();
}

void UpdaterTest::init()
{
    QSettings().clear();
    urls.opened.clear();
    QDir(Updater::downloadFolder()).removeRecursively();
}

void UpdaterTest::cleanupTestCase()
{
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QDir(Updater::downloadFolder()).removeRecursively();
}

Updater::Release UpdaterTest::servedRelease(const QString& path, const QByteArray& data) const
{
    Updater::Release release;
    release.version = Updater::parseVersion(QStringLiteral("v0.0.3"));
    release.tag = QStringLiteral("v0.0.3");
    release.assetName = appImageName;
    release.assetUrl = server.url(path).toString();
    release.assetSize = data.size();
    release.assetSha256 = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    return release;
}

QStringList UpdaterTest::downloadFiles() const
{
    return QDir(Updater::downloadFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

void UpdaterTest::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");

    QTest::newRow("v prefix") << "v0.1.0" << 0 << 1 << 0;
    QTest::newRow("capital V and a word") << "V2.0.0 final" << 2 << 0 << 0;
    QTest::newRow("leading blanks") << "  1.2.3" << 1 << 2 << 3;
    QTest::newRow("pre-release") << "1.2.3-beta.1" << 1 << 2 << 3;
    QTest::newRow("build") << "1.2.3+build" << 1 << 2 << 3;
    QTest::newRow("two parts") << "1.2" << -1 << 0 << 0;
    QTest::newRow("four parts") << "1.2.3.4" << -1 << 0 << 0;
    QTest::newRow("glued suffix") << "1.2.3beta" << -1 << 0 << 0;
    QTest::newRow("word before") << "release-1.2.3" << -1 << 0 << 0;
    QTest::newRow("empty") << "" << -1 << 0 << 0;
    QTest::newRow("beyond an int") << "v99999999999.0.0" << -1 << 0 << 0;
}

void UpdaterTest::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    const Updater::Version version = Updater::parseVersion(text);
    QCOMPARE(version.major, major);
    QCOMPARE(version.minor, minor);
    QCOMPARE(version.patch, patch);
}

void UpdaterTest::displayVersion_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("shown");

    QTest::newRow("own version") << "0.0.2" << "alpha 0.02";
    QTest::newRow("next alpha") << "v0.0.3" << "alpha 0.03";
    QTest::newRow("two-digit alpha") << "0.0.15" << "alpha 0.15";
    QTest::newRow("three-digit alpha") << "0.0.123" << "alpha 0.123";
    QTest::newRow("minor release") << "0.1.0" << "0.1.0";
    QTest::newRow("major release") << "v2.10.1" << "2.10.1";
}

void UpdaterTest::displayVersion()
{
    QFETCH(QString, tag);
    QFETCH(QString, shown);
    QCOMPARE(Updater::displayVersion(Updater::parseVersion(tag)), shown);
}

void UpdaterTest::parseRelease_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("error");     // empty: the answer is read
    QTest::addColumn<QString>("assetName"); // empty: no installer asset
    QTest::addColumn<qint64>("assetSize");

    const QString url = QStringLiteral("https://example.org/download/");
    const QString digest = sha256Digest("installer");
    const auto one = [&](const QString& name, const QJsonValue& size = 1234,
                         const QJsonValue& sha = QJsonValue(QJsonValue::Undefined), const QString& at = QString()) {
        return releaseAnswer(QStringLiteral("v0.0.3"),
                             {asset(name, at.isEmpty() ? url + name : at, size, sha.isUndefined() ? digest : sha)});
    };

    QTest::newRow("not json") << QByteArray("<html>") << Kind::LinuxAppImage
                              << "unreadable answer (illegal value)" << "" << qint64(0);
    QTest::newRow("json array") << QByteArray("[1]") << Kind::LinuxAppImage << "unreadable answer (no error occurred)"
                                << "" << qint64(0);
    QTest::newRow("draft") << QByteArray(R"({"tag_name":"v0.0.3","draft":true})") << Kind::LinuxAppImage
                           << "draft release" << "" << qint64(0);
    QTest::newRow("unreadable tag") << releaseAnswer(QStringLiteral("1.2")) << Kind::LinuxAppImage
                                    << "unreadable version number: \"1.2\"" << "" << qint64(0);
    QTest::newRow("no tag") << QByteArray("{}") << Kind::LinuxAppImage << "unreadable version number: \"\""
                            << "" << qint64(0);

    QTest::newRow("windows setup, case ignored") << one(QStringLiteral("quavermint-setup-0.0.3.EXE"))
                                                 << Kind::WindowsSetup << "" << "quavermint-setup-0.0.3.EXE"
                                                 << qint64(1234);
    QTest::newRow("appimage") << one(appImageName) << Kind::LinuxAppImage << "" << appImageName << qint64(1234);
    QTest::newRow("appimage, case kept") << one(QStringLiteral("Quavermint-0.0.3-x86_64.appimage"))
                                         << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("disk image") << one(QStringLiteral("Quavermint-0.0.3-macOS-Universal.dmg")) << Kind::MacDiskImage
                                << "" << "Quavermint-0.0.3-macOS-Universal.dmg" << qint64(1234);
    QTest::newRow("no installer for this program") << one(appImageName) << Kind::NoInstaller << "" << ""
                                                   << qint64(0);
    QTest::newRow("first match wins")
        << releaseAnswer(QStringLiteral("v0.0.3"),
                         {asset(QStringLiteral("notes.txt"), url, 1, digest),
                          asset(QStringLiteral("A-x86_64.AppImage"), url, 10, digest),
                          asset(QStringLiteral("B-x86_64.AppImage"), url, 20, digest)})
        << Kind::LinuxAppImage << "" << "A-x86_64.AppImage" << qint64(10);

    // Names that would leave the download folder or hide in it.
    QTest::newRow("parent folder name") << one(QStringLiteral("../x-x86_64.AppImage"), 1234, QJsonValue::Undefined,
                                               url + QStringLiteral("x"))
                                        << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("hidden name") << one(QStringLiteral(".hidden-x86_64.AppImage")) << Kind::LinuxAppImage << ""
                                 << "" << qint64(0);
    QTest::newRow("slash in name") << one(QStringLiteral("a/b-x86_64.AppImage"), 1234, QJsonValue::Undefined,
                                          url + QStringLiteral("x"))
                                   << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("backslash in name") << one(QStringLiteral("a\\b-x86_64.AppImage"), 1234, QJsonValue::Undefined,
                                              url + QStringLiteral("x"))
                                       << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("blank in name") << one(QStringLiteral("a b-x86_64.AppImage"), 1234, QJsonValue::Undefined,
                                          url + QStringLiteral("x"))
                                   << Kind::LinuxAppImage << "" << "" << qint64(0);

    QTest::newRow("no digest") << one(appImageName, 1234, QJsonValue()) << Kind::LinuxAppImage << "" << ""
                               << qint64(0);
    QTest::newRow("other digest") << one(appImageName, 1234, QStringLiteral("md5:0123456789abcdef0123456789abcdef"))
                                  << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("short digest") << one(appImageName, 1234, digest.chopped(1)) << Kind::LinuxAppImage << "" << ""
                                  << qint64(0);
    QTest::newRow("digest in capitals") << one(appImageName, 1234, QStringLiteral("sha256:") + digest.mid(7).toUpper())
                                        << Kind::LinuxAppImage << "" << appImageName << qint64(1234);

    QTest::newRow("no size") << one(appImageName, QJsonValue(QJsonValue::Undefined)) << Kind::LinuxAppImage << ""
                             << appImageName << qint64(0);
    QTest::newRow("fractional size") << one(appImageName, 12.75) << Kind::LinuxAppImage << "" << appImageName
                                     << qint64(12);
    QTest::newRow("1 GiB") << one(appImageName, double(1 << 30)) << Kind::LinuxAppImage << "" << appImageName
                           << qint64(1) * (1 << 30);
    QTest::newRow("past 1 GiB") << one(appImageName, double(1 << 30) + 1) << Kind::LinuxAppImage << "" << ""
                                << qint64(0);
    QTest::newRow("negative size") << one(appImageName, -1) << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("size as text") << one(appImageName, QStringLiteral("1234")) << Kind::LinuxAppImage << "" << ""
                                  << qint64(0);

    // The test server is the override: plain HTTP from it is allowed.
    const QUrl override = server.url(QStringLiteral("/latest"));
    const QString sameHttp = QStringLiteral("http://127.0.0.1:%1/a").arg(override.port());
    const QString otherHttp = QStringLiteral("http://127.0.0.1:%1/a").arg(override.port() + 1);
    QTest::newRow("plain http elsewhere") << one(appImageName, 1, QJsonValue::Undefined,
                                                 QStringLiteral("http://example.org/a"))
                                          << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("plain http, other port") << one(appImageName, 1, QJsonValue::Undefined, otherHttp)
                                            << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("file address") << one(appImageName, 1, QJsonValue::Undefined, QStringLiteral("file:///etc/passwd"))
                                  << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("ftp address") << one(appImageName, 1, QJsonValue::Undefined, QStringLiteral("ftp://example.org/a"))
                                 << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("no address") << releaseAnswer(QStringLiteral("v0.0.3"),
                                                 {QJsonObject{{"name", appImageName}, {"size", 1}, {"digest", digest}}})
                                << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("plain http, same origin as the server")
        << one(appImageName, 1, QJsonValue::Undefined, sameHttp) << Kind::LinuxAppImage << "" << appImageName
        << qint64(1);
}

void UpdaterTest::parseRelease()
{
    QFETCH(QByteArray, answer);
    QFETCH(Kind, kind);
    QFETCH(QString, error);
    QFETCH(QString, assetName);
    QFETCH(qint64, assetSize);

    // The server speaks HTTPS; plain HTTP from its origin is what a local
    // test server would use.
    const QUrl https = server.url(QStringLiteral("/latest"));
    ScopedEnvironment plain("QUAVERMINT_UPDATE_URL",
                            QStringLiteral("http://127.0.0.1:%1/latest").arg(https.port()).toUtf8());

    Updater::Release release;
    QString message;
    QCOMPARE(Updater::parseRelease(answer, kind, &release, &message), error.isEmpty());
    QCOMPARE(message, error);
    if (!error.isEmpty())
        return;
    QCOMPARE(release.tag, QStringLiteral("v0.0.3"));
    QCOMPARE(release.assetName, assetName);
    QCOMPARE(release.assetSize, assetSize);
    QCOMPARE(release.assetUrl.isEmpty(), assetName.isEmpty());
    QCOMPARE(release.assetSha256.size(), assetName.isEmpty() ? 0 : 32);
}

void UpdaterTest::releaseNotes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("notes");

    const QString ellipsis = QStringLiteral("\n") + QChar(0x2026);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB9"); // two UTF-16 units
    QTest::newRow("trimmed") << " \n* Fixes\n\n" << "* Fixes";
    QTest::newRow("exactly the limit") << QString(1200, u'a') << QString(1200, u'a');
    QTest::newRow("1500 characters") << QString(1500, u'b') << QString(1200, u'b') + ellipsis;
    QTest::newRow("surrogate pair across the cut") << QString(1199, u'c') + emoji + QString(10, u'c')
                                                   << QString(1199, u'c') + ellipsis;
    QTest::newRow("combining mark across the cut")
        << QString(1199, u'd') + QStringLiteral("e") + QChar(0x0301) + QString(10, u'd')
        << QString(1199, u'd') + ellipsis;
}

void UpdaterTest::releaseNotes()
{
    QFETCH(QString, body);
    QFETCH(QString, notes);
    QCOMPARE(Updater::releaseNotes(body), notes);
}

void UpdaterTest::request()
{
    const QNetworkRequest request = Updater::makeRequest(QUrl(QStringLiteral("https://example.org/x")));
    QCOMPARE(request.header(QNetworkRequest::UserAgentHeader).toString(), QStringLiteral("Quavermint/0.0.2"));
    QCOMPARE(request.rawHeader("Accept"), QByteArray("application/vnd.github+json"));
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
    QCOMPARE(request.transferTimeout(), 30000);

    // Without an override the check asks the project's own repository.
    ScopedEnvironment none("QUAVERMINT_UPDATE_URL", QByteArray());
    QCOMPARE(Updater::checkUrl(),
             QUrl(QStringLiteral("https://api.github.com/repos/%1/releases/latest")
                      .arg(QLatin1String(qv::core::projectRepository))));
}

void UpdaterTest::checkOutcome_data()
{
    QTest::addColumn<QString>("address"); // empty: the test server's "/latest"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("kind"); // what the user sees; empty: nothing
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // a message box's text, or the offer's headline

    // A port nothing listens on.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("https://127.0.0.1:%1/latest").arg(closed.serverPort());
    closed.close();

    struct Row
    {
        const char* name;
        QString address;
        int status;
        QByteArray answer;
        QString kind;
        QString title;
        QString text;
        bool alsoSilent; // the silent check shows it too
    };
    const QString readError = QStringLiteral("The server's answer could not be read: %1");
    const QString upToDate = QStringLiteral("Quavermint is up to date (version alpha 0.02).");
    const QString headline = QStringLiteral("<b>Quavermint %1</b> is available.<br>You have version alpha 0.02.");
    const QList<Row> rows = {
        {"connection refused", refused, 200, {}, "warning", "Updates",
         "Could not check for updates: Connection refused", false},
        {"untrusted certificate", "untrusted", 200, {}, "warning", "Updates", "Could not check for updates: ", false},
        {"redirect to plain http", "redirect", 200, {}, "warning", "Updates", "Could not check for updates: ", false},
        {"no release published", {}, 404, "{}", "warning", "Updates",
         "Could not check for updates: no version has been published yet.", false},
        {"server error", {}, 500, "oops", "warning", "Updates", "Could not check for updates: ", false},
        {"not json", {}, 200, "<html></html>", "warning", "Updates",
         readError.arg("unreadable answer (illegal value)"), false},
        {"draft", {}, 200, R"({"tag_name":"v0.0.3","draft":true})", "warning", "Updates",
         readError.arg("draft release"), false},
        {"unreadable tag", {}, 200, releaseAnswer("latest"), "warning", "Updates",
         readError.arg("unreadable version number: \"latest\""), false},
        {"answer past 4 MiB", {}, 200, QByteArray(4 * 1024 * 1024 + 1, ' '), "warning", "Updates",
         readError.arg("answer larger than 4 MiB"), false},
        {"same version", {}, 200, releaseAnswer("v0.0.2"), "information", "Updates", upToDate, false},
        {"older version", {}, 200, releaseAnswer("v0.0.1"), "information", "Updates", upToDate, false},
        {"next alpha", {}, 200, releaseAnswer("v0.0.3"), "dialog", "Update available", headline.arg("alpha 0.03"),
         true},
        {"minor release", {}, 200, releaseAnswer("0.1.0"), "dialog", "Update available", headline.arg("0.1.0"), true},
    };
    for (const Row& row : rows) {
        for (const bool silent : {false, true}) {
            const bool shown = !silent || row.alsoSilent;
            QTest::addRow("%s, %s", row.name, silent ? "silent" : "manual")
                << row.address << row.status << row.answer << silent << (shown ? row.kind : QString())
                << (shown ? row.title : QString()) << (shown ? row.text : QString());
        }
    }
}

void UpdaterTest::checkOutcome()
{
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, silent);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // Servers that would offer v0.0.3 if the updater trusted them.
    HttpsServer untrusted(HttpsServer::Mode::Untrusted);
    QVERIFY2(untrusted.start(), qPrintable(untrusted.errorText()));
    untrusted.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    HttpsServer plain(HttpsServer::Mode::Plain);
    QVERIFY2(plain.start(), qPrintable(plain.errorText()));
    plain.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    if (address == QLatin1String("untrusted")) {
        address = untrusted.url(QStringLiteral("/latest")).toString();
    } else if (address == QLatin1String("redirect")) {
        HttpResponse moved(302);
        moved.headers << qMakePair(QByteArray("Location"), plain.url(QStringLiteral("/latest")).toEncoded());
        server.setResponse(QStringLiteral("/moved"), moved);
        address = server.url(QStringLiteral("/moved")).toString();
    }
    ScopedEnvironment url("QUAVERMINT_UPDATE_URL",
                          address.isEmpty() ? server.url(QStringLiteral("/latest")).toEncoded() : address.toUtf8());
    server.setResponse(QStringLiteral("/latest"), {status, answer});

    ModalWatcher watcher;
    QString headline;
    watcher.setHandler([&headline](QDialog* dialog) {
        if (!qobject_cast<QMessageBox*>(dialog))
            headline = dialog->findChild<QLabel*>()->text();
    });
    Updater updater(&window, [] { return false; });
    updater.check(silent);
    QVERIFY(updater.isChecking());
    QTRY_VERIFY_WITH_TIMEOUT(!updater.isChecking(), 20000);

    QCOMPARE(plain.requestCount(QStringLiteral("/latest")), 0);
    if (kind.isEmpty()) {
        QCOMPARE(watcher.seen.size(), 0);
        return;
    }
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).kind, kind);
    QCOMPARE(watcher.seen.at(0).title, title);
    if (kind == QLatin1String("dialog"))
        QCOMPARE(headline, text);
    else
        QVERIFY2(watcher.seen.at(0).text.startsWith(text), qPrintable(watcher.seen.at(0).text));
    // Only an answer that was read counts as a check.
    QCOMPARE(QSettings().contains(QStringLiteral("update/lastCheck")),
             status == 200 && address.isEmpty() && answer.size() <= Updater::maxAnswerBytes);
}

void UpdaterTest::skipping()
{
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    Updater updater(&window, [] { return false; });
    ModalWatcher watcher;

    // Skipped: the start-up check stays quiet.
    QSettings().setValue(QStringLiteral("update/skipped"), QStringLiteral("v0.0.3"));
    updater.check(true);
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(watcher.seen.size(), 0);

    // A manual check offers it with the box checked; unchecking switches the
    // buttons back, and leaving unchecked forgets the skip.
    QStringList steps;
    watcher.setHandler([&steps](QDialog* dialog) {
        auto* skip = dialog->findChild<QCheckBox*>();
        QPushButton* install = buttonWithRole(dialog, QDialogButtonBox::AcceptRole);
        QPushButton* later = buttonWithRole(dialog, QDialogButtonBox::RejectRole);
        const auto note = [&] {
            steps << QStringLiteral("%1 %2 %3 %4")
                         .arg(skip->isChecked() ? "skip" : "offer", install->text(),
                              install->isEnabled() ? "enabled" : "disabled", later->text());
        };
        note();
        skip->setChecked(false);
        note();
        later->click();
    });
    updater.check(false);
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(steps, QStringList({"skip Open the release page disabled Close",
                                 "offer Open the release page enabled Later"}));
    QVERIFY(!QSettings().contains(QStringLiteral("update/skipped")));

    // Checking the box and closing stores the exact tag.
    watcher.setHandler([](QDialog* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        buttonWithRole(dialog, QDialogButtonBox::RejectRole)->click();
    });
    updater.check(true);
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));

    // Tags compare exactly: 0.0.3 is not the skipped v0.0.3.
    watcher.setHandler({});
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("0.0.3"))});
    updater.check(true);
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(watcher.seen.size(), 3);
    QCOMPARE(watcher.seen.at(2).title, QStringLiteral("Update available"));
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));
}

void UpdaterTest::notesShownSafely()
{
    // A local file the notes point at: it must not be read.
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(secret));
    const QString localImage = QUrl::fromLocalFile(secret).toString();

    const QString body = QStringLiteral("Fixes <b>raw</b> markup.\n\n![pic](%1)\n\n"
                                        "[web](https://example.org/notes) [script](javascript:alert(1)) "
                                        "[file](file:///etc/passwd)\n\n")
                             .arg(localImage)
                         + QString(1500, u'x');
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"), {}, body)});

    QString shown;
    QVariant image;
    ModalWatcher watcher;
    watcher.setHandler([&](QDialog* dialog) {
        QVERIFY(labelTexts(dialog).contains(QStringLiteral("What's new:")));
        auto* browser = dialog->findChild<QTextBrowser*>();
        QVERIFY(browser);
        QVERIFY(browser->minimumHeight() >= 220);
        shown = browser->toPlainText();
        image = browser->document()->resource(QTextDocument::ImageResource, QUrl(localImage));
        for (const char* link : {"https://example.org/notes", "javascript:alert(1)", "file:///etc/passwd"})
            emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
    });
    Updater updater(&window, [] { return false; });
    updater.check(false);
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(watcher.seen.size(), 1);

    QVERIFY2(shown.contains(QStringLiteral("<b>raw</b>")), qPrintable(shown));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(!shown.contains(QString(1500, u'x')));
    QVERIFY(image.value<QImage>().isNull());
    QVERIFY(image.toByteArray().isEmpty());
    QCOMPARE(urls.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/notes"))}));
}

void UpdaterTest::twoQuickChecks()
{
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.2"))});
    const int before = server.requestCount(QStringLiteral("/latest"));
    ModalWatcher watcher;
    Updater updater(&window, [] { return false; });
    updater.check(false);
    updater.check(false);
    QTRY_VERIFY(!updater.isChecking());
    QTest::qWait(100);
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before + 1);
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(server.lastHeader(QStringLiteral("/latest"), "user-agent"), QByteArray("Quavermint/0.0.2"));
    QCOMPARE(server.lastHeader(QStringLiteral("/latest"), "accept"), QByteArray("application/vnd.github+json"));
}

void UpdaterTest::startupCheckFollowsSetting()
{
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.2"))});
    Updater updater(&window, [] { return false; });
    QVERIFY(Updater::autoCheckEnabled());

    int before = server.requestCount(QStringLiteral("/latest"));
    updater.checkAtStartup();
    QTRY_VERIFY(!updater.isChecking());
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before + 1);

    Updater::setAutoCheckEnabled(false);
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);
    QVERIFY(!Updater::autoCheckEnabled());
    before = server.requestCount(QStringLiteral("/latest"));
    updater.checkAtStartup();
    QVERIFY(!updater.isChecking());
    QTest::qWait(100);
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before);
}

void UpdaterTest::downloadRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("sizeChange"); // stated size minus the real one
    QTest::addColumn<bool>("wrongDigest");
    QTest::addColumn<QString>("detail");

    const QByteArray data(5000, 'i');
    QTest::newRow("one byte short") << 200 << qint64(1) << false << "5000 bytes received out of 5001";
    QTest::newRow("one byte over") << 200 << qint64(-1) << false << "5000 bytes received out of 4999";
    QTest::newRow("digest mismatch") << 200 << qint64(0) << true << "SHA-256 mismatch";
    QTest::newRow("server error") << 500 << qint64(0) << false << "";
}

void UpdaterTest::downloadRefused()
{
    QFETCH(int, status);
    QFETCH(qint64, sizeChange);
    QFETCH(bool, wrongDigest);
    QFETCH(QString, detail);

    const QByteArray data(5000, 'i');
    server.setResponse(QStringLiteral("/refused"), {status, data});
    Updater::Release release = servedRelease(QStringLiteral("/refused"), data);
    release.assetSize += sizeChange;
    if (wrongDigest)
        release.assetSha256[0] = char(release.assetSha256.at(0) ^ 1);

    ModalWatcher watcher;
    Updater updater(&window, [] { return false; });
    updater.startDownload(release);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 20000);
    QCOMPARE(watcher.seen.at(0).kind, QStringLiteral("warning"));
    QCOMPARE(watcher.seen.at(0).title, QStringLiteral("Update"));
    const QString text = watcher.seen.at(0).text;
    if (detail.isEmpty())
        QVERIFY2(text.startsWith(QStringLiteral("Incomplete download (")), qPrintable(text));
    else
        QCOMPARE(text, QStringLiteral("Incomplete download (%1). Nothing was changed.").arg(detail));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>());
    QCOMPARE(downloadFiles(), QStringList());
}

void UpdaterTest::oversizeAbortedEarly()
{
    // 4 MiB offered in small pieces for a release that states 1000 bytes.
    const QByteArray data(4 * 1024 * 1024, 'o');
    HttpResponse response{200, data};
    response.chunkSize = 16 * 1024;
    response.chunkIntervalMs = 5;
    server.setResponse(QStringLiteral("/oversize"), response);
    Updater::Release release = servedRelease(QStringLiteral("/oversize"), data);
    release.assetSize = 1000;

    ModalWatcher watcher;
    Updater updater(&window, [] { return false; });
    updater.startDownload(release);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 20000);
    const QString text = watcher.seen.at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("Incomplete download (")) && text.contains(QStringLiteral("out of 1000)")),
             qPrintable(text));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>());
    QCOMPARE(downloadFiles(), QStringList());
    QTest::qWait(200);
    QVERIFY2(server.bodyBytesSent(QStringLiteral("/oversize")) < data.size() / 4,
             qPrintable(QString::number(server.bodyBytesSent(QStringLiteral("/oversize")))));
}

void UpdaterTest::lateCancelLeavesNothing()
{
    // Nine tenths arrive, slowly enough for the reply to report progress,
    // then the server waits.
    const QByteArray data(200 * 1000, 'c');
    HttpResponse response{200, data};
    response.holdAfter = 180 * 1000;
    response.chunkSize = 20 * 1000;
    response.chunkIntervalMs = 120;
    server.setResponse(QStringLiteral("/slow"), response);

    ModalWatcher watcher;
    Updater updater(&window, [] { return false; });
    updater.startDownload(servedRelease(QStringLiteral("/slow"), data));
    QPointer<QProgressDialog> progress = window.findChild<QProgressDialog*>();
    QVERIFY(progress);
    QCOMPARE(progress->windowTitle(), QStringLiteral("Update"));
    QCOMPARE(progress->labelText(), QStringLiteral("Downloading Quavermint alpha 0.03..."));
    QTRY_VERIFY2_WITH_TIMEOUT(progress->value() >= 85, qPrintable(QStringLiteral("%1 %2").arg(progress->value()).arg(server.bodyBytesSent("/slow"))), 5000);
    QVERIFY(progress->value() <= 100);

    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    QTRY_VERIFY(!progress);
    QCOMPARE(watcher.seen.size(), 0);
    QCOMPARE(downloadFiles(), QStringList());
}

void UpdaterTest::installReplacesOldFile()
{
    const QByteArray data("new installer\n");
    server.setResponse(QStringLiteral("/latest"),
                       {200, releaseAnswer(QStringLiteral("v0.0.3"),
                                           {asset(appImageName, server.url(QStringLiteral("/new")).toString(),
                                                  double(data.size()), sha256Digest(data))})});
    server.setResponse(QStringLiteral("/new"), {200, data});

    const QString target = QDir(Updater::downloadFolder()).filePath(appImageName);
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old installer, longer than the new one\n");
    old.close();

    // The offer is accepted; the user's hook postpones the installation.
    ModalWatcher watcher;
    QString question;
    watcher.setHandler([&question](QDialog* dialog) {
        if (qobject_cast<QMessageBox*>(dialog))
            return;
        question = labelTexts(dialog);
        buttonWithRole(dialog, QDialogButtonBox::AcceptRole)->click();
    });
    int asked = 0;
    Updater updater(&window, [&asked] {
        ++asked;
        return false;
    });
    updater.check(false);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 2, 20000);
    QVERIFY(question.contains(QStringLiteral("Install now? Quavermint will close and start again.")));
    QCOMPARE(asked, 1);
    QCOMPARE(watcher.seen.at(1).kind, QStringLiteral("information"));
    QCOMPARE(watcher.seen.at(1).title, QStringLiteral("Update"));
    QCOMPARE(watcher.seen.at(1).text,
             QStringLiteral("Installation postponed. The file is ready: %1").arg(QDir::toNativeSeparators(target)));
    QCOMPARE(server.lastHeader(QStringLiteral("/new"), "accept"), QByteArray("application/octet-stream"));

    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), data);
    QCOMPARE(downloadFiles(), QStringList({appImageName}));
    // The folder is the user's alone.
    QCOMPARE(QFileInfo(Updater::downloadFolder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(Updater::downloadFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
}

void UpdaterTest::pathTaken_data()
{
    QTest::addColumn<QString>("taken"); // a folder stands at this name
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");

    const QString target = QDir(Updater::downloadFolder()).filePath(appImageName);
    QTest::newRow("download file") << appImageName + QStringLiteral(".part")
                                   << QStringLiteral("Could not write %1: ").arg(QDir::toNativeSeparators(target))
                                   << QStringList();
    // The complete download stays under its temporary name.
    QTest::newRow("installer") << appImageName
                               << QStringLiteral("Could not rename the downloaded file to %1.")
                                      .arg(QDir::toNativeSeparators(target))
                               << QStringList({appImageName + QStringLiteral(".part")});
}

void UpdaterTest::pathTaken()
{
    QFETCH(QString, taken);
    QFETCH(QString, message);
    QFETCH(QStringList, left);

    const QByteArray data("installer");
    server.setResponse(QStringLiteral("/taken"), {200, data});
    QDir folder(Updater::downloadFolder());
    QVERIFY(folder.mkpath(taken + QStringLiteral("/inside")));

    ModalWatcher watcher;
    Updater updater(&window, [] { return true; });
    updater.startDownload(servedRelease(QStringLiteral("/taken"), data));
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 20000);
    QCOMPARE(watcher.seen.at(0).kind, QStringLiteral("warning"));
    QCOMPARE(watcher.seen.at(0).title, QStringLiteral("Update"));
    QVERIFY2(watcher.seen.at(0).text.startsWith(message), qPrintable(watcher.seen.at(0).text));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>());
    QCOMPARE(downloadFiles(), left);
}

void UpdaterTest::installerStarts_data()
{
    QTest::addColumn<bool>("runnable");
    QTest::newRow("runs") << true;
    QTest::newRow("cannot run") << false;
}

void UpdaterTest::installerStarts()
{
    QFETCH(bool, runnable);
    const QString marker = dir.filePath(QStringLiteral("installer-ran"));
    QFile::remove(marker);
    // A script stands in for the AppImage; without its first line the
    // system cannot run it.
    const QByteArray script = (runnable ? QByteArray("#!/bin/sh\n") : QByteArray("\x01\x02 not a program\n"))
                              + "echo ran > '" + QFile::encodeName(marker) + "'\n";
    server.setResponse(QStringLiteral("/installer"), {200, script});

    ModalWatcher watcher;
    Updater updater(&window, [] { return true; });
    // The updater quits the event loop once the installer runs; the test's
    // own quit comes later and marks that it did not.
    bool quitByTest = false;
    QTimer::singleShot(0, &updater, [&] { updater.startDownload(servedRelease(QStringLiteral("/installer"), script)); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [&quitByTest] {
        quitByTest = true;
        QCoreApplication::quit();
    });
    watcher.setHandler([&giveUp](QDialog*) { giveUp.start(300); });
    giveUp.start(20000);
    QCoreApplication::exec();

    const QString target = QDir(Updater::downloadFolder()).filePath(appImageName);
    if (runnable) {
        QVERIFY(!quitByTest);
        QCOMPARE(watcher.seen.size(), 0);
        QTRY_VERIFY(QFile::exists(marker));
        QCOMPARE(QFileInfo(target).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        QVERIFY(quitByTest);
        QCOMPARE(watcher.seen.size(), 1);
        QCOMPARE(watcher.seen.at(0).text,
                 QStringLiteral("Could not start the installer: %1").arg(QDir::toNativeSeparators(target)));
        QVERIFY(QFile::exists(target));
        QVERIFY(!QFile::exists(marker));
    }
}

void UpdaterTest::pageOffered_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("browser"); // the desktop can open web pages
    QTest::addColumn<QString>("opened");

    const QString home = QString::fromLatin1(qv::core::homePageAddress);
    const QString release = QStringLiteral("https://example.org/releases/v0.0.3");
    QTest::newRow("release page") << release << true << release;
    QTest::newRow("no page") << QString() << true << home;
    QTest::newRow("script address") << "javascript:alert(1)" << true << home;
    QTest::newRow("local file") << "file:///etc/passwd" << true << home;
    // The offscreen platform opens nothing by itself.
    QTest::newRow("no browser") << release << false << QString();
}

void UpdaterTest::pageOffered()
{
    QFETCH(QString, page);
    QFETCH(bool, browser);
    QFETCH(QString, opened);

    if (!browser)
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const auto restore = qScopeGuard([this] {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
    });

    // A program that is not an AppImage offers the page only, even when the
    // release has an AppImage.
    ScopedEnvironment notAnImage("APPIMAGE", QByteArray());
    const QByteArray data("x");
    server.setResponse(QStringLiteral("/latest"),
                       {200, releaseAnswer(QStringLiteral("v0.0.3"),
                                           {asset(appImageName, server.url(QStringLiteral("/x")).toString(), 1,
                                                  sha256Digest(data))},
                                           QString(), page)});
    QString question;
    QString acceptText;
    ModalWatcher watcher;
    watcher.setHandler([&](QDialog* dialog) {
        if (qobject_cast<QMessageBox*>(dialog))
            return;
        question = labelTexts(dialog);
        QPushButton* accept = buttonWithRole(dialog, QDialogButtonBox::AcceptRole);
        acceptText = accept->text();
        accept->click();
    });
    Updater updater(&window, [] { return true; });
    updater.check(false);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 2, 20000);
    QVERIFY(question.contains(QStringLiteral("On Linux, Quavermint is updated by your package manager or from its "
                                             "release page. Open the release page now?")));
    QCOMPARE(acceptText, QStringLiteral("Open the release page"));
    QCOMPARE(watcher.seen.at(1).title, QStringLiteral("Update"));
    if (browser) {
        QCOMPARE(urls.opened, QList<QUrl>({QUrl(opened)}));
        QCOMPARE(watcher.seen.at(1).kind, QStringLiteral("information"));
        QCOMPARE(watcher.seen.at(1).text, QStringLiteral("The release page is open in your browser. "
                                                         "Quit Quavermint before you install the new version."));
    } else {
        QCOMPARE(urls.opened, QList<QUrl>());
        QCOMPARE(watcher.seen.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(watcher.seen.at(1).text, QStringLiteral("Could not open the release page: %1").arg(page));
    }
    QCOMPARE(server.requestCount(QStringLiteral("/x")), 0);
}

QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
