#include "update/updater.h"

#include "core/appinfo.h"
#include "core/links.h"
#include "tests/support/httpsserver.h"
#include "tests/support/releaseanswer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using qv::testsupport::HttpResponse;
using qv::testsupport::HttpsServer;
using qv::testsupport::releaseAnswer;
using qv::testsupport::FileSizeLimit;
using qv::testsupport::ScopedEnvironment;
using qv::testsupport::SilentServer;
using qv::testsupport::shortTimeouts;
using qv::testsupport::sha256Digest;
using qv::update::CheckResult;
using qv::update::CheckTrigger;
using qv::update::Error;
using qv::update::Release;
using qv::update::Updater;
using qv::update::Version;
using Kind = qv::update::InstallerKind;
using Outcome = CheckResult::Outcome;

// Registering these enums lets them be QTest data columns read back with QFETCH, and be taken out
// of the QVariants a QSignalSpy records.
Q_DECLARE_METATYPE(qv::update::InstallerKind)
Q_DECLARE_METATYPE(qv::update::CheckResult::Outcome)
Q_DECLARE_METATYPE(qv::update::Error::Kind)
Q_DECLARE_METATYPE(qv::update::CheckTrigger)
Q_DECLARE_METATYPE(qv::update::Release::Unavailable)

namespace {

// The asset name servedRelease gives every release it builds, one version above the build's own;
// tests derive the download's final path and its partial ".part" name from it.
const QString appImageName = QStringLiteral("Quavermint-0.0.3-x86_64.AppImage");

// Builds one entry of a release's asset list for releaseAnswer. An undefined QJsonValue leaves the
// key out entirely, which is how rows model a missing size; a null QJsonValue() instead stores an
// explicit null, as the "no digest" rows do.
QJsonObject asset(const QString& name, const QString& url, const QJsonValue& size, const QJsonValue& digest)
{
    // The address key is set even when empty, so only the "no address" row, which builds its
    // object by hand, lacks it.
    QJsonObject object{{"name", name}, {"browser_download_url", url}};
    if (!size.isUndefined())
        object.insert(QStringLiteral("size"), size);
    if (!digest.isUndefined())
        object.insert(QStringLiteral("digest"), digest);
    return object;
}

// Reads the CheckResult from the index-th emission of checkFinished; callers wait on the spy
// first, since at() on a spy with fewer emissions is out of range.
CheckResult checkResult(const QSignalSpy& spy, int index = 0)
{
    return spy.at(index).at(0).value<CheckResult>();
}

// Only ever reads the first emission; the download and install failure signals carry the Error as
// their second argument, so callers pass 1.
Error errorAt(const QSignalSpy& spy, int argument)
{
    return spy.at(0).at(argument).value<Error>();
}

// Returns an empty array for a missing or unreadable file as well as for an empty one, so
// comparing with real data treats a vanished file as a mismatch.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the open succeeds and every byte is written; WriteOnly truncates a file already
// there.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Uses lstat, so for a symbolic link it reports the link's own mode rather than its target's;
// unsafeFolderRefused relies on this when it expects 0777 for a folder replaced by a link. The
// 07777 mask keeps permission, setuid, setgid and sticky bits and drops the file type; a failed
// lstat yields 0.
uint mode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? uint(info.st_mode & 07777) : 0;
}

// chmod follows symbolic links; true on success.
bool setMode(const QString& path, uint mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Sets both owner and group to the same number; giving a file to another user needs root, which is
// why every caller skips when not running as root.
bool setOwner(const QString& path, uint user)
{
    return ::chown(QFile::encodeName(path).constData(), user, user) == 0;
}

// The running image carries the build's own version, 0.0.2, while the served release is 0.0.3; the
// failure tests expect these exact bytes to survive untouched.
const QString imageName = QStringLiteral("Quavermint-0.0.2-x86_64.AppImage");
const QByteArray oldImage("#!/bin/sh\nexit 0\n");

// The AppImage the program runs from, for one test: a script of the user's
// in a folder of its own, mode 0755 in a folder of mode 0700, named by
// APPIMAGE while it lives.
class FakeImage
{
public:
    // Members are built in declaration order, so path exists before appImage sets APPIMAGE to it;
    // APPIMAGE is set even if the steps below fail.
    explicit FakeImage(const QString& folder)
        : folder(folder)
        , path(QDir(folder).filePath(imageName))
        , appImage("APPIMAGE", QFile::encodeName(path))
    {
        // The chain stops at the first failing step and leaves ok false for the test to QVERIFY;
        // the folder gets 0700 so it passes the updater's folder checks by default.
        ok = QDir().mkpath(folder) && setMode(folder, 0700) && writeFile(path, oldImage) && setMode(path, 0755);
    }
    // Restoring 0700 first matters because unsafeImageRefused can leave the folder at 0555, where
    // its entries could not be removed.
    ~FakeImage()
    {
        setMode(folder, 0700);
        QDir(folder).removeRecursively();
    }
    // Not copyable, so exactly one object removes the folder and restores APPIMAGE.
    FakeImage(const FakeImage&) = delete;
    FakeImage& operator=(const FakeImage&) = delete;

    // Everything in the folder, hidden files too.
    QStringList entries() const
    {
        // Tests compare this with the image's name alone to show no partial download or other
        // leftover stayed beside it; QDir::System also lists links whose target is gone.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Stays false unless every step of the constructor succeeded.
    bool ok = false;
    const QString folder;
    const QString path;

private:
    ScopedEnvironment appImage;
};

} // namespace

// The release check, download and hand-over to the installer, as the
// updater reports them; what the user sees of them is tst_updatepresenter's.
class UpdaterTest : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function and before each of its data rows, so every row starts
    // with empty settings and no download folder.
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
    void shownText_data();
    void shownText();
    void request();
    void releasePage_data();
    void releasePage();

    void checkOutcome_data();
    void checkOutcome();
    void checkTimesOut_data();
    void checkTimesOut();
    void networkErrorCutShort();
    void skipping();
    void twoQuickChecks_data();
    void twoQuickChecks();
    void startupCheckFollowsSetting();

    void assetForCpu_data();
    void assetForCpu();
    void imageReplaced_data();
    void imageReplaced();
    void imageKeptOnFailure_data();
    void imageKeptOnFailure();
    void unsafeImageRefused_data();
    void unsafeImageRefused();

    void downloadRefused_data();
    void downloadRefused();
    void diskFull_data();
    void diskFull();
    void unsafeFolderRefused_data();
    void unsafeFolderRefused();
    void folderAbove_data();
    void folderAbove();
    void entriesInTheWayReplaced_data();
    void entriesInTheWayReplaced();
    void oversizeAbortedEarly();
    void cancelLeavesNothing();
    void downloadReplacesOldFile();
    void pathTaken_data();
    void pathTaken();
    void installerStarts_data();
    void installerStarts();
    void installRefusesOtherFiles_data();
    void installRefusesOtherFiles();

private:
    // A release of v0.0.3 whose AppImage the server serves at path.
    Release servedRelease(const QString& path, const QByteArray& data) const;
    // Lists files only, so a folder standing at a download's name, as pathTaken makes, is not
    // counted, while hidden leftovers are.
    QStringList downloadFiles() const;
    // Removes the download folder, or a link standing in its place (and
    // never what the link points at).
    void clearDownloadFolder() const;

    QTemporaryDir dir;
    // The HTTPS server every check and download goes to unless a test points elsewhere; responses
    // are set per path and stay set for later tests, so each test sets the paths it uses.
    HttpsServer server;
};

// The settings path must be fixed before any QSettings is created, and QStandardPaths test mode
// makes the cache location, and so the download folder, a test one rather than the user's.
void UpdaterTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_updater"));

    // A failing start or trust step aborts the whole run with the server's own error text.
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QString error;
    QVERIFY2(HttpsServer::trustTestAuthority(&error), qPrintable(error));
    // Every Updater created afterwards reads this address; tests that need another one override it
    // for a while with ScopedEnvironment.
    qputenv("QUAVERMINT_UPDATE_URL", server.url(QStringLiteral("/latest")).toEncoded());

    // Not an AppImage: downloads go to the private download folder, as the
    // installers of the other systems do. The AppImage's tests name one.
    qunsetenv("APPIMAGE");
}

void UpdaterTest::init()
{
    // Clears the skipped tag, the auto-check switch and the time of the last check, which several
    // tests assert on.
    QSettings().clear();
    clearDownloadFolder();
}

void UpdaterTest::cleanupTestCase()
{
    clearDownloadFolder();
}

