// The window's transport row and the take entries of the File menu, on a
// real engine (a private JACK server and a small bank): the row's buttons
// drive the looper with the controller's gestures, the row follows what the
// controller does, and the take is saved and exported to real files.

#include "audio/engine.h"
#include "core/language.h"
#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "tests/support/jackserver.h"
#include "tests/support/modalwatcher.h"
#include "tests/support/sf2writer.h"
#include "ui/mainwindow.h"
#include "ui/transportrow.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qv::instrument::Instrument;
using qv::instrument::Looper;
using qv::ui::MainWindow;
using qv::ui::TransportRow;
using State = Looper::State;

namespace {

// Upper bound, in milliseconds, on how long start() polls for the engine to report Ready before
// the test fails.
constexpr int readyTimeoutMs = 20000;

// The window on a started engine, and the row's parts by the names a screen
// reader gives them.
struct Rig
{
    // Declared before the window so it is built first and destroyed last; the window is
    // constructed with a reference to it, and members are built in declaration order.
    Instrument instrument;
    MainWindow window{instrument};
    // Refers into the instrument, so it stays valid for as long as the Rig does.
    Looper& looper = instrument.looper();
    // Looked up once, when the Rig is built; start() returns false when the window has no
    // TransportRow.
    TransportRow* row = window.findChild<TransportRow*>();

    // Shown, on a sound output that plays.
    bool start()
    {
        // The window is shown and exposed before the engine starts, so the row exists on screen
        // while the engine comes up.
        window.show();
        // Gives up before starting the engine when the row is missing or the window is never
        // exposed.
        if (!row || !QTest::qWaitForWindowExposed(&window))
            return false;
        // Starting only asks for the engine; qWaitFor then polls its state and keeps the event
        // loop running until it reports Ready or the timeout passes.
        instrument.engine().start();
        return QTest::qWaitFor([this] { return instrument.engine().state() == qv::audio::Engine::State::Ready; },
                               readyTimeoutMs);
    }
    // Returns the first widget of type T below the row whose accessible name matches exactly; when
    // none matches it logs the name and returns null.
    template <typename T>
    T* part(const QString& name) const
    {
        for (T* widget : row->findChildren<T*>()) {
            if (widget->accessibleName() == name)
                return widget;
        }
        qWarning("no part named %s", qPrintable(name));
        return nullptr;
    }
    QAbstractButton* button(const QString& name) const { return part<QAbstractButton>(name); }
    // Reads the named QLabel's current text.
    QString label(const QString& name) const { return part<QLabel>(name)->text(); }
    // A click held for `ms`, as a hand holds a button.
    void hold(const QString& name, int ms = 0)
    {
        // QTest presses and releases at the widget's centre, so the button sees an ordinary click.
        QAbstractButton* target = button(name);
        QTest::mousePress(target, Qt::LeftButton);
        // With ms at 0 the release follows at once, a short press; a longer ms runs the event loop
        // in between, so hold timers such as clearHoldMs or undoHoldMs can elapse while the button
        // is down.
        if (ms > 0)
            QTest::qWait(ms);
        QTest::mouseRelease(target, Qt::LeftButton);
    }
    // A first layer with a note in it, played from the row.
    void recordLayer()
    {
        // init() clears the settings, so this first press starts recording at once with no
        // count-in.
        hold(QStringLiteral("Record"));
        QTest::qWait(100);
        // A key goes down at velocity 100 and comes back up 200 ms later with velocity 0, so the
        // layer holds one note with a length.
        instrument.playKey(60, 100);
        QTest::qWait(200);
        instrument.playKey(60, 0);
        // The second press closes the first layer; buttonsDriveTheLooper shows this leaves the
        // looper Playing with one layer.
        hold(QStringLiteral("Record"));
    }
    // The row signals state through the Button colour of each button's palette.
    QColor buttonColour(const QString& name) const { return button(name)->palette().color(QPalette::Button); }
    // The row's own Button colour is the baseline that an unlit button falls back to.
    QColor windowColour() const { return row->palette().color(QPalette::Button); }
    // Takes the menu bar's first menu as File and matches the text exactly, mnemonic ampersand
    // included; null when no entry matches.
    QAction* fileAction(const QString& text) const
    {
        for (QAction* action : window.menuBar()->actions().first()->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
};

// Returns an empty array when the file cannot be opened, so a missing file fails the magic-number
// comparison instead of aborting the test.
QByteArray head(const QString& path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

class TransportRowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void buttonsDriveTheLooper();
    void keyboardHoldsButtons_data();
    void keyboardHoldsButtons();
    void rowFollowsTheController();
    void settingsReachTheLooper();
    void nothingIsCutInANarrowWindow();
    void takeIsSavedAsMidi();
    void takeIsExported_data();
    void takeIsExported();

private:
    // Holds the settings file, the generated bank and every saved or exported take; it is removed
    // when the test object is destroyed.
    QTemporaryDir dir;
    // Started once in initTestCase and kept running for every test function.
    std::unique_ptr<qv::testsupport::JackServer> jack;
};

void TransportRowTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // Test mode sends QStandardPaths lookups to test-only locations.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Settings go to an INI file inside the temporary directory, so the tests never read or write
    // the user's own settings and init() can clear them freely.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // Sends the window's update address to the loopback host, so building a MainWindow never
    // reaches the network.
    qputenv("QUAVERMINT_UPDATE_URL", "http://127.0.0.1:9/");
    const QString bank = dir.filePath(QStringLiteral("test.sf2"));
    // A bank with two presets, one in bank 0 and one in bank 128, written to disk for the
    // instrument to load.
    QVERIFY(qv::testsupport::Sf2Writer().addPreset(0, 0, "Test Piano").addPreset(128, 0, "Test Kit").write(bank));
    // takeIsExported reads this variable back to find the bank's path.
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));
    jack = std::make_unique<qv::testsupport::JackServer>();
    // On failure the server's own error text becomes the test message.
    QVERIFY2(jack->start(), qPrintable(jack->errorText()));
}

