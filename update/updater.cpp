#include "update/updater.h"

#include "core/appinfo.h"
#include "core/links.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>

#if defined(Q_OS_WIN)
#include <qt_windows.h>
#include <shellapi.h>

#include <string>
#endif

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv::update {

namespace {

const QString autoCheckKey = QStringLiteral("update/autoCheck");
const QString lastCheckKey = QStringLiteral("update/lastCheck");
const QString skippedKey = QStringLiteral("update/skipped");

constexpr int notesLimit = 1200;

// The first characters of text, at most limit UTF-16 units and never
// splitting a character.
QString cutAt(const QString& text, qsizetype limit)
{
    if (text.size() <= limit)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(limit);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(finder.position(), 0));
}

// A network reply's error text: the library's words, with whatever the
// server put into them cut short.
QString replyError(const QNetworkReply* reply)
{
    return Updater::shownText(reply->errorString());
}

// Qt 6.4 ends a transfer that passes its transfer timeout as if it had
// been cancelled; later versions say it timed out.
bool isTimeout(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
}

// Removes whatever stands at path, a link itself rather than what it
// points at; false, with the reason, when something is left (a folder).
bool clearPath(const QString& path, QString* reason)
{
    const QFileInfo entry(path);
    if (!entry.exists() && !entry.isSymLink())
        return true;
    QFile stale(path);
    if (stale.remove())
        return true;
    if (reason)
        *reason = stale.errorString();
    return false;
}

#if defined(Q_OS_UNIX)
// The folders path lies in, itself first, up to the root.
QStringList foldersUp(const QString& path)
{
    QStringList folders;
    QString folder = QDir::cleanPath(path);
    while (!folder.isEmpty()) {
        folders << folder;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            break;
        folder = parent;
    }
    return folders;
}
#endif

bool fail(Error* error, const QString& detail)
{
    if (error)
        *error = {Error::Kind::UnreadableAnswer, detail};
    return false;
}

QUrl overrideUrl()
{
    const QString value = QString::fromUtf8(qgetenv("QUAVERMINT_UPDATE_URL"));
    return value.isEmpty() ? QUrl() : QUrl(value);
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(80) == b.port(80);
}

// An installer is fetched over TLS; plain HTTP only from the same origin as
// a test server named by QUAVERMINT_UPDATE_URL.
bool isAcceptableAssetUrl(const QUrl& url)
{
    if (!Updater::isWebAddress(url))
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QUrl server = overrideUrl();
    return server.isValid() && sameOrigin(url, server);
}

// The asset's name becomes a file name: only a plain one, which can
// neither leave the download folder nor hide in it.
bool isPlainFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_+-][A-Za-z0-9._+-]*$"));
    return pattern.match(name).hasMatch();
}

bool matchesKind(const QString& name, InstallerKind kind, const QString& cpu)
{
    switch (kind) {
    case InstallerKind::WindowsSetup:
        return name.startsWith(QLatin1String("Quavermint-Setup-"), Qt::CaseInsensitive)
               && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    case InstallerKind::LinuxAppImage: {
        // The image must run on this processor: one for another would be
        // installed in place of the working one, and fail to start.
        const QString architecture = Updater::appImageArchitecture(cpu);
        return !architecture.isEmpty()
               && name.endsWith(QStringLiteral("-%1.AppImage").arg(architecture), Qt::CaseSensitive);
    }
    case InstallerKind::MacDiskImage:
        return name.endsWith(QLatin1String("-macos-universal.dmg"), Qt::CaseInsensitive);
    case InstallerKind::NoInstaller:
        return false;
    }
    return false;
}

// Fills the asset fields of release from a matching asset, or leaves them
// empty when anything about it is unsafe to download; returns which.
Release::Unavailable takeAsset(const QJsonObject& asset, Release* release)
{
    using Unavailable = Release::Unavailable;
    const QString name = asset.value(QLatin1String("name")).toString();
    if (!isPlainFileName(name))
        return Unavailable::UnusableAsset;

    qint64 size = 0;
    const QJsonValue sizeValue = asset.value(QLatin1String("size"));
    if (!sizeValue.isUndefined()) {
        const double number = sizeValue.toDouble(-1);
        if (!sizeValue.isDouble() || !std::isfinite(number) || number < 0
            || number > double(Updater::maxAssetBytes))
            return Unavailable::UnusableAsset;
        size = qint64(number);
    }

    // The service states no digest (null) for assets uploaded before it
    // kept them.
    const QString digestText = asset.value(QLatin1String("digest")).toString();
    if (digestText.isEmpty())
        return Unavailable::NoDigest;
    static const QRegularExpression digestPattern(QStringLiteral("^sha256:([0-9A-Fa-f]{64})$"));
    const QRegularExpressionMatch digest = digestPattern.match(digestText);
    if (!digest.hasMatch())
        return Unavailable::UnusableAsset;

    const QString url = asset.value(QLatin1String("browser_download_url")).toString();
    if (!isAcceptableAssetUrl(QUrl(url, QUrl::StrictMode)))
        return Unavailable::UnusableAsset;

    release->assetName = name;
    release->assetUrl = url;
    release->assetSize = size;
    release->assetSha256 = QByteArray::fromHex(digest.captured(1).toLatin1());
    return Unavailable::No;
}