// A plain removeRecursively on a link would follow it; checking isSymLink first removes only the
// link, which unsafeFolderRefused's link row needs so the folder it points at is kept.
void UpdaterTest::clearDownloadFolder() const
{
    const QString folder = Updater::downloadFolder();
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

// Size and digest are computed from the bytes the server will serve, so a download matches unless
// a test alters them afterwards, as rows do by adding to assetSize or flipping a bit of the
// digest.
Release UpdaterTest::servedRelease(const QString& path, const QByteArray& data) const
{
    Release release;
    release.version = Updater::parseVersion(QStringLiteral("v0.0.3"));
    release.tag = QStringLiteral("v0.0.3");
    release.assetName = appImageName;
    release.assetUrl = server.url(path).toString();
    release.assetSize = data.size();
    // assetSha256 holds the raw 32-byte digest, not the hex text of the answer.
    release.assetSha256 = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
    return release;
}

QStringList UpdaterTest::downloadFiles() const
{
    return QDir(Updater::downloadFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A major of -1 marks a text the parser rejects; minor and patch are then expected 0. "beyond an
// int" gives 99999999999, which exceeds 2147483647 and is rejected rather than wrapped.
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
    const Version version = Updater::parseVersion(text);
    QCOMPARE(version.major, major);
    QCOMPARE(version.minor, minor);
    QCOMPARE(version.patch, patch);
}

// Versions 0.0.x are shown as alpha releases with the patch padded to two digits: 0.0.2 gives
// "alpha 0.02", 0.0.15 gives "alpha 0.15", 0.0.123 gives "alpha 0.123". Any version with a nonzero
// major or minor is shown as plain numbers, without a leading "v".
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
    // The application's own displayed version is only compared on the row whose tag equals the
    // build's version.
    QCOMPARE(Updater::displayVersion(Updater::parseVersion(tag)), shown);
    // The build shows its own version by the same rule.
    if (Updater::parseVersion(tag).text() == qv::applicationVersion())
        QCOMPARE(qv::displayVersion(), shown);
}

// Each row holds a raw answer body, the installer kind the program asks for, and either the
// expected error detail or the asset the release should end up with.
void UpdaterTest::parseRelease_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("error");     // empty: the answer is read
    QTest::addColumn<QString>("assetName"); // empty: no installer asset
    QTest::addColumn<qint64>("assetSize");

    const QString url = QStringLiteral("https://example.org/download/");
    const QString digest = sha256Digest("installer");
    // Builds an answer with one asset: size defaults to 1234, the digest to that of "installer",
    // and the address to the base URL plus the name. An undefined sha means that default digest;
    // any other value, a null included, is stored as given.
    const auto one = [&](const QString& name, const QJsonValue& size = 1234,
                         const QJsonValue& sha = QJsonValue(QJsonValue::Undefined), const QString& at = QString()) {
        return releaseAnswer(QStringLiteral("v0.0.3"),
                             {asset(name, at.isEmpty() ? url + name : at, size, sha.isUndefined() ? digest : sha)});
    };

    // The detail quotes the JSON parser's message; a well-formed array parses without error but is
    // not an object, so its detail reads "no error occurred".
    QTest::newRow("not json") << QByteArray("<html>") << Kind::LinuxAppImage
                              << "unreadable answer (illegal value)" << "" << qint64(0);
    QTest::newRow("json array") << QByteArray("[1]") << Kind::LinuxAppImage << "unreadable answer (no error occurred)"
                                << "" << qint64(0);
    QTest::newRow("draft") << QByteArray(R"({"tag_name":"v0.0.3","draft":true})") << Kind::LinuxAppImage
                           << "draft release" << "" << qint64(0);
    // A tag the version parser rejects fails the whole answer; the missing tag is quoted as an
    // empty string.
    QTest::newRow("unreadable tag") << releaseAnswer(QStringLiteral("1.2")) << Kind::LinuxAppImage
                                    << "unreadable version number: \"1.2\"" << "" << qint64(0);
    QTest::newRow("no tag") << QByteArray("{}") << Kind::LinuxAppImage << "unreadable version number: \"\""
                            << "" << qint64(0);
    // A 3,000,000-character tag is quoted cut to 80 characters plus an ellipsis, the same limit
    // shownText applies.
    QTest::newRow("3 MB tag, quoted short") << releaseAnswer(QString(3 * 1000 * 1000, u'x')) << Kind::LinuxAppImage
                                            << "unreadable version number: \"" + QString(80, u'x') + QChar(0x2026)
                                                   + "\""
                                            << "" << qint64(0);

    // The Windows setup suffix matches in any case, while the AppImage suffix must match exactly:
    // the ".appimage" row still reads the release but finds no asset.
    QTest::newRow("windows setup, case ignored") << one(QStringLiteral("quavermint-setup-0.0.3.EXE"))
                                                 << Kind::WindowsSetup << "" << "quavermint-setup-0.0.3.EXE"
                                                 << qint64(1234);
    QTest::newRow("appimage") << one(appImageName) << Kind::LinuxAppImage << "" << appImageName << qint64(1234);
    QTest::newRow("appimage, case kept") << one(QStringLiteral("Quavermint-0.0.3-x86_64.appimage"))
                                         << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("disk image") << one(QStringLiteral("Quavermint-0.0.3-macOS-Universal.dmg")) << Kind::MacDiskImage
                                << "" << "Quavermint-0.0.3-macOS-Universal.dmg" << qint64(1234);
    // NoInstaller still reads the release, only without choosing any asset.
    QTest::newRow("no installer for this program") << one(appImageName) << Kind::NoInstaller << "" << ""
                                                   << qint64(0);
    // notes.txt is skipped as no installer, and of the two AppImages the first listed wins, with
    // its size of 10.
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

    // Digests must be "sha256:" with the full hex text: a null digest, another algorithm, or one
    // hex digit short leaves no asset, while capital hex digits are accepted.
    QTest::newRow("no digest") << one(appImageName, 1234, QJsonValue()) << Kind::LinuxAppImage << "" << ""
                               << qint64(0);
    QTest::newRow("other digest") << one(appImageName, 1234, QStringLiteral("md5:0123456789abcdef0123456789abcdef"))
                                  << Kind::LinuxAppImage << "" << "" << qint64(0);
    QTest::newRow("short digest") << one(appImageName, 1234, digest.chopped(1)) << Kind::LinuxAppImage << "" << ""
                                  << qint64(0);
    QTest::newRow("digest in capitals") << one(appImageName, 1234, QStringLiteral("sha256:") + digest.mid(7).toUpper())
                                        << Kind::LinuxAppImage << "" << appImageName << qint64(1234);

    // A missing size reads as 0 and is allowed; 12.75 is truncated to 12; exactly 1073741824 bytes
    // is accepted but one byte more, a negative number, or a number given as text is not.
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
    // Same scheme, host and port as the override parseRelease sets, so its plain HTTP is allowed;
    // the next port differs by one and is not.
    const QString sameHttp = QStringLiteral("http://127.0.0.1:%1/a").arg(override.port());
    const QString otherHttp = QStringLiteral("http://127.0.0.1:%1/a").arg(override.port() + 1);
    // Non-HTTPS addresses away from the override's origin, file and ftp addresses, and an asset
    // without an address all leave the release without an installer.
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

// parseRelease returns true exactly on the rows with no error, and every failing row reports
// UnreadableAnswer.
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
    // Points the override at plain HTTP on the test server's port, so the same-origin row can
    // accept an http asset while the other-port row cannot.
    ScopedEnvironment plain("QUAVERMINT_UPDATE_URL",
                            QStringLiteral("http://127.0.0.1:%1/latest").arg(https.port()).toUtf8());

    Release release;
    Error problem;
    QCOMPARE(Updater::parseRelease(answer, kind, &release, &problem, QStringLiteral("x86_64")), error.isEmpty());
    QCOMPARE(problem.kind, error.isEmpty() ? Error::Kind::None : Error::Kind::UnreadableAnswer);
    QCOMPARE(problem.detail, error);
    if (!error.isEmpty())
        return;
    QCOMPARE(release.tag, QStringLiteral("v0.0.3"));
    QCOMPARE(release.assetName, assetName);
    QCOMPARE(release.assetSize, assetSize);
    QCOMPARE(release.hasInstaller(), !assetName.isEmpty());
    // A chosen asset carries the raw 32-byte SHA-256; without one the digest is left empty.
    QCOMPARE(release.assetSha256.size(), assetName.isEmpty() ? 0 : 32);
}

// Notes are trimmed and cut at 1200 UTF-16 units, then a newline and an ellipsis are added.
void UpdaterTest::releaseNotes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("notes");

    const QString ellipsis = QStringLiteral("\n") + QChar(0x2026);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB9"); // two UTF-16 units
    QTest::newRow("trimmed") << " \n* Fixes\n\n" << "* Fixes";
    QTest::newRow("exactly the limit") << QString(1200, u'a') << QString(1200, u'a');
    QTest::newRow("1500 characters") << QString(1500, u'b') << QString(1200, u'b') + ellipsis;
    // The emoji occupies units 1199 and 1200, so a cut at 1200 would split it; the whole character
    // is dropped and 1199 units remain. Likewise the "e" at 1199 goes with its combining accent at
    // 1200 rather than losing it.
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

