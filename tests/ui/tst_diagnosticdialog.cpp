// The MIDI diagnostic dialog on its own (lines, cap, copy, save) and as the
// main window feeds it, with a virtual controller on a private JACK server.

#include "core/language.h"
#include "device/jackwatch.h"
#include "device/labsupport/identity.h"
#include "device/librarymessages.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"
#include "tests/ui/windowtools.h"
#include "ui/diagnosticdialog.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

using qv::device::MiniLabDevice;
using qv::devicetest::VirtualController;
using qv::ui::DiagnosticDialog;
using qv::ui::MainWindow;

// Runs DiagnosticDialog standalone, built with a null or soon-deleted device, and as MainWindow
// makes it. The JACK tests share one server that startJack starts once.
class DiagnosticDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void lineFormat_data();
    void lineFormat();
    void lineCap();
    void copyAllWithEmptyLog();
    void copyAllSaysSo();
    void longMessageShownShort_data();
    void longMessageShownShort();
    void statusLinesOnRequest();
    void libraryErrorInReport();
    void proposedFileName();
    void saveFolder_data();
    void saveFolder();
    void save_data();
    void save();
    void linkGoneFirst();
    void followsLanguage();
    void oneDialogForTwoOpenings();
    void identityRoundTrip();
    void identityWithoutAnswer();
    void pauseKeepsNotes();

private:
    // The first JACK test of the run starts the server; the tests without
    // JACK need not wait for other processes' servers.
    void startJack()
    {
        if (!jack) {
            jack = std::make_unique<qv::testsupport::JackServer>();
            // The start result is not checked here; each JACK test checks isRunning and fails with
            // errorText. The server lives as long as the test object, so later JACK tests reuse
            // it.
            jack->start();
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<qv::testsupport::JackServer> jack;
};

namespace {

// Upper bound for every wait on a message that crosses JACK.
constexpr int linkTimeoutMs = 20000;
const QString miniLabPort = QStringLiteral("Minilab3 MIDI");
// The hh:mm:ss.zzz stamp that begins every log line; two spaces follow it.
const QString timePattern = QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d");

QPushButton* buttonWithText(const QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QString headerText(const DiagnosticDialog& dialog)
{
    // The header is taken to be the QLabel that findChild returns; an empty string when there is
    // none.
    const QLabel* label = dialog.findChild<QLabel*>();
    return label ? label->text() : QString();
}

// What the list shows, as opposed to what is copied and saved.
QStringList shownLines(DiagnosticDialog& dialog)
{
    dialog.logText(); // adds the lines still waiting for their batch
    const auto* list = dialog.findChild<QPlainTextEdit*>();
    const QString text = list ? list->toPlainText() : QString();
    // Splitting an empty text would give one empty line, so an empty list yields no lines at all.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QCheckBox* statusCheckBox(const DiagnosticDialog& dialog)
{
    return dialog.findChild<QCheckBox*>();
}

// The exact note the dialog writes when an identity request times out; tests expect it once, or
// not at all after an answer.
const QString noIdentityNote = QStringLiteral("---  No answer to the identity request: the keyboard may be in another mode, or its MIDI "
                                              "output may not be connected to Quavermint. Try DAW mode, or Reconnect.");

QStringList logLines(DiagnosticDialog& dialog)
{
    const QString text = dialog.logText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Whether some line of the log ends with `tail` after its time stamp.
bool hasLine(DiagnosticDialog& dialog, const QString& tail)
{
    // Anchored at both ends, so tail must be the whole rest of the line; escape makes its dots and
    // parentheses literal.
    const QRegularExpression line(QLatin1Char('^') + timePattern + QStringLiteral("  ")
                                  + QRegularExpression::escape(tail) + QLatin1Char('$'));
    const QStringList lines = logLines(dialog);
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return line.match(l).hasMatch(); });
}

// Runs `inspect` on the next modal box, then closes it, so that a test never
// waits on one.
void onNextMessageBox(std::function<void(QMessageBox*)> inspect)
{
    // A zero timer fires once the event loop turns, which also happens inside the message box's
    // own modal loop. While no modal box is up yet, it arms itself again.
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            onNextMessageBox(inspect);
            return;
        }
        inspect(box);
        // Closing ends the modal loop, so the call that opened the box returns to the test.
        box->close();
    });
}