bool isSkipped(const Release& release)
{
    const QVariant skippedTag = QSettings().value(skippedKey);
    return skippedTag.isValid() && skippedTag.toString() == release.tag;
}

// The byte counts of a download that does not have the size its release
// states; the only detail of this layer people read in their language.
QString sizeMismatch(qint64 received, qint64 stated)
{
    return QCoreApplication::translate("Updater", "%1 bytes received out of %2").arg(received).arg(stated);
}

#if defined(Q_OS_UNIX)
// Why the running image, as lstat or fstatat describe it, may not be
// replaced; empty when it may.
QString imageFileProblem(const struct stat& image)
{
    if (S_ISLNK(image.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISREG(image.st_mode))
        return QStringLiteral("not a plain file");
    if (image.st_uid != ::getuid())
        return QStringLiteral("owned by user %1").arg(image.st_uid);
    return {};
}

// Why the image's folder, as stat describes it, may not take a new image;
// empty when it may. Whoever else may change it could swap the image for
// theirs before it is started; root's folders are fine, and so are open
// ones whose sticky bit keeps others' hands off the user's entries (/tmp).
// Writable is judged by the permission bits rather than access(): root may
// write anywhere, but a folder closed to its owner was closed on purpose.
QString imageFolderProblem(const struct stat& folder)
{
    const uid_t user = ::getuid();
    if (!S_ISDIR(folder.st_mode))
        return QStringLiteral("its folder is not a folder");
    if (folder.st_uid != user && folder.st_uid != 0)
        return QStringLiteral("its folder is owned by user %1").arg(folder.st_uid);
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (folder.st_mode & S_ISVTX) == 0)
        return QStringLiteral("its folder can be changed by other users");
    const mode_t writeBit = folder.st_uid == user ? S_IWUSR : folder.st_gid == ::getgid() ? S_IWGRP
                                                                                          : S_IWOTH;
    if ((folder.st_mode & writeBit) == 0)
        return QStringLiteral("its folder is not writable");
    return {};
}
#endif

// Opens path for reading when it is a plain file of the user's and nothing
// else: not a link, not reachable under another name, and the very file
// that was looked at (another could take its name in between). Empty when
// it is, else what is wrong.
QString openOwnFile(const QString& path, QFile* file)
{
    file->setFileName(path);
#if defined(Q_OS_UNIX)
    struct stat entry;
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0) {
        const int code = errno;
        return QStringLiteral("cannot be read (%1)").arg(qt_error_string(code));
    }
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISREG(entry.st_mode))
        return QStringLiteral("not a plain file");
    if (entry.st_uid != ::getuid())
        return QStringLiteral("owned by user %1").arg(entry.st_uid);
    if (entry.st_nlink != 1)
        return QStringLiteral("has other names (hard links)");
    if (!file->open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read (%1)").arg(file->errorString());
    struct stat opened;
    if (::fstat(file->handle(), &opened) != 0 || opened.st_dev != entry.st_dev || opened.st_ino != entry.st_ino) {
        file->close();
        return QStringLiteral("replaced while it was opened");
    }
#else
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
#endif
    return {};
}

// Empty when the open file holds the release's installer as the release
// states it, else what differs.
QString contentProblem(const Release& release, QFile* file)
{
    if (release.assetSize > 0 && file->size() != release.assetSize)
        return sizeMismatch(file->size(), release.assetSize);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(file) || hash.result() != release.assetSha256)
        return QStringLiteral("SHA-256 mismatch");
    return {};
}