// Shown text is trimmed, each run of line breaks and tabs becomes one space, and past 80 units it
// is cut with an ellipsis directly after.
void UpdaterTest::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString ellipsis(QChar(0x2026));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xB9"); // two UTF-16 units
    QTest::newRow("short") << "Connection refused"
                           << "Connection refused";
    QTest::newRow("exactly the limit") << QString(80, u'a') << QString(80, u'a');
    QTest::newRow("one past the limit") << QString(81, u'b') << QString(80, u'b') + ellipsis;
    QTest::newRow("3 MB") << QString(3 * 1000 * 1000, u'c') << QString(80, u'c') + ellipsis;
    QTest::newRow("lines made one") << " first\nsecond\r\n\tthird "
                                    << "first second third";
    // The emoji spans units 79 and 80, so the cut falls back to 79 units rather than keep half of
    // it.
    QTest::newRow("surrogate pair across the cut") << QString(79, u'd') + emoji + QStringLiteral("d")
                                                   << QString(79, u'd') + ellipsis;
    // The megabytes of newlines collapse to nothing shown, yet the ellipsis still marks that text
    // was cut, placed right after "word".
    QTest::newRow("megabytes of blanks after a word") << QStringLiteral("word") + QString(3 * 1000 * 1000, u'\n')
                                                      << QStringLiteral("word") + ellipsis;
}

void UpdaterTest::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Updater::shownText(text), shown);
}

// The user agent carries the build's version, answers are asked for in the format the releases API
// returns, and redirects may not go from HTTPS to plain HTTP.
void UpdaterTest::request()
{
    const QNetworkRequest request = Updater::makeRequest(QUrl(QStringLiteral("https://example.org/x")));
    QCOMPARE(request.header(QNetworkRequest::UserAgentHeader).toString(), QStringLiteral("Quavermint/0.0.2"));
    QCOMPARE(request.rawHeader("Accept"), QByteArray("application/vnd.github+json"));
    QCOMPARE(request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
             int(QNetworkRequest::NoLessSafeRedirectPolicy));
    // The request's transfer timeout is 30000 ms, in milliseconds as QNetworkRequest counts it.
    QCOMPARE(request.transferTimeout(), 30000);

    // Without an override the check asks the project's own repository.
    ScopedEnvironment none("QUAVERMINT_UPDATE_URL", QByteArray());
    QCOMPARE(Updater::checkUrl(),
             QUrl(QStringLiteral("https://api.github.com/repos/%1/releases/latest")
                      .arg(QLatin1String(qv::core::projectRepository))));
}

// HTTP and HTTPS pages with a host are opened as given; anything else, an empty page included,
// falls back to the program's home page.
void UpdaterTest::releasePage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opened");

    const QString home = QString::fromLatin1(qv::core::homePageAddress);
    const QString release = QStringLiteral("https://example.org/releases/v0.0.3");
    QTest::newRow("release page") << release << release;
    QTest::newRow("plain http page") << "http://example.org/r" << "http://example.org/r";
    QTest::newRow("no page") << QString() << home;
    QTest::newRow("script address") << "javascript:alert(1)" << home;
    QTest::newRow("local file") << "file:///etc/passwd" << home;
    QTest::newRow("no host") << "https:///releases" << home;
}

void UpdaterTest::releasePage()
{
    QFETCH(QString, page);
    QFETCH(QString, opened);
    Release release;
    release.pageUrl = page;
    QCOMPARE(Updater::releasePage(release), QUrl(opened));
}

// address may also be the keyword "untrusted" or "redirect"; checkOutcome replaces them with real
// addresses, since those servers only exist during each row.
void UpdaterTest::checkOutcome_data()
{
    QTest::addColumn<QString>("address"); // empty: the test server's "/latest"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Error::Kind>("error");
    QTest::addColumn<QString>("detail"); // how the error's detail starts
    QTest::addColumn<QString>("tag");    // of the release read

    // A port nothing listens on.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("https://127.0.0.1:%1/latest").arg(closed.serverPort());
    closed.close();

    const Outcome failed = Outcome::Failed;
    const Error::Kind unreadable = Error::Kind::UnreadableAnswer;
    const Error::Kind none = Error::Kind::None;
    QTest::newRow("connection refused") << refused << 200 << QByteArray() << failed << Error::Kind::Network
                                        << "Connection refused" << "";
    QTest::newRow("untrusted certificate") << "untrusted" << 200 << QByteArray() << failed << Error::Kind::Network
                                           << "" << "";
    QTest::newRow("redirect to plain http") << "redirect" << 200 << QByteArray() << failed << Error::Kind::Network
                                            << "" << "";
    // A 404 means no release has been published, while a 500 is reported as a network error.
    QTest::newRow("no release published") << "" << 404 << QByteArray("{}") << failed << Error::Kind::NotPublished
                                          << "" << "";
    QTest::newRow("server error") << "" << 500 << QByteArray("oops") << failed << Error::Kind::Network << "" << "";
    QTest::newRow("not json") << "" << 200 << QByteArray("<html></html>") << failed << unreadable
                              << "unreadable answer (illegal value)" << "";
    QTest::newRow("draft") << "" << 200 << QByteArray(R"({"tag_name":"v0.0.3","draft":true})") << failed
                           << unreadable << "draft release" << "";
    QTest::newRow("unreadable tag") << "" << 200 << releaseAnswer("latest") << failed << unreadable
                                    << "unreadable version number: \"latest\"" << "";
    // 4 MiB plus one byte, 4194305 spaces, is refused for its size before any parsing.
    QTest::newRow("answer past 4 MiB") << "" << 200 << QByteArray(4 * 1024 * 1024 + 1, ' ') << failed << unreadable
                                       << "answer larger than 4 MiB" << "";
    // The same or an older version is up to date; 0.1.0 is newer than the build's 0.0.2 although
    // its patch number is lower.
    QTest::newRow("same version") << "" << 200 << releaseAnswer("v0.0.2") << Outcome::UpToDate << none << ""
                                  << "v0.0.2";
    QTest::newRow("older version") << "" << 200 << releaseAnswer("v0.0.1") << Outcome::UpToDate << none << ""
                                   << "v0.0.1";
    QTest::newRow("next alpha") << "" << 200 << releaseAnswer("v0.0.3") << Outcome::NewerRelease << none << ""
                                << "v0.0.3";
    QTest::newRow("minor release") << "" << 200 << releaseAnswer("0.1.0") << Outcome::NewerRelease << none << ""
                                   << "0.1.0";
}

// Both extra servers offer v0.0.3, so a NewerRelease from them would show the updater had accepted
// an untrusted certificate or followed a redirect to plain HTTP.
void UpdaterTest::checkOutcome()
{
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(Outcome, outcome);
    QFETCH(Error::Kind, error);
    QFETCH(QString, detail);
    QFETCH(QString, tag);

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
        // The main server answers /moved with a redirect to the plain server, which must never be
        // asked.
        moved.headers << qMakePair(QByteArray("Location"), plain.url(QStringLiteral("/latest")).toEncoded());
        server.setResponse(QStringLiteral("/moved"), moved);
        address = server.url(QStringLiteral("/moved")).toString();
    }
    ScopedEnvironment url("QUAVERMINT_UPDATE_URL",
                          address.isEmpty() ? server.url(QStringLiteral("/latest")).toEncoded() : address.toUtf8());
    server.setResponse(QStringLiteral("/latest"), {status, answer});

    Updater updater;
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.check(CheckTrigger::User);
    // The check runs asynchronously: isChecking is already true when check() returns and false
    // once checkFinished has come.
    QVERIFY(updater.isChecking());
    QVERIFY(finished.wait(20000));
    QVERIFY(!updater.isChecking());
    QCOMPARE(finished.size(), 1);

    const CheckResult result = checkResult(finished);
    QCOMPARE(result.trigger, CheckTrigger::User);
    QCOMPARE(result.outcome, outcome);
    QCOMPARE(result.error.kind, error);
    if (error == Error::Kind::None)
        QVERIFY(result.error.detail.isEmpty());
    else if (error == Error::Kind::Network)
        QVERIFY(!result.error.detail.isEmpty());
    // An empty detail in the row accepts any detail; otherwise the actual one must start with it.
    QVERIFY2(result.error.detail.startsWith(detail) || detail.isEmpty(), qPrintable(result.error.detail));
    QCOMPARE(result.release.tag, tag);
    QCOMPARE(plain.requestCount(QStringLiteral("/latest")), 0);
    // Only an answer that was read counts as a check.
    QCOMPARE(QSettings().contains(QStringLiteral("update/lastCheck")),
             status == 200 && address.isEmpty() && answer.size() <= Updater::maxAnswerBytes);
}

// shortTimeouts make the stall limit and the overall deadline small enough for these rows to end
// within seconds.
void UpdaterTest::checkTimesOut_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("detail");

    // The answer comes a byte at a time, each in time for the stall limit:
    // only the deadline ends it.
    QTest::newRow("answer drips") << "drip"
                                  << "no complete answer within 2000 ms";
    // Connected, then nothing: whichever limit comes first ends it.
    QTest::newRow("server never answers") << "silent"
                                          << "no ";
}