// A folder in which nothing can be created, even by root (whom the mode
// bits do not stop): the immutable attribute. Undone on destruction.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : folder(path)
    {
        // Mode bits come first: for an ordinary user they already refuse writes, and no ioctl is
        // needed.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        // If writing is still allowed, the bits do not bind, as for root, so the immutable
        // attribute is tried instead.
        if (::access(QFile::encodeName(path).constData(), W_OK) != 0) {
            readOnly = true;
            return;
        }
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // readOnly is true only if setting the flag succeeded; the filesystem or missing
            // privilege can refuse it, and save() then skips.
            readOnly = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ReadOnlyFolder()
    {
        // The descriptor stays open for the object's life so the flag can be cleared on the same
        // directory.
        if (fd >= 0) {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        }
        // Write permission comes back in every case, so that QTemporaryDir can remove the folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool isReadOnly() const { return readOnly; }

private:
    QString folder;
    int fd = -1;
    bool readOnly = false;
};

} // namespace

void DiagnosticDialogTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Test mode points QStandardPaths at test locations; settings go to an INI file inside dir,
    // away from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    const QString bank = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer().addPreset(0, 0, "Test Piano").write(bank));
    // qputenv changes the process environment, so every later test in this run sees this
    // one-preset bank.
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));
}

void DiagnosticDialogTest::init()
{
    // Every test starts in English, because followsLanguage switches to German and the tests
    // compare English texts.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
}

void DiagnosticDialogTest::cleanupTestCase()
{
    qv::core::releaseLanguage();
}

void DiagnosticDialogTest::lineFormat_data()
{
    QTest::addColumn<QString>("note");        // a note when not empty, else a message
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meaning");
    QTest::addColumn<QString>("expected");    // after the time stamp

    // IN is padded to the width of OUT, bytes are upper-case hex joined by single spaces, and
    // three spaces separate them from the meaning.
    QTest::newRow("incoming knob") << QString() << true << QByteArray::fromHex("b05664")
                                   << QStringLiteral("Knob 1 = 100") << QStringLiteral("IN   B0 56 64   Knob 1 = 100");
    QTest::newRow("outgoing identity request")
        << QString() << false << QByteArray::fromHex("f07e7f0601f7") << QStringLiteral("Identity request")
        << QStringLiteral("OUT  F0 7E 7F 06 01 F7   Identity request");
    QTest::newRow("no meaning, no trailing blanks")
        << QString() << true << QByteArray::fromHex("f8") << QString() << QStringLiteral("IN   F8");
    // A note line puts --- where the direction goes and has no bytes.
    QTest::newRow("note") << QStringLiteral("Problem: MidiInJack::openPort: error") << false << QByteArray()
                          << QString() << QStringLiteral("---  Problem: MidiInJack::openPort: error");
}

void DiagnosticDialogTest::lineFormat()
{
    QFETCH(QString, note);
    QFETCH(bool, incoming);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meaning);
    QFETCH(QString, expected);

    DiagnosticDialog dialog(nullptr);
    // An empty note selects the message path; a non-empty one selects appendNote.
    if (note.isEmpty())
        dialog.appendMessage(incoming, bytes, meaning);
    else
        dialog.appendNote(note);
    const QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(QRegularExpression(QLatin1Char('^') + timePattern + QStringLiteral("  ")
                                + QRegularExpression::escape(expected) + QLatin1Char('$'))
                 .match(lines.first())
                 .hasMatch(),
             qPrintable(lines.first()));
}

void DiagnosticDialogTest::lineCap()
{
    DiagnosticDialog dialog(nullptr);
    const auto knob = [](int i) { return QStringLiteral("Knob %1").arg(i); };
    // One batch larger than the cap, then single lines in later batches.
    for (int i = 1; i <= DiagnosticDialog::maximumLines + 1; ++i)
        dialog.appendMessage(true, QByteArray::fromHex("b05600"), knob(i));
    // maximumLines + 1 knob lines went in, so the oldest, Knob 1, was dropped and the list starts
    // at Knob 2.
    QStringList lines = logLines(dialog);
    QCOMPARE(lines.size(), DiagnosticDialog::maximumLines);
    QVERIFY2(lines.first().endsWith(knob(2)), qPrintable(lines.first()));

    // One more line pushes out Knob 2, leaving Knob 3 first and this one last; the count stays at
    // the cap.
    dialog.appendMessage(true, QByteArray::fromHex("b05600"), knob(5002));
    lines = logLines(dialog);
    QCOMPARE(lines.size(), DiagnosticDialog::maximumLines);
    QVERIFY2(lines.first().endsWith(knob(3)), qPrintable(lines.first()));
    QVERIFY2(lines.last().endsWith(knob(5002)), qPrintable(lines.last()));
}

