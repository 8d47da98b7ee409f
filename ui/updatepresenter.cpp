/*
 * Turns the Updater's signals into dialogs and messages. A finished check becomes an offer dialog
 * or a message. An accepted offer starts a download or opens the release page, the download's
 * progress fills a window-modal progress dialog, and a finished download goes back to
 * Updater::install(). The showing flag, held through markShowing() while an offer or a message is
 * open, makes a check that ends meanwhile show nothing; a check that ends during a download shows
 * nothing either. Once the updater reports that the installer started, the application quits.
 */
#include "ui/updatepresenter.h"

#include "core/appinfo.h"
#include "core/messagebox.h"
#include "update/updater.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace qv::ui {

using qv::update::CheckResult;
using qv::update::CheckTrigger;
using qv::update::Error;
using qv::update::Release;
using qv::update::Updater;

namespace {

// The texts of the release check keep the translation context they have
// always had in the translations, whichever class shows them.
struct Texts
{
    // Gives Texts a static tr() in the "Updater" context, so Texts::tr() here finds the
    // translations made under that name.
    Q_DECLARE_TR_FUNCTIONS(Updater)
};

#ifdef Q_OS_LINUX
// The Linux program is updated by the package manager or from the release
// page; only an AppImage installs itself.
constexpr bool linuxProgram = true;
#else
// Chooses the Linux texts in offerQuestion() and the messages after openPage().
constexpr bool linuxProgram = false;
#endif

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
    // Only what Updater::isWebAddress() accepts is opened; any other link in the notes is dropped
    // without a word.
    if (Updater::isWebAddress(url))
        QDesktopServices::openUrl(url);
}

QString shownPath(const QString& path)
{
    // Shows the path with the platform's separators, backslashes on Windows.
    return QDir::toNativeSeparators(path);
}

// The update replaces the AppImage the program runs from.
bool replacesImage()
{
    return Updater::platformInstallerKind() == qv::update::InstallerKind::LinuxAppImage;
}

// What accepting the offer of a release does, and the button that does it.
std::pair<QString, QString> offerQuestion(const Release& release)
{
    using Unavailable = Release::Unavailable;
    const QString releasePage = Texts::tr("Open the release page");
    // A release with an installer offers Install; when an AppImage is to be replaced, the question
    // names the file that the update overwrites.
    if (release.hasInstaller()) {
        if (replacesImage()) {
            return {Texts::tr("Install now? Quavermint will replace %1 with the new version, then close and "
                              "start again.")
                        .arg(shownPath(Updater::installerPath(release))),
                    Texts::tr("Install")};
        }
        return {Texts::tr("Install now? Quavermint will close and start again."), Texts::tr("Install")};
    }
    // Without an installer, the reason chooses the text. NoAsset off an AppImage, NotSelfUpdating
    // off Linux and any other reason fall through to the general question below.
    switch (release.unavailable) {
    case Unavailable::NoDigest:
        return {Texts::tr("The release does not publish a checksum for its download, so Quavermint will not run "
                          "it. Open the release page now?"),
                releasePage};
    case Unavailable::ImageNotReplaceable:
        return {Texts::tr("Quavermint cannot replace its AppImage %1 (%2), so it will not install the update itself. "
                          "Open the release page now?")
                    .arg(shownPath(Updater::appImagePath()), release.unavailableDetail),
                releasePage};
    case Unavailable::NoAsset:
        if (replacesImage()) {
            const QString architecture = Updater::appImageArchitecture();
            return {Texts::tr("This release has no AppImage for this computer's processor (%1). "
                              "Open the release page now?")
                        .arg(architecture.isEmpty() ? QSysInfo::buildCpuArchitecture() : architecture),
                    releasePage};
        }
        break;
    case Unavailable::NotSelfUpdating:
        if (linuxProgram) {
            return {Texts::tr("On Linux, Quavermint is updated by your package manager or from its release page. "
                              "Open the release page now?"),
                    releasePage};
        }
        break;
    default:
        break;
    }
    return {Texts::tr("Open the download page?"), Texts::tr("Open the page")};
}

} // namespace

UpdatePresenter::UpdatePresenter(Updater& updater, QWidget* window)
    : QObject(window)
    , updater(updater)
    , window(window)
{
    connect(&updater, &Updater::checkFinished, this, &UpdatePresenter::showCheck);
    connect(&updater, &Updater::downloadProgress, this, &UpdatePresenter::showProgress);
    connect(&updater, &Updater::downloadFinished, this, &UpdatePresenter::onDownloadFinished);
    connect(&updater, &Updater::downloadFailed, this, &UpdatePresenter::onDownloadFailed);
    connect(&updater, &Updater::installFailed, this, &UpdatePresenter::onInstallFailed);
    // Quitting gives way to the installer that has just started.
    connect(&updater, &Updater::installerStarted, this, [] { QCoreApplication::quit(); });
}

auto UpdatePresenter::markShowing()
{
    // The guard puts back the earlier value, not false. A message shown while showing is already
    // true leaves it true until the outer guard ends.
    const bool before = std::exchange(showing, true);
    return qScopeGuard([this, before] { showing = before; });
}