// The data column is named server and hides the member, so the member is reached as this->server.
void UpdaterTest::checkTimesOut()
{
    QFETCH(QString, server);
    QFETCH(QString, detail);

    SilentServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    HttpResponse drip{200, releaseAnswer(QStringLiteral("v0.0.3"))};
    drip.chunkSize = 1;
    drip.chunkIntervalMs = 150;
    // At 150 ms per byte the answer keeps arriving but cannot finish before the 2000 ms deadline.
    this->server.setResponse(QStringLiteral("/drip"), drip);
    const QByteArray address = server == QLatin1String("drip")
                                   ? this->server.url(QStringLiteral("/drip")).toEncoded()
                                   : QStringLiteral("https://127.0.0.1:%1/latest").arg(silent.serverPort()).toUtf8();

    Updater updater;
    updater.setTimeoutsForTest(shortTimeouts());
    QSignalSpy finished(&updater, &Updater::checkFinished);
    {
        // The override is restored as soon as the block ends, so the check must read the address
        // when it starts; the later check in this test goes to the main server's /latest.
        ScopedEnvironment url("QUAVERMINT_UPDATE_URL", address);
        updater.check(CheckTrigger::Startup);
    }
    // The user asks while it runs: told, not dropped.
    QTest::qWait(300);
    // The user's check, 300 ms into the silent one, starts no second request; exactly one result
    // comes, reported under the user's trigger.
    updater.check(CheckTrigger::User);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    const CheckResult result = checkResult(finished);
    QCOMPARE(result.trigger, CheckTrigger::User);
    QCOMPARE(result.outcome, Outcome::Failed);
    QCOMPARE(result.error.kind, Error::Kind::TimedOut);
    QVERIFY2(result.error.detail.startsWith(detail), qPrintable(result.error.detail));
    // A timed-out check never records the time of a last check.
    QVERIFY(!QSettings().contains(QStringLiteral("update/lastCheck")));

    // The next check is not held up by the one that timed out.
    this->server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.2"))});
    updater.check(CheckTrigger::User);
    QVERIFY(finished.wait(20000));
    QCOMPARE(checkResult(finished, 1).outcome, Outcome::UpToDate);
}

// A 3000-character path makes the network library's error message long; the detail must be cut to
// the shown-text limit plus one unit for the ellipsis.
void UpdaterTest::networkErrorCutShort()
{
    // The library's error text names the address, which the server chose.
    const QString path = QStringLiteral("/") + QString(3000, u'p');
    server.setResponse(path, {500, "oops"});
    ScopedEnvironment url("QUAVERMINT_UPDATE_URL", server.url(path).toEncoded());
    Updater updater;
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.check(CheckTrigger::User);
    QVERIFY(finished.wait(20000));
    const Error error = checkResult(finished).error;
    QCOMPARE(error.kind, Error::Kind::Network);
    QVERIFY2(error.detail.size() <= Updater::shownTextLimit + 1, qPrintable(error.detail));
    QVERIFY2(error.detail.endsWith(QChar(0x2026)), qPrintable(error.detail));
}

// The check lambda clears the spy before each check, so checkResult reads that check's own result.
void UpdaterTest::skipping()
{
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    Updater updater;
    QSignalSpy finished(&updater, &Updater::checkFinished);
    const auto check = [&](CheckTrigger trigger) {
        finished.clear();
        updater.check(trigger);
        return finished.wait(20000) ? checkResult(finished) : CheckResult();
    };

    // The user's skip holds for both checks; what each shows is the window's.
    Release skipped = check(CheckTrigger::User).release;
    QCOMPARE(skipped.tag, QStringLiteral("v0.0.3"));
    // skip stores the tag as given in the settings; both triggers then report Skipped along with
    // the release, leaving to the window what each shows.
    Updater::skip(skipped);
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));
    for (const CheckTrigger trigger : {CheckTrigger::Startup, CheckTrigger::User}) {
        const CheckResult result = check(trigger);
        QCOMPARE(result.trigger, trigger);
        QCOMPARE(result.outcome, Outcome::Skipped);
        QCOMPARE(result.release.tag, QStringLiteral("v0.0.3"));
    }

    // Tags compare exactly: 0.0.3 is not the skipped v0.0.3, and forgetting
    // its skip leaves the other's alone.
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("0.0.3"))});
    const CheckResult other = check(CheckTrigger::Startup);
    QCOMPARE(other.outcome, Outcome::NewerRelease);
    // unskip only removes the stored tag when the release's tag equals it exactly, so the "0.0.3"
    // release leaves "v0.0.3" in place.
    Updater::unskip(other.release);
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));

    Updater::unskip(skipped);
    QVERIFY(!QSettings().contains(QStringLiteral("update/skipped")));
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    QCOMPARE(check(CheckTrigger::Startup).outcome, Outcome::NewerRelease);
}

// A second check asked for while one runs only joins it; if either asker is the user, the single
// result is reported as the user's.
void UpdaterTest::twoQuickChecks_data()
{
    QTest::addColumn<CheckTrigger>("first");
    QTest::addColumn<CheckTrigger>("second");
    QTest::addColumn<CheckTrigger>("reported");

    // The running check answers; the user who asks while the silent one
    // runs is told its result.
    QTest::newRow("user asks during the silent check") << CheckTrigger::Startup << CheckTrigger::User
                                                       << CheckTrigger::User;
    QTest::newRow("silent check during the user's") << CheckTrigger::User << CheckTrigger::Startup
                                                    << CheckTrigger::User;
    QTest::newRow("two silent checks") << CheckTrigger::Startup << CheckTrigger::Startup << CheckTrigger::Startup;
}

void UpdaterTest::twoQuickChecks()
{
    QFETCH(CheckTrigger, first);
    QFETCH(CheckTrigger, second);
    QFETCH(CheckTrigger, reported);

    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.2"))});
    const int before = server.requestCount(QStringLiteral("/latest"));
    Updater updater;
    QSignalSpy finished(&updater, &Updater::checkFinished);
    // The two calls come back to back, before the first request can finish.
    updater.check(first);
    updater.check(second);
    QVERIFY(finished.wait(20000));
    // The extra wait gives a second emission, if any, time to arrive before the count is checked.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(checkResult(finished).trigger, reported);
    // Only one request reaches the server, and it carries the same headers makeRequest sets.
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before + 1);
    QCOMPARE(server.lastHeader(QStringLiteral("/latest"), "user-agent"), QByteArray("Quavermint/0.0.2"));
    QCOMPARE(server.lastHeader(QStringLiteral("/latest"), "accept"), QByteArray("application/vnd.github+json"));
}

// With cleared settings the automatic check is on; turning it off is stored under update/autoCheck
// and makes checkAtStartup do nothing at all.
void UpdaterTest::startupCheckFollowsSetting()
{
    server.setResponse(QStringLiteral("/latest"), {200, releaseAnswer(QStringLiteral("v0.0.2"))});
    Updater updater;
    QSignalSpy finished(&updater, &Updater::checkFinished);
    QVERIFY(Updater::autoCheckEnabled());

    int before = server.requestCount(QStringLiteral("/latest"));
    updater.checkAtStartup();
    QVERIFY(finished.wait(20000));
    QCOMPARE(checkResult(finished).trigger, CheckTrigger::Startup);
    QCOMPARE(checkResult(finished).outcome, Outcome::UpToDate);
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before + 1);

    Updater::setAutoCheckEnabled(false);
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);
    QVERIFY(!Updater::autoCheckEnabled());
    before = server.requestCount(QStringLiteral("/latest"));
    updater.checkAtStartup();
    // Nothing starts: isChecking stays false at once, no second result arrives and the server's
    // count is unchanged.
    QVERIFY(!updater.isChecking());
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(server.requestCount(QStringLiteral("/latest")), before);
}

// Processor names map to AppImage names: arm64 to aarch64, arm to armhf, i386 to i686, x86_64 to
// itself; riscv64 has none. A ".zsync" file is not an AppImage. Only the chosen asset's own digest
// matters: missing there gives NoDigest, missing on another processor's asset is ignored.
void UpdaterTest::assetForCpu_data()
{
    QTest::addColumn<QString>("cpu"); // as QSysInfo names it
    QTest::addColumn<QStringList>("assets");
    QTest::addColumn<QString>("noDigest"); // the asset among them that states none
    QTest::addColumn<QString>("chosen"); // empty: none
    QTest::addColumn<Release::Unavailable>("unavailable");

    using Unavailable = Release::Unavailable;
    const auto image = [](const char* architecture) {
        return QStringLiteral("Quavermint-0.0.3-%1.AppImage").arg(QLatin1String(architecture));
    };
    const QStringList all = {image("aarch64"), image("armhf"), image("x86_64"), image("i686")};
    QTest::newRow("x86_64") << "x86_64" << all << "" << image("x86_64") << Unavailable::No;
    QTest::newRow("arm64 runs aarch64") << "arm64" << all << "" << image("aarch64") << Unavailable::No;
    QTest::newRow("arm runs armhf") << "arm" << all << "" << image("armhf") << Unavailable::No;
    QTest::newRow("i386 runs i686") << "i386" << all << "" << image("i686") << Unavailable::No;
    QTest::newRow("none for this processor") << "arm64" << QStringList({image("x86_64"), image("i686")}) << ""
                                             << "" << Unavailable::NoAsset;
    QTest::newRow("a processor AppImages do not name") << "riscv64" << all << ""
                                                       << "" << Unavailable::NoAsset;
    QTest::newRow("no assets") << "x86_64" << QStringList() << ""
                               << "" << Unavailable::NoAsset;
    QTest::newRow("only its update data") << "x86_64" << QStringList({image("x86_64") + QStringLiteral(".zsync")})
                                          << ""
                                          << "" << Unavailable::NoAsset;
    QTest::newRow("this processor's without a digest") << "x86_64" << all << image("x86_64") << ""
                                                       << Unavailable::NoDigest;
    QTest::newRow("another processor's without a digest") << "x86_64" << all << image("aarch64")
                                                          << image("x86_64") << Unavailable::No;
}