// No error when path is where the release's installer was downloaded and
// holds it as the release states it, in a folder no one else can change.
// The digest is taken again, so what runs is what the release names even
// if the file changed since. An installer in the download folder is made
// executable through the descriptor that was checked rather than by its
// name; a replaced AppImage keeps the mode the old image had.
Error checkInstaller(const Release& release, const QString& path)
{
    const auto mismatch = [](const QString& detail) { return Error{Error::Kind::NotTheDownload, detail}; };
    if (!release.hasInstaller() || !isPlainFileName(release.assetName))
        return mismatch(QStringLiteral("the release has no installer"));
    const QFileInfo file(path);
    if (file.absoluteFilePath() != QFileInfo(Updater::installerPath(release)).absoluteFilePath())
        return mismatch(QStringLiteral("not the download of %1").arg(release.assetName));
    const bool image = Updater::platformInstallerKind() == InstallerKind::LinuxAppImage;
    if (image) {
        const QString imageProblem = Updater::appImageProblem(path);
        if (!imageProblem.isEmpty())
            return {Error::Kind::UnsafeImage, imageProblem};
    } else {
        const QString folderProblem = Updater::folderProblem(file.absolutePath());
        if (!folderProblem.isEmpty())
            return {Error::Kind::UnsafeFolder, folderProblem};
    }
    QFile data;
    QString problem = openOwnFile(path, &data);
    if (problem.isEmpty())
        problem = contentProblem(release, &data);
    if (!problem.isEmpty())
        return mismatch(problem);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!image && ::fchmod(data.handle(), S_IRUSR | S_IWUSR | S_IXUSR) != 0) {
        const int code = errno;
        return {Error::Kind::CannotStart, qt_error_string(code)};
    }
#endif
    return {};
}

// Hands the verified installer to the system; false, with the reason when
// the system gives one, when it does not start.
bool startInstaller(const QString& path, QString* reason)
{
#if defined(Q_OS_WIN)
    // As the desktop opens it: unlike CreateProcess, ShellExecute lets a
    // setup that asks for administrator rights raise them.
    Q_UNUSED(reason);
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    return reinterpret_cast<quintptr>(ShellExecuteW(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL))
           > 32;
#else
#if defined(Q_OS_MACOS)
    // open(1) mounts the disk image and shows it, as a double click would.
    const QString program = QStringLiteral("/usr/bin/open");
    const QStringList arguments = {path};
#else
    // The AppImage is the program itself, now in place of the old one: it
    // starts directly, with no shell in between, as the user started this
    // one.
    const QString program = path;
    const QStringList arguments = QCoreApplication::arguments().mid(1);
#endif
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return true;
    *reason = process.errorString();
    return false;
#endif
}

} // namespace

// The check in flight: why it may end early.
struct Updater::CheckState
{
    // The answer passed maxAnswerBytes: the reply was aborted.
    bool tooLarge = false;
    // The deadline passed: the reply was aborted.
    bool pastDeadline = false;
};

// The download in flight: what has been written so far and its hash.
struct Updater::Download
{
    Release release;
    QString target;
    QNetworkReply* reply = nullptr;
    // Unless committed, it leaves nothing on disk, also when the updater
    // goes away midway.
    QSaveFile file;
#if defined(Q_OS_UNIX)
    // Replacing the running AppImage: its folder, held open so that every
    // step works in the folder that was checked, the image's name there,
    // and the new image written under a temporary name beside it (in place
    // of file), which goes unless it took the image's place.
    int folderFd = -1;
    QByteArray imageName;
    QByteArray tempName;
    QFile temp;

    ~Download()
    {
        if (folderFd < 0)
            return;
        if (!tempName.isEmpty())
            ::unlinkat(folderFd, tempName.constData(), 0);
        ::close(folderFd);
    }

    QFileDevice& out()
    {
        return folderFd >= 0 ? static_cast<QFileDevice&>(temp) : file;
    }
#else
    QFileDevice& out()
    {
        return file;
    }
#endif
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 limit = 0;
    qint64 written = 0;
    // Set once the body passes the limit: the reply is aborted.
    qint64 oversize = 0;
    // Set once a piece could not be written whole: the reply is aborted.
    QString writeProblem;
    bool canceled = false;

    // Writes what arrived, or stops the transfer the moment it passes the
    // size the release states or a piece does not reach the disk whole.
    // The hash and the count take only what was written. The abort may
    // finish the download, and end this record, before it returns:
    // nothing is touched after it.
    void take(const QByteArray& data)
    {
        if (oversize > 0 || !writeProblem.isEmpty() || data.isEmpty())
            return;
        if (written + data.size() > limit) {
            oversize = written + data.size();
            reply->abort();
            return;
        }
        QFileDevice& file = out();
        errno = 0;
        const qint64 stored = file.write(data);
        if (stored != data.size()) {
            // A full disk takes part of a piece without a word, or nothing;
            // the system's reason is still in errno then.
            const int code = errno;
            if (file.error() != QFileDevice::NoError)
                writeProblem = file.errorString();
            else if (code != 0)
                writeProblem = qt_error_string(code);
            else
                writeProblem = QStringLiteral("%1 of %2 bytes written").arg(std::max<qint64>(stored, 0)).arg(data.size());
            reply->abort();
            return;
        }
        hash.addData(data);
        written += stored;
    }
};

