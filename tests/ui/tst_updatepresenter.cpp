/*
 * Tests what UpdatePresenter shows for a real Updater talking to a local HTTPS server whose
 * answers each test sets by path. initTestCase starts and trusts the server, points
 * QUAVERMINT_UPDATE_URL at its "/latest", sets APPIMAGE to a file in a temporary folder, and sends
 * every opened URL to a UrlCatcher instead of a browser; init() rewrites that file with known
 * contents and a private folder before each test. A ModalWatcher records each modal dialog in
 * order and lets a test's handler fill in or click it. Each test then checks the dialogs' kind,
 * title and text, the URLs opened, how often the server was asked, and that the image and its
 * folder hold only what was expected.
 */
#include "ui/updatepresenter.h"

#include "core/links.h"
#include "tests/support/httpsserver.h"
#include "tests/support/releaseanswer.h"
#include "tests/support/modalwatcher.h"
#include "tests/support/urlcatcher.h"
#include "update/updater.h"

#include <QApplication>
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
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

using qv::testsupport::HttpResponse;
using qv::testsupport::HttpsServer;
using qv::testsupport::releaseAnswer;
using qv::testsupport::FileSizeLimit;
using qv::testsupport::ScopedEnvironment;
using qv::testsupport::SilentServer;
using qv::testsupport::shortTimeouts;
using qv::testsupport::sha256Digest;
using qv::testsupport::ModalWatcher;
using qv::testsupport::UrlCatcher;
using qv::ui::UpdatePresenter;
using qv::update::CheckTrigger;
using qv::update::Updater;

// Lets CheckTrigger be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(qv::update::CheckTrigger)

namespace {

// The asset this build would install, whatever its processor.
const QString appImageName = QStringLiteral("Quavermint-0.0.3-%1.AppImage").arg(Updater::appImageArchitecture());
// The path at which the server answers release checks.
const QString latest = QStringLiteral("/latest");
// File name of the running image that init() creates and that tests expect to find unchanged.
const QString imageName = QStringLiteral("Quavermint-0.0.2-x86_64.AppImage");
// The image's contents before any update; comparing against them shows whether the image was
// touched.
const QByteArray oldImage("#!/bin/sh\nexit 0\n");

// POSIX chmod on the path; true on success, used to open or close the image folder to other users.
bool setMode(const QString& path, uint mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Empty when the file cannot be opened.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All label texts of the widget joined by newlines, so a test can look for a sentence without
// knowing which label holds it.
QString labelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// First button in the dialog's button box with the role; null when there is no box, no such
// button, or it is not a QPushButton.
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

// Accepts the offer; message boxes are left to the watcher.
void acceptOffer(QDialog* dialog)
{
    // Any dialog that is not a QMessageBox is taken to be the offer, and its accept button is
    // clicked.
    if (!qobject_cast<QMessageBox*>(dialog))
        buttonWithRole(dialog, QDialogButtonBox::AcceptRole)->click();
}


} // namespace

// What the window shows of the release check, with a real updater against a
// real HTTPS server; the updater's own findings are tst_updater's.
class UpdatePresenterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void checkShown_data();
    void checkShown();
    void skipping();
    void notesShownSafely();
    void offerSaysWhy_data();
    void offerSaysWhy();
    void pageOffered_data();
    void pageOffered();
    void acceptedOfferInstalls_data();
    void acceptedOfferInstalls();
    void downloadFailureShown_data();
    void downloadFailureShown();
    void cancelFromProgress();
    void userAsksDuringSilentCheck();
    void oneOfferAtATime();

private:
    // The latest release is v0.0.3, whose AppImage the server serves at path.
    void serveRelease(const QString& path, const HttpResponse& response);
    // What lies in the running image's folder, hidden files too.
    QStringList imageFolderEntries() const;

    // Holds the settings, the image folder, the notes' local picture and the installer's marker
    // file.
    QTemporaryDir dir;
    // The folder whose mode tests open or close; init() makes it private again.
    QString imageFolder;
    // The path given to the program as APPIMAGE, the file an install replaces.
    QString image;
    // One server for the whole test case; each test replaces the responses it needs, keyed by
    // path, and queries requests and headers per path.
    HttpsServer server;
    // Receives every URL opened through QDesktopServices for the schemes registered in
    // initTestCase.
    UrlCatcher urls;
    // Parent for the presenter's dialogs; checkShown verifies each dialog is parented to it.
    QWidget window;
};

void UpdatePresenterTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // QSettings files are named after the organisation and application, so both are fixed for the
    // test.
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_updatepresenter"));

    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QString error;
    // The updater's TLS checks accept the server's certificate only once its authority is trusted.
    QVERIFY2(HttpsServer::trustTestAuthority(&error), qPrintable(error));
    qputenv("QUAVERMINT_UPDATE_URL", server.url(latest).toEncoded());

    // The program runs as an AppImage, which init() makes anew for each
    // test: releases offer it an installer.
    if (Updater::appImageArchitecture().isEmpty())
        QSKIP("no AppImage is made for this processor");
    imageFolder = dir.filePath(QStringLiteral("apps"));
    image = QDir(imageFolder).filePath(imageName);
    // With APPIMAGE set, the program runs as if started from this image, so releases offer an
    // installer.
    qputenv("APPIMAGE", QFile::encodeName(image));

    // Nothing reaches a real browser.
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");

    window.resize(640, 480);
    // Shown so the presenter's dialogs have a visible parent window.
    window.show();
}

void UpdatePresenterTest::init()
{
    // Clears every stored setting, including a skipped release from an earlier test.
    QSettings().clear();
    urls.opened.clear();
    // A test may leave the folder read-only, which would stop its entries from being removed, so
    // its mode is restored first.
    setMode(imageFolder, 0700);
    QDir(imageFolder).removeRecursively();
    QVERIFY(QDir().mkpath(imageFolder));
    QVERIFY(setMode(imageFolder, 0700));
    QFile file(image);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(oldImage), qint64(oldImage.size()));
    file.close();
    // Executable, like a real image.
    QVERIFY(setMode(image, 0755));
}

