#include "audio/engine.h"
#include "instrument/looper.h"
#include "tests/audio/playing.h"
#include "tests/support/pipewireground.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <jack/jack.h>

#include <memory>

using qv::audio::Engine;
using qv::audio::SoundServer;
using qv::audiotest::playKey;
using qv::audiotest::playPad;
using qv::testsupport::PipeWireGround;
using qv::testsupport::Sf2Writer;
using qv::testsupport::SinkRecorder;
using State = Engine::State;

namespace {

constexpr int readyTimeoutMs = 20000;
constexpr float audible = 0.01f;
constexpr float quiet = 0.001f;
constexpr char stoppedText[] = "The sound output stopped (device unplugged or taken by another program)";

enum class Path { PulseAudio, Jack };

// The peak of at least `frames` frames that reach the sink from now on.
bool measure(SinkRecorder& recorder, std::uint64_t frames, float& peak)
{
    recorder.restart();
    if (!QTest::qWaitFor([&] { return recorder.frames() >= frames; }, 10000))
        return false;
    peak = recorder.peak();
    return true;
}

bool sounds(SinkRecorder& recorder)
{
    float peak = 0.0f;
    return QTest::qWaitFor([&] { return measure(recorder, 2400, peak) && peak > audible; }, 10000);
}

bool becomesQuiet(SinkRecorder& recorder)
{
    float peak = 1.0f;
    return QTest::qWaitFor([&] { return measure(recorder, 4800, peak) && peak < quiet; }, 10000);
}

} // namespace

// The engine on a PipeWire sound system, as most Linux desktops run it:
// through its PulseAudio server, and through its JACK library (pw-jack).
// The program runs with PipeWire's libjack; PulseAudio, which miniaudio
// tries first, is pointed nowhere for the JACK rows.
class TestPipeWireOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playsOnTheSink_data();
    void playsOnTheSink();
    void lostServerIsNoticedAndRecovered_data();
    void lostServerIsNoticedAndRecovered();
    void clientOpenedBeforeTheLossIsHandled();
    void periodFollowsTheGraph_data();
    void periodFollowsTheGraph();
    void loopPlaysBack_data();
    void loopPlaysBack();

private:
    void addPaths();
    bool choosePath(Path path);
    std::unique_ptr<Engine> readyEngine(Path path);

    std::unique_ptr<PipeWireGround> ground;
    SinkRecorder recorder;
    QTemporaryDir dir;
    QByteArray groundPulse;
};

void TestPipeWireOutput::initTestCase()
{
    QString missing;
    if (!PipeWireGround::available(&missing))
        QSKIP(qPrintable(QStringLiteral("PipeWire is not installed: ") + missing));
    // As the program does first thing, before any JACK client opens.
    Engine::askServerForPeriod();

    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_pipewireoutput"));
    QVERIFY(dir.isValid());
    Sf2Writer bank;
    bank.addPreset(0, 0, "Piano").addPreset(128, 0, "Standard");
    const QString bankPath = dir.filePath(QStringLiteral("main.sf2"));
    QVERIFY(bank.write(bankPath));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bankPath));

    ground = std::make_unique<PipeWireGround>();
    groundPulse = qgetenv("PULSE_SERVER");
}

void TestPipeWireOutput::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("sound/reverb"), 0); // no tail between the checks
    QVERIFY2(ground->start(), qPrintable(ground->errorText()));
    QVERIFY(recorder.start(*ground, ground->sinkName()));
}

void TestPipeWireOutput::cleanup()
{
    recorder.stop();
    if (ground)
        ground->forceQuantum(0);
}

void TestPipeWireOutput::addPaths()
{
    QTest::addColumn<Path>("path");
}

bool TestPipeWireOutput::choosePath(Path path)
{
    if (path == Path::Jack) {
        if (qEnvironmentVariable("QV_PIPEWIRE_JACK") != QLatin1String("1"))
            return false;
        qputenv("PULSE_SERVER", "unix:/nonexistent");
    } else {
        qputenv("PULSE_SERVER", groundPulse);
    }
    return true;
}

std::unique_ptr<Engine> TestPipeWireOutput::readyEngine(Path path)
{
    auto engine = std::make_unique<Engine>();
    engine->start();
    if (!QTest::qWaitFor([&] { return engine->state() == State::Ready; }, readyTimeoutMs)) {
        qWarning() << "engine not ready:" << engine->state() << engine->stateDetail();
        return nullptr;
    }
    const QString wanted = path == Path::Jack ? QStringLiteral("JACK") : QStringLiteral("PulseAudio");
    if (engine->backendName() != wanted) {
        qWarning() << "the engine plays through" << engine->backendName() << "instead of" << wanted;
        return nullptr;
    }
    return engine;
}