QString Version::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

Updater::Updater(QObject* parent)
    : QObject(parent)
    , network(new QNetworkAccessManager(this))
{
}

Updater::~Updater() = default;

bool Updater::autoCheckEnabled()
{
    return QSettings().value(autoCheckKey, true).toBool();
}

void Updater::setAutoCheckEnabled(bool enabled)
{
    QSettings().setValue(autoCheckKey, enabled);
}

void Updater::checkAtStartup()
{
    if (autoCheckEnabled())
        check(CheckTrigger::Startup);
}

void Updater::skip(const Release& release)
{
    QSettings().setValue(skippedKey, release.tag);
}

void Updater::unskip(const Release& release)
{
    if (isSkipped(release))
        QSettings().remove(skippedKey);
}

QUrl Updater::checkUrl()
{
    const QUrl server = overrideUrl();
    if (!server.isEmpty())
        return server;
    return QUrl(QStringLiteral("https://api.github.com/repos/%1/releases/latest")
                    .arg(QLatin1String(qv::core::projectRepository)));
}

InstallerKind Updater::platformInstallerKind()
{
#if defined(Q_OS_WIN)
    return InstallerKind::WindowsSetup;
#elif defined(Q_OS_MACOS)
    return InstallerKind::MacDiskImage;
#else
    // The AppImage runtime names the image the program runs from.
    const QString image = qEnvironmentVariable("APPIMAGE");
    return !image.isEmpty() && QFileInfo(image).isFile() ? InstallerKind::LinuxAppImage
                                                         : InstallerKind::NoInstaller;
#endif
}

QString Updater::downloadFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString folder = QDir(cache).filePath(QStringLiteral("updates"));
    // Made private from the start. Whatever already stands there stays as
    // it is, to be judged by folderProblem: changing the mode of a folder
    // someone else may have been writing into would hide that they did.
    const QFileInfo entry(folder);
    if (!entry.exists() && !entry.isSymLink()) {
        QDir().mkpath(cache);
        QDir(cache).mkdir(QStringLiteral("updates"), ownerOnly);
    }
    return folder;
}

QString Updater::folderProblem(const QString& folder)
{
#if defined(Q_OS_UNIX)
    const uid_t user = ::getuid();
    struct stat entry;
    if (::lstat(QFile::encodeName(folder).constData(), &entry) != 0) {
        const int code = errno;
        return QStringLiteral("cannot be read (%1)").arg(qt_error_string(code));
    }
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISDIR(entry.st_mode))
        return QStringLiteral("not a folder");
    if (entry.st_uid != user)
        return QStringLiteral("owned by user %1").arg(entry.st_uid);
    if ((entry.st_mode & 07777) != S_IRWXU)
        return QStringLiteral("mode %1, not 0700").arg(uint(entry.st_mode & 07777), 4, 8, QLatin1Char('0'));

    // Whoever may change a folder above could put another in this one's
    // place. Links on the way are followed, and the folders they lead to
    // looked at as well. Root's are fine, and so are those that the user's
    // own group may change (a private group, where the usual umask is 002)
    // and open ones whose sticky bit keeps others' entries safe (/tmp).
    const QString above = QFileInfo(folder).absolutePath();
    QStringList folders = foldersUp(above);
    const QString real = QFileInfo(above).canonicalFilePath();
    if (!real.isEmpty() && real != QDir::cleanPath(above))
        folders += foldersUp(real);
    for (const QString& path : std::as_const(folders)) {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
            const int code = errno;
            return QStringLiteral("%1 cannot be read (%2)").arg(path, qt_error_string(code));
        }
        if (info.st_uid != user && info.st_uid != 0)
            return QStringLiteral("%1 is owned by user %2").arg(path).arg(info.st_uid);
        const bool othersWrite = (info.st_mode & S_IWOTH) != 0
                                 || ((info.st_mode & S_IWGRP) != 0 && info.st_gid != ::getgid());
        if (othersWrite && (info.st_mode & S_ISVTX) == 0)
            return QStringLiteral("%1 can be changed by other users").arg(path);
    }
    return {};
#else
    Q_UNUSED(folder);
    return {};
#endif
}

QString Updater::installerPath(const Release& release)
{
    if (platformInstallerKind() == InstallerKind::LinuxAppImage)
        return appImagePath();
    return QDir(downloadFolder()).filePath(release.assetName);
}