void UpdatePresenter::showCheck(const CheckResult& result)
{
    // One offer, or one message, at a time: a check that ends while one is
    // open, or while a download runs, has nothing to add to it.
    if (showing || updater.isDownloading())
        return;
    // Held until showCheck() returns, which includes the offer's whole modal exec() and any
    // download that it starts.
    const auto shown = markShowing();
    // An automatic check shows only a newer release. A skipped release, being up to date and a
    // failure are shown only when the user asked.
    const bool userAsked = result.trigger == CheckTrigger::User;
    switch (result.outcome) {
    case CheckResult::Outcome::NewerRelease:
        // A newer release that is not skipped opens with the skip box cleared.
        offer(result.release, false);
        break;
    case CheckResult::Outcome::Skipped:
        if (userAsked)
            offer(result.release, true);
        break;
    case CheckResult::Outcome::UpToDate:
        if (userAsked) {
            qv::core::showInformation(window, Texts::tr("Updates"),
                                      Texts::tr("Quavermint is up to date (version %1).").arg(qv::displayVersion()));
        }
        break;
    case CheckResult::Outcome::Failed:
        if (userAsked)
            showCheckError(result.error);
        break;
    }
}

void UpdatePresenter::showCheckError(const Error& error)
{
    QString text;
    switch (error.kind) {
    // No version published and a timeout get fixed reasons; every other kind shows the error's own
    // detail.
    case Error::Kind::NotPublished:
        text = Texts::tr("Could not check for updates: %1").arg(Texts::tr("no version has been published yet."));
        break;
    case Error::Kind::UnreadableAnswer:
        text = Texts::tr("The server's answer could not be read: %1").arg(error.detail);
        break;
    case Error::Kind::TimedOut:
        text = Texts::tr("Could not check for updates: %1").arg(Texts::tr("no answer came from the server in time."));
        break;
    default:
        text = Texts::tr("Could not check for updates: %1").arg(error.detail);
        break;
    }
    qv::core::showWarning(window, Texts::tr("Updates"), text);
}

void UpdatePresenter::offer(const Release& release, bool skipped)
{
    // The dialog lives on the stack and owns every widget made below, so all of them go when
    // offer() returns.
    QDialog dialog(window);
    dialog.setWindowTitle(Texts::tr("Update available"));
    dialog.setMinimumWidth(520);
    auto* layout = new QVBoxLayout(&dialog);

    auto* headline = new QLabel(&dialog);
    headline->setTextFormat(Qt::RichText);
    headline->setText(Texts::tr("<b>Quavermint %1</b> is available.<br>You have version %2.")
                          .arg(Updater::displayVersion(release.version), qv::displayVersion()));
    layout->addWidget(headline);

    // Empty notes leave out both the "What's new" label and the browser.
    const QString notes = Updater::releaseNotes(release.body);
    if (!notes.isEmpty()) {
        layout->addWidget(new QLabel(Texts::tr("What's new:"), &dialog));
        auto* browser = new NotesBrowser(&dialog);
        // Links open in the browser, and only web addresses.
        browser->setOpenLinks(false);
        browser->setOpenExternalLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, &dialog, &openWebLink);
        // Read as GitHub-style Markdown with HTML turned off.
        browser->document()->setMarkdown(notes, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub)
                                                    | QTextDocument::MarkdownNoHTML);
        browser->setMinimumHeight(220);
        // Stretch 1 gives the notes whatever height the dialog has to spare.
        layout->addWidget(browser, 1);
    }

    const auto [question, acceptText] = offerQuestion(release);
    auto* questionLabel = new QLabel(&dialog);
    // It may name a file, whose name is not markup.
    questionLabel->setTextFormat(Qt::PlainText);
    questionLabel->setText(question);
    questionLabel->setWordWrap(true);
    layout->addWidget(questionLabel);

    auto* skipBox = new QCheckBox(Texts::tr("Skip this version (do not offer it again at start-up)"), &dialog);
    skipBox->setChecked(skipped);
    layout->addWidget(skipBox);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* acceptButton = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    // Its text is set by followSkip().
    QPushButton* rejectButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    acceptButton->setDefault(true);
    // While the box is ticked, the accept button is disabled and the other button reads Close.
    // Ticking the box on a new release, for example, disables Install or Open and turns Later into
    // Close.
    const auto followSkip = [acceptButton, rejectButton](bool skipping) {
        acceptButton->setEnabled(!skipping);
        rejectButton->setText(skipping ? Texts::tr("Close") : Texts::tr("Later"));
    };
    followSkip(skipped);
    connect(skipBox, &QCheckBox::toggled, &dialog, followSkip);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    // exec() runs a nested event loop until the dialog closes.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Unchecking the box of a skipped release forgets the skip, whatever
    // the button.
    const bool skip = skipBox->isChecked();
    // Runs however the dialog was closed, Later and the window's close button included.
    if (skip)
        Updater::skip(release);
    else
        Updater::unskip(release);
    // Carries on only with an accepted offer of a release not being skipped.
    if (!accepted || skip)
        return;
    // The same test as in offerQuestion(), so the action matches the text of the button that was
    // pressed.
    if (release.hasInstaller())
        startDownload(release);
    else
        openPage(release);
}