// Each asset's digest is the SHA-256 of its own name, so the final comparison proves the chosen
// asset's digest, not another's, was taken.
void UpdaterTest::assetForCpu()
{
    QFETCH(QString, cpu);
    QFETCH(QStringList, assets);
    QFETCH(QString, noDigest);
    QFETCH(QString, chosen);
    QFETCH(Release::Unavailable, unavailable);

    QJsonArray list;
    for (const QString& name : std::as_const(assets)) {
        const QJsonValue digest = name == noDigest ? QJsonValue() : QJsonValue(sha256Digest(name.toUtf8()));
        list << asset(name, QStringLiteral("https://example.org/") + name, 10, digest);
    }
    Release release;
    // The error output may be null when only the outcome matters.
    QVERIFY(Updater::parseRelease(releaseAnswer(QStringLiteral("v0.0.3"), list), Kind::LinuxAppImage, &release,
                                  nullptr, cpu));
    QCOMPARE(release.assetName, chosen);
    QCOMPARE(release.hasInstaller(), !chosen.isEmpty());
    QCOMPARE(release.unavailable, unavailable);
    if (!chosen.isEmpty())
        QCOMPARE(release.assetSha256, QCryptographicHash::hash(chosen.toUtf8(), QCryptographicHash::Sha256));
}

// Folder and image modes that must still allow replacement: a folder others may read, a sticky
// folder open to all, an image the group may run, and an APPIMAGE that names a link to the image.
void UpdaterTest::imageReplaced_data()
{
    QTest::addColumn<uint>("folderMode");
    QTest::addColumn<uint>("imageMode");
    QTest::addColumn<bool>("link"); // APPIMAGE names a link to the image

    QTest::newRow("folder of the user's alone") << 0700u << 0755u << false;
    QTest::newRow("folder others may read, image the group may run") << 0755u << 0750u << false;
    QTest::newRow("folder open to all, sticky") << 01777u << 0700u << false;
    QTest::newRow("APPIMAGE names a link") << 0700u << 0755u << true;
}

// The downloaded script writes "new", its argument count and its arguments to the marker, so the
// test can see the new version was started with the test program's own arguments.
void UpdaterTest::imageReplaced()
{
    QFETCH(uint, folderMode);
    QFETCH(uint, imageMode);
    QFETCH(bool, link);

    FakeImage image(dir.filePath(QStringLiteral("apps")));
    QVERIFY(image.ok);
    // The image mode is set before the folder mode because 01777 and 0755 still let the owner
    // change the image, and the order keeps setMode working for every row.
    QVERIFY(setMode(image.path, imageMode));
    QVERIFY(setMode(image.folder, folderMode));
    const QString linkPath = dir.filePath(QStringLiteral("Quavermint.AppImage"));
    // A link left by an earlier row would make QFile::link fail.
    QFile::remove(linkPath);
    std::optional<ScopedEnvironment> viaLink;
    if (link) {
        QVERIFY(QFile::link(image.path, linkPath));
        viaLink.emplace("APPIMAGE", QFile::encodeName(linkPath));
    }
    // The new version notes how it was started.
    const QString marker = dir.filePath(QStringLiteral("restarted"));
    QFile::remove(marker);
    const QByteArray data = "#!/bin/sh\necho new $# \"$@\" > '" + QFile::encodeName(marker) + "'\n";
    server.setResponse(QStringLiteral("/image"), {200, data});
    const Release release = servedRelease(QStringLiteral("/image"), data);
    // For an AppImage the installer path is the running image itself, even when APPIMAGE names a
    // link to it.
    QCOMPARE(Updater::installerPath(release), image.path);

    Updater updater;
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    QSignalSpy started(&updater, &Updater::installerStarted);
    updater.startDownload(release);
    QVERIFY(finished.wait(20000));
    // The second argument of downloadFinished is the path written, here the image itself rather
    // than a file in the download folder.
    QCOMPARE(finished.at(0).at(1).toString(), image.path);
    QCOMPARE(contents(image.path), data);
    // Replacement keeps the image's mode, makes it the user's file, leaves the folder's mode
    // alone, leaves nothing beside it and keeps a link to it pointing at the same path.
    QCOMPARE(mode(image.path), imageMode);
    QCOMPARE(QFileInfo(image.path).ownerId(), ::getuid());
    QCOMPARE(mode(image.folder), folderMode);
    QCOMPARE(image.entries(), QStringList({imageName}));
    if (link)
        QCOMPARE(QFileInfo(linkPath).symLinkTarget(), image.path);

    updater.install(release, image.path);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.at(0).at(0).toString(), image.path);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // "$#" and "$@" in the script give the count and the words; joined by spaces and ended by
    // echo's newline, this is what the marker should hold.
    const QStringList words = QStringList{QStringLiteral("new"), QString::number(arguments.size())} + arguments;
    const QByteArray expected = words.join(QLatin1Char(' ')).toLocal8Bit() + '\n';
    // The new version runs as its own process, so the marker is polled until it appears.
    QTRY_COMPARE(contents(marker), expected);
}

void UpdaterTest::imageKeptOnFailure_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<Error::Kind>("error");

    // Every kind of failure must leave the running image's bytes and mode as they were and no
    // partial file beside it.
    QTest::newRow("connection cut") << "cut" << Error::Kind::Network;
    QTest::newRow("server error") << "status" << Error::Kind::Network;
    QTest::newRow("download stalls") << "stall" << Error::Kind::TimedOut;
    QTest::newRow("one byte short") << "short" << Error::Kind::Incomplete;
    QTest::newRow("digest mismatch") << "digest" << Error::Kind::Incomplete;
    QTest::newRow("disk full") << "disk full" << Error::Kind::CannotWrite;
    QTest::newRow("cancelled") << "cancel" << Error::Kind::Canceled;
    QTest::newRow("image cannot be renamed over") << "immutable" << Error::Kind::CannotRename;
}

void UpdaterTest::imageKeptOnFailure()
{
    QFETCH(QString, trouble);
    QFETCH(Error::Kind, error);

    FakeImage image(dir.filePath(QStringLiteral("apps")));
    QVERIFY(image.ok);
    // The bytes follow i*7 + i/4096, so they vary along the 3 MiB and a misplaced chunk changes
    // the digest.
    QByteArray data(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 4096);
    HttpResponse response{200, data};
    // 100000-byte chunks let the 1 MiB size limit and the half-way hold fall inside the transfer.
    response.chunkSize = 100 * 1000;
    Release release = servedRelease(QStringLiteral("/failing"), data);
    // "cut" promises 100 bytes more than are sent, "stall" holds back the second half, "short"
    // claims one byte more than served, and "digest" flips the lowest bit of the first digest
    // byte.
    if (trouble == QLatin1String("cut"))
        response.contentLength = data.size() + 100;
    else if (trouble == QLatin1String("status"))
        response.status = 500;
    else if (trouble == QLatin1String("stall"))
        response.holdAfter = data.size() / 2;
    else if (trouble == QLatin1String("short"))
        release.assetSize += 1;
    else if (trouble == QLatin1String("digest"))
        release.assetSha256[0] = char(release.assetSha256.at(0) ^ 1);
    if (trouble == QLatin1String("cancel")) {
        // Slowly enough for the reply to report progress.
        response.holdAfter = data.size() / 2;
        response.chunkIntervalMs = 50;
    }
    server.setResponse(QStringLiteral("/failing"), response);
    // The immutable flag stops even root from renaming over the image.
    const auto mutableAgain = qScopeGuard([&image, trouble] {
        if (trouble == QLatin1String("immutable"))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), image.path});
    });
    // chattr fails without root or on a file system without the flag, and the row is skipped
    // rather than failed.
    if (trouble == QLatin1String("immutable")
        && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), image.path}) != 0)
        QSKIP("the file system cannot make the image immutable");

    Updater updater;
    // The cancelled download waits for the user however long it stalls.
    if (trouble != QLatin1String("cancel"))
        updater.setTimeoutsForTest(shortTimeouts());
    QSignalSpy progress(&updater, &Updater::downloadProgress);
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == QLatin1String("disk full")) {
            // The file size limit applies only inside this block and is lifted once the download
            // has stopped, before the image is read back.
            limit.emplace(1024 * 1024);
            QVERIFY(limit->ok);
        }
        updater.startDownload(release);
        QVERIFY(updater.isDownloading());
        if (trouble == QLatin1String("cancel")) {
            // Waits until at least a quarter, 786432 bytes, has arrived, so there is a partial
            // file to clean up.
            QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() >= data.size() / 4,
                                     10000);
            // Part of it lies beside the image now.
            QCOMPARE(image.entries().size(), 2);
            updater.cancelDownload();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!updater.isDownloading(), 20000);
    }
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(errorAt(failed, 1).kind, error);
    // A cancel may come without detail; every other failure must explain itself.
    if (error != Error::Kind::Canceled)
        QVERIFY(!errorAt(failed, 1).detail.isEmpty());
    QCOMPARE(contents(image.path), oldImage);
    // 0755 is the mode FakeImage gave the image.
    QCOMPARE(mode(image.path), 0755u);
    QCOMPARE(image.entries(), QStringList({imageName}));
}