QString Updater::appImageArchitecture(const QString& cpu)
{
    static const std::pair<const char*, const char*> names[] = {
        {"x86_64", "x86_64"},
        {"arm64", "aarch64"},
        {"arm", "armhf"},
        {"i386", "i686"},
    };
    for (const auto& [qt, appImage] : names) {
        if (cpu == QLatin1String(qt))
            return QString::fromLatin1(appImage);
    }
    return {};
}

QString Updater::appImagePath()
{
    const QString image = qEnvironmentVariable("APPIMAGE");
    return image.isEmpty() ? QString() : QFileInfo(image).canonicalFilePath();
}

QString Updater::appImageProblem(const QString& image)
{
#if defined(Q_OS_UNIX)
    if (image.isEmpty())
        return QStringLiteral("not found");
    struct stat entry;
    if (::lstat(QFile::encodeName(image).constData(), &entry) != 0) {
        const int code = errno;
        return QStringLiteral("cannot be read (%1)").arg(qt_error_string(code));
    }
    QString problem = imageFileProblem(entry);
    if (!problem.isEmpty())
        return problem;
    const QByteArray folder = QFile::encodeName(QFileInfo(image).absolutePath());
    struct stat info;
    if (::stat(folder.constData(), &info) != 0) {
        const int code = errno;
        return QStringLiteral("its folder cannot be read (%1)").arg(qt_error_string(code));
    }
    problem = imageFolderProblem(info);
    if (!problem.isEmpty())
        return problem;
    // A read-only file system, which the permission bits do not show.
    if (::access(folder.constData(), W_OK) != 0) {
        const int code = errno;
        return QStringLiteral("its folder is not writable (%1)").arg(qt_error_string(code));
    }
    return {};
#else
    Q_UNUSED(image);
    return QStringLiteral("not supported on this system");
#endif
}

QNetworkRequest Updater::makeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Quavermint/%1").arg(qv::applicationVersion()));
    request.setRawHeader("Accept", "application/vnd.github+json");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    return request;
}

Version Updater::parseVersion(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[vV]?(\\d+)\\.(\\d+)\\.(\\d+)(?:[-+ ].*)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    // A number too large for an int, or digits of another script, is not a
    // version either.
    bool ok[3] = {};
    Version version;
    version.major = match.captured(1).toInt(&ok[0]);
    version.minor = match.captured(2).toInt(&ok[1]);
    version.patch = match.captured(3).toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return {};
    return version;
}

QString Updater::displayVersion(const Version& version)
{
    return qv::displayVersion(version.major, version.minor, version.patch);
}

bool Updater::parseRelease(const QByteArray& answer, InstallerKind kind, Release* release, Error* error,
                           const QString& cpu)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    if (!document.isObject())
        return fail(error, QStringLiteral("unreadable answer (%1)").arg(parseError.errorString()));
    const QJsonObject object = document.object();
    if (object.value(QLatin1String("draft")).toBool(false))
        return fail(error, QStringLiteral("draft release"));

    Release result;
    result.tag = object.value(QLatin1String("tag_name")).toString();
    result.version = parseVersion(result.tag);
    if (result.version.major < 0)
        return fail(error, QStringLiteral("unreadable version number: \"%1\"").arg(shownText(result.tag)));
    result.body = object.value(QLatin1String("body")).toString();
    result.pageUrl = object.value(QLatin1String("html_url")).toString();

    result.unavailable = kind == InstallerKind::NoInstaller ? Release::Unavailable::NotSelfUpdating : Release::Unavailable::NoAsset;
    const QJsonArray assets = object.value(QLatin1String("assets")).toArray();
    for (const QJsonValue& value : assets) {
        const QJsonObject asset = value.toObject();
        if (matchesKind(asset.value(QLatin1String("name")).toString(), kind, cpu)) {
            result.unavailable = takeAsset(asset, &result);
            break;
        }
    }
    if (release)
        *release = result;
    return true;
}

QString Updater::releaseNotes(const QString& body)
{
    const QString notes = body.trimmed();
    if (notes.size() <= notesLimit)
        return notes;
    return cutAt(notes, notesLimit) + QLatin1Char('\n') + QChar(0x2026);
}

QString Updater::shownText(const QString& text)
{
    // Enough for the limit however many blanks merge; the rest is never
    // looked at, so a text of megabytes costs nothing.
    const qsizetype window = 8 * shownTextLimit;
    const QString line = text.left(window).simplified();
    if (line.size() <= shownTextLimit && text.size() <= window)
        return line;
    return cutAt(line, shownTextLimit) + QChar(0x2026);
}

bool Updater::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QUrl Updater::releasePage(const Release& release)
{
    const QUrl page(release.pageUrl);
    return isWebAddress(page) ? page : QUrl(QString::fromLatin1(qv::core::homePageAddress));
}