void TransportRowTest::init()
{
    // Each test starts in English, since nothingIsCutInANarrowWindow switches through every
    // language.
    qv::core::applyLanguage(QStringLiteral("en"));
    // No tempo and no metronome: a take starts at once, without a count-in.
    QSettings().clear();
}

void TransportRowTest::buttonsDriveTheLooper()
{
    Rig rig;
    QVERIFY(rig.start());
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("No take"));
    QVERIFY(!rig.button(QStringLiteral("Undo"))->isEnabled());

    // From Empty, one short press of Record starts recording.
    rig.hold(QStringLiteral("Record"));
    QCOMPARE(rig.looper.state(), State::Recording);
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("Recording"));
    QCOMPARE(rig.buttonColour(QStringLiteral("Record")), QColor(0xc6, 0x28, 0x28));
    // The wait gives the first layer a nonzero length before it is closed.
    QTest::qWait(300);
    rig.hold(QStringLiteral("Record"));
    QCOMPARE(rig.looper.state(), State::Playing);
    QCOMPARE(rig.looper.take().layerCount(), 1);
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("Playing"));
    // The take label reads "Layers: N · " followed by a length ending in " s".
    QVERIFY(rig.label(QStringLiteral("Take")).startsWith(QStringLiteral("Layers: 1 · ")));
    QVERIFY(rig.label(QStringLiteral("Take")).endsWith(QStringLiteral(" s")));
    QCOMPARE(rig.buttonColour(QStringLiteral("Record")), rig.windowColour());
    QCOMPARE(rig.buttonColour(QStringLiteral("Play")), QColor(0x2e, 0x7d, 0x32));
    QVERIFY(rig.button(QStringLiteral("Undo"))->isEnabled());
    QVERIFY(!rig.button(QStringLiteral("Redo"))->isEnabled());

    // Undo takes away the only layer, leaving nothing to undo and one layer to redo.
    rig.hold(QStringLiteral("Undo"));
    QCOMPARE(rig.looper.take().layerCount(), 0);
    QVERIFY(!rig.button(QStringLiteral("Undo"))->isEnabled());
    QVERIFY(rig.button(QStringLiteral("Redo"))->isEnabled());
    rig.hold(QStringLiteral("Redo"));
    QCOMPARE(rig.looper.take().layerCount(), 1);
    QVERIFY(rig.button(QStringLiteral("Undo"))->isEnabled());
    QVERIFY(!rig.button(QStringLiteral("Redo"))->isEnabled());

    // Looping is on by default and shown lit; each press of Loop toggles both the looper and the
    // button's checked state.
    QAbstractButton* loop = rig.button(QStringLiteral("Loop"));
    QVERIFY(loop->isChecked());
    QCOMPARE(rig.buttonColour(QStringLiteral("Loop")), QColor(0xff, 0xb3, 0x00));
    rig.hold(QStringLiteral("Loop"));
    QVERIFY(!rig.looper.loops());
    QVERIFY(!loop->isChecked());
    QCOMPARE(rig.buttonColour(QStringLiteral("Loop")), rig.windowColour());
    rig.hold(QStringLiteral("Loop"));
    QVERIFY(rig.looper.loops());
    QVERIFY(loop->isChecked());

    // A pointer that slides off Record and back while held is one press:
    // an overdub begins, and goes on.
    if (rig.looper.state() != State::Playing)
        rig.hold(QStringLiteral("Play"));
    // Record pressed while Playing begins an overdub, which the following steps depend on.
    QCOMPARE(rig.looper.state(), State::Playing);
    QAbstractButton* record = rig.button(QStringLiteral("Record"));
    // QAbstractButton emits pressed again when a held pointer comes back over it, so the spy
    // expects two signals for what must count as one press.
    QSignalSpy slid(record, &QAbstractButton::pressed);
    QTest::mousePress(record, Qt::LeftButton);
    QTest::mouseMove(record, QPoint(-20, -20));
    QTest::mouseMove(record, record->rect().center());
    QCOMPARE(slid.size(), 2);
    QTest::mouseRelease(record, Qt::LeftButton);
    // Only the release ends the gesture, and the looper treats it as a single press: one overdub,
    // not two toggles.
    QCOMPARE(rig.looper.state(), State::Overdubbing);
    rig.hold(QStringLiteral("Record"));
    QCOMPARE(rig.looper.state(), State::Playing);

    // A short press stops; held for the clearing time, Stop clears.
    rig.hold(QStringLiteral("Stop"));
    // The short press stops without clearing: the take keeps its two layers, the first recording
    // and the overdub.
    QCOMPARE(rig.looper.state(), State::Stopped);
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("Stopped"));
    QCOMPARE(rig.looper.take().layerCount(), 2);
    // Held 300 ms past clearHoldMs, Stop empties the take.
    rig.hold(QStringLiteral("Stop"), Looper::clearHoldMs + 300);
    QCOMPARE(rig.looper.state(), State::Empty);
    QVERIFY(rig.looper.take().isEmpty());
    QCOMPARE(rig.label(QStringLiteral("Take")), QString());
    QVERIFY(!rig.button(QStringLiteral("Undo"))->isEnabled());
}