// Each row makes the image or its folder one the updater must not replace, and gives the exact
// reason it should report.
void UpdaterTest::unsafeImageRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("problem");

    QTest::newRow("link to another user's file") << "link to other"
                                                 << "owned by user 65534";
    QTest::newRow("another user's image") << "image owner"
                                          << "owned by user 65534";
    QTest::newRow("folder open to all") << "0777"
                                        << "its folder can be changed by other users";
    QTest::newRow("folder the group may change") << "0770"
                                                 << "its folder can be changed by other users";
    QTest::newRow("another user's folder") << "folder owner"
                                           << "its folder is owned by user 65534";
    QTest::newRow("folder not writable") << "0555"
                                         << "its folder is not writable";
}

// The asset is named for this processor so the check would choose it if the image could be
// replaced; without a name for this processor the test cannot run.
void UpdaterTest::unsafeImageRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, problem);

    const QString architecture = Updater::appImageArchitecture();
    if (architecture.isEmpty())
        QSKIP("no AppImage is made for this processor");
    FakeImage image(dir.filePath(QStringLiteral("apps")));
    QVERIFY(image.ok);
    const QString others = dir.filePath(QStringLiteral("others"));
    const auto cleanUp = qScopeGuard([&others] { QDir(others).removeRecursively(); });
    const QString victim = QDir(others).filePath(imageName);
    std::optional<ScopedEnvironment> viaLink;
    bool ok = true;
    // Rows that hand a file or folder to user 65534 need root; the other rows put the octal mode
    // written in the row onto the image's folder.
    if (change.contains(QLatin1String("owner")) || change == QLatin1String("link to other")) {
        if (::getuid() != 0)
            QSKIP("only root can give a file to another user");
        if (change == QLatin1String("link to other")) {
            const QString link = QDir(image.folder).filePath(QStringLiteral("Quavermint.AppImage"));
            // The link lies in the image's own folder and names a file of user 65534 elsewhere,
            // with APPIMAGE naming the link.
            ok = QDir().mkpath(others) && writeFile(victim, oldImage) && setOwner(victim, 65534)
                 && QFile::link(victim, link);
            viaLink.emplace("APPIMAGE", QFile::encodeName(link));
        } else {
            ok = setOwner(change == QLatin1String("image owner") ? image.path : image.folder, 65534);
        }
    } else {
        ok = setMode(image.folder, change.toUInt(nullptr, 8));
    }
    QVERIFY(ok);

    // The check does not offer what could not be installed, and says why.
    const QString assetName = QStringLiteral("Quavermint-0.0.3-%1.AppImage").arg(architecture);
    const QByteArray data("#!/bin/sh\nexit 0\n");
    server.setResponse(QStringLiteral("/latest"),
                       {200, releaseAnswer(QStringLiteral("v0.0.3"), {asset(assetName, server.url("/unsafe").toString(),
                                                                            double(data.size()), sha256Digest(data))})});
    server.setResponse(QStringLiteral("/unsafe"), {200, data});
    Updater updater;
    QSignalSpy checked(&updater, &Updater::checkFinished);
    updater.check(CheckTrigger::User);
    QVERIFY(checked.wait(20000));
    const Release offered = checkResult(checked).release;
    // The newer release is still reported, but without an installer, marked ImageNotReplaceable
    // with the reason as detail.
    QCOMPARE(checkResult(checked).outcome, Outcome::NewerRelease);
    QVERIFY(!offered.hasInstaller());
    QCOMPARE(offered.unavailable, Release::Unavailable::ImageNotReplaceable);
    QCOMPARE(offered.unavailableDetail, problem);

    // Asked anyway, the download is refused before a byte is fetched.
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    // startDownload refuses synchronously: the failure is already emitted when it returns, no
    // request reaches the server, and neither the image nor the linked file changes.
    updater.startDownload(servedRelease(QStringLiteral("/unsafe"), data));
    QCOMPARE(failed.size(), 1);
    QVERIFY(!updater.isDownloading());
    QCOMPARE(errorAt(failed, 1).kind, Error::Kind::UnsafeImage);
    QCOMPARE(errorAt(failed, 1).detail, problem);
    QCOMPARE(server.requestCount(QStringLiteral("/unsafe")), 0);
    QCOMPARE(contents(image.path), oldImage);
    if (change == QLatin1String("link to other"))
        QCOMPARE(contents(victim), oldImage);
    // In the link row the folder holds the image and the link, two entries.
    QCOMPARE(image.entries().size(), change == QLatin1String("link to other") ? 2 : 1);
}

// Against 5000 served bytes, a stated size of 5001 or 4999 and a flipped digest bit are all
// Incomplete, each with a detail naming the numbers or the digest.
void UpdaterTest::downloadRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("sizeChange"); // stated size minus the real one
    QTest::addColumn<bool>("wrongDigest");
    QTest::addColumn<qint64>("heldBack"); // bytes the server keeps back, the connection left open
    QTest::addColumn<Error::Kind>("error");
    QTest::addColumn<QString>("detail"); // empty: any

    QTest::newRow("one byte short") << 200 << qint64(1) << false << qint64(0) << Error::Kind::Incomplete
                                    << "5000 bytes received out of 5001";
    QTest::newRow("one byte over") << 200 << qint64(-1) << false << qint64(0) << Error::Kind::Incomplete
                                   << "5000 bytes received out of 4999";
    QTest::newRow("digest mismatch") << 200 << qint64(0) << true << qint64(0) << Error::Kind::Incomplete
                                     << "SHA-256 mismatch";
    QTest::newRow("server error") << 500 << qint64(0) << false << qint64(0) << Error::Kind::Network << "";
    // Not the user's cancel, though Qt reports it as one.
    QTest::newRow("stalls one byte short") << 200 << qint64(0) << false << qint64(1) << Error::Kind::TimedOut
                                           << "no data for 1000 ms after 4999 bytes";
}

void UpdaterTest::downloadRefused()
{
    QFETCH(int, status);
    QFETCH(qint64, sizeChange);
    QFETCH(bool, wrongDigest);
    QFETCH(qint64, heldBack);
    QFETCH(Error::Kind, error);
    QFETCH(QString, detail);

    const QByteArray data(5000, 'i');
    HttpResponse response{status, data};
    // Holding back one byte sends 4999 and leaves the connection open, so only the stall limit of
    // the short timeouts ends it.
    if (heldBack > 0)
        response.holdAfter = data.size() - heldBack;
    server.setResponse(QStringLiteral("/refused"), response);
    Release release = servedRelease(QStringLiteral("/refused"), data);
    release.assetSize += sizeChange;
    if (wrongDigest)
        release.assetSha256[0] = char(release.assetSha256.at(0) ^ 1);

    Updater updater;
    updater.setTimeoutsForTest(shortTimeouts());
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.startDownload(release);
    QVERIFY(updater.isDownloading());
    QVERIFY(failed.wait(20000));
    QVERIFY(!updater.isDownloading());
    // The failure names the release it concerns as its first argument.
    QCOMPARE(failed.at(0).at(0).value<Release>().tag, release.tag);
    QCOMPARE(errorAt(failed, 1).kind, error);
    if (detail.isEmpty())
        QVERIFY(!errorAt(failed, 1).detail.isEmpty());
    else
        QCOMPARE(errorAt(failed, 1).detail, detail);
    QCOMPARE(finished.size(), 0);
    // No partial or complete file may remain in the download folder after any of these failures.
    QCOMPARE(downloadFiles(), QStringList());
}

void UpdaterTest::diskFull_data()
{
    QTest::addColumn<qint64>("room"); // bytes a file may hold

    // Where the disk fills up decides whether a write is cut short or fails
    // outright; both must end the download.
    QTest::newRow("1 MiB") << qint64(1024 * 1024);
    QTest::newRow("1 MiB and a byte") << qint64(1024 * 1024 + 1);
    QTest::newRow("1 MiB and 3000 bytes") << qint64(1024 * 1024 + 3000);
    QTest::newRow("one byte short of the asset") << qint64(3 * 1024 * 1024 - 1);
}

// The same 3 MiB pattern as imageKeptOnFailure, served in 100000-byte chunks, with the file size
// capped at each row's room.
void UpdaterTest::diskFull()
{
    QFETCH(qint64, room);

    QByteArray data(3 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 4096);
    HttpResponse response{200, data};
    response.chunkSize = 100 * 1000;
    server.setResponse(QStringLiteral("/big"), response);
    const Release release = servedRelease(QStringLiteral("/big"), data);
    // init removed the folder, yet it must exist once downloadFolder() has returned.
    QVERIFY(QFileInfo(Updater::downloadFolder()).isDir());

    Updater updater;
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    {
        // The cap lasts until the block ends, after the download has stopped, so the test's own
        // later reads are not limited.
        FileSizeLimit limit{rlim_t(room)};
        QVERIFY(limit.ok);
        updater.startDownload(release);
        QTRY_VERIFY_WITH_TIMEOUT(!updater.isDownloading(), 20000);
    }
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(errorAt(failed, 1).kind, Error::Kind::CannotWrite);
    QVERIFY(!errorAt(failed, 1).detail.isEmpty());
    QCOMPARE(downloadFiles(), QStringList());
}