void Updater::check(CheckTrigger trigger)
{
    if (busy) {
        // The user who asks while the silent check runs is told its result.
        if (trigger == CheckTrigger::User)
            runningTrigger = CheckTrigger::User;
        return;
    }
    busy = true;
    checked = true;
    runningTrigger = trigger;
    QNetworkRequest request = makeRequest(checkUrl());
    request.setTransferTimeout(timeouts.checkStallMs);
    QNetworkReply* reply = network->get(request);
    auto state = std::make_shared<CheckState>();
    // The answer is a few kilobytes; a server that sends more is cut off.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, state](qint64 received, qint64 total) {
        if (!state->tooLarge && (received > maxAnswerBytes || total > maxAnswerBytes)) {
            state->tooLarge = true;
            reply->abort();
        }
    });
    // The stall limit alone would let an answer that trickles in keep the
    // check, and every later one, waiting for ever.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, state] {
        state->pastDeadline = true;
        reply->abort();
    });
    deadline->start(timeouts.checkDeadlineMs);
    connect(reply, &QNetworkReply::finished, this, [this, reply, state] { finishCheck(reply, *state); });
}

void Updater::finishCheck(QNetworkReply* reply, const CheckState& state)
{
    reply->deleteLater();
    busy = false;
    CheckResult result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (state.tooLarge) {
        result.error = {Error::Kind::UnreadableAnswer, QStringLiteral("answer larger than 4 MiB")};
    } else if (state.pastDeadline) {
        result.error = {Error::Kind::TimedOut,
                        QStringLiteral("no complete answer within %1 ms").arg(timeouts.checkDeadlineMs)};
    } else if (isTimeout(reply->error())) {
        // Nothing else aborts a check: the stall limit passed.
        result.error = {Error::Kind::TimedOut,
                        QStringLiteral("no answer for %1 ms").arg(timeouts.checkStallMs)};
    } else if (reply->error() == QNetworkReply::NoError && status == 200) {
        QSettings().setValue(lastCheckKey, QDateTime::currentDateTime());
        result = readAnswer(reply->readAll());
    } else {
        result.error = {status == 404 ? Error::Kind::NotPublished : Error::Kind::Network, replyError(reply)};
    }
    result.trigger = runningTrigger;
    emit checkFinished(result);
}

CheckResult Updater::readAnswer(const QByteArray& answer) const
{
    CheckResult result;
    const InstallerKind kind = platformInstallerKind();
    if (!parseRelease(answer, kind, &result.release, &result.error)) {
        result.outcome = CheckResult::Outcome::Failed;
        return result;
    }
    Release& release = result.release;
    if (kind == InstallerKind::LinuxAppImage && release.hasInstaller()) {
        // Not offered at all rather than refused after the download.
        const QString problem = appImageProblem(appImagePath());
        if (!problem.isEmpty()) {
            release.assetName.clear();
            release.assetUrl.clear();
            release.assetSize = 0;
            release.assetSha256.clear();
            release.unavailable = Release::Unavailable::ImageNotReplaceable;
            release.unavailableDetail = problem;
        }
    }
    if (!(parseVersion(qv::applicationVersion()) < release.version))
        result.outcome = CheckResult::Outcome::UpToDate;
    else if (isSkipped(release))
        result.outcome = CheckResult::Outcome::Skipped;
    else
        result.outcome = CheckResult::Outcome::NewerRelease;
    return result;
}

void Updater::startDownload(const Release& release)
{
    if (download)
        return;
    if (!release.hasInstaller() || !isPlainFileName(release.assetName)) {
        emit downloadFailed(release, {Error::Kind::Incomplete, QStringLiteral("the release has no installer")});
        return;
    }

    auto state = std::make_unique<Download>();
    state->release = release;
    state->limit = release.assetSize > 0 ? release.assetSize : maxAssetBytes;
    const Error refused = platformInstallerKind() == InstallerKind::LinuxAppImage ? openImageFile(*state)
                                                                                  : openDownloadFile(*state);
    if (refused.kind != Error::Kind::None) {
        emit downloadFailed(release, refused);
        return;
    }

    QNetworkRequest request = makeRequest(QUrl(release.assetUrl));
    request.setRawHeader("Accept", "application/octet-stream");
    // Qt's transfer timeout is a stall limit: it restarts with every byte.
    request.setTransferTimeout(timeouts.downloadStallMs);
    QNetworkReply* reply = network->get(request);
    state->reply = reply;
    download = std::move(state);

    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (download && download->reply == reply)
            download->take(reply->readAll());
    });
    const qint64 statedSize = std::max<qint64>(release.assetSize, 0);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, statedSize](qint64 received, qint64 total) {
        emit downloadProgress(received, total > 0 ? total : statedSize);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (download && download->reply == reply)
            finishDownload();
    });
}

