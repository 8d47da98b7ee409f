#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QSysInfo>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace qv::update {

struct Version
{
    int major = -1; // -1: unreadable
    int minor = 0;
    int patch = 0;

    QString text() const;
    friend bool operator<(const Version& a, const Version& b)
    {
        if (a.major != b.major)
            return a.major < b.major;
        if (a.minor != b.minor)
            return a.minor < b.minor;
        return a.patch < b.patch;
    }
};

// Which asset of a release installs on this platform. NoInstaller: this
// build cannot install itself (a Linux program that does not run as an
// AppImage), so only the release page is offered. An AppImage replaces the
// image the program runs from.
enum class InstallerKind { WindowsSetup = 0, LinuxAppImage = 1, MacDiskImage = 2, NoInstaller = 3 };

struct Release
{
    // Why a release offers this program no installer.
    enum class Unavailable {
        // It does: assetUrl names it.
        No,
        // This program does not install itself (a Linux package).
        NotSelfUpdating,
        // No asset for this system, or for this processor.
        NoAsset,
        // The asset states no SHA-256, so nothing could vouch for the file.
        NoDigest,
        // The asset's name, address, size or digest cannot be used.
        UnusableAsset,
        // The running AppImage may not be replaced: unavailableDetail says
        // why.
        ImageNotReplaceable,
    };

    Version version;
    QString tag;
    QString body;
    QString pageUrl;
    // Empty when the release has no installer this program may fetch.
    QString assetName;
    QString assetUrl;
    qint64 assetSize = 0;
    // The asset's SHA-256 as the service states it (32 bytes).
    QByteArray assetSha256;
    Unavailable unavailable = Unavailable::NoAsset;
    QString unavailableDetail;

    bool hasInstaller() const { return !assetUrl.isEmpty(); }
};

// Every failure of this layer: a kind to switch on, and a detail for people
// (a network or file system text, or what was wrong with an answer or a
// file, in English unless the kind says otherwise).
struct Error
{
    enum class Kind {
        None,
        // The transfer failed: connection, TLS, redirect or an HTTP error
        // status. Detail: the network library's text, cut short.
        Network,
        // No answer came in time: the check passed its deadline or the
        // server went silent, or the download stalled. Detail: which.
        TimedOut,
        // The service has no release yet (HTTP 404).
        NotPublished,
        // The check's answer is unusable: not a release, a draft, no version
        // number, too large.
        UnreadableAnswer,
        // cancelDownload() ended the download.
        Canceled,
        // The installer did not arrive as the release states it: its size,
        // its digest or the server's status differ. Detail: which, with
        // the byte counts translated (context "Updater").
        Incomplete,
        // The download could not be opened or written, a disk full among
        // others. Detail: the file system's text.
        CannotWrite,
        // The download folder is not the user's alone: a link, another
        // user's, or open to others. Nothing is written there. Detail: why.
        UnsafeFolder,
        // The complete download could not be written out, or what reached
        // the disk is not what arrived. Detail: the file system's text or
        // what differs.
        CannotSave,
        // The verified download could not take the installer's name, or
        // could not replace the running AppImage (which is left as it
        // was). Detail: the file system's text, for the AppImage.
        CannotRename,
        // The running AppImage is not a plain file of the user's, or lies
        // in a folder the user cannot write or others can change: it is
        // not replaced, and nothing is downloaded. Detail: why.
        UnsafeImage,
        // install() was given a file that is not the verified download of
        // the release it names. Detail: what differs.
        NotTheDownload,
        // The system did not start the installer.
        CannotStart,
    };

    Kind kind = Kind::None;
    QString detail;
};

// Who asked for a check: a check at start-up reports the same findings as
// the user's, and the window decides what a user who did not ask sees.
enum class CheckTrigger { User, Startup };

struct CheckResult
{
    enum class Outcome {
        // The latest release is not newer than this build.
        UpToDate,
        NewerRelease,
        // A newer release, the one the user chose to skip.
        Skipped,
        Failed,
    };

    CheckTrigger trigger = CheckTrigger::User;
    Outcome outcome = Outcome::Failed;
    // The latest release, when the answer could be read.
    Release release;
    // Failed: what went wrong.
    Error error;
};

// The release check without a window: asks the project's code-hosting
// service for its latest release, downloads and verifies its installer and
// starts it. It only reports what happened, through its signals; whatever
// is shown to the user, and asked of them, is the window's business.
// Everything runs on the GUI thread; a signal may come from within the call
// that caused it (a download that cannot start fails at once).
class Updater : public QObject
{
    Q_OBJECT

public:
    explicit Updater(QObject* parent = nullptr);
    ~Updater() override;

    // While a check is under way the running one reports; the user's
    // request makes a start-up check report as the user's.
    void check(CheckTrigger trigger);
    // A check at start-up when the user leaves it on.
    void checkAtStartup();
    bool isChecking() const { return busy; }
    // A check has been started in this updater's life.
    bool hasChecked() const { return checked; }

    // How long the check and the download may take. The check ends at its
    // deadline however slowly the answer trickles in; a silent server or a
    // stalled download ends after its stall limit.
    struct Timeouts
    {
        int checkStallMs = 30000;
        int checkDeadlineMs = 60000;
        int downloadStallMs = 60000;
    };
    // Tests shorten them; applies to the next check or download.
    void setTimeoutsForTest(const Timeouts& timeouts) { this->timeouts = timeouts; }

