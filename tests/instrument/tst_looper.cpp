// The looper played by the controller's transport buttons, heard at the
// output of a private JACK server: a phrase comes back with its timing at
// any period, a loop and its overdubs leave no note hanging at the seam or
// when stopped, and taps set the tempo of a count-in and of the take.

#include "audio/engine.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using qv::audio::Engine;
using qv::devicetest::VirtualController;
using qv::instrument::Instrument;
using qv::instrument::Looper;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;

namespace {

constexpr int timeoutMs = 30000;

// The transport buttons as the MiniLab 3 sends them: control changes on
// channel 1, 127 pressed and 0 let go.
enum Button { Loop = 0x69,
              Stop = 0x6A,
              Play = 0x6B,
              Record = 0x6C,
              Tap = 0x6D };

struct Rig
{
    Instrument instrument;
    Engine& engine = instrument.engine();
    Looper& looper = instrument.looper();
    VirtualController unit{QStringLiteral("unitLoop"), QStringLiteral("Minilab3 MIDI")};
    JackCapture capture;

    Rig() { instrument.device().setMidiApisForTest({QStringLiteral("Jack")}); }

    // Empty when the unit, the instrument and a silent output are up, else
    // what is missing.
    QString start()
    {
        if (!unit.isPlugged())
            return unit.errorText();
        unit.settleWhenConnected(&instrument.device());
        instrument.start();
        if (!QTest::qWaitFor(
                [this] { return instrument.device().isConnected() && engine.state() == Engine::State::Ready; },
                timeoutMs))
            return QStringLiteral("connected %1, engine %2 (%3)")
                .arg(instrument.device().isConnected())
                .arg(int(engine.state()))
                .arg(engine.stateDetail());
        // No reverb or chorus tail: a note's end is plain silence.
        engine.setLevel(Engine::Reverb, 0);
        engine.setLevel(Engine::Chorus, 0);
        if (!capture.connectTo("Quavermint"))
            return QStringLiteral("no capture of the output");
        if (!QTest::qWaitFor([this] { return silentFor(4800); }, timeoutMs))
            return QStringLiteral("the output is not silent: peak %1").arg(capture.peak(0));
        return {};
    }
    void press(Button button, int holdMs = 0)
    {
        unit.send(QByteArray::fromHex("b0") + char(button) + char(0x7F));
        if (holdMs > 0)
            QTest::qWait(holdMs);
        unit.send(QByteArray::fromHex("b0") + char(button) + char(0));
    }
    void key(int note, bool down)
    {
        unit.send(QByteArray(1, char(down ? 0x90 : 0x80)) + char(note) + char(down ? 100 : 0));
    }
    bool silentFor(std::uint64_t frames)
    {
        capture.restart();
        return QTest::qWaitFor([&] { return capture.frames() >= frames; }, timeoutMs)
               && std::max(capture.peak(0), capture.peak(1)) < 1e-4f;
    }
    bool waitForState(Looper::State state)
    {
        return QTest::qWaitFor([&] { return looper.state() == state; }, timeoutMs);
    }
};

} // namespace

class LooperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void phrasePlaysBackInTime_data();
    void phrasePlaysBackInTime();
    void loopAndOverdubLeaveNothingHanging();
    void countInAtTappedTempo_data();
    void countInAtTappedTempo();

private:
    QTemporaryDir dir;
};

void LooperTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    Sf2Writer bank;
    bank.addPreset(0, 0, "Grand Piano").addPreset(128, 0, "Standard Kit");
    const QString path = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(bank.write(path));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(path));
}

void LooperTest::init()
{
    QSettings().clear();
}

void LooperTest::phrasePlaysBackInTime_data()
{
    QTest::addColumn<unsigned>("period");
    for (const unsigned period : {64u, 256u, 1024u})
        QTest::addRow("period %u", period) << period;
}