void UpdatePresenterTest::cleanupTestCase()
{
    // Removes the handlers before the catcher they point at is destroyed with the test object.
    for (const char* scheme : {"https", "http", "file", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

// Builds an asset named for this build's processor whose size and SHA-256 digest match the body
// actually served, so the download verifies and the install goes ahead unless the test breaks
// something else.
void UpdatePresenterTest::serveRelease(const QString& path, const HttpResponse& response)
{
    const QJsonObject asset{{"name", appImageName},
                            {"browser_download_url", server.url(path).toString()},
                            {"size", double(response.body.size())},
                            {"digest", sha256Digest(response.body)}};
    // The release check at "/latest" then answers a v0.0.3 release with that single asset.
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"), {asset})});
    server.setResponse(path, response);
}

QStringList UpdatePresenterTest::imageFolderEntries() const
{
    // Hidden and system entries are listed too, so a leftover temporary download file would show
    // up beside the image.
    return QDir(imageFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void UpdatePresenterTest::checkShown_data()
{
    QTest::addColumn<QString>("address"); // empty: the test server's "/latest"
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<CheckTrigger>("trigger");
    QTest::addColumn<QString>("kind"); // what the user sees; empty: nothing
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // a message box's text (its start), or the offer's headline

    // A port nothing listens on.
    QTcpServer closed;
    // Listening on an ephemeral port and closing it leaves a port where the connection is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("https://127.0.0.1:%1/latest").arg(closed.serverPort());
    closed.close();

    // One row for each way a check ends, as the user asked for it and at
    // start-up, where only a newer release shows.
    struct Row
    {
        const char* name;
        QString address;
        int status;
        QByteArray answer;
        QString kind;
        QString title;
        QString text;
        // When false, the start-up variant of the row expects nothing to be shown.
        bool alsoAtStartup;
    };
    const QString headline = QStringLiteral("<b>Quavermint %1</b> is available.<br>You have version alpha 0.02.");
    // "silent" is resolved in checkShown to a server that never answers and "drip" to the HTTPS
    // server sending one byte per 150 ms; the 4 MiB row is one byte past the limit, and the long
    // tag is shown cut to 80 characters and an ellipsis.
    const QList<Row> rows = {
        {"connection refused", refused, 200, {}, "warning", "Updates", "Could not check for updates: Connection refused", false},
        {"no release published", {}, 404, "{}", "warning", "Updates", "Could not check for updates: no version has been published yet.", false},
        {"answer past 4 MiB", {}, 200, QByteArray(4 * 1024 * 1024 + 1, ' '), "warning", "Updates", "The server's answer could not be read: answer larger than 4 MiB", false},
        {"same version", {}, 200, releaseAnswer("v0.0.2"), "information", "Updates", "Quavermint is up to date (version alpha 0.02).", false},
        {"next alpha", {}, 200, releaseAnswer("v0.0.3"), "dialog", "Update available", headline.arg("alpha 0.03"), true},
        {"minor release", {}, 200, releaseAnswer("0.1.0"), "dialog", "Update available", headline.arg("0.1.0"), true},
        {"server never answers", "silent", 200, {}, "warning", "Updates", "Could not check for updates: no answer came from the server in time.", false},
        {"answer drips", "drip", 200, releaseAnswer("v0.0.3"), "warning", "Updates",
         "Could not check for updates: no answer came from the server in time.", false},
        {"3 MB tag", {}, 200, releaseAnswer(QString(3 * 1000 * 1000, u'x')), "warning", "Updates", "The server's answer could not be read: unreadable version number: \"" + QString(80, u'x') + QChar(0x2026) + "\"", false},
    };
    // Every row yields a user case and a start-up case; at start-up the expected texts are emptied
    // unless alsoAtStartup, so "same version, start-up" expects no dialog at all.
    for (const Row& row : rows) {
        for (const CheckTrigger trigger : {CheckTrigger::User, CheckTrigger::Startup}) {
            const bool shown = trigger == CheckTrigger::User || row.alsoAtStartup;
            QTest::addRow("%s, %s", row.name, trigger == CheckTrigger::User ? "user" : "start-up")
                << row.address << row.status << row.answer << trigger << (shown ? row.kind : QString())
                << (shown ? row.title : QString()) << (shown ? row.text : QString());
        }
    }
}

void UpdatePresenterTest::checkShown()
{
    QFETCH(QString, address);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(CheckTrigger, trigger);
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // A server that answers a byte at a time, or not at all, against
    // limits short enough for a test.
    SilentServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    HttpResponse response{status, answer};
    // Only the two slow rows get the updater's short timeouts, so the other rows run with its
    // normal ones.
    const bool slow = address == QLatin1String("silent") || address == QLatin1String("drip");
    if (address == QLatin1String("silent")) {
        // The updater is sent to the silent server's port instead of the HTTPS server.
        address = QStringLiteral("https://127.0.0.1:%1/latest").arg(silent.serverPort());
    } else if (address == QLatin1String("drip")) {
        // An empty address falls back to the HTTPS server below, now sending the answer one byte
        // every 150 ms.
        address.clear();
        response.chunkSize = 1;
        response.chunkIntervalMs = 150;
    }
    // The variable is restored when the row ends.
    ScopedEnvironment url("QUAVERMINT_UPDATE_URL",
                          address.isEmpty() ? server.url(latest).toEncoded() : address.toUtf8());
    server.setResponse(latest, response);

    ModalWatcher watcher;
    QString headline;
    QWidget* parent = nullptr;
    // Records the dialog's parent and, for the offer, its first label, which holds the headline.
    watcher.setHandler([&](QDialog* dialog) {
        parent = dialog->parentWidget();
        if (!qobject_cast<QMessageBox*>(dialog))
            headline = dialog->findChild<QLabel*>()->text();
    });
    Updater updater;
    if (slow)
        updater.setTimeoutsForTest(shortTimeouts());
    // Built after the updater it watches and parented to the test window.
    UpdatePresenter presenter(updater, &window);
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.check(trigger);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);

    // An empty kind means nothing must appear; the short wait gives a late dialog time to show
    // before that is checked.
    if (kind.isEmpty()) {
        QTest::qWait(100);
        QCOMPARE(watcher.seen.size(), 0);
        return;
    }
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).kind, kind);
    QCOMPARE(watcher.seen.at(0).title, title);
    QCOMPARE(parent, &window);
    if (kind == QLatin1String("dialog"))
        QCOMPARE(headline, text);
    else
        QVERIFY2(watcher.seen.at(0).text.startsWith(text), qPrintable(watcher.seen.at(0).text));
    // Whatever the server sends, the message stays short.
    QVERIFY2(watcher.seen.at(0).text.size() < 200, qPrintable(watcher.seen.at(0).text.left(300)));
}

void UpdatePresenterTest::skipping()
{
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    QSignalSpy finished(&updater, &Updater::checkFinished);
    ModalWatcher watcher;
    // Each check clears the spy first and reports whether checkFinished arrived within 20 seconds.
    const auto check = [&](CheckTrigger trigger) {
        finished.clear();
        updater.check(trigger);
        return finished.wait(20000);
    };

    // Skipped: the start-up check stays quiet.
    QSettings().setValue(QStringLiteral("update/skipped"), QStringLiteral("v0.0.3"));
    QVERIFY(check(CheckTrigger::Startup));
    QCOMPARE(watcher.seen.size(), 0);

    // The user's check offers it with the box checked; unchecking switches
    // the buttons back, and leaving it unchecked forgets the skip.
    QStringList steps;
    // Notes the box and buttons once as shown and once after unchecking, then closes with the
    // reject button.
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
    QVERIFY(check(CheckTrigger::User));
    // With no asset in the answer, the accept button opens the release page; while skipping it is
    // disabled and reject reads Close, unchecked it is enabled and reject reads Later.
    QCOMPARE(steps, QStringList({"skip Open the release page disabled Close",
                                 "offer Open the release page enabled Later"}));
    // Closing with the box unchecked removed the stored skip.
    QVERIFY(!QSettings().contains(QStringLiteral("update/skipped")));

    // Checking the box and closing stores the exact tag.
    watcher.setHandler([](QDialog* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(true);
        buttonWithRole(dialog, QDialogButtonBox::RejectRole)->click();
    });
    // The skip was forgotten, so this start-up check shows the offer: the second dialog seen in
    // this test.
    QVERIFY(check(CheckTrigger::Startup));
    QCOMPARE(watcher.seen.size(), 2);
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));

    // Tags compare exactly: 0.0.3 is not the skipped v0.0.3.
    watcher.setHandler({});
    // A tag that differs from the stored one only by its leading "v".
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("0.0.3"))});
    QVERIFY(check(CheckTrigger::Startup));
    QCOMPARE(watcher.seen.size(), 3);
    QCOMPARE(watcher.seen.at(2).title, QStringLiteral("Update available"));
    // The skip stays as it was; this offer was not skipped.
    QCOMPARE(QSettings().value(QStringLiteral("update/skipped")).toString(), QStringLiteral("v0.0.3"));
    // Nothing was accepted: nothing was opened or fetched.
    QCOMPARE(urls.opened, QList<QUrl>());
}