void DiagnosticDialogTest::copyAllWithEmptyLog()
{
    DiagnosticDialog dialog(nullptr);
    // The clipboard is seeded, so the comparison proves Copy all overwrote it even with an empty
    // log.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QPushButton* copy = buttonWithText(dialog, QStringLiteral("Copy all"));
    QVERIFY(copy);
    copy->click();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, dialog.reportText());
    QVERIFY2(copied.startsWith(QStringLiteral("Quavermint alpha 0.02 (0.0.2) - ")), qPrintable(copied));
    QVERIFY2(copied.contains(QStringLiteral("\nMIDI: ")), qPrintable(copied));
    // With no device the report ends with Device: none and a blank line.
    QVERIFY2(copied.endsWith(QStringLiteral("\nDevice: none\n\n")), qPrintable(copied));
}

void DiagnosticDialogTest::copyAllSaysSo()
{
    DiagnosticDialog dialog(nullptr);
    dialog.appendMessage(true, QByteArray::fromHex("b05664"), QStringLiteral("Knob 1 = 100"));
    QPushButton* copy = buttonWithText(dialog, QStringLiteral("Copy all"));
    QVERIFY(copy);
    copy->click();
    const QStringList lines = logLines(dialog);
    // The knob message plus the Copied to the clipboard note.
    QCOMPARE(lines.size(), 2);
    QVERIFY(hasLine(dialog, QStringLiteral("---  Copied to the clipboard")));
    // The note comes after the copy, not in it.
    QCOMPARE(QApplication::clipboard()->text(), dialog.reportText() + lines.first());
}

void DiagnosticDialogTest::longMessageShownShort_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the bytes as the list shows them

    const QByteArray head = QByteArray::fromHex("f000206b7f42");
    // Builds a 6-byte head, then filler bytes of 0x41, then an optional F7 end byte.
    const auto sysex = [&](int filler, bool ended) {
        return head + QByteArray(filler, '\x41') + (ended ? QByteArray(1, '\xf7') : QByteArray());
    };
    const QString head10 = QStringLiteral("F0 00 20 6B 7F 42 41 41 41 41");
    // 6 + (shownBytes - 7) + 1 = shownBytes bytes, shown whole. The next row's 17 bytes are one
    // over, so shownBytes is 16, here 10 + 6 bytes.
    QTest::newRow("as long as the list shows: whole")
        << sysex(DiagnosticDialog::shownBytes - 7, true) << head10 + QStringLiteral(" 41 41 41 41 41 F7");
    QTest::newRow("one byte over: head, last byte, length")
        << sysex(DiagnosticDialog::shownBytes - 6, true) << head10 + QStringLiteral(" ... F7 (17 bytes)");
    // 6 + 24 = 30 bytes with no F7, so the last byte shown is a filler 41.
    QTest::newRow("cut off before its end: the last byte says so")
        << sysex(24, false) << head10 + QStringLiteral(" ... 41 (30 bytes)");
    // 18 bytes, then 60 spaces, then F7: 79 bytes, shown as the first 10, the end byte and the
    // length.
    QByteArray display = QByteArray::fromHex("f000206b7f42040260015069616e6f000200");
    display.append(QByteArray(60, '\x20'));
    display.append('\xf7');
    QTest::newRow("display text") << display
                                  << QStringLiteral("F0 00 20 6B 7F 42 04 02 60 01 ... F7 (79 bytes)");
}

// The list does not wrap: a long SysEx is cut short there so that its
// meaning stays in view, while Copy all and Save... keep every byte.
void DiagnosticDialogTest::longMessageShownShort()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString meaning = QStringLiteral("Display: Piano");
    // The full hex form, which the log, Save... and Copy all must carry.
    const QString whole = QString::fromStdString(qv::labsupport::hexBytes(bytes.constData(), std::size_t(bytes.size())));

    DiagnosticDialog dialog(nullptr);
    dialog.appendMessage(false, bytes, meaning);
    const QStringList list = shownLines(dialog);
    QCOMPARE(list.size(), 1);
    QVERIFY2(list.first().endsWith(QStringLiteral("  OUT  ") + shown + QStringLiteral("   ") + meaning),
             qPrintable(list.first()));
    // logText holds every byte even though the list shows the short form.
    QVERIFY(hasLine(dialog, QStringLiteral("OUT  ") + whole + QStringLiteral("   ") + meaning));

    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QVERIFY(dialog.saveTo(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("  OUT  ") + whole + QStringLiteral("   ") + meaning + QLatin1Char('\n')));
    buttonWithText(dialog, QStringLiteral("Copy all"))->click();
    QVERIFY(QApplication::clipboard()->text().contains(whole + QStringLiteral("   ") + meaning));
}