// Each row runs keyboardHoldsButtons once with one of these keys.
void TransportRowTest::keyboardHoldsButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
    QTest::newRow("keypad enter") << int(Qt::Key_Enter);
}

// Held from the keyboard, Record undoes the last layer as held on the
// controller; a quick press begins an overdub.
void TransportRowTest::keyboardHoldsButtons()
{
    QFETCH(int, key);
    Rig rig;
    QVERIFY(rig.start());
    rig.recordLayer();
    QCOMPARE(rig.looper.state(), State::Playing);

    QAbstractButton* record = rig.button(QStringLiteral("Record"));
    // The button must take Tab focus for a keyboard user to reach it at all.
    QCOMPARE(record->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    // A quick press and release from Playing begins an overdub, the same as a short click.
    QTest::keyPress(record, Qt::Key(key));
    QTest::keyRelease(record, Qt::Key(key));
    QCOMPARE(rig.looper.state(), State::Overdubbing);
    QTest::keyPress(record, Qt::Key(key));
    QTest::keyRelease(record, Qt::Key(key));
    QCOMPARE(rig.looper.state(), State::Playing);
    QCOMPARE(rig.looper.take().layerCount(), 2);

    // The key stays down 300 ms beyond undoHoldMs; the hold removes the overdub just made, leaves
    // the looper Playing and makes Redo available.
    QTest::keyPress(record, Qt::Key(key));
    QTest::qWait(Looper::undoHoldMs + 300);
    QTest::keyRelease(record, Qt::Key(key));
    QCOMPARE(rig.looper.state(), State::Playing);
    QCOMPARE(rig.looper.take().layerCount(), 1);
    QVERIFY(rig.button(QStringLiteral("Redo"))->isEnabled());
}

void TransportRowTest::rowFollowsTheController()
{
    Rig rig;
    QVERIFY(rig.start());
    // Sends a button down and up through the instrument itself, the way the controller does,
    // without touching the row.
    const auto press = [&rig](int button) {
        rig.instrument.pressButton(button, true);
        rig.instrument.pressButton(button, false);
    };
    press(Instrument::recordButton);
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("Recording"));
    QCOMPARE(rig.buttonColour(QStringLiteral("Record")), QColor(0xc6, 0x28, 0x28));
    QTest::qWait(200);
    // Play ends the recording and starts playback of the new layer.
    press(Instrument::playButton);
    QCOMPARE(rig.label(QStringLiteral("Looper state")), QStringLiteral("Playing"));
    QVERIFY(rig.label(QStringLiteral("Take")).startsWith(QStringLiteral("Layers: 1 · ")));
    QVERIFY(rig.button(QStringLiteral("Undo"))->isEnabled());
    press(Instrument::loopButton);
    QVERIFY(!rig.button(QStringLiteral("Loop"))->isChecked());

    // Tempo, metronome and its level set elsewhere show in the row.
    auto* tempo = rig.part<QSpinBox>(QStringLiteral("Tempo"));
    // init() cleared the settings, so there is no tempo and the spin box shows its special text.
    QCOMPARE(tempo->text(), QStringLiteral("—"));
    // Set on the looper directly, the tempo must reach the spin box's value and its text.
    rig.looper.setTempo(120);
    QCOMPARE(tempo->value(), 120);
    QCOMPARE(tempo->text(), QStringLiteral("120 BPM"));
    rig.looper.setMetronome(true);
    // The metronome switch is the row's only QCheckBox.
    QVERIFY(rig.row->findChild<QCheckBox*>()->isChecked());
    rig.looper.setMetronomeLevel(37);
    QCOMPARE(rig.part<QSlider>(QStringLiteral("Metronome level"))->value(), 37);

    // Tap lights up on the beat, the bar's first in another colour, and
    // goes dark again.
    Q_EMIT rig.looper.beat(true);
    const QColor first = rig.buttonColour(QStringLiteral("Tap tempo"));
    QVERIFY(first != rig.windowColour());
    // The highlight is not permanent: the colour is polled until it returns to the row's own.
    QTRY_COMPARE(rig.buttonColour(QStringLiteral("Tap tempo")), rig.windowColour());
    Q_EMIT rig.looper.beat(false);
    QVERIFY(rig.buttonColour(QStringLiteral("Tap tempo")) != rig.windowColour());
    // Any other beat lights Tap in a colour of its own, distinct from the first beat's.
    QVERIFY(rig.buttonColour(QStringLiteral("Tap tempo")) != first);
}

