#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Asks the project's code-hosting service for its latest release, offers a
// newer one to the user, and downloads and starts its installer. Everything
// runs on the GUI thread; message boxes and the offer are modal.
class Updater : public QObject
{
    Q_OBJECT

public:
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

    // Which asset of a release installs on this platform. NoInstaller:
    // this build cannot install itself (a Linux program that does not run
    // as an AppImage), so only the release page is offered.
    enum class InstallerKind { WindowsSetup = 0, LinuxAppImage = 1, MacDiskImage = 2, NoInstaller = 3 };

    struct Release
    {
        Version version;
        QString tag;
        QString body;
        QString pageUrl;
        QString assetName;
        QString assetUrl;
        qint64 assetSize = 0;
        // The asset's SHA-256 as the service states it (32 bytes).
        QByteArray assetSha256;
    };

    // installPermission, when set, is asked before the installer starts.
    Updater(QWidget* parent, std::function<bool()> installPermission);

    void check(bool silent);
    void checkAtStartup();
    bool isChecking() const { return busy; }

    static bool autoCheckEnabled();
    static void setAutoCheckEnabled(bool enabled);

    static Version parseVersion(const QString& text);
    static bool parseRelease(const QByteArray& answer, InstallerKind kind, Release* release, QString* error);
    static QString displayVersion(const Version& version);
    static QNetworkRequest makeRequest(const QUrl& url);

    // The address the check asks: QUAVERMINT_UPDATE_URL when set, else the
    // service's latest-release endpoint for the project.
    static QUrl checkUrl();
    static InstallerKind platformInstallerKind();
    // The private folder downloads go to; created owner-only on demand.
    static QString downloadFolder();
    // The release notes as the offer shows them: trimmed, and cut at a
    // character boundary when long.
    static QString releaseNotes(const QString& body);

    void startDownload(const Release& release);
    void install(const Release& release, const QString& path);

    // Largest answer of the check and largest installer accepted.
    static constexpr qint64 maxAnswerBytes = 4 * 1024 * 1024;
    static constexpr qint64 maxAssetBytes = qint64(1) << 30;

private:
    void onCheckFinished(QNetworkReply* reply, bool silent, bool tooLarge);
    void handleAnswer(const QByteArray& answer, bool silent);
    // Runs the offer; true when the user asks to install (or open the page).
    bool offer(const Release& release, bool* skip, bool skipped);
    void openPage(const Release& release);
    QWidget* dialogParent() const { return parentWidget.data(); }

    QPointer<QWidget> parentWidget;
    std::function<bool()> installPermission;
    QNetworkAccessManager* network = nullptr;
    bool busy = false;
};