// The audio status goes to the header every second, and into the list only
// when asked for.
void DiagnosticDialogTest::statusLinesOnRequest()
{
    DiagnosticDialog dialog(nullptr);
    int calls = 0;
    // The source counts its calls, so each text shows which tick produced it.
    dialog.setStatusSource([&calls] { return QStringLiteral("Audio: call %1").arg(++calls); });
    QCheckBox* check = statusCheckBox(dialog);
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("Show the audio status every second"));
    QVERIFY(!check->isChecked());
    const auto statusLines = [&] { return logLines(dialog).filter(QStringLiteral("  ---  Audio: ")).size(); };

    // Two calls prove the timer is ticking; the header must show the latest one.
    QTRY_VERIFY(calls >= 2);
    QCOMPARE(statusLines(), 0);
    QVERIFY2(headerText(dialog).contains(QStringLiteral("<br>Audio: call %1<br>").arg(calls)),
             qPrintable(headerText(dialog)));

    check->click();
    QTRY_VERIFY(statusLines() >= 1);
    // The status line just added carries the latest call count.
    QVERIFY(hasLine(dialog, QStringLiteral("---  Audio: call %1").arg(calls)));
    check->click();
    const int shown = statusLines();
    const int callsBefore = calls;
    QTRY_VERIFY(calls > callsBefore);
    // After unticking, one more call must arrive while the number of status lines stays the same.
    QCOMPARE(statusLines(), shown);
}

void DiagnosticDialogTest::libraryErrorInReport()
{
    // libjack complains about a server it cannot reach; the report keeps it.
    qv::device::takeLibraryMessages();
    const QByteArray serverName = qgetenv("JACK_DEFAULT_SERVER");
    // A name no server runs under, so the open fails. The variable is restored at once so that the
    // JACK tests still find their own server.
    qputenv("JACK_DEFAULT_SERVER", "quavermint-no-server");
    const bool opened = qv::device::JackWatch::open("tst_watch") != nullptr;
    qputenv("JACK_DEFAULT_SERVER", serverName);
    QVERIFY(!opened);
    const QString error = qv::device::lastLibraryMessage().trimmed();
    QVERIFY(!error.isEmpty());
    DiagnosticDialog dialog(nullptr);
    const QString report = dialog.reportText();
    // The report quotes the library's last message, trimmed, on its own line.
    QVERIFY2(report.contains(QStringLiteral("\nLast library error: %1\n").arg(error)), qPrintable(report));
}

void DiagnosticDialogTest::proposedFileName()
{
    // The date and time go in as yyyyMMdd-HHmmss.
    QCOMPARE(DiagnosticDialog::proposedFileName(QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9))),
             QStringLiteral("quavermint-midi-20260303-140509.txt"));
}

void DiagnosticDialogTest::saveFolder_data()
{
    QTest::addColumn<bool>("downloadsExists");
    QTest::newRow("download folder") << true;
    QTest::newRow("no download folder: home") << false;
}

void DiagnosticDialogTest::saveFolder()
{
    QFETCH(bool, downloadsExists);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    // With HOME and XDG_CONFIG_HOME moved into a temporary home, the download location is computed
    // inside it; both are restored before the checks that follow.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (downloadsExists)
        QVERIFY(QDir().mkpath(downloads));
    const QString folder = DiagnosticDialog::saveFolder();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldXdg);
    // Proves the download location came from the temporary home.
    QVERIFY(downloads.startsWith(home.path()));
    // A missing downloads folder falls back to the home folder itself.
    QCOMPARE(folder, downloadsExists ? downloads : home.path());
}

void DiagnosticDialogTest::save_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("writable folder") << false;
    QTest::newRow("read-only folder") << true;
}