void TransportRowTest::settingsReachTheLooper()
{
    // No start() here: the row's settings reach the looper without a running engine.
    Rig rig;
    auto* tempo = rig.part<QSpinBox>(QStringLiteral("Tempo"));
    tempo->setValue(95);
    QCOMPARE(rig.looper.tempo(), 95.0);
    // The step below the lowest tempo is none.
    tempo->setValue(tempo->minimum());
    QCOMPARE(rig.looper.tempo(), 0.0);
    QCOMPARE(tempo->text(), QStringLiteral("—"));

    auto* metronome = rig.row->findChild<QCheckBox*>();
    metronome->click();
    QVERIFY(rig.looper.metronome());
    metronome->click();
    QVERIFY(!rig.looper.metronome());
    rig.part<QSlider>(QStringLiteral("Metronome level"))->setValue(12);
    QCOMPARE(rig.looper.metronomeLevel(), 12);
}

// At the smallest width the row allows, in every language, with the
// longest state and a take.
void TransportRowTest::nothingIsCutInANarrowWindow()
{
    Rig rig;
    QVERIFY(rig.start());
    rig.recordLayer();
    // Record while Playing begins an overdub, the longest state text the row can show.
    rig.hold(QStringLiteral("Record"));
    QCOMPARE(rig.looper.state(), State::Overdubbing);
    for (const qv::core::LanguageEntry& language : qv::core::languages()) {
        QVERIFY(qv::core::applyLanguage(language.code));
        // The window as small as its layout lets it be.
        QTRY_VERIFY([&rig] {
            rig.window.resize(1, 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return rig.row->width() >= rig.row->minimumSizeHint().width() && rig.row->width() < 1000;
        }());
        // No button or label may be narrower than its size hint; the failure message names the
        // language and the text.
        for (const QAbstractButton* button : rig.row->findChildren<QAbstractButton*>()) {
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(language.code + QLatin1Char(' ') + button->text()));
        }
        for (const QLabel* label : rig.row->findChildren<QLabel*>()) {
            QVERIFY2(label->width() >= label->sizeHint().width(),
                     qPrintable(language.code + QLatin1Char(' ') + label->text()));
        }
    }
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    // The window at its first size has the row on one line.
    rig.window.resize(1100, 820);
    QTRY_VERIFY(rig.row->isOneLine());
    const QAbstractButton* record = rig.button(QStringLiteral("Record"));
    const QAbstractButton* tap = rig.part<QAbstractButton>(QStringLiteral("Tap tempo"));
    // Tap's top edge lies above Record's bottom edge in row coordinates, so Tap did not wrap to a
    // line below.
    QTRY_VERIFY(tap->mapTo(rig.row, QPoint()).y() < record->mapTo(rig.row, QPoint(0, record->height())).y());
}