void UpdatePresenterTest::notesShownSafely()
{
    // A local file the notes point at: it must not be read.
    const QString secret = dir.filePath(QStringLiteral("secret.png"));
    // A real picture on disk, so loading it would give a non-null image.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(secret));
    const QString localImage = QUrl::fromLocalFile(secret).toString();

    // The notes hold raw markup, a reference to the local picture, three links and 1500 characters
    // of filler that force them to be cut.
    const QString body = QStringLiteral("Fixes <b>raw</b> markup.\n\n![pic](%1)\n\n"
                                        "[web](https://example.org/notes) [script](javascript:alert(1)) "
                                        "[file](file:///etc/passwd)\n\n")
                             .arg(localImage)
                         + QString(1500, u'x');
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"), {}, body)});

    QString shown;
    QVariant image;
    ModalWatcher watcher;
    watcher.setHandler([&](QDialog* dialog) {
        // The notes are introduced by their own label.
        QVERIFY(labelTexts(dialog).contains(QStringLiteral("What's new:")));
        auto* browser = dialog->findChild<QTextBrowser*>();
        QVERIFY(browser);
        QVERIFY(browser->minimumHeight() >= 220);
        shown = browser->toPlainText();
        // Asks the browser's document for the picture; had it loaded the local file, this would
        // return its data.
        image = browser->document()->resource(QTextDocument::ImageResource, QUrl(localImage));
        // Emitting anchorClicked acts as a click on each of the three links.
        for (const char* link : {"https://example.org/notes", "javascript:alert(1)", "file:///etc/passwd"})
            emit browser->anchorClicked(QUrl(QString::fromLatin1(link)));
    });
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.check(CheckTrigger::User);
    QVERIFY(finished.wait(20000));
    QCOMPARE(watcher.seen.size(), 1);

    // The markup shows as literal text, not as formatting.
    QVERIFY2(shown.contains(QStringLiteral("<b>raw</b>")), qPrintable(shown));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // The filler is cut and ends with an ellipsis instead.
    QVERIFY(!shown.contains(QString(1500, u'x')));
    QVERIFY(image.value<QImage>().isNull());
    QVERIFY(image.toByteArray().isEmpty());
    // Of the three clicked links, only the https one was opened.
    QCOMPARE(urls.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/notes"))}));
}

void UpdatePresenterTest::offerSaysWhy_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("button");

    const QString releasePage = QStringLiteral("Open the release page");
    // With nothing wrong the offer is the installer, naming the image it will replace.
    QTest::newRow("installer") << QString()
                               << QStringLiteral("Install now? Quavermint will replace %1 with the new version, "
                                                 "then close and start again.")
                                      .arg(QDir::toNativeSeparators(image))
                               << QStringLiteral("Install");
    QTest::newRow("no digest") << "no digest"
                               << QStringLiteral("The release does not publish a checksum for its download, so "
                                                 "Quavermint will not run it. Open the release page now?")
                               << releasePage;
    QTest::newRow("no AppImage for this processor")
        << "other processor"
        << QStringLiteral("This release has no AppImage for this computer's processor (%1). "
                          "Open the release page now?")
               .arg(Updater::appImageArchitecture())
        << releasePage;
    QTest::newRow("image folder open to all")
        << "open folder"
        << QStringLiteral("Quavermint cannot replace its AppImage %1 (its folder can be changed by other users), so "
                          "it will not install the update itself. Open the release page now?")
               .arg(QDir::toNativeSeparators(image))
        << releasePage;
}