Error Updater::openDownloadFile(Download& state) const
{
    const QString folder = downloadFolder();
    const QFileInfo folderEntry(folder);
    if (!folderEntry.exists() && !folderEntry.isSymLink())
        return {Error::Kind::CannotWrite, QStringLiteral("the folder could not be made")};
    const QString problem = folderProblem(folder);
    if (!problem.isEmpty())
        return {Error::Kind::UnsafeFolder, problem};

    state.target = installerPath(state.release);
    // QSaveFile would write through a link standing at its name.
    const QString part = state.target + QStringLiteral(".part");
    QString reason;
    if (!clearPath(part, &reason))
        return {Error::Kind::CannotWrite, reason};
    state.file.setFileName(part);
    // Unbuffered: every piece reaches the file, or fails, as it is written.
    if (!state.file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {Error::Kind::CannotWrite, state.file.errorString()};
    return {};
}

Error Updater::openImageFile(Download& state) const
{
#if defined(Q_OS_UNIX)
    const QString image = appImagePath();
    const QString problem = appImageProblem(image);
    if (!problem.isEmpty())
        return {Error::Kind::UnsafeImage, problem};
    const QFileInfo info(image);
    state.target = image;
    state.imageName = QFile::encodeName(info.fileName());
    state.folderFd = ::open(QFile::encodeName(info.absolutePath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (state.folderFd < 0) {
        const int code = errno;
        return {Error::Kind::CannotWrite, qt_error_string(code)};
    }
    // The folder held open is the one that was looked at by its name.
    struct stat folder;
    struct stat entry;
    if (::fstat(state.folderFd, &folder) != 0
        || ::fstatat(state.folderFd, state.imageName.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return {Error::Kind::UnsafeImage, QStringLiteral("replaced while it was opened")};
    QString changed = imageFolderProblem(folder);
    if (changed.isEmpty())
        changed = imageFileProblem(entry);
    if (!changed.isEmpty())
        return {Error::Kind::UnsafeImage, changed};

    // A name no one else holds, made here and now: O_EXCL neither opens an
    // existing file nor follows a link planted at the name.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray name = '.' + state.imageName + ".part-"
                                + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        const int fd = ::openat(state.folderFd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const int code = errno;
            if (code == EEXIST)
                continue;
            return {Error::Kind::CannotWrite, qt_error_string(code)};
        }
        state.tempName = name;
        if (!state.temp.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return {Error::Kind::CannotWrite, state.temp.errorString()};
        }
        return {};
    }
    return {Error::Kind::CannotWrite, QStringLiteral("no free temporary name")};
#else
    Q_UNUSED(state);
    return {Error::Kind::UnsafeImage, appImageProblem(QString())};
#endif
}

void Updater::cancelDownload()
{
    if (!download)
        return;
    download->canceled = true;
    download->reply->abort();
}

void Updater::finishDownload()
{
    QNetworkReply* reply = download->reply;
    if (reply->isOpen())
        download->take(reply->readAll());

    const Release& release = download->release;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    Error error;
    if (download->oversize > 0) {
        error = {Error::Kind::Incomplete, release.assetSize > 0
                                              ? sizeMismatch(download->oversize, release.assetSize)
                                              : QStringLiteral("larger than 1 GiB")};
    } else if (!download->writeProblem.isEmpty()) {
        error = {Error::Kind::CannotWrite, download->writeProblem};
    } else if (download->canceled) {
        error = {Error::Kind::Canceled, QString()};
    } else if (isTimeout(reply->error())) {
        // Not the user's cancel, which is flagged: the stall limit passed.
        error = {Error::Kind::TimedOut,
                 QStringLiteral("no data for %1 ms after %2 bytes").arg(timeouts.downloadStallMs).arg(download->written)};
    } else if (reply->error() != QNetworkReply::NoError) {
        error = {Error::Kind::Network, replyError(reply)};
    } else if (status != 200) {
        error = {Error::Kind::Incomplete, QStringLiteral("HTTP status %1").arg(status)};
    } else if (release.assetSize > 0 && download->written != release.assetSize) {
        error = {Error::Kind::Incomplete, sizeMismatch(download->written, release.assetSize)};
    } else if (download->hash.result() != release.assetSha256) {
        error = {Error::Kind::Incomplete, QStringLiteral("SHA-256 mismatch")};
    }
    if (error.kind != Error::Kind::None) {
        download->file.cancelWriting();
        failDownload(error);
        return;
    }
#if defined(Q_OS_UNIX)
    if (download->folderFd >= 0) {
        const Error notReplaced = replaceImage(*download);
        if (notReplaced.kind != Error::Kind::None) {
            failDownload(notReplaced);
            return;
        }
        const std::unique_ptr<Download> done = std::move(download);
        emit downloadFinished(done->release, done->target);
        return;
    }
#endif

    if (!download->file.commit()) {
        failDownload({Error::Kind::CannotSave, download->file.errorString()});
        return;
    }
    // What the disk holds is checked again, not what arrived: a write the
    // file system cut short, or lost, must not be started.
    const QString& target = download->target;
    const QString part = target + QStringLiteral(".part");
    QFile saved;
    QString problem = openOwnFile(part, &saved);
    if (problem.isEmpty())
        problem = contentProblem(release, &saved);
    saved.close();
    if (!problem.isEmpty()) {
        QFile::remove(part);
        failDownload({Error::Kind::CannotSave, QStringLiteral("the saved file: %1").arg(problem)});
        return;
    }
    // The old installer goes only now that the new one is verified and
    // complete; were the rename to fail, the download stays as .part.
    clearPath(target, nullptr);
    if (!QFile::rename(part, target)) {
        failDownload({Error::Kind::CannotRename, QString()});
        return;
    }
    // Done before the signal, whose receiver may start the next download.
    const std::unique_ptr<Download> done = std::move(download);
    emit downloadFinished(done->release, done->target);
}

// The new image takes the old one's place only once it is whole on disk
// and checked there, in one rename within the folder: whatever fails
// before, the old image is as it was, and the temporary file goes with the
// download.
Error Updater::replaceImage(Download& state) const
{
#if defined(Q_OS_UNIX)
    const auto systemError = [](Error::Kind kind) {
        const int code = errno;
        return Error{kind, qt_error_string(code)};
    };
    const int written = state.temp.handle();
    // On disk before the name is: a crash must not leave an empty image.
    if (::fsync(written) != 0)
        return systemError(Error::Kind::CannotSave);

    // What the disk holds is checked again, read through a descriptor of
    // its own that must lead to the file written.
    const int fd = ::openat(state.folderFd, state.tempName.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return systemError(Error::Kind::CannotSave);
    QFile saved;
    if (!saved.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Error::Kind::CannotSave, saved.errorString()};
    }
    struct stat readBack;
    struct stat wrote;
    QString problem;
    if (::fstat(fd, &readBack) != 0 || ::fstat(written, &wrote) != 0 || readBack.st_dev != wrote.st_dev
        || readBack.st_ino != wrote.st_ino)
        problem = QStringLiteral("replaced while it was written");
    else
        problem = contentProblem(state.release, &saved);
    if (!problem.isEmpty())
        return {Error::Kind::CannotSave, QStringLiteral("the saved file: %1").arg(problem)};

    // The image as it is now: still the user's own file, whose permission
    // bits the new one takes (set-id bits are not carried over).
    struct stat image;
    if (::fstatat(state.folderFd, state.imageName.constData(), &image, AT_SYMLINK_NOFOLLOW) != 0)
        return systemError(Error::Kind::UnsafeImage);
    problem = imageFileProblem(image);
    if (!problem.isEmpty())
        return {Error::Kind::UnsafeImage, problem};
    if (::fchmod(written, image.st_mode & 0777) != 0)
        return systemError(Error::Kind::CannotSave);

    if (::renameat(state.folderFd, state.tempName.constData(), state.folderFd, state.imageName.constData()) != 0)
        return systemError(Error::Kind::CannotRename);
    state.tempName.clear();
    // The rename itself reaches the disk; a failure here changes nothing.
    ::fsync(state.folderFd);
    // A file still open for writing cannot be started (ETXTBSY), and the
    // new image may be started from within the signal that reports it.
    state.temp.close();
    return {};
#else
    Q_UNUSED(state);
    return {Error::Kind::UnsafeImage, appImageProblem(QString())};
#endif
}

void Updater::failDownload(const Error& error)
{
    const std::unique_ptr<Download> failed = std::move(download);
    emit downloadFailed(failed->release, error);
}

void Updater::install(const Release& release, const QString& path)
{
    const Error mismatch = checkInstaller(release, path);
    if (mismatch.kind != Error::Kind::None) {
        emit installFailed(path, mismatch);
        return;
    }
    QString reason;
    const bool started = startInstaller(path, &reason);
    if (started)
        emit installerStarted(path);
    else
        emit installFailed(path, {Error::Kind::CannotStart, reason});
}

} // namespace qv::update
