#include "update/updater.h"

#include "core/appinfo.h"
#include "core/links.h"
#include "core/messagebox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString autoCheckKey = QStringLiteral("update/autoCheck");
const QString lastCheckKey = QStringLiteral("update/lastCheck");
const QString skippedKey = QStringLiteral("update/skipped");

constexpr int notesLimit = 1200;

#ifdef Q_OS_LINUX
// The Linux program is updated by the package manager or from the release
// page; only an AppImage installs itself.
constexpr bool linuxProgram = true;
#else
constexpr bool linuxProgram = false;
#endif

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QUrl overrideUrl()
{
    const QString value = QString::fromUtf8(qgetenv("QUAVERMINT_UPDATE_URL"));
    return value.isEmpty() ? QUrl() : QUrl(value);
}

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port(80) == b.port(80);
}

// An installer is fetched over TLS; plain HTTP only from the same origin as
// a test server named by QUAVERMINT_UPDATE_URL.
bool isAcceptableAssetUrl(const QUrl& url)
{
    if (!isWebUrl(url))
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

bool matchesKind(const QString& name, Updater::InstallerKind kind)
{
    switch (kind) {
    case Updater::InstallerKind::WindowsSetup:
        return name.startsWith(QLatin1String("Quavermint-Setup-"), Qt::CaseInsensitive)
               && name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    case Updater::InstallerKind::LinuxAppImage:
        return name.endsWith(QLatin1String("-x86_64.AppImage"), Qt::CaseSensitive);
    case Updater::InstallerKind::MacDiskImage:
        return name.endsWith(QLatin1String("-macos-universal.dmg"), Qt::CaseInsensitive);
    case Updater::InstallerKind::NoInstaller:
        return false;
    }
    return false;
}

// Fills the asset fields of release from a matching asset, or leaves them
// empty when anything about it is unsafe to download.
void takeAsset(const QJsonObject& asset, Updater::Release* release)
{
    const QString name = asset.value(QLatin1String("name")).toString();
    if (!isPlainFileName(name))
        return;

    qint64 size = 0;
    const QJsonValue sizeValue = asset.value(QLatin1String("size"));
    if (!sizeValue.isUndefined()) {
        const double number = sizeValue.toDouble(-1);
        if (!sizeValue.isDouble() || !std::isfinite(number) || number < 0
            || number > double(Updater::maxAssetBytes))
            return;
        size = qint64(number);
    }

    static const QRegularExpression digestPattern(QStringLiteral("^sha256:([0-9A-Fa-f]{64})$"));
    const QRegularExpressionMatch digest =
        digestPattern.match(asset.value(QLatin1String("digest")).toString());
    if (!digest.hasMatch())
        return;

    const QString url = asset.value(QLatin1String("browser_download_url")).toString();
    if (!isAcceptableAssetUrl(QUrl(url, QUrl::StrictMode)))
        return;

    release->assetName = name;
    release->assetUrl = url;
    release->assetSize = size;
    release->assetSha256 = QByteArray::fromHex(digest.captured(1).toLatin1());
}

// Release notes are remote text: nothing they name is loaded, neither
// images from the network nor local files.
class NotesBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Not null: on a null answer the document would read local files itself.
    QVariant loadResource(int, const QUrl&) override { return QByteArray(); }
};

void openWebLink(const QUrl& url)
{
    if (isWebUrl(url))
        QDesktopServices::openUrl(url);
}

// One download in flight: what has been written so far and its hash.
struct Download
{
    QPointer<QProgressDialog> progress;
    QPointer<QSaveFile> file;
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qint64 limit = 0;
    qint64 written = 0;
    // Set once the body passes the limit: the reply is aborted.
    qint64 oversize = 0;
};

void dismiss(QProgressDialog* progress)
{
    if (progress) {
        progress->hide();
        progress->deleteLater();
    }
}

} // namespace

QString Updater::Version::text() const
{
    return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
}

Updater::Updater(QWidget* parent, std::function<bool()> installPermission)
    : QObject(parent)
    , parentWidget(parent)
    , installPermission(std::move(installPermission))
    , network(new QNetworkAccessManager(this))
{
}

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
        check(true);
}

