/*
 * Tests the Help menu's update entries against a local HTTPS server that answers the update
 * address with a release described in JSON. initTestCase starts the server once, trusts its test
 * authority and points the update address at /latest; init clears the settings before each test so
 * the start-up check setting begins absent. Each test builds its own instrument and window, finds
 * entries by their exact text, triggers them, and counts the server's requests and the dialogs
 * caught by ModalWatcher. Repeated or overlapping checks must end in one request and one dialog,
 * and the start-up check must wait about three seconds after startUp.
 */
#include "instrument/instrument.h"
#include "ui/mainwindow.h"

#include "device/minilabdevice.h"
#include "tests/support/httpsserver.h"
#include "tests/support/modalwatcher.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using qv::testsupport::HttpsServer;
using qv::testsupport::ModalWatcher;
using qv::ui::MainWindow;

namespace {

// Scans the menu bar's top-level actions for one that has a submenu and the text "&Help", mnemonic
// included; it returns null when there is none, so callers verify the result.
QMenu* helpMenu(const MainWindow& window)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == QLatin1String("&Help"))
            return action->menu();
    }
    return nullptr;
}

// Exact match on the entry's text, mnemonic included; it returns null when there is no Help menu
// or no such entry.
QAction* entry(const MainWindow& window, const QString& text)
{
    QMenu* menu = helpMenu(window);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The JSON body the server returns for the update address, with a release tag and a page link; the
// tag decides whether the check finds an update.
QByteArray release(const QString& tag)
{
    return QJsonDocument(QJsonObject{{"tag_name", tag}, {"html_url", "https://example.org/release"}}).toJson();
}

// The server path used for setResponse, requestCount and the update address alike, so all three
// refer to the same endpoint.
const QString latest = QStringLiteral("/latest");

} // namespace

class MainWindowUpdatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void helpMenuEntries();
    void autoCheckEntryFollowsSetting();
    void manualCheck();
    void startupCheckAfterThreeSeconds();
    void userCheckBeforeStartupCheck();

private:
    // Holds the settings file for the whole run.
    QTemporaryDir dir;
    // One server for all tests, so request counts carry over between tests and each test compares
    // against its own starting count.
    HttpsServer server;
};

void MainWindowUpdatesTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // The argument-less QSettings used by init and the tests takes its file from these names,
    // under the settings path set above.
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_mainwindowupdates"));
    // The window's engine and controller link find nothing to open, and
    // nothing starts a sound server behind the test's back.
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(dir.filePath(QStringLiteral("no-bank.sf2"))));
    qputenv("JACK_NO_START_SERVER", "1");
    qputenv("JACK_DEFAULT_SERVER", "qvtest-no-server");

    // Started once for the run; on failure the server's error text is printed.
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QString error;
    // Trusted before any window makes a request, so the HTTPS connection to the test server can be
    // made.
    QVERIFY2(HttpsServer::trustTestAuthority(&error), qPrintable(error));
    // The full URL of /latest on the test server, as encoded bytes, read by the window as its
    // update address.
    qputenv("QUAVERMINT_UPDATE_URL", server.url(latest).toEncoded());
}

void MainWindowUpdatesTest::init()
{
    // An empty settings file before each test means the start-up check setting is absent, which
    // the window treats as on.
    QSettings().clear();
}

// Checks that Help is the last menu of the bar and that its first three entries are the manual
// check, the checkable start-up toggle and a separator; more entries may follow.
void MainWindowUpdatesTest::helpMenuEntries()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* menu = helpMenu(window);
    QVERIFY(menu);
    // The last menu of the bar.
    QCOMPARE(window.menuBar()->actions().last()->menu(), menu);
    const QList<QAction*> actions = menu->actions();
    // At least three, so the checks below never index past the end.
    QVERIFY(actions.size() >= 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Check for &updates..."));
    QVERIFY(!actions.at(0)->isCheckable());
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Check for updates at start-up"));
    QVERIFY(actions.at(1)->isCheckable());
    QVERIFY(actions.at(2)->isSeparator());
}