void TransportRowTest::takeIsSavedAsMidi()
{
    Rig rig;
    QVERIFY(rig.start());
    QAction* save = rig.fileAction(QStringLiteral("Save take as &MIDI file..."));
    QVERIFY(save);
    // Saving is offered only once the take holds something.
    QVERIFY(!save->isEnabled());
    rig.recordLayer();
    QVERIFY(save->isEnabled());
    QVERIFY(rig.looper.isModified());

    // The watcher records every modal dialog shown from here on.
    qv::testsupport::ModalWatcher watcher;
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    QVERIFY(rig.window.saveTakeAsMidi(path));
    // "MThd" is the header chunk that every Standard MIDI File begins with.
    QCOMPARE(head(path, 4), QByteArray("MThd"));
    // A successful save clears the looper's modified flag.
    QVERIFY(!rig.looper.isModified());
    QVERIFY(watcher.seen.isEmpty());

    // The folder does not exist, so the save cannot create the file.
    const QString nowhere = dir.filePath(QStringLiteral("missing/take.mid"));
    QVERIFY(!rig.window.saveTakeAsMidi(nowhere));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().kind, QStringLiteral("warning"));
    QVERIFY2(watcher.seen.first().text.startsWith("The take cannot be saved as " + nowhere + ": "),
             qPrintable(watcher.seen.first().text));
    // The text must carry a reason after the colon, not stop at it.
    QVERIFY(watcher.seen.first().text.size() > ("The take cannot be saved as " + nowhere + ": ").size());
}

void TransportRowTest::takeIsExported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");
    // "RIFF" and "fLaC" are the signatures WAV and FLAC files begin with.
    QTest::newRow("wav") << QStringLiteral("take.wav") << QByteArray("RIFF");
    QTest::newRow("flac") << QStringLiteral("take.flac") << QByteArray("fLaC");
}

void TransportRowTest::takeIsExported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);
    Rig rig;
    QVERIFY(rig.start());
    QAction* exportAction = rig.fileAction(QStringLiteral("Export take as &audio..."));
    QVERIFY(exportAction);
    // Export is offered only once the take holds something.
    QVERIFY(!exportAction->isEnabled());
    rig.recordLayer();
    QVERIFY(exportAction->isEnabled());

    qv::testsupport::ModalWatcher watcher;
    const QString path = dir.filePath(name);
    QVERIFY(rig.window.exportTakeAsAudio(path));
    QCOMPARE(head(path, 4), magic);
    QVERIFY(!rig.looper.isModified());
    QVERIFY(watcher.seen.isEmpty());

    // A bank that went missing since it was loaded: the reason is shown,
    // and no file is written.
    const QString bank = qEnvironmentVariable("QUAVERMINT_SOUNDS");
    const QString moved = dir.filePath(QStringLiteral("moved.sf2"));
    // Moving the bank away leaves the engine unable to read it when rendering.
    QVERIFY(QFile::rename(bank, moved));
    const QString failed = dir.filePath(QStringLiteral("failed-") + name);
    const bool exported = rig.window.exportTakeAsAudio(failed);
    // The bank is put back before any check, so a failing QVERIFY cannot leave it missing for the
    // next row or test.
    QVERIFY(QFile::rename(moved, bank));
    QVERIFY(!exported);
    // A failed export leaves no partial file behind.
    QVERIFY(!QFile::exists(failed));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().kind, QStringLiteral("warning"));
    QVERIFY2(watcher.seen.first().text.startsWith("The take cannot be exported to " + failed + ": "),
             qPrintable(watcher.seen.first().text));
}

// QTEST_MAIN builds a QApplication, which the widget tests need, and runs every private slot in
// order.
QTEST_MAIN(TransportRowTest)
#include "tst_transportrow.moc"