QUrl Updater::checkUrl()
{
    const QUrl server = overrideUrl();
    if (!server.isEmpty())
        return server;
    return QUrl(QStringLiteral("https://api.github.com/repos/%1/releases/latest")
                    .arg(QLatin1String(qv::core::projectRepository)));
}

Updater::InstallerKind Updater::platformInstallerKind()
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
    if (!QFileInfo(folder).isDir()) {
        QDir().mkpath(cache);
        QDir(cache).mkdir(QStringLiteral("updates"), ownerOnly);
    }
    QFile::setPermissions(folder, ownerOnly);
    return folder;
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

Updater::Version Updater::parseVersion(const QString& text)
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
    if (version.major == 0 && version.minor == 0)
        return QStringLiteral("alpha 0.%1").arg(version.patch, 2, 10, QLatin1Char('0'));
    return version.text();
}

bool Updater::parseRelease(const QByteArray& answer, InstallerKind kind, Release* release, QString* error)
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
        return fail(error, QStringLiteral("unreadable version number: \"%1\"").arg(result.tag));
    result.body = object.value(QLatin1String("body")).toString();
    result.pageUrl = object.value(QLatin1String("html_url")).toString();

    const QJsonArray assets = object.value(QLatin1String("assets")).toArray();
    for (const QJsonValue& value : assets) {
        const QJsonObject asset = value.toObject();
        if (matchesKind(asset.value(QLatin1String("name")).toString(), kind)) {
            takeAsset(asset, &result);
            break;
        }
    }
    if (release)
        *release = result;
    return true;
}

QString Updater::releaseNotes(const QString& body)
{
    QString notes = body.trimmed();
    if (notes.size() <= notesLimit)
        return notes;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, notes);
    finder.setPosition(notesLimit);
    if (!finder.isAtBoundary())
        finder.toPreviousBoundary();
    return notes.left(std::max<qsizetype>(finder.position(), 0)) + QLatin1Char('\n') + QChar(0x2026);
}

void Updater::check(bool silent)
{
    if (busy)
        return;
    busy = true;
    QNetworkReply* reply = network->get(makeRequest(checkUrl()));
    // The answer is a few kilobytes; a server that sends more is cut off.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        if (!*tooLarge && (received > maxAnswerBytes || total > maxAnswerBytes)) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, silent, tooLarge] { onCheckFinished(reply, silent, *tooLarge); });
}

void Updater::onCheckFinished(QNetworkReply* reply, bool silent, bool tooLarge)
{
    reply->deleteLater();
    busy = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (tooLarge) {
        if (!silent) {
            qv::core::showWarning(dialogParent(), tr("Updates"),
                                  tr("The server's answer could not be read: %1")
                                      .arg(QStringLiteral("answer larger than 4 MiB")));
        }
        return;
    }
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        QSettings().setValue(lastCheckKey, QDateTime::currentDateTime());
        handleAnswer(reply->readAll(), silent);
        return;
    }
    if (silent)
        return;
    const QString reason = status == 404 ? tr("no version has been published yet.") : reply->errorString();
    qv::core::showWarning(dialogParent(), tr("Updates"), tr("Could not check for updates: %1").arg(reason));
}

void Updater::handleAnswer(const QByteArray& answer, bool silent)
{
    Release release;
    QString error;
    if (!parseRelease(answer, platformInstallerKind(), &release, &error)) {
        if (!silent) {
            qv::core::showWarning(dialogParent(), tr("Updates"),
                                  tr("The server's answer could not be read: %1").arg(error));
        }
        return;
    }
    const Version own = parseVersion(qv::applicationVersion());
    if (release.version.major < 0 || !(own < release.version)) {
        if (!silent) {
            qv::core::showInformation(dialogParent(), tr("Updates"),
                                      tr("Quavermint is up to date (version %1).").arg(displayVersion(own)));
        }
        return;
    }
    const QVariant skippedTag = QSettings().value(skippedKey);
    const bool skipped = skippedTag.isValid() && skippedTag.toString() == release.tag;
    if (silent && skipped)
        return;

    bool skip = false;
    const bool accepted = offer(release, &skip, skipped);
    if (skip)
        QSettings().setValue(skippedKey, release.tag);
    else if (skipped)
        QSettings().remove(skippedKey);
    if (accepted && !skip)
        startDownload(release);
}