void DiagnosticDialogTest::save()
{
    QFETCH(bool, readOnly);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // An older file already has the name to save under: a writable folder must see it overwritten,
    // a read-only one left as it was.
    const QString path = folder.filePath(QStringLiteral("quavermint-midi-20260303-140509.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older diagnostic\n");
    old.close();

    DiagnosticDialog dialog(nullptr);
    dialog.appendMessage(true, QByteArray::fromHex("b05664"), QStringLiteral("Knob 1 = 100"));
    // The saved file is the report, then the log, then a newline.
    const QString expected = dialog.reportText() + dialog.logText() + QLatin1Char('\n');

    std::unique_ptr<ReadOnlyFolder> guard;
    if (readOnly) {
        guard = std::make_unique<ReadOnlyFolder>(folder.path());
        // Neither mode bits nor the immutable flag took effect, so there is no failure to test.
        if (!guard->isReadOnly())
            QSKIP("cannot make a folder read-only here");
    }
    QString warning;
    QString title;
    if (readOnly) {
        // The failure box is caught and closed; otherwise saveTo's modal box would hold the test.
        onNextMessageBox([&](QMessageBox* box) {
            title = box->windowTitle();
            warning = box->text();
        });
    }
    QCOMPARE(dialog.saveTo(path), !readOnly);
    const QString native = QDir::toNativeSeparators(path);
    const QStringList lines = logLines(dialog);
    // The folder becomes writable again before the checks, so QTemporaryDir can clean up; the log
    // lines are taken first.
    guard.reset();

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(saved.readAll());
    if (readOnly) {
        QCOMPARE(content, QStringLiteral("an older diagnostic\n"));
        QCOMPARE(title, QStringLiteral("MIDI diagnostic"));
        const QString prefix = QStringLiteral("Could not write %1: ").arg(native);
        QVERIFY2(warning.startsWith(prefix) && warning.size() > prefix.size(), qPrintable(warning));
        // A failed save adds no note, so only the knob line is there.
        QCOMPARE(lines.size(), 1);
    } else {
        QCOMPARE(content, expected);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.last().endsWith(QStringLiteral("  ---  Saved to ") + native), qPrintable(lines.last()));
    }
    // The folder ends up holding only the target file, with nothing else left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void DiagnosticDialogTest::linkGoneFirst()
{
    // The device is deleted while the dialog is still alive, so the dialog must cope with its
    // device gone.
    auto* device = new MiniLabDevice;
    DiagnosticDialog dialog(device);
    int calls = 0;
    dialog.setStatusSource([&calls] {
        ++calls;
        return QStringLiteral("Audio: test");
    });
    delete device;
    QPushButton* identity = buttonWithText(dialog, QStringLiteral("Ask the keyboard who it is"));
    QVERIFY(identity);
    identity->click();
    // With the device gone, the request is refused with a note and nothing waits for an answer.
    QVERIFY(hasLine(dialog, QStringLiteral("---  Identity request not sent: no keyboard is connected.")));
    QVERIFY(!dialog.awaitingIdentity());
    QTRY_VERIFY(calls > 0);
    QVERIFY2(dialog.reportText().endsWith(QStringLiteral("Audio: test\nDevice: none\n\n")),
             qPrintable(dialog.reportText()));
    // The header ends like the report, with <br> where the report has a newline.
    QVERIFY(headerText(dialog).endsWith(QStringLiteral("Audio: test<br>Device: none")));
}

void DiagnosticDialogTest::followsLanguage()
{
    DiagnosticDialog dialog(nullptr);
    // Switching language while the dialog is open must retranslate it; QTRY allows for the change
    // to arrive through the event loop.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("de")));
    const QString title = QCoreApplication::translate("qv::ui::DiagnosticDialog", "MIDI diagnostic");
    const QString pause = QCoreApplication::translate("qv::ui::DiagnosticDialog", "Pause");
    // Keeps the test from passing when the German translation is missing.
    QVERIFY(title != QStringLiteral("MIDI diagnostic"));
    QTRY_COMPARE(dialog.windowTitle(), title);
    QVERIFY(buttonWithText(dialog, pause));
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("MIDI diagnostic"));
    QVERIFY(buttonWithText(dialog, QStringLiteral("Ask the keyboard who it is")));
}