void TestPipeWireOutput::playsOnTheSink_data()
{
    addPaths();
    QTest::newRow("PulseAudio") << Path::PulseAudio;
    QTest::newRow("JACK") << Path::Jack;
}

void TestPipeWireOutput::playsOnTheSink()
{
    QFETCH(Path, path);
    if (!choosePath(path))
        QSKIP("PipeWire's JACK library is not in use");
    const auto engine = readyEngine(path);
    QVERIFY(engine);
    QVERIFY(becomesQuiet(recorder));
    playKey(*engine, 69, 100);
    QVERIFY(sounds(recorder));
    playKey(*engine, 69, 0);
    QVERIFY(becomesQuiet(recorder));
    // Asked for 256 frames, which the graph grants when nothing else asks
    // for less.
    QTRY_VERIFY2(engine->statusLine().contains(QLatin1String("(last 256 frames)")), qPrintable(engine->statusLine()));
}

void TestPipeWireOutput::lostServerIsNoticedAndRecovered_data()
{
    addPaths();
    QTest::addColumn<bool>("killed");
    QTest::newRow("PulseAudio, PipeWire stopped") << Path::PulseAudio << false;
    QTest::newRow("PulseAudio, PipeWire killed") << Path::PulseAudio << true;
    QTest::newRow("JACK, PipeWire stopped") << Path::Jack << false;
    QTest::newRow("JACK, PipeWire killed") << Path::Jack << true;
}

void TestPipeWireOutput::lostServerIsNoticedAndRecovered()
{
    QFETCH(Path, path);
    QFETCH(bool, killed);
    if (!choosePath(path))
        QSKIP("PipeWire's JACK library is not in use");
    const auto engine = readyEngine(path);
    QVERIFY(engine);
    playKey(*engine, 69, 100);
    QVERIFY(sounds(recorder));

    recorder.stop();
    QElapsedTimer sinceLoss;
    sinceLoss.start();
    if (killed)
        ground->kill();
    else
        ground->stop();
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::DeviceError, 10000);
    qInfo("loss reported %lld ms after the server went", qint64(sinceLoss.elapsed()));
    QCOMPARE(engine->stateDetail(), QString::fromLatin1(stoppedText));
    QCOMPARE(engine->statusLine(), QStringLiteral("Audio: not running (%1)").arg(QLatin1String(stoppedText)));
    QCOMPARE(engine->latencyMs(), 0.0);

    // The retries find no server while it is down, and say so, naming the
    // ones they tried: PipeWire's PulseAudio server, then JACK, which is
    // PipeWire again when its libjack is the one loaded.
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::NoDevice, 10000);
    QCOMPARE(engine->statusLine(), QStringLiteral("Audio: not running (No audio output device)"));
    const SoundServer jack = qEnvironmentVariable("QV_PIPEWIRE_JACK") == QLatin1String("1") ? SoundServer::PipeWireJack : SoundServer::Jack;
    QCOMPARE(engine->silentServers(), (QList<SoundServer>{SoundServer::PulseAudio, jack}));

    QVERIFY2(ground->start(), qPrintable(ground->errorText()));
    QElapsedTimer sinceBack;
    sinceBack.start();
    QVERIFY(recorder.start(*ground, ground->sinkName()));
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);
    QCOMPARE(engine->backendName(), path == Path::Jack ? QStringLiteral("JACK") : QStringLiteral("PulseAudio"));
    QVERIFY(engine->silentServers().isEmpty());
    // The note held when the server went is gone; a new one sounds.
    QVERIFY(becomesQuiet(recorder));
    playKey(*engine, 64, 100);
    QVERIFY(sounds(recorder));
    qInfo("sound back %lld ms after the server", qint64(sinceBack.elapsed()));
    playKey(*engine, 64, 0);
    QVERIFY(becomesQuiet(recorder));
}

// libjack of jackd frees the clients of a dead server when the next one
// opens, so its device must never be closed after that (see
// AudioOutput::retire). PipeWire's library keeps each client to itself: the
// device of the dead server is closed, with another client open meanwhile.
void TestPipeWireOutput::clientOpenedBeforeTheLossIsHandled()
{
    if (!choosePath(Path::Jack))
        QSKIP("PipeWire's JACK library is not in use");
    const auto engine = readyEngine(Path::Jack);
    QVERIFY(engine);
    recorder.stop();
    ground->kill();
    // No events are handled meanwhile: the loss waits in the queue while
    // the server comes back and another client opens.
    QThread::msleep(1500);
    QVERIFY2(ground->start(), qPrintable(ground->errorText()));
    jack_client_t* other = jack_client_open("tst_pipewireoutput-other", JackNoStartServer, nullptr);
    QVERIFY(other);
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::DeviceError, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);
    QVERIFY(recorder.start(*ground, ground->sinkName()));
    playKey(*engine, 64, 100);
    QVERIFY(sounds(recorder));
    jack_client_close(other);
}