// Each row breaks one condition the installer needs, except the first, and expects its reason and
// button in the offer.
void UpdatePresenterTest::offerSaysWhy()
{
    QFETCH(QString, trouble);
    QFETCH(QString, question);
    QFETCH(QString, button);

    // A one-byte body, matching the asset's size of 1.
    const QByteArray data("x");
    const QString page = QStringLiteral("https://example.org/releases/v0.0.3");
    // Picks a processor other than this build's, so the only asset does not fit this computer.
    const QString otherProcessor = Updater::appImageArchitecture() == QLatin1String("x86_64")
                                       ? QStringLiteral("aarch64")
                                       : QStringLiteral("x86_64");
    // A null digest leaves the asset without a checksum.
    const QJsonValue digest = trouble == QLatin1String("no digest") ? QJsonValue() : QJsonValue(sha256Digest(data));
    const QString name = trouble == QLatin1String("other processor")
                             ? QStringLiteral("Quavermint-0.0.3-%1.AppImage").arg(otherProcessor)
                             : appImageName;
    const QJsonObject asset{{"name", name},
                            {"browser_download_url", server.url(QStringLiteral("/x")).toString()},
                            {"size", 1},
                            {"digest", digest}};
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"), {asset}, QString(), page)});
    server.setResponse(QStringLiteral("/x"), {200, data});
    // A folder writable by everyone stops the update from being installed in place.
    if (trouble == QLatin1String("open folder"))
        QVERIFY(setMode(imageFolder, 0777));

    QString shown;
    QString acceptText;
    ModalWatcher watcher;
    watcher.setHandler([&](QDialog* dialog) {
        // Message boxes, such as the one after opening the page, are only recorded.
        if (qobject_cast<QMessageBox*>(dialog))
            return;
        shown = labelTexts(dialog);
        acceptText = buttonWithRole(dialog, QDialogButtonBox::AcceptRole)->text();
        // The reasons lead to the release page; the installer is
        // tst_updater's.
        if (trouble.isEmpty())
            buttonWithRole(dialog, QDialogButtonBox::RejectRole)->click();
        else
            acceptOffer(dialog);
    });
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    updater.check(CheckTrigger::User);
    // The offer alone, or the offer and the box that follows opening the page.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), trouble.isEmpty() ? 1 : 2, 20000);
    QVERIFY2(shown.contains(question), qPrintable(shown));
    QCOMPARE(acceptText, button);
    QCOMPARE(urls.opened, trouble.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(page)}));
    // In no row is the asset fetched, and the image keeps its old contents.
    QCOMPARE(server.requestCount(QStringLiteral("/x")), 0);
    QCOMPARE(contents(image), oldImage);
}

void UpdatePresenterTest::pageOffered_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("browser"); // the desktop can open web pages
    QTest::addColumn<QString>("opened");

    const QString release = QStringLiteral("https://example.org/releases/v0.0.3");
    QTest::newRow("release page") << release << true << release;
    // Which page an answer may name is tst_updater's (releasePage).
    QTest::newRow("script address") << "javascript:alert(1)" << true << QString::fromLatin1(qv::core::homePageAddress);
    // The offscreen platform opens nothing by itself.
    QTest::newRow("no browser") << release << false << QString();
}