void UpdatePresenter::openPage(const Release& release)
{
    const QUrl page = Updater::releasePage(release);
    // The result is used only on Linux; elsewhere the page is opened with no message either way.
    const bool opened = QDesktopServices::openUrl(page);
    if (!linuxProgram)
        return;
    if (opened) {
        qv::core::showInformation(window, Texts::tr("Update"),
                                  Texts::tr("The release page is open in your browser. "
                                            "Quit Quavermint before you install the new version."));
    } else {
        qv::core::showWarning(window, Texts::tr("Update"),
                              Texts::tr("Could not open the release page: %1").arg(Updater::shownText(page.toString())));
    }
}

void UpdatePresenter::startDownload(const Release& release)
{
    // A second download is not started while one runs.
    if (updater.isDownloading())
        return;
    updater.startDownload(release);
    // A download that could not even start has been reported already.
    if (!updater.isDownloading())
        return;
    // Made only once the download is running. It is window-modal and shows at once from 0 %, and
    // its Cancel button asks the updater to cancel.
    progress = new QProgressDialog(window);
    progress->setLabelText(Texts::tr("Downloading Quavermint %1...").arg(Updater::displayVersion(release.version)));
    progress->setCancelButtonText(Texts::tr("Cancel"));
    progress->setRange(0, 100);
    progress->setWindowTitle(Texts::tr("Update"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    connect(progress, &QProgressDialog::canceled, &updater, &Updater::cancelDownload);
}

void UpdatePresenter::showProgress(qint64 received, qint64 total)
{
    // An unknown or zero total leaves the bar where it is. Otherwise, 3 MB of 12 MB received gives
    // 25, and the clamp keeps a count over the total at 100.
    if (progress && total > 0)
        progress->setValue(int(std::clamp<qint64>(received * 100 / total, 0, 100)));
}

void UpdatePresenter::onDownloadFinished(const Release& release, const QString& path)
{
    // The progress dialog goes before install() starts.
    dismissProgress();
    updater.install(release, path);
}

void UpdatePresenter::onDownloadFailed(const Release& release, const Error& error)
{
    dismissProgress();
    QString text;
    switch (error.kind) {
    // The progress dialog is already gone by this return.
    case Error::Kind::Canceled:
        // The user's own doing: nothing to say.
        return;
    case Error::Kind::TimedOut:
        text = Texts::tr("The download stalled: the server stopped sending data. Nothing was changed.");
        break;
    case Error::Kind::UnsafeFolder:
        text = Texts::tr("Nothing was downloaded: the folder %1 is not yours alone (%2).")
                   .arg(shownPath(Updater::downloadFolder()), error.detail);
        break;
    case Error::Kind::UnsafeImage:
        text = Texts::tr("Quavermint cannot replace %1 (%2). Nothing was downloaded.")
                   .arg(shownPath(Updater::appImagePath()), error.detail);
        break;
    case Error::Kind::CannotWrite:
        // An AppImage is written beside the image, under a passing name.
        text = Texts::tr("Could not write %1: %2")
                   .arg(shownPath(replacesImage() ? QFileInfo(Updater::installerPath(release)).absolutePath()
                                                  : Updater::installerPath(release)),
                        error.detail);
        break;
    case Error::Kind::CannotSave:
        text = Texts::tr("The download could not be saved.");
        break;
    case Error::Kind::CannotRename:
        // For an AppImage the rename is the replacement of the image itself; otherwise it is the
        // downloaded installer's final name.
        if (replacesImage()) {
            text = Texts::tr("Could not replace %1 with the new version (%2). The program was not changed.")
                       .arg(shownPath(Updater::installerPath(release)), error.detail);
        } else {
            text = Texts::tr("Could not rename the downloaded file to %1.")
                       .arg(shownPath(Updater::installerPath(release)));
        }
        break;
    default:
        text = Texts::tr("Incomplete download (%1). Nothing was changed.").arg(error.detail);
        break;
    }
    // While this warning is open, a check that ends shows nothing.
    const auto shown = markShowing();
    qv::core::showWarning(window, Texts::tr("Update"), text);
}

void UpdatePresenter::onInstallFailed(const QString& path, const Error& error)
{
    const auto shown = markShowing();
    // The new image is in place by then; only starting it failed.
    const QString text = replacesImage() && error.kind == Error::Kind::CannotStart
                             ? Texts::tr("Quavermint was updated, but the new version could not be started: %1")
                                   .arg(shownPath(path))
                             : Texts::tr("Could not start the installer: %1").arg(shownPath(path));
    qv::core::showWarning(window, Texts::tr("Update"), text);
}

void UpdatePresenter::dismissProgress()
{
    if (progress) {
        // reset() also stops the timer that would show the dialog again,
        // over a message box that waits for the user.
        progress->reset();
        progress->hide();
        // The dialog is deleted later, when control is back in the event loop.
        progress->deleteLater();
    }
}

} // namespace qv::ui