void TestPipeWireOutput::periodFollowsTheGraph_data()
{
    addPaths();
    // The graph's period, forced in turn, and the latency then reported in
    // frames at 48 kHz; 0 = the one granted at the start.
    QTest::addColumn<QList<unsigned>>("quanta");
    QTest::addColumn<QList<unsigned>>("latencies");
    // A JACK client runs at the graph's period.
    QTest::newRow("JACK") << Path::Jack << QList<unsigned>{64, 1024, 256} << QList<unsigned>{64, 1024, 256};
    // PulseAudio's stream keeps its buffer below a longer period, and takes
    // the graph's above it.
    QTest::newRow("PulseAudio") << Path::PulseAudio << QList<unsigned>{64, 1024, 256} << QList<unsigned>{0, 1024, 0};
}

void TestPipeWireOutput::periodFollowsTheGraph()
{
    QFETCH(Path, path);
    QFETCH(QList<unsigned>, quanta);
    QFETCH(QList<unsigned>, latencies);
    if (!choosePath(path))
        QSKIP("PipeWire's JACK library is not in use");
    const auto engine = readyEngine(path);
    QVERIFY(engine);
    const double granted = engine->latencyMs();
    QVERIFY(granted > 0.0);
    QSignalSpy changes(engine.get(), &Engine::latencyChanged);
    double shown = granted;
    playKey(*engine, 60, 100);
    playKey(*engine, 64, 100);
    playPad(*engine, 0, 100);
    QVERIFY(sounds(recorder));

    for (int step = 0; step < quanta.size(); ++step) {
        QVERIFY(ground->forceQuantum(quanta[step]));
        const double expected = latencies[step] == 0 ? granted : latencies[step] * 1000.0 / 48000;
        if (path == Path::Jack) {
            const QString last = QStringLiteral("(last %1 frames)").arg(quanta[step]);
            QTRY_VERIFY2_WITH_TIMEOUT(engine->statusLine().contains(last), qPrintable(engine->statusLine()), 10000);
        }
        QTRY_VERIFY2_WITH_TIMEOUT(qAbs(engine->latencyMs() - expected) < 0.05,
                                  qPrintable(engine->statusLine()), 10000);
        QVERIFY(engine->statusLine().contains(QStringLiteral("latency %1 ms;").arg(expected, 0, 'f', 1)));
        // Said as it happens, while the output plays on.
        if (qAbs(expected - shown) > 0.05) {
            QTRY_VERIFY(!changes.isEmpty() && qAbs(changes.last().first().toDouble() - expected) < 0.05);
            shown = expected;
        }
        QCOMPARE(engine->state(), State::Ready);
        QVERIFY(sounds(recorder));
    }
    playKey(*engine, 60, 0);
    playKey(*engine, 64, 0);
    playPad(*engine, 0, 0);
    QVERIFY(becomesQuiet(recorder));
}

void TestPipeWireOutput::loopPlaysBack_data()
{
    playsOnTheSink_data();
}

// The looper keeps time on the output's own clock, whichever way it reaches
// PipeWire: a note recorded into a loop comes back on every pass, and
// nothing sounds once it stops.
void TestPipeWireOutput::loopPlaysBack()
{
    QFETCH(Path, path);
    if (!choosePath(path))
        QSKIP("PipeWire's JACK library is not in use");
    const auto engine = readyEngine(path);
    QVERIFY(engine);
    QVERIFY(becomesQuiet(recorder));
    qv::instrument::Looper looper(*engine);
    looper.setLoop(true);
    looper.record();
    QCOMPARE(looper.state(), qv::instrument::Looper::State::Recording);
    QTest::qWait(50);
    playKey(*engine, 69, 100);
    QTest::qWait(100);
    playKey(*engine, 69, 0);
    QTest::qWait(400);
    looper.record();
    QCOMPARE(looper.state(), qv::instrument::Looper::State::Playing);
    QCOMPARE(looper.take().layerCount(), 1);
    QCOMPARE(looper.take().layers().front().events.size(), std::size_t(2));
    // Heard again on two passes, silent between.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(QTest::qWaitFor([&] { return looper.position() > looper.take().length() / 2; }, readyTimeoutMs));
        QVERIFY(becomesQuiet(recorder));
        QVERIFY(sounds(recorder));
    }
    looper.stop();
    QVERIFY(becomesQuiet(recorder));
}

QTEST_GUILESS_MAIN(TestPipeWireOutput)
#include "tst_pipewireoutput.moc"