void DiagnosticDialogTest::oneDialogForTwoOpenings()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* keyboard = menuWithTitle(window, QStringLiteral("&Keyboard"));
    QVERIFY(keyboard);
    // The menu has more entries than Reconnect and this one now.
    QAction* entry = nullptr;
    for (QAction* action : keyboard->actions()) {
        if (action->text() == QStringLiteral("MIDI &diagnostic..."))
            entry = action;
    }
    QVERIFY(entry);
    QCOMPARE(entry->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));

    entry->trigger();
    // QPointer turns null once the dialog is deleted, which the close check below relies on.
    QPointer<DiagnosticDialog> first = window.findChild<DiagnosticDialog*>();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("MIDI diagnostic"));
    QVERIFY(first->minimumSize() == QSize(760, 480));
    // A second opening must reuse the open dialog and not make another.
    window.openDiagnostic();
    QCOMPARE(window.findChildren<DiagnosticDialog*>().size(), 1);
    QVERIFY(window.findChild<DiagnosticDialog*>() == first);

    // Closing deletes it; the next opening makes a new one, fed again.
    QPushButton* close = buttonWithText(*first, QStringLiteral("Close"));
    QVERIFY(close);
    close->click();
    // QTRY allows for a deletion that happens later in the event loop.
    QTRY_VERIFY(first.isNull());
    window.openDiagnostic();
    auto* second = window.findChild<DiagnosticDialog*>();
    QVERIFY(second);
    // A problem signalled by the device must reach the new dialog, proving it is fed too.
    Q_EMIT instrument.device().problem(qv::device::Problem::Library,
                                       QStringLiteral("MidiOutAlsa::sendMessage: incomplete message!"));
    QVERIFY(hasLine(*second, QStringLiteral("---  Problem: MidiOutAlsa::sendMessage: incomplete message!")));
}

void DiagnosticDialogTest::identityRoundTrip()
{
    startJack();
    // The JACK tests fail instead of skipping when the shared server cannot run.
    if (!jack->isRunning())
        QFAIL(qPrintable(jack->errorText()));
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    VirtualController unit(QStringLiteral("unitIdentity"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device);
    window.startUp();
    QVERIFY(device->isConnected());
    window.openDiagnostic();
    auto* dialog = window.findChild<DiagnosticDialog*>();
    QVERIFY(dialog);
    QVERIFY2(headerText(*dialog).contains(QStringLiteral("Device: MiniLab 3, in &quot;")), qPrintable(headerText(*dialog)));
    // No identity is shown before the keyboard has answered.
    QVERIFY2(!headerText(*dialog).contains(QStringLiteral("<br>Identity:")), qPrintable(headerText(*dialog)));

    const QByteArray request = QByteArray::fromHex("f07e7f0601f7");
    // The link sends its own identity request on connecting; the test waits for it and clears it,
    // so the next check sees only the button's request.
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().contains(request), linkTimeoutMs);
    unit.clearReceived();
    QPushButton* identity = buttonWithText(*dialog, QStringLiteral("Ask the keyboard who it is"));
    QVERIFY(identity);
    identity->click();
    QVERIFY(hasLine(*dialog, QStringLiteral("OUT  F0 7E 7F 06 01 F7   Identity request")));
    QVERIFY(dialog->awaitingIdentity());
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().contains(request), linkTimeoutMs);

    // The dialog decodes this reply into maker, family, model and version; the header labels the
    // version as bytes.
    unit.send(QByteArray::fromHex("f07e7f060200206b0200040201020304f7"));
    const QString reply = QStringLiteral("IN   F0 7E 7F 06 02 00 20 6B 02 00 04 02 01 02 03 04 F7   "
                                         "Identity: maker 00 20 6B, family 2, model 260, version 4.3.2.1");
    QTRY_VERIFY_WITH_TIMEOUT(hasLine(*dialog, reply), linkTimeoutMs);
    // Answered: no note that it was not.
    QVERIFY(!dialog->awaitingIdentity());
    QVERIFY(!hasLine(*dialog, noIdentityNote));
    QVERIFY2(headerText(*dialog).contains(
                 QStringLiteral("<br>Identity: maker 00 20 6B, family 2, model 260, version bytes 4.3.2.1")),
             qPrintable(headerText(*dialog)));
}