void UpdaterTest::unsafeFolderRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("detail");

    // As another user of a shared cache could leave it: open to all, with
    // a link at the download's name into a file of theirs.
    QTest::newRow("open to all, with a planted link") << "open"
                                                      << "mode 0777, not 0700";
    QTest::newRow("group may write") << "group"
                                     << "mode 0770, not 0700";
    QTest::newRow("link to another folder") << "link"
                                            << "a symbolic link";
    QTest::newRow("another user's") << "owner"
                                    << "owned by user 65534";
    QTest::newRow("folder above open to all") << "parent"
                                              << " can be changed by other users";
}

// victim stands for another user's file and elsewhere for another folder; the guard restores the
// parent's mode and removes whatever stands at the download folder's place, a link included.
void UpdaterTest::unsafeFolderRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, detail);

    const QByteArray data("#!/bin/sh\nexit 0\n");
    server.setResponse(QStringLiteral("/unsafe"), {200, data});
    const Release release = servedRelease(QStringLiteral("/unsafe"), data);
    const QString folder = Updater::downloadFolder();
    const QString parent = QFileInfo(folder).path();
    const uint parentMode = mode(parent);
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QVERIFY(writeFile(victim, "the other user's file\n"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    QDir(elsewhere).removeRecursively();
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(setMode(elsewhere, 0700));
    const auto restore = qScopeGuard([&] {
        setMode(parent, parentMode);
        clearDownloadFolder();
    });

    uint expectedMode = 0700;
    if (change == QLatin1String("open") || change == QLatin1String("group")) {
        expectedMode = change == QLatin1String("open") ? 0777 : 0770;
        QVERIFY(setMode(folder, expectedMode));
        // The planted link at the partial file's name points at victim, so any write through it
        // would change that file.
        QVERIFY(QFile::link(victim, QDir(folder).filePath(appImageName + QStringLiteral(".part"))));
    } else if (change == QLatin1String("link")) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(elsewhere, folder));
        // mode() reads the link itself with lstat, and a link's own mode is 0777.
        expectedMode = 0777; // a link's own
    } else if (change == QLatin1String("owner")) {
        if (::getuid() != 0)
            QSKIP("only root can give a folder to another user");
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
    } else {
        // The remaining row, "parent", opens the folder above the download folder to all.
        QVERIFY(setMode(parent, 0777));
    }

    const int before = server.requestCount(QStringLiteral("/unsafe"));
    Updater updater;
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.startDownload(release);
    // The refusal is synchronous; the short wait afterwards gives a late downloadFinished the
    // chance to show up.
    QCOMPARE(failed.size(), 1);
    QVERIFY(!updater.isDownloading());
    QCOMPARE(errorAt(failed, 1).kind, Error::Kind::UnsafeFolder);
    QVERIFY2(errorAt(failed, 1).detail.endsWith(detail), qPrintable(errorAt(failed, 1).detail));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 0);
    // Nothing was fetched, written or repaired behind the user's back.
    QCOMPARE(server.requestCount(QStringLiteral("/unsafe")), before);
    QCOMPARE(contents(victim), QByteArray("the other user's file\n"));
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    // The folder's mode is left as found, so the updater did not quietly reset it to 0700.
    QCOMPARE(mode(folder), expectedMode);
}

// A folder above may be writable by the user's own group or be sticky; writable by all without
// sticky, or by another group, is a problem.
void UpdaterTest::folderAbove_data()
{
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("otherGroup");
    QTest::addColumn<QString>("problem"); // how it ends; empty: none

    QTest::newRow("the user's alone") << 0755u << false << "";
    // A private group, as a umask of 002 leaves folders.
    QTest::newRow("the user's group may write") << 0775u << false << "";
    QTest::newRow("open to all, sticky") << 01777u << false << "";
    QTest::newRow("open to all") << 0777u << false << " can be changed by other users";
    QTest::newRow("another group may write") << 0775u << true << " can be changed by other users";
}

// folderProblem reports a problem starting with the parent's path and ending with the reason, or
// an empty string when there is none.
void UpdaterTest::folderAbove()
{
    QFETCH(uint, mode);
    QFETCH(bool, otherGroup);
    QFETCH(QString, problem);

    const QString folder = Updater::downloadFolder();
    const QString parent = QFileInfo(folder).path();
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(parent).constData(), &before), 0);
    // The guard restores the parent's mode, owner and group, so later tests find the folder as it
    // was.
    const auto restore = qScopeGuard([&] {
        setMode(parent, before.st_mode & 07777);
        if (::chown(QFile::encodeName(parent).constData(), before.st_uid, before.st_gid) != 0)
            qWarning("the test folder's group could not be restored");
    });
    if (otherGroup) {
        if (::getuid() != 0)
            QSKIP("only root can give a folder to a group the user is not in");
        // Giving the parent to group 65534 needs root, as the current user is not expected to be
        // in it.
        QCOMPARE(::chown(QFile::encodeName(parent).constData(), before.st_uid, 65534), 0);
    }
    QVERIFY(setMode(parent, mode));
    const QString found = Updater::folderProblem(folder);
    if (problem.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.endsWith(problem) && found.startsWith(parent), qPrintable(found));
}

// A link standing at the partial file's name or at the final name must be replaced by a real file,
// whether or not its target exists.
void UpdaterTest::entriesInTheWayReplaced_data()
{
    QTest::addColumn<QString>("name"); // in the download folder
    QTest::addColumn<bool>("dangling");

    QTest::newRow("link at the download's name") << appImageName + QStringLiteral(".part") << false;
    QTest::newRow("dangling link at the download's name") << appImageName + QStringLiteral(".part") << true;
    QTest::newRow("link at the installer's name") << appImageName << false;
}

void UpdaterTest::entriesInTheWayReplaced()
{
    QFETCH(QString, name);
    QFETCH(bool, dangling);

    const QByteArray data("#!/bin/sh\nexit 0\n");
    server.setResponse(QStringLiteral("/new"), {200, data});
    const Release release = servedRelease(QStringLiteral("/new"), data);
    const QString victim = dir.filePath(QStringLiteral("victim"));
    QFile::remove(victim);
    if (!dangling)
        QVERIFY(writeFile(victim, "someone else's file\n"));
    // The folder exists here because downloadFolder() creates it after init removed it.
    QVERIFY(QFile::link(victim, QDir(Updater::downloadFolder()).filePath(name)));

    Updater updater;
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.startDownload(release);
    QVERIFY(finished.wait(20000));
    const QString path = finished.at(0).at(1).toString();
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(contents(path), data);
    QCOMPARE(downloadFiles(), QStringList({appImageName}));
    // What the link pointed at is as it was.
    QCOMPARE(QFileInfo::exists(victim), !dangling);
    if (!dangling)
        QCOMPARE(contents(victim), QByteArray("someone else's file\n"));
}

// 4 MiB in 16 KiB chunks 5 ms apart takes 256 chunks, over a second; with 1000 bytes stated, the
// download must end once it passes that size.
void UpdaterTest::oversizeAbortedEarly()
{
    // 4 MiB offered in small pieces for a release that states 1000 bytes.
    const QByteArray data(4 * 1024 * 1024, 'o');
    HttpResponse response{200, data};
    response.chunkSize = 16 * 1024;
    response.chunkIntervalMs = 5;
    server.setResponse(QStringLiteral("/oversize"), response);
    Release release = servedRelease(QStringLiteral("/oversize"), data);
    release.assetSize = 1000;

    Updater updater;
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    updater.startDownload(release);
    QVERIFY(failed.wait(20000));
    const Error error = errorAt(failed, 1);
    QCOMPARE(error.kind, Error::Kind::Incomplete);
    QVERIFY2(error.detail.endsWith(QStringLiteral(" bytes received out of 1000")), qPrintable(error.detail));
    QCOMPARE(downloadFiles(), QStringList());
    // After a short pause for the server's count to settle, fewer than a quarter of the bytes,
    // 1048576, may have been sent.
    QTest::qWait(200);
    QVERIFY2(server.bodyBytesSent(QStringLiteral("/oversize")) < data.size() / 4,
             qPrintable(QString::number(server.bodyBytesSent(QStringLiteral("/oversize")))));
}