// Recorded by buttons and played back at once: every note of the phrase
// sounds again at its own distance from the first, within FluidSynth's
// 64-frame step, whatever the period.
void LooperTest::phrasePlaysBackInTime()
{
    QFETCH(unsigned, period);
    JackServer server(period);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    Rig rig;
    const QString problem = rig.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    rig.press(Loop); // once, not looped
    QTRY_VERIFY(!rig.looper.loops());
    rig.capture.restart();
    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Recording));
    const int gaps[] = {150, 90, 220, 120, 180};
    const int notes[] = {60, 64, 67, 72, 67};
    for (int i = 0; i < 5; ++i) {
        rig.key(notes[i], true);
        QTest::qWait(60);
        rig.key(notes[i], false);
        QTest::qWait(gaps[i]);
    }
    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Playing));
    QCOMPARE(rig.looper.take().layerCount(), 1);
    QVERIFY(rig.waitForState(Looper::State::Stopped));
    QTest::qWait(200);
    const QList<std::uint64_t> onsets = rig.capture.onsets();
    QStringList heard;
    for (const std::uint64_t frame : onsets)
        heard << QString::number(frame);
    QVERIFY2(onsets.size() == 10, qPrintable(QStringLiteral("onsets at ") + heard.join(QLatin1Char(' '))));
    for (int i = 1; i < 5; ++i) {
        const auto live = qint64(onsets[i] - onsets[0]);
        const auto played = qint64(onsets[5 + i] - onsets[5]);
        QVERIFY2(std::abs(played - live) <= 64,
                 qPrintable(QStringLiteral("note %1: %2 frames after the first when played, %3 when played back")
                                .arg(i + 1)
                                .arg(live)
                                .arg(played)));
    }
}

// A loop, an overdub with a note held across the seam, an undo by holding
// Record and a clear by holding Stop: after each the output falls silent
// when it should.
void LooperTest::loopAndOverdubLeaveNothingHanging()
{
    JackServer server(256);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    Rig rig;
    const QString problem = rig.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(rig.looper.loops());

    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Recording));
    QTest::qWait(100);
    rig.key(60, true);
    QTest::qWait(100);
    rig.key(60, false);
    QTest::qWait(400);
    // Held a little long as it closes the take: the take stays.
    rig.press(Record, Looper::undoHoldMs + 300);
    QVERIFY(rig.waitForState(Looper::State::Playing));
    QCOMPARE(rig.looper.take().layerCount(), 1);
    const std::int64_t length = rig.looper.take().length();
    QVERIFY2(length > 24000 && length < 48000, qPrintable(QString::number(length)));

    // The overdub's note is struck late in a pass and let go early in the
    // next.
    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Overdubbing));
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() > length * 8 / 10; }, timeoutMs));
    rig.key(64, true);
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() < length * 3 / 10; }, timeoutMs));
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() > length / 10; }, timeoutMs));
    rig.key(64, false);
    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Playing));
    QCOMPARE(rig.looper.take().layerCount(), 2);
    const auto& overdub = rig.looper.take().layers().back().events;
    QCOMPARE(overdub.size(), std::size_t(2));
    // Folded onto the loop: its note-off comes first in the pass.
    QCOMPARE(overdub[0].status, std::uint8_t(0x80));
    QCOMPARE(overdub[1].status, std::uint8_t(0x90));
    QVERIFY(overdub[0].frame < overdub[1].frame);

    // The overdub's note sounds at the seam while the loop goes round.
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() > length * 95 / 100; }, timeoutMs));
    rig.capture.restart();
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() < length / 20; }, timeoutMs));
    QVERIFY(std::max(rig.capture.peak(0), rig.capture.peak(1)) > 0.01f);

    // Stopped while a note of the loop sounds: nothing keeps sounding.
    QVERIFY(QTest::qWaitFor([&] { return rig.looper.position() > length * 9 / 10; }, timeoutMs));
    rig.press(Stop);
    QVERIFY(rig.waitForState(Looper::State::Stopped));
    QTest::qWait(50);
    QVERIFY(rig.silentFor(9600));

    // Played again, Record held undoes the overdub, playback going on.
    rig.press(Play);
    QVERIFY(rig.waitForState(Looper::State::Playing));
    rig.press(Record, Looper::undoHoldMs + 300);
    QTRY_COMPARE(rig.looper.take().layerCount(), 1);
    QCOMPARE(rig.looper.state(), Looper::State::Playing);
    QVERIFY(rig.looper.canRedo());

    // Stop held clears the take, and the output falls silent.
    rig.press(Stop, Looper::clearHoldMs + 300);
    QVERIFY(rig.waitForState(Looper::State::Empty));
    QVERIFY(rig.looper.take().isEmpty());
    QVERIFY(rig.silentFor(9600));
}