// The first window lives in its own scope and is destroyed before the second is built, so the
// second can only learn the setting from the settings file.
void MainWindowUpdatesTest::autoCheckEntryFollowsSetting()
{
    {
        qv::instrument::Instrument instrument;
        MainWindow window(instrument);
        QAction* autoCheck = entry(window, QStringLiteral("Check for updates at start-up"));
        QVERIFY(autoCheck);
        // Absent: on.
        QVERIFY(autoCheck->isChecked());
        // Triggering a checked action unchecks it, and the window stores false.
        autoCheck->trigger();
        QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), false);
    }
    // The second window must show the stored false, and triggering it again stores true.
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QAction* autoCheck = entry(window, QStringLiteral("Check for updates at start-up"));
    QVERIFY(!autoCheck->isChecked());
    autoCheck->trigger();
    QCOMPARE(QSettings().value(QStringLiteral("update/autoCheck")).toBool(), true);
}

// v0.0.2 is the running version, shown as alpha 0.02, so the answer is the up-to-date message; two
// triggers in a row must still send one request and show one dialog.
void MainWindowUpdatesTest::manualCheck()
{
    server.setResponse(latest, {200, release(QStringLiteral("v0.0.2"))});
    // The count left by earlier tests, since the server lives for the whole run.
    const int before = server.requestCount(latest);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    ModalWatcher watcher;
    QAction* check = entry(window, QStringLiteral("Check for &updates..."));
    QVERIFY(check);
    // A second trigger while the first check is still running adds neither a request nor a dialog.
    check->trigger();
    check->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 20000);
    QCOMPARE(watcher.seen.at(0).text, QStringLiteral("Quavermint is up to date (version alpha 0.02)."));
    QCOMPARE(server.requestCount(latest), before + 1);
}

// v0.0.3 is newer than the running version, so the start-up check ends in an offer; the test
// checks when the request is sent and which window the offer belongs to.
void MainWindowUpdatesTest::startupCheckAfterThreeSeconds()
{
    server.setResponse(latest, {200, release(QStringLiteral("v0.0.3"))});
    const int before = server.requestCount(latest);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    instrument.device().setMidiApisForTest({QStringLiteral("Jack")});
    ModalWatcher watcher;
    QString parentTitle;
    // Records the title of the dialog's parent widget, or an empty string when the dialog has
    // none.
    watcher.setHandler([&parentTitle](QDialog* dialog) {
        parentTitle = dialog->parentWidget() ? dialog->parentWidget()->windowTitle() : QString();
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Nothing is asked before start-up, and not at once after it.
    QTest::qWait(300);
    QCOMPARE(server.requestCount(latest), before);
    window.startUp();
    // Two and a half seconds after startUp, still no request: the start-up check waits longer than
    // that.
    QTest::qWait(2500);
    QCOMPARE(server.requestCount(latest), before);
    // Up to ten more seconds for the one offer.
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 10000);
    QCOMPARE(watcher.seen.at(0).title, QStringLiteral("Update available"));
    // The parent's title is the main window's, so the offer is shown over the window.
    QCOMPARE(parentTitle, QStringLiteral("Quavermint alpha 0.02"));
    QCOMPARE(server.requestCount(latest), before + 1);
}

// A manual check made right after startUp answers first; the start-up check due later must then
// neither ask the server again nor show a second offer.
void MainWindowUpdatesTest::userCheckBeforeStartupCheck()
{
    server.setResponse(latest, {200, release(QStringLiteral("v0.0.3"))});
    const int before = server.requestCount(latest);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    instrument.device().setMidiApisForTest({QStringLiteral("Jack")});
    ModalWatcher watcher;
    // The user reads the offer past the time of the start-up check.
    watcher.setHandler([](QDialog*) { QTest::qWait(4000); });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.startUp();
    QAction* check = entry(window, QStringLiteral("Check for &updates..."));
    QVERIFY(check);
    // Triggered at once after startUp, well before the start-up check is due.
    check->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(watcher.seen.size(), 1, 20000);
    // The handler keeps the offer open for four seconds, past the start-up check's time, then
    // returns; this waits until no modal widget is left.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
    // A further half second, so a late start-up check would have time to show its dialog before
    // the counts are checked.
    QTest::qWait(500);
    // The user has the answer: no second check, no second offer.
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.stacked.size(), 0);
    QCOMPARE(server.requestCount(latest), before + 1);
}

QTEST_MAIN(MainWindowUpdatesTest)
#include "tst_mainwindowupdates.moc"