    // The user's choice not to be told of this release at start-up again
    // (a check then reports it as Skipped); unskip forgets the choice when
    // it names this release.
    static void skip(const Release& release);
    static void unskip(const Release& release);

    // Fetches the release's installer into downloadFolder() and checks it
    // against the size and digest the release states, also as it lies on
    // disk once saved. Refuses a folder others could change. An AppImage is
    // fetched into a new file beside the running image instead and, once
    // checked, takes the image's place and its permissions in one rename.
    // Reports through downloadProgress and then downloadFinished or
    // downloadFailed; ignored while a download is under way.
    void startDownload(const Release& release);
    void cancelDownload();
    bool isDownloading() const { return download != nullptr; }

    // Starts the installer at path, which must be the verified download of
    // release (installerPath(release), with the size and digest the release
    // states, a plain file of the user's in a folder of theirs alone): the
    // updater hands nothing else to the system. A replaced AppImage is
    // started with the arguments this program was given. Reports
    // installerStarted or installFailed.
    void install(const Release& release, const QString& path);

    static bool autoCheckEnabled();
    static void setAutoCheckEnabled(bool enabled);

    static Version parseVersion(const QString& text);
    // Reads the service's answer; on failure error gets an UnreadableAnswer.
    // cpu (QSysInfo's name) chooses among AppImages: the one this build's
    // processor runs.
    static bool parseRelease(const QByteArray& answer, InstallerKind kind, Release* release, Error* error,
                             const QString& cpu = QSysInfo::buildCpuArchitecture());
    // How AppImage names call QSysInfo's cpu (x86_64, aarch64, armhf, i686);
    // empty for one that has none.
    static QString appImageArchitecture(const QString& cpu = QSysInfo::buildCpuArchitecture());
    static QString displayVersion(const Version& version);
    static QNetworkRequest makeRequest(const QUrl& url);

    // The address the check asks: QUAVERMINT_UPDATE_URL when set, else the
    // service's latest-release endpoint for the project.
    static QUrl checkUrl();
    static InstallerKind platformInstallerKind();
    // The private folder downloads go to; created owner-only on demand.
    // One that exists is left as it is: downloads check it first.
    static QString downloadFolder();
    // Why folder is not fit for downloads (empty when it is): it must be a
    // real folder of the user's, mode 0700, below folders that no other
    // user can change. Not checked on Windows, where the profile's
    // permissions keep the folder private.
    static QString folderProblem(const QString& folder);
    // Where the release's installer is saved once it is verified: for an
    // AppImage, the running image itself.
    static QString installerPath(const Release& release);
    // The image the program runs from, as APPIMAGE names it, resolved to
    // the real file; empty when there is none.
    static QString appImagePath();
    // Why image may not be replaced (empty when it may): it must be a plain
    // file of the user's, in a folder the user can write and no one else
    // can change (one open to all with the sticky bit is fine).
    static QString appImageProblem(const QString& image);
    // The release notes as the offer shows them: trimmed, and cut at a
    // character boundary when long.
    static QString releaseNotes(const QString& body);
    // A text from the server as messages show it: on one line and cut at a
    // character boundary after shownTextLimit characters, with an ellipsis.
    static QString shownText(const QString& text);
    static constexpr int shownTextLimit = 80;
    // Only http and https addresses with a host are handed to a browser.
    static bool isWebAddress(const QUrl& url);
    // The page to open for a release: its own page when the answer named a
    // web address, else the project's home page.
    static QUrl releasePage(const Release& release);

    // Largest answer of the check and largest installer accepted.
    static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;
    static constexpr qint64 maxAssetBytes = qint64(1) << 30;

signals:
    void checkFinished(const qv::update::CheckResult& result);
    // total: the size the server or the release states; 0 when neither does.
    void downloadProgress(qint64 received, qint64 total);
    // path: the verified installer, installerPath(release).
    void downloadFinished(const qv::update::Release& release, const QString& path);
    // Nothing of a failed download stays on disk, except a complete and
    // verified installer that could not take its name (CannotRename); a
    // running AppImage stays as it was.
    void downloadFailed(const qv::update::Release& release, const qv::update::Error& error);
    // The program should end now, so the installer can replace it.
    void installerStarted(const QString& path);
    void installFailed(const QString& path, const qv::update::Error& error);

private:
    struct Download;

    struct CheckState;

    void finishCheck(QNetworkReply* reply, const CheckState& state);
    CheckResult readAnswer(const QByteArray& answer) const;
    Error openDownloadFile(Download& state) const;
    Error openImageFile(Download& state) const;
    void finishDownload();
    Error replaceImage(Download& state) const;
    void failDownload(const Error& error);

    QNetworkAccessManager* network = nullptr;
    Timeouts timeouts;
    bool busy = false;
    bool checked = false;
    // Who the running check reports to.
    CheckTrigger runningTrigger = CheckTrigger::User;
    std::unique_ptr<Download> download;
};

} // namespace qv::update

Q_DECLARE_METATYPE(qv::update::CheckResult)
Q_DECLARE_METATYPE(qv::update::Release)
Q_DECLARE_METATYPE(qv::update::Error)