void LooperTest::countInAtTappedTempo_data()
{
    QTest::addColumn<int>("tapMs");
    QTest::addRow("taps 500 ms apart: 120 a minute") << 500;
    QTest::addRow("taps 400 ms apart: 150 a minute") << 400;
    QTest::addRow("taps 750 ms apart: 80 a minute") << 750;
}

// Taps set the tempo; held, Tap switches the metronome on. Record then
// counts a bar in, its clicks a beat apart on the audio clock, and the take
// it starts is a whole number of beats long.
void LooperTest::countInAtTappedTempo()
{
    QFETCH(int, tapMs);
    JackServer server(256);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    Rig rig;
    const QString problem = rig.start();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    for (int i = 0; i < 4; ++i) {
        rig.press(Tap);
        QTest::qWait(tapMs);
    }
    const double wanted = 60000.0 / tapMs;
    // A busy machine may take longer than asked between the taps.
    QVERIFY2(rig.looper.tempo() > wanted * 0.9 && rig.looper.tempo() <= wanted * 1.01,
             qPrintable(QString::number(rig.looper.tempo())));
    // Held, the press is a tap as well: the tempo stays where it was.
    rig.press(Tap, Instrument::tapHoldMs + 300);
    QTRY_VERIFY(rig.looper.metronome());
    const double tempo = rig.looper.tempo();
    QVERIFY2(std::abs(tempo - wanted) < wanted * 0.1, qPrintable(QString::number(tempo)));

    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::CountIn));
    rig.capture.restart();
    QVERIFY(rig.waitForState(Looper::State::Recording));
    QTest::qWait(int(2.3 * 60000.0 / tempo));
    rig.press(Record);
    QVERIFY(rig.waitForState(Looper::State::Playing));

    const double beat = 48000.0 * 60.0 / tempo;
    const QList<std::uint64_t> clicks = rig.capture.onsets();
    QVERIFY2(clicks.size() >= 4, qPrintable(QString::number(clicks.size())));
    for (int i = 1; i < clicks.size(); ++i) {
        const double apart = double(clicks[i] - clicks[i - 1]);
        QVERIFY2(std::abs(apart - beat) <= 64,
                 qPrintable(QStringLiteral("click %1: %2 frames after the last, a beat is %3").arg(i).arg(apart).arg(beat)));
    }
    const double beats = double(rig.looper.take().length()) / beat;
    QVERIFY2(std::abs(beats - std::round(beats)) * beat <= 1.0 && std::round(beats) >= 1,
             qPrintable(QString::number(beats)));
    QCOMPARE(rig.looper.take().tempo(), tempo);
    rig.press(Stop);
    QVERIFY(rig.waitForState(Looper::State::Stopped));

    // Remembered for the next start, with the metronome's level.
    rig.looper.setMetronomeLevel(77);
    const Looper next(rig.engine);
    QCOMPARE(next.tempo(), tempo);
    QVERIFY(next.metronome());
    QCOMPARE(next.metronomeLevel(), 77);
}

QTEST_GUILESS_MAIN(LooperTest)
#include "tst_looper.moc"