void UpdatePresenterTest::pageOffered()
{
    QFETCH(QString, page);
    QFETCH(bool, browser);
    QFETCH(QString, opened);

    // Removing the handler makes the desktop unable to open https pages.
    if (!browser)
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // Puts the handler back however the test ends, so later tests still catch https URLs.
    const auto restore = qScopeGuard([this] {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
    });

    // A program that is not an AppImage offers the page only, even when the
    // release has an AppImage.
    ScopedEnvironment notAnImage("APPIMAGE", QByteArray());
    const QByteArray data("x");
    const QJsonObject asset{{"name", appImageName},
                            {"browser_download_url", server.url(QStringLiteral("/x")).toString()},
                            {"size", 1},
                            {"digest", sha256Digest(data)}};
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"), {asset}, QString(), page)});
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
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    updater.check(CheckTrigger::User);
    // The offer, then the box that reports whether the page opened.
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
    // Only the page was offered, so the asset was never fetched.
    QCOMPARE(server.requestCount(QStringLiteral("/x")), 0);
}

void UpdatePresenterTest::acceptedOfferInstalls_data()
{
    QTest::addColumn<bool>("runnable");
    QTest::newRow("installer runs, the program quits") << true;
    QTest::newRow("installer cannot run") << false;
}

void UpdatePresenterTest::acceptedOfferInstalls()
{
    QFETCH(bool, runnable);
    const QString marker = dir.filePath(QStringLiteral("installer-ran"));
    // Removes a marker left by an earlier row, so its presence can only come from this run.
    QFile::remove(marker);
    // A script stands in for the new AppImage; without its first line the
    // system cannot run it.
    const QByteArray script = (runnable ? QByteArray("#!/bin/sh\n") : QByteArray("\x01\x02 not a program\n"))
                              + "echo ran > '" + QFile::encodeName(marker) + "'\n";
    serveRelease(QStringLiteral("/installer"), {200, script});

    Updater updater;
    UpdatePresenter presenter(updater, &window);
    // The presenter quits the event loop once the installer runs; the
    // test's own quit comes later and marks that it did not.
    bool quitByTest = false;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [&quitByTest] {
        quitByTest = true;
        QCoreApplication::quit();
    });
    QString question;
    ModalWatcher watcher;
    watcher.setHandler([&](QDialog* dialog) {
        if (qobject_cast<QMessageBox*>(dialog)) {
            // A message box means the new version did not start; the loop is ended 300 ms later.
            giveUp.start(300);
            return;
        }
        question = labelTexts(dialog);
        acceptOffer(dialog);
    });
    // The check starts once exec() runs, so the whole flow happens inside the event loop the
    // presenter quits.
    QTimer::singleShot(0, &updater, [&updater] { updater.check(CheckTrigger::User); });
    // Caps the whole run at 20 seconds.
    giveUp.start(20000);
    QCoreApplication::exec();

    const QString target = QDir::toNativeSeparators(image);
    QVERIFY2(question.contains(QStringLiteral("Install now? Quavermint will replace %1 with the new version, then "
                                              "close and start again.")
                                   .arg(target)),
             qPrintable(question));
    // The download was requested as raw binary data.
    QCOMPARE(server.lastHeader(QStringLiteral("/installer"), "accept"), QByteArray("application/octet-stream"));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>());
    // The running image itself was replaced.
    QCOMPARE(contents(image), script);
    // The folder holds only the image: nothing was left beside it.
    QCOMPARE(imageFolderEntries(), QStringList({imageName}));
    if (runnable) {
        QVERIFY(!quitByTest);
        QCOMPARE(watcher.seen.size(), 1);
        // The installer runs as a separate process, so the marker is polled for.
        QTRY_VERIFY(QFile::exists(marker));
    } else {
        QVERIFY(quitByTest);
        QCOMPARE(watcher.seen.size(), 2);
        QCOMPARE(watcher.seen.at(1).kind, QStringLiteral("warning"));
        QCOMPARE(watcher.seen.at(1).title, QStringLiteral("Update"));
        QCOMPARE(watcher.seen.at(1).text,
                 QStringLiteral("Quavermint was updated, but the new version could not be started: %1").arg(target));
        QVERIFY(!QFile::exists(marker));
    }
}