bool Updater::offer(const Release& release, bool* skip, bool skipped)
{
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(tr("Update available"));
    dialog.setMinimumWidth(520);
    auto* layout = new QVBoxLayout(&dialog);

    auto* headline = new QLabel(&dialog);
    headline->setTextFormat(Qt::RichText);
    headline->setText(tr("<b>Quavermint %1</b> is available.<br>You have version %2.")
                          .arg(displayVersion(release.version), displayVersion(parseVersion(qv::applicationVersion()))));
    layout->addWidget(headline);

    const QString notes = releaseNotes(release.body);
    if (!notes.isEmpty()) {
        layout->addWidget(new QLabel(tr("What's new:"), &dialog));
        auto* browser = new NotesBrowser(&dialog);
        // Links open in the browser, and only web addresses.
        browser->setOpenLinks(false);
        browser->setOpenExternalLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, &dialog, &openWebLink);
        browser->document()->setMarkdown(notes, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub)
                                                    | QTextDocument::MarkdownNoHTML);
        browser->setMinimumHeight(220);
        layout->addWidget(browser, 1);
    }

    const bool hasInstaller = !release.assetUrl.isEmpty();
    QString question;
    QString acceptText;
    if (hasInstaller) {
        question = tr("Install now? Quavermint will close and start again.");
        acceptText = tr("Install");
    } else if (linuxProgram) {
        question = tr("On Linux, Quavermint is updated by your package manager or from its release page. "
                      "Open the release page now?");
        acceptText = tr("Open the release page");
    } else {
        question = tr("Open the download page?");
        acceptText = tr("Open the page");
    }
    auto* questionLabel = new QLabel(question, &dialog);
    questionLabel->setWordWrap(true);
    layout->addWidget(questionLabel);

    auto* skipBox = new QCheckBox(tr("Skip this version (do not offer it again at start-up)"), &dialog);
    skipBox->setChecked(skipped);
    layout->addWidget(skipBox);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* acceptButton = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    QPushButton* rejectButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    acceptButton->setDefault(true);
    const auto followSkip = [acceptButton, rejectButton](bool skipping) {
        acceptButton->setEnabled(!skipping);
        rejectButton->setText(skipping ? Updater::tr("Close") : Updater::tr("Later"));
    };
    followSkip(skipped);
    connect(skipBox, &QCheckBox::toggled, &dialog, followSkip);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    const bool accepted = dialog.exec() == QDialog::Accepted;
    *skip = skipBox->isChecked();
    return accepted;
}

void Updater::openPage(const Release& release)
{
    // Only a web address from the answer is handed to the desktop.
    QUrl page(release.pageUrl);
    if (!isWebUrl(page))
        page = QUrl(QString::fromLatin1(qv::core::homePageAddress));
    const bool opened = QDesktopServices::openUrl(page);
    if (!linuxProgram)
        return;
    if (opened) {
        qv::core::showInformation(dialogParent(), tr("Update"),
                                  tr("The release page is open in your browser. "
                                     "Quit Quavermint before you install the new version."));
    } else {
        qv::core::showWarning(dialogParent(), tr("Update"),
                              tr("Could not open the release page: %1").arg(page.toString()));
    }
}