// The server sends 9 chunks of 20000 bytes, 180000 in all, then holds the last 20000, so the
// download stays running until cancelled.
void UpdaterTest::cancelLeavesNothing()
{
    // Nine tenths arrive, slowly enough for the reply to report progress,
    // then the server waits.
    const QByteArray data(200 * 1000, 'c');
    HttpResponse response{200, data};
    response.holdAfter = 180 * 1000;
    response.chunkSize = 20 * 1000;
    response.chunkIntervalMs = 120;
    server.setResponse(QStringLiteral("/slow"), response);

    Updater updater;
    QSignalSpy progress(&updater, &Updater::downloadProgress);
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    updater.startDownload(servedRelease(QStringLiteral("/slow"), data));
    const auto received = [&progress] { return progress.isEmpty() ? qint64(0) : progress.last().at(0).toLongLong(); };
    // 170000 bytes means at least nine tenths minus one chunk arrived, about a second in at 120 ms
    // a chunk.
    QTRY_VERIFY2_WITH_TIMEOUT(received() >= 170 * 1000, qPrintable(QString::number(received())), 10000);
    // Every progress step reports the full 200000 bytes as the total, taken from the stated size.
    for (const QList<QVariant>& step : std::as_const(progress))
        QCOMPARE(step.at(1).toLongLong(), qint64(data.size()));
    QCOMPARE(failed.size(), 0);

    // The cancel's failure is reported asynchronously, hence the polling compare.
    updater.cancelDownload();
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(errorAt(failed, 1).kind, Error::Kind::Canceled);
    QVERIFY(!updater.isDownloading());
    QCOMPARE(downloadFiles(), QStringList());
}

void UpdaterTest::downloadReplacesOldFile()
{
    const QByteArray data("new installer\n");
    server.setResponse(QStringLiteral("/new"), {200, data});
    const Release release = servedRelease(QStringLiteral("/new"), data);

    const QString target = QDir(Updater::downloadFolder()).filePath(appImageName);
    QCOMPARE(Updater::installerPath(release), target);
    // The old file is longer than the new one, so the full comparison below would catch a new file
    // written into it without truncation.
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old installer, longer than the new one\n");
    old.close();

    Updater updater;
    QSignalSpy finished(&updater, &Updater::downloadFinished);
    updater.startDownload(release);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).value<Release>().tag, release.tag);
    QCOMPARE(finished.at(0).at(1).toString(), target);
    QVERIFY(!updater.isDownloading());
    // The asset is asked for as raw bytes, not in the format of the release check.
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

// A folder with a child stands at one of the download's names: at the partial name writing fails
// and nothing is left, at the final name the rename fails and the complete partial file stays.
void UpdaterTest::pathTaken_data()
{
    QTest::addColumn<QString>("taken"); // a folder stands at this name
    QTest::addColumn<Error::Kind>("error");
    QTest::addColumn<QStringList>("left");

    QTest::newRow("download file") << appImageName + QStringLiteral(".part") << Error::Kind::CannotWrite
                                   << QStringList();
    // The complete download stays under its temporary name.
    QTest::newRow("installer") << appImageName << Error::Kind::CannotRename
                               << QStringList({appImageName + QStringLiteral(".part")});
}

void UpdaterTest::pathTaken()
{
    QFETCH(QString, taken);
    QFETCH(Error::Kind, error);
    QFETCH(QStringList, left);

    const QByteArray data("installer");
    server.setResponse(QStringLiteral("/taken"), {200, data});
    QDir folder(Updater::downloadFolder());
    // The child keeps the folder from being a removable empty one.
    QVERIFY(folder.mkpath(taken + QStringLiteral("/inside")));

    Updater updater;
    QSignalSpy failed(&updater, &Updater::downloadFailed);
    updater.startDownload(servedRelease(QStringLiteral("/taken"), data));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 20000);
    QCOMPARE(errorAt(failed, 1).kind, error);
    if (error == Error::Kind::CannotWrite)
        QVERIFY(!errorAt(failed, 1).detail.isEmpty());
    QVERIFY(!updater.isDownloading());
    QCOMPARE(downloadFiles(), left);
}

void UpdaterTest::installerStarts_data()
{
    QTest::addColumn<bool>("runnable");
    QTest::newRow("runs") << true;
    QTest::newRow("cannot run") << false;
}

// The non-runnable script lacks a first "#!" line, so the system cannot start it; the install must
// then fail with CannotStart and keep the file.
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
    const Release release = servedRelease(QStringLiteral("/installer"), script);

    Updater updater;
    QSignalSpy downloaded(&updater, &Updater::downloadFinished);
    QSignalSpy started(&updater, &Updater::installerStarted);
    QSignalSpy failed(&updater, &Updater::installFailed);
    updater.startDownload(release);
    QVERIFY(downloaded.wait(20000));
    const QString path = downloaded.at(0).at(1).toString();
    updater.install(release, path);

    if (runnable) {
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.at(0).at(0).toString(), path);
        QCOMPARE(failed.size(), 0);
        QTRY_VERIFY(QFile::exists(marker));
        // Installing made the download executable for its owner only.
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        QCOMPARE(started.size(), 0);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), path);
        QCOMPARE(errorAt(failed, 1).kind, Error::Kind::CannotStart);
        QVERIFY(QFile::exists(path));
        // A short wait shows the script did not run later either.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));
    }
}

// Each change is made after the download has finished, and install must refuse to run the file,
// with a detail naming the reason.
void UpdaterTest::installRefusesOtherFiles_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("detail"); // part of the error's detail
    QTest::addColumn<Error::Kind>("error");

    const Error::Kind other = Error::Kind::NotTheDownload;
    QTest::newRow("file elsewhere") << "elsewhere"
                                    << "not the download of " + appImageName << other;
    QTest::newRow("release without installer") << "no installer"
                                               << "the release has no installer" << other;
    QTest::newRow("file gone") << "removed"
                               << "cannot be read" << other;
    QTest::newRow("byte added after the download") << "appended"
                                                   << " bytes received out of " << other;
    QTest::newRow("byte changed after the download") << "changed"
                                                     << "SHA-256 mismatch" << other;
    // The same bytes, but not a file of the user's alone.
    QTest::newRow("link to a copy") << "link"
                                    << "a symbolic link" << other;
    QTest::newRow("another name for it") << "hard link"
                                         << "has other names (hard links)" << other;
    QTest::newRow("another user's file") << "owner"
                                         << "owned by user 65534" << other;
    QTest::newRow("folder opened up") << "open folder"
                                      << "mode 0777, not 0700" << Error::Kind::UnsafeFolder;
}

// The marker script would leave a file if it ran, so its absence proves the refused file was never
// started.
void UpdaterTest::installRefusesOtherFiles()
{
    QFETCH(QString, change);
    QFETCH(QString, detail);
    QFETCH(Error::Kind, error);

    const QString marker = dir.filePath(QStringLiteral("installer-ran"));
    QFile::remove(marker);
    const QByteArray script = "#!/bin/sh\necho ran > '" + QFile::encodeName(marker) + "'\n";
    server.setResponse(QStringLiteral("/installer"), {200, script});
    Release release = servedRelease(QStringLiteral("/installer"), script);

    Updater updater;
    QSignalSpy downloaded(&updater, &Updater::downloadFinished);
    updater.startDownload(release);
    QVERIFY(downloaded.wait(20000));
    QString path = downloaded.at(0).at(1).toString();

    if (change == QLatin1String("elsewhere")) {
        const QString copy = dir.filePath(appImageName);
        QFile::remove(copy);
        QVERIFY(QFile::copy(path, copy));
        path = copy;
    } else if (change == QLatin1String("no installer")) {
        // Clearing the address makes the release one without an installer.
        release.assetUrl.clear();
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("link")) {
        // The download is moved away and a link put at its path, so the bytes match but the file
        // is not the download itself.
        const QString copy = dir.filePath(appImageName);
        QFile::remove(copy);
        QVERIFY(QFile::rename(path, copy));
        QVERIFY(QFile::link(copy, path));
    } else if (change == QLatin1String("hard link")) {
        const QString other = dir.filePath(appImageName);
        QFile::remove(other);
        // A hard link gives the same file a second name, raising its link count to two.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()) == 0);
    } else if (change == QLatin1String("owner")) {
        if (::getuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
    } else if (change == QLatin1String("open folder")) {
        QVERIFY(setMode(Updater::downloadFolder(), 0777));
    } else {
        // "appended" adds one byte at the end; the other case overwrites the last quote before the
        // final newline, so the size stays the same and only the digest differs.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change == QLatin1String("appended"))
            QVERIFY(file.seek(file.size()));
        else
            QVERIFY(file.seek(file.size() - 2));
        QCOMPARE(file.write("#"), qint64(1));
    }

    QSignalSpy started(&updater, &Updater::installerStarted);
    QSignalSpy failed(&updater, &Updater::installFailed);
    updater.install(release, path);
    QCOMPARE(started.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), path);
    QCOMPARE(errorAt(failed, 1).kind, error);
    QVERIFY2(errorAt(failed, 1).detail.contains(detail), qPrintable(errorAt(failed, 1).detail));
    QTest::qWait(200);
    QVERIFY(!QFile::exists(marker));
    // Nothing was made executable either.
    QVERIFY(!QFileInfo(path).isExecutable());
}

// Runs the tests under QCoreApplication without a GUI; the moc include provides the meta-object
// for the class declared in this file.
QTEST_GUILESS_MAIN(UpdaterTest)
#include "tst_updater.moc"