void UpdatePresenterTest::downloadFailureShown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("trouble"); // what else goes wrong
    QTest::addColumn<QString>("message");

    const QString target = QDir::toNativeSeparators(image);
    // Only the start is compared, since the server error message goes on to give a detail.
    QTest::newRow("server error") << 500 << QString() << QStringLiteral("Incomplete download (");
    QTest::newRow("image cannot be renamed over")
        << 200 << "immutable"
        << QStringLiteral("Could not replace %1 with the new version (Operation not permitted). "
                          "The program was not changed.")
               .arg(target);
    // Writes past the size limit that downloadFailureShown sets fail with "File too large".
    QTest::newRow("disk full") << 200 << "disk full"
                               << QStringLiteral("Could not write %1: File too large")
                                      .arg(QDir::toNativeSeparators(imageFolder));
    // The server holds back the last byte.
    QTest::newRow("download stalls one byte short")
        << 200 << "stall"
        << QStringLiteral("The download stalled: the server stopped sending data. Nothing was changed.");
    // The folder changes while the offer is open.
    QTest::newRow("folder opened to all after the offer")
        << 200 << "open folder"
        << QStringLiteral("Quavermint cannot replace %1 (its folder can be changed by other users). "
                          "Nothing was downloaded.")
               .arg(target);
    QTest::newRow("folder closed after the offer")
        << 200 << "closed folder"
        << QStringLiteral("Quavermint cannot replace %1 (its folder is not writable). Nothing was downloaded.")
               .arg(target);
}

void UpdatePresenterTest::downloadFailureShown()
{
    QFETCH(int, status);
    QFETCH(QString, trouble);
    QFETCH(QString, message);

    HttpResponse response{status, QByteArray("installer")};
    if (trouble == QLatin1String("disk full")) {
        // A 3 MiB body in 100,000-byte chunks, well past the 1 MiB limit set below.
        response.body = QByteArray(3 * 1024 * 1024, 'd');
        response.chunkSize = 100 * 1000;
    } else if (trouble == QLatin1String("stall")) {
        // Everything but the last byte is sent; with short timeouts the download then counts as
        // stalled.
        response.holdAfter = response.body.size() - 1;
    }
    serveRelease(QStringLiteral("/failing"), response);
    // The immutable flag stops even root from renaming over the image.
    const auto mutableAgain = qScopeGuard([this, trouble] {
        if (trouble == QLatin1String("immutable"))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), image});
    });
    // Setting the flag needs privileges and a file system that supports it; otherwise the row is
    // skipped.
    if (trouble == QLatin1String("immutable")
        && QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), image}) != 0)
        QSKIP("the file system cannot make the image immutable");

    ModalWatcher watcher;
    // The folder's mode changes while the offer is open, after the check saw it as it was and
    // before the download begins.
    watcher.setHandler([&](QDialog* dialog) {
        if (trouble == QLatin1String("open folder"))
            setMode(imageFolder, 0777);
        else if (trouble == QLatin1String("closed folder"))
            setMode(imageFolder, 0555);
        acceptOffer(dialog);
    });
    Updater updater;
    updater.setTimeoutsForTest(shortTimeouts());
    UpdatePresenter presenter(updater, &window);
    // The limit applies only to the disk-full row and is lifted as soon as the failure has been
    // shown.
    std::optional<FileSizeLimit> limit;
    if (trouble == QLatin1String("disk full")) {
        limit.emplace(1024 * 1024);
        QVERIFY(limit->ok);
    }
    updater.check(CheckTrigger::User);
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 2, 20000);
    limit.reset();
    QCOMPARE(watcher.seen.at(1).kind, QStringLiteral("warning"));
    QCOMPARE(watcher.seen.at(1).title, QStringLiteral("Update"));
    QVERIFY2(watcher.seen.at(1).text.startsWith(message), qPrintable(watcher.seen.at(1).text));
    // A server error tells the user that nothing was changed.
    if (status != 200)
        QVERIFY(watcher.seen.at(1).text.endsWith(QStringLiteral("). Nothing was changed.")));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>());
    // Every failure leaves the image as it was and the folder without leftovers.
    QCOMPARE(contents(image), oldImage);
    QCOMPARE(imageFolderEntries(), QStringList({imageName}));
}

