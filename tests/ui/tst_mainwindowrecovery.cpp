// The take an earlier run left unsaved, offered back when the window starts:
// restored into the looper, or discarded with its file.

#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "instrument/takejournal.h"
#include "instrument/takerecovery.h"
#include "tests/support/modalwatcher.h"
#include "ui/mainwindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using qv::instrument::Looper;
using qv::instrument::Take;
using qv::instrument::TakeJournal;
using qv::instrument::TakeLayer;
using qv::instrument::TakeRecovery;
using qv::ui::MainWindow;

namespace {

// Builds a take with one layer of three events, all before the length of 96000 that is set on the
// take and passed to addLayer, so a restored take can be compared by length, layer count and event
// count.
Take playedTake()
{
    Take take(48000);
    take.setLength(96000);
    TakeLayer layer;
    layer.events = {{4800, 0x90, 60, 100}, {24000, 0x80, 60, 0}, {30000, 0x99, 36, 80}};
    take.addLayer(layer, 96000);
    return take;
}

// Writes the take as a journal at the default recovery path, the file the window looks for during
// start-up; it returns false, with the reason in error, when the write fails.
bool writeJournal(const Take& take)
{
    TakeJournal journal(TakeRecovery::defaultPath());
    QString error;
    return journal.update(take, nullptr, error);
}

} // namespace

// Data-driven tests: each row puts one kind of recovery file in place, then starts a window and
// checks which question is asked and what the looper holds afterwards.
class MainWindowRecoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void offeredAtStart_data();
    void offeredAtStart();
    void nothingToOffer_data();
    void nothingToOffer();

private:
    // Lives as long as the test object, so the settings file kept in it stays for every row and is
    // removed at the end of the run.
    QTemporaryDir dir;
};

// Runs once before all rows: standard locations go to test folders, and settings go to an INI file
// inside dir.
void MainWindowRecoveryTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // The window reads its update address from this variable; a loopback address keeps its update
    // check off the network during these tests.
    qputenv("QUAVERMINT_UPDATE_URL", "http://127.0.0.1:9/");
}

// Each row gives the button text to click and whether the take should end up in the looper; Escape
// counts as restored, so a dismissed question loses nothing.
void MainWindowRecoveryTest::offeredAtStart_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("restored") << "Restore" << true;
    QTest::newRow("discarded") << "Discard" << false;
    // Closed without an answer: nothing is lost.
    QTest::newRow("closed with Escape") << QString() << true;
}

// The journal is written before the window exists because the window looks for it in startUp, and
// the handler is set before that so the question is caught when it appears.
void MainWindowRecoveryTest::offeredAtStart()
{
    QFETCH(QString, answer);
    QFETCH(bool, restored);
    const Take take = playedTake();
    QVERIFY(writeJournal(take));

    qv::testsupport::ModalWatcher watcher;
    // The answer is captured by value; a failed check inside the handler returns from the handler
    // only, and the failure is recorded against the test.
    watcher.setHandler([answer](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        QVERIFY(box);
        QStringList buttons;
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        QCOMPARE(buttons.size(), 2);
        QVERIFY(buttons.contains(QStringLiteral("Restore")) && buttons.contains(QStringLiteral("Discard")));
        // An empty answer stands for the Escape row: the box is dismissed without clicking either
        // button.
        if (answer.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        // Only the button whose text equals the answer is clicked; every row gives Restore,
        // Discard or nothing.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer)
                button->click();
        }
    });
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    window.show();
    window.startUp();
    // Polls with the event loop running, so a question raised after startUp returns is still
    // counted, and exactly one question is expected.
    QTRY_COMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().kind, QStringLiteral("question"));
    QCOMPARE(watcher.seen.first().title, QStringLiteral("Unsaved take"));
    QCOMPARE(watcher.seen.first().text,
             QStringLiteral("Quavermint closed before your last take was saved. Restore it?"));

    const Looper& looper = instrument.looper();
    // Restored: one layer, the same length and events as the journal, and the looper stopped
    // rather than playing.
    if (restored) {
        QCOMPARE(looper.state(), Looper::State::Stopped);
        QCOMPARE(looper.take().layerCount(), 1);
        QCOMPARE(looper.take().length(), take.length());
        QCOMPARE(looper.take().eventCount(), take.eventCount());
        // Kept until the take is saved or cleared.
        QVERIFY(QFileInfo::exists(TakeRecovery::defaultPath()));
        // Clearing the looper removes the recovery file, possibly later, so the check polls for up
        // to three seconds.
        instrument.looper().clear();
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(TakeRecovery::defaultPath()), 3000);
    } else {
        // Discarded: nothing in the looper, and the file is already gone when the question closes.
        QCOMPARE(looper.state(), Looper::State::Empty);
        QVERIFY(!QFileInfo::exists(TakeRecovery::defaultPath()));
    }
}

// Rows: the bytes written over the recovery path, and whether a journal of a take without layers
// is written first; neither kind of file should raise a question.
void MainWindowRecoveryTest::nothingToOffer_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("empty");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("a take without layers") << QByteArray() << true;
    QTest::newRow("not a take recovery file") << QByteArray("RIFF....") << false;
}

// Starts from no file at the shared path, puts the row's file there, starts a window, and expects
// no dialog and an empty looper.
void MainWindowRecoveryTest::nothingToOffer()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, empty);
    const QString path = TakeRecovery::defaultPath();
    // Every test uses the same path, so a file left by an earlier row or test would change what
    // this row sees.
    QFile::remove(path);
    if (empty)
        QVERIFY(writeJournal(Take(48000)));
    // Foreign bytes are written over whatever is at the path; an empty byte array writes nothing.
    if (!file.isEmpty()) {
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(file);
    }
    qv::testsupport::ModalWatcher watcher;
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    window.show();
    window.startUp();
    // The absence of a dialog cannot be polled for, so a fixed pause gives start-up time to raise
    // one before checking.
    QTest::qWait(300);
    QVERIFY(watcher.seen.isEmpty());
    QCOMPARE(instrument.looper().state(), Looper::State::Empty);
    // Removed so later rows and tests start with no recovery file.
    QFile::remove(path);
}

QTEST_MAIN(MainWindowRecoveryTest)
#include "tst_mainwindowrecovery.moc"