void Updater::startDownload(const Release& release)
{
    if (release.assetUrl.isEmpty()) {
        openPage(release);
        return;
    }
    const QString target = QDir(downloadFolder()).filePath(release.assetName);

    auto* progress = new QProgressDialog(dialogParent());
    progress->setLabelText(tr("Downloading Quavermint %1...").arg(displayVersion(release.version)));
    progress->setCancelButtonText(tr("Cancel"));
    progress->setRange(0, 100);
    progress->setWindowTitle(tr("Update"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);

    auto* file = new QSaveFile(target + QStringLiteral(".part"), progress);
    if (!file->open(QIODevice::WriteOnly)) {
        const QString reason = file->errorString();
        dismiss(progress);
        qv::core::showWarning(dialogParent(), tr("Update"),
                              tr("Could not write %1: %2").arg(QDir::toNativeSeparators(target), reason));
        return;
    }

    QNetworkRequest request = makeRequest(QUrl(release.assetUrl));
    request.setRawHeader("Accept", "application/octet-stream");
    request.setTransferTimeout(120000);
    QNetworkReply* reply = network->get(request);

    auto download = std::make_shared<Download>();
    download->progress = progress;
    download->file = file;
    download->limit = release.assetSize > 0 ? release.assetSize : maxAssetBytes;
    // Writes what arrived, or stops the transfer the moment it passes the
    // size the release states.
    const auto take = [download, reply](const QByteArray& data) {
        if (download->oversize > 0 || !download->file || data.isEmpty())
            return;
        if (download->written + data.size() > download->limit) {
            download->oversize = download->written + data.size();
            reply->abort();
            return;
        }
        download->file->write(data);
        download->hash.addData(data);
        download->written += data.size();
    };

    connect(reply, &QNetworkReply::readyRead, file, [reply, take] { take(reply->readAll()); });
    const qint64 statedSize = release.assetSize;
    connect(reply, &QNetworkReply::downloadProgress, progress, [progress, statedSize](qint64 received, qint64 total) {
        if (total <= 0)
            total = statedSize;
        if (total <= 0)
            return;
        progress->setValue(int(std::clamp<qint64>(received * 100 / total, 0, 100)));
    });
    connect(progress, &QProgressDialog::canceled, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::finished, this, [this, reply, take, download, release, target] {
        reply->deleteLater();
        // The window and its progress dialog are gone: nothing to finish.
        if (!download->file || !download->progress)
            return;
        if (reply->isOpen())
            take(reply->readAll());
        QSaveFile* file = download->file;
        QProgressDialog* progress = download->progress;
        // Nothing of a download that failed stays on disk.
        const auto discard = [file, progress] {
            file->cancelWriting();
            delete file;
            dismiss(progress);
        };

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QString detail;
        if (download->oversize > 0) {
            detail = release.assetSize > 0
                         ? tr("%1 bytes received out of %2").arg(download->oversize).arg(release.assetSize)
                         : QStringLiteral("larger than 1 GiB");
        } else if (reply->error() == QNetworkReply::OperationCanceledError) {
            // The user cancelled: nothing to say.
            discard();
            return;
        } else if (reply->error() != QNetworkReply::NoError) {
            detail = reply->errorString();
        } else if (status != 200) {
            detail = QStringLiteral("HTTP status %1").arg(status);
        } else if (release.assetSize > 0 && download->written != release.assetSize) {
            detail = tr("%1 bytes received out of %2").arg(download->written).arg(release.assetSize);
        } else if (download->hash.result() != release.assetSha256) {
            detail = QStringLiteral("SHA-256 mismatch");
        }
        if (!detail.isEmpty()) {
            discard();
            qv::core::showWarning(dialogParent(), tr("Update"),
                                  tr("Incomplete download (%1). Nothing was changed.").arg(detail));
            return;
        }

        const bool committed = file->commit();
        dismiss(progress);
        if (!committed) {
            qv::core::showWarning(dialogParent(), tr("Update"), tr("The download could not be saved."));
            return;
        }
        QFile::remove(target);
        if (!QFile::rename(target + QStringLiteral(".part"), target)) {
            qv::core::showWarning(dialogParent(), tr("Update"),
                                  tr("Could not rename the downloaded file to %1.")
                                      .arg(QDir::toNativeSeparators(target)));
            return;
        }
        install(release, target);
    });
}

void Updater::install(const Release& release, const QString& path)
{
    Q_UNUSED(release);
    const QString shown = QDir::toNativeSeparators(path);
    if (installPermission && !installPermission()) {
        qv::core::showInformation(dialogParent(), tr("Update"),
                                  tr("Installation postponed. The file is ready: %1").arg(shown));
        return;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    const bool started = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
#else
    // An AppImage is the program itself: made executable for its owner and
    // started directly, with no shell in between.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const bool started = QProcess::startDetached(path, {});
#endif
    if (started)
        QCoreApplication::quit();
    else
        qv::core::showWarning(dialogParent(), tr("Update"), tr("Could not start the installer: %1").arg(shown));
}