void UpdatePresenterTest::cancelFromProgress()
{
    // Nine tenths arrive, slowly enough for the reply to report progress,
    // then the server waits.
    HttpResponse response{200, QByteArray(200 * 1000, 'c')};
    response.holdAfter = 180 * 1000;
    response.chunkSize = 20 * 1000;
    response.chunkIntervalMs = 120;
    serveRelease(QStringLiteral("/slow"), response);

    ModalWatcher watcher;
    // Accepts the offer; message boxes go to the watcher.
    watcher.setHandler(&acceptOffer);
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    updater.check(CheckTrigger::User);
    QTRY_VERIFY_WITH_TIMEOUT(window.findChild<QProgressDialog*>(), 20000);
    // A QPointer becomes null once the dialog is deleted, which the cancel check relies on.
    QPointer<QProgressDialog> progress = window.findChild<QProgressDialog*>();
    QCOMPARE(progress->windowTitle(), QStringLiteral("Update"));
    QCOMPARE(progress->labelText(), QStringLiteral("Downloading Quavermint alpha 0.03..."));
    // The reported value reaches at least 85 before cancelling, which the 90 % sent allows.
    QTRY_VERIFY2_WITH_TIMEOUT(progress->value() >= 85, qPrintable(QString::number(progress->value())), 10000);
    QVERIFY(progress->value() <= 100);

    auto* cancel = progress->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    // Cancelling destroys the dialog and stops the download.
    QTRY_VERIFY(!progress);
    QVERIFY(!updater.isDownloading());
    // Gives a late message box time to appear before the count is checked.
    QTest::qWait(100);
    // The offer only: a cancelled download says nothing.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(contents(image), oldImage);
    QCOMPARE(imageFolderEntries(), QStringList({imageName}));
}

void UpdatePresenterTest::userAsksDuringSilentCheck()
{
    // The answer takes a while to arrive.
    HttpResponse response{200, releaseAnswer(QStringLiteral("v0.0.2"))};
    // The answer arrives in four chunks 200 ms apart, so the start-up check is still running when
    // the user asks.
    response.chunkSize = response.body.size() / 4 + 1;
    response.chunkIntervalMs = 200;
    server.setResponse(latest, response);

    ModalWatcher watcher;
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    QSignalSpy finished(&updater, &Updater::checkFinished);
    updater.check(CheckTrigger::Startup);
    QTest::qWait(100);
    QVERIFY(updater.isChecking());
    // The user's check arrives while the start-up check is still running.
    updater.check(CheckTrigger::User);
    QVERIFY(finished.wait(20000));
    // The result is shown once, as the user's check would show it; at start-up alone, being up to
    // date shows nothing.
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.at(0).kind, QStringLiteral("information"));
    QCOMPARE(watcher.seen.at(0).text, QStringLiteral("Quavermint is up to date (version alpha 0.02)."));
}

void UpdatePresenterTest::oneOfferAtATime()
{
    server.setResponse(latest, {200, releaseAnswer(QStringLiteral("v0.0.3"))});
    Updater updater;
    UpdatePresenter presenter(updater, &window);
    QSignalSpy finished(&updater, &Updater::checkFinished);
    ModalWatcher watcher;
    // While the offer is open, a check at start-up and one of the user's
    // end: neither opens another box.
    watcher.setHandler([&](QDialog*) {
        for (const CheckTrigger trigger : {CheckTrigger::Startup, CheckTrigger::User}) {
            const qsizetype before = finished.size();
            updater.check(trigger);
            // The wait runs nested in the dialog's loop, until that check's checkFinished arrives.
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), before + 1, 20000);
        }
        QTest::qWait(100);
    });
    updater.check(CheckTrigger::User);
    // Three checks in all: the first, then the two made while its offer was open.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(watcher.seen.size(), 1);
    // No dialog was opened on top of another.
    QCOMPARE(watcher.stacked.size(), 0);

    // Once it is closed, the next check shows again.
    watcher.setHandler({});
    updater.check(CheckTrigger::User);
    // The earlier offer was closed, so this check's offer appears as the second dialog.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 2, 20000);
    QCOMPARE(watcher.seen.at(1).title, QStringLiteral("Update available"));
    QCOMPARE(watcher.stacked.size(), 0);
}

// QTEST_MAIN builds a QApplication, needed for the dialogs, and runs every test slot.
QTEST_MAIN(UpdatePresenterTest)
#include "tst_updatepresenter.moc"