// The virtual controller answers nothing by itself, as a keyboard in
// another mode or behind an unconnected port.
void DiagnosticDialogTest::identityWithoutAnswer()
{
    startJack();
    if (!jack->isRunning())
        QFAIL(qPrintable(jack->errorText()));
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    VirtualController unit(QStringLiteral("unitSilent"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device);
    window.startUp();
    QVERIFY(device->isConnected());
    window.openDiagnostic();
    auto* dialog = window.findChild<DiagnosticDialog*>();
    QVERIFY(dialog);
    // 100 ms, so the no-answer note comes quickly.
    dialog->setIdentityTimeoutForTest(100);

    buttonWithText(*dialog, QStringLiteral("Ask the keyboard who it is"))->click();
    QVERIFY(dialog->awaitingIdentity());
    QTRY_VERIFY(hasLine(*dialog, noIdentityNote));
    QVERIFY(!dialog->awaitingIdentity());
    const QStringList lines = logLines(*dialog);
    // The timeout adds its note exactly once.
    QCOMPARE(lines.filter(QStringLiteral("No answer to the identity request")).size(), 1);
    // The request line is not the last line; the note comes after it.
    QVERIFY2(lines.indexOf(QRegularExpression(QStringLiteral(".*OUT  F0 7E 7F 06 01 F7   Identity request$")))
                 < lines.size() - 1,
             qPrintable(lines.join(QLatin1Char('\n'))));
}

void DiagnosticDialogTest::pauseKeepsNotes()
{
    startJack();
    if (!jack->isRunning())
        QFAIL(qPrintable(jack->errorText()));
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    auto unit = std::make_unique<VirtualController>(QStringLiteral("unitPause"), miniLabPort);
    QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
    unit->settleWhenConnected(device);
    window.startUp();
    QVERIFY(device->isConnected());
    window.openDiagnostic();
    auto* dialog = window.findChild<DiagnosticDialog*>();
    QVERIFY(dialog);

    // Running: MIDI lines and, asked for, the status line every second.
    QCheckBox* statusCheck = statusCheckBox(*dialog);
    QVERIFY(statusCheck);
    // Ticked before the pause, so status lines are already flowing when it starts.
    statusCheck->click();
    unit->send(QByteArray::fromHex("b05664"));
    QTRY_VERIFY_WITH_TIMEOUT(hasLine(*dialog, QStringLiteral("IN   B0 56 64   Knob 1 = 100")), linkTimeoutMs);
    const auto statusNotes = [&] {
        return logLines(*dialog).filter(QRegularExpression(QStringLiteral("  ---  Audio"))).size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(statusNotes() >= 1, 5000);

    QPushButton* pause = buttonWithText(*dialog, QStringLiteral("Pause"));
    QVERIFY(pause);
    QVERIFY(pause->isCheckable());
    pause->click();
    QVERIFY(pause->isChecked());
    // Counts taken once paused, to compare against after the reconnect.
    const int statusBefore = statusNotes();
    const auto midiLines = [&] {
        return logLines(*dialog).filter(QRegularExpression(QStringLiteral("^\\S+  (IN |OUT)  "))).size();
    };
    const qsizetype midiBefore = midiLines();

    unit->send(QByteArray::fromHex("b05732"));
    // While paused, problems and connection notes are still logged, but MIDI and status lines are
    // not.
    emit device->problem(qv::device::Problem::Library, QStringLiteral("MidiInJack: a test problem"));
    unit->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!device->isConnected(), linkTimeoutMs);
    QVERIFY(hasLine(*dialog, QStringLiteral("---  Problem: MidiInJack: a test problem")));
    QVERIFY(hasLine(*dialog, QStringLiteral("---  Disconnected")));
    // Plugged back while paused: the connection note comes, the link's
    // messages (identity request, display take-over) do not.
    QVERIFY(unit->plug());
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    QVERIFY(hasLine(*dialog, QStringLiteral("---  Connected: %1").arg(device->inputPortName())));
    // 1.5 s covers at least one status tick and the link's messages on reconnecting, none of which
    // may be logged.
    QTest::qWait(1500);
    QCOMPARE(midiLines(), midiBefore);
    QCOMPARE(statusNotes(), statusBefore);
    // The header still follows the status.
    QVERIFY2(headerText(*dialog).contains(QStringLiteral("<br>Audio")), qPrintable(headerText(*dialog)));

    pause->click();
    // After resuming, the same knob message is logged and status lines start again.
    unit->send(QByteArray::fromHex("b05732"));
    QTRY_VERIFY_WITH_TIMEOUT(hasLine(*dialog, QStringLiteral("IN   B0 57 32   Knob 2 = 50")), linkTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(statusNotes() > statusBefore, 5000);
}

QTEST_MAIN(DiagnosticDialogTest)
#include "tst_diagnosticdialog.moc"
