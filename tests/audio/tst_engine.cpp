/*
 * Drives a real Engine against a private JACK server started in initTestCase and listens to it
 * through a JackCapture client connected to the "Quavermint" ports, so tests check what is heard,
 * not only what the engine reports. Three banks are written once: a main bank of ten sounds and
 * two kits, a bank of three pianos and a truncated one. init clears QSettings and points
 * QUAVERMINT_SOUNDS at the main bank before every test. Tests that only need a loaded bank share
 * one engine through shared(). Those that kill the server, count signals from start or watch the
 * settings file reset it first.
 */
#include "audio/engine.h"
#include "tests/audio/playing.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <jack/jack.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <thread>

using qv::audio::Engine;
using qv::audiotest::controlChange;
using qv::audiotest::pitchBend;
using qv::audiotest::playKey;
using qv::audiotest::playPad;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;
using State = Engine::State;

namespace {

// start() loads the bank and opens the output before Ready, which can take a while on a busy
// machine.
constexpr int readyTimeoutMs = 20000;
// A peak above audible counts as sound and one below quiet as silence; the gap between them gives
// each check a margin.
constexpr float audible = 0.01f;
constexpr float quiet = 0.001f;

// Every signal of an engine, in the order it came.
class Recorder : public QObject
{
public:
    // Each signal becomes a short text, so a whole sequence compares as one QStringList; enum
    // values are named through QVariant, as in "state Ready".
    explicit Recorder(Engine& engine)
    {
        connect(&engine, &Engine::stateChanged, this,
                [this](State s) { events << QStringLiteral("state %1").arg(QVariant::fromValue(s).toString()); });
        connect(&engine, &Engine::soundChanged, this, [this](int i) { events << QStringLiteral("sound %1").arg(i); });
        connect(&engine, &Engine::kitChanged, this, [this](int i) { events << QStringLiteral("kit %1").arg(i); });
        connect(&engine, &Engine::levelChanged, this, [this](Engine::Level l, int v) {
            events << QStringLiteral("level %1 %2").arg(QVariant::fromValue(l).toString()).arg(v);
        });
        connect(&engine, &Engine::soundsLoaded, this, [this] { events << QStringLiteral("loaded"); });
    }
    QStringList events;
};

// Peak of each channel over at least `frames` frames from now.
bool measure(JackCapture& capture, std::uint64_t frames, float peaks[2])
{
    capture.restart();
    // Fails after 10 s if the capture never collects that many frames, for instance while the
    // server is gone.
    if (!QTest::qWaitFor([&] { return capture.frames() >= frames; }, 10000))
        return false;
    peaks[0] = capture.peak(0);
    peaks[1] = capture.peak(1);
    return true;
}

bool becomesQuiet(JackCapture& capture)
{
    float peaks[2];
    // Measures again and again for up to 10 s until one 2400-frame window (50 ms at the server's
    // 48000 Hz) is below quiet on both channels, so release tails can fade first.
    return QTest::qWaitFor([&] { return measure(capture, 2400, peaks) && peaks[0] < quiet && peaks[1] < quiet; },
                           10000);
}

} // namespace

// Every test hears the engine through the server member; the temporary folder holds the three
// banks written in initTestCase.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startsReadyAtTheServerRate();
    void keysAndPadsAreHeardAtTheServer();
    void queuedMessagesSoundAndAFloodEndsEveryNote();
    void levelsShapeWhatIsHeard_data();
    void levelsShapeWhatIsHeard();
    void sustainHoldsAReleasedKey();

    void stepSoundWraps_data();
    void stepSoundWraps();
    void nextFamily_data();
    void nextFamily();
    void nextFamilyInABankOfOneFamily();
    void selectionsOutsideTheListsAreIgnored();
    void selectionIsSavedAndRestored();
    void selectionRestoredByBankAndProgram_data();
    void selectionRestoredByBankAndProgram();

    void setLevel_data();
    void setLevel();
    void levelOutsideTheSixIsIgnored();
    void levelSweepIsWrittenOnceAndOnClose();
    void storedLevelsAreRead_data();
    void storedLevelsAreRead();
    void padNote_data();
    void padNote();

    void bankProblemsStopTheEngine();
    void banksThatDoNotLoadAreSkipped_data();
    void banksThatDoNotLoadAreSkipped();
    void chosenBankPlaysAtOnceAndIsRemembered();
    void choiceThatDoesNotLoadKeepsTheBank_data();
    void choiceThatDoesNotLoadKeepsTheBank();
    void lostServerIsRecovered();
    void notesPlayedWhileTheOutputIsGoneAreDropped();
    void clientOpenedBeforeTheLossIsHandledDoesNotCrash();
    void lossReportedAfterTheEngineIsGoneIsDropped();
    void noServerKeepsRetrying();

    void cleanupTestCase();

private:
    // Returns null after a warning instead of failing, so each caller checks the result with
    // QVERIFY.
    std::unique_ptr<Engine> readyEngine();
    Engine& shared();

    JackServer server;
    QTemporaryDir dir;
    QString mainBank, oneFamilyBank, brokenBank;
    std::unique_ptr<Engine> sharedEngine;
};

void TestEngine::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // These names decide which settings file QSettings() opens, keeping the tests away from the
    // application's real settings.
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintTest"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_engine"));
    QVERIFY(dir.isValid());

    // Ten sounds over seven families, two kits, written out of order.
    Sf2Writer main;
    main.setName("Main bank");
    // Sorted by program then bank, the sounds are Piano, Bright, Celesta, Organ, Organ 2, Guitar,
    // Bass, Violin, Fret, Gunshot, and the kits Standard (128, 0) then Electronic (128, 25); the
    // indices used by the tests below follow from this.
    main.addPreset(0, 127, "Gunshot").addPreset(0, 16, "Organ").addPreset(128, 25, "Electronic");
    main.addPreset(0, 0, "Piano").addPreset(0, 1, "Bright").addPreset(0, 8, "Celesta");
    main.addPreset(8, 16, "Organ 2").addPreset(0, 24, "Guitar").addPreset(0, 32, "Bass");
    main.addPreset(0, 40, "Violin").addPreset(0, 120, "Fret").addPreset(128, 0, "Standard");
    mainBank = dir.filePath(QStringLiteral("main.sf2"));
    QVERIFY(main.write(mainBank));

    Sf2Writer pianos;
    pianos.addPreset(0, 0, "Piano").addPreset(0, 1, "Bright").addPreset(0, 2, "Electric");
    oneFamilyBank = dir.filePath(QStringLiteral("pianos.sf2"));
    QVERIFY(pianos.write(oneFamilyBank));

    brokenBank = dir.filePath(QStringLiteral("broken.sf2"));
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::Truncated, brokenBank));

    QVERIFY2(server.start(), qPrintable(server.errorText()));
}

void TestEngine::init()
{
    // Starts every test with no stored selection, levels or bank choice.
    QSettings().clear();
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(mainBank));
}

void TestEngine::cleanupTestCase()
{
    // Closes the shared engine while the JACK server member is still running.
    sharedEngine.reset();
}

std::unique_ptr<Engine> TestEngine::readyEngine()
{
    auto engine = std::make_unique<Engine>();
    engine->start();
    if (!QTest::qWaitFor([&] { return engine->state() == State::Ready; }, readyTimeoutMs)) {
        qWarning() << "engine not ready:" << engine->state() << engine->stateDetail();
        return nullptr;
    }
    // An engine that found another output would still reach Ready, but JackCapture would hear
    // nothing from it.
    if (engine->backendName() != QLatin1String("JACK")) {
        qWarning() << "the engine plays through" << engine->backendName() << "instead of the test's JACK server";
        return nullptr;
    }
    return engine;
}

// One engine for the tests that only need a loaded bank.
Engine& TestEngine::shared()
{
    // Made on first use after clearing the store, so it begins at sound 0 and kit 0 whatever the
    // running test stored before calling.
    if (!sharedEngine) {
        QSettings().clear();
        sharedEngine = readyEngine();
    }
    return *sharedEngine;
}

void TestEngine::startsReadyAtTheServerRate()
{
    Engine engine;
    // Before start there is no bank and no output: no sounds, no selection (-1) and a rate of 0.
    QCOMPARE(engine.state(), State::Off);
    QCOMPARE(engine.statusLine(), QStringLiteral("Audio: not running (-)"));
    QVERIFY(engine.sounds().isEmpty());
    QCOMPARE(engine.currentSound(), -1);
    QCOMPARE(engine.sampleRate(), 0u);

    Recorder recorder(engine);
    engine.start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), State::Ready, readyTimeoutMs);
    QCOMPARE(engine.backendName(), QStringLiteral("JACK"));
    // The bank is loaded and its first sound and kit selected before the state turns Ready.
    QCOMPARE(recorder.events, (QStringList{"loaded", "sound 0", "kit 0", "state Ready"}));
    QCOMPARE(engine.stateDetail(), QString());
    QCOMPARE(engine.bankPath(), QDir::cleanPath(mainBank));
    QCOMPARE(engine.sampleRate(), JackServer::sampleRate);
    QCOMPARE(engine.sounds().size(), 10);
    QCOMPARE(engine.kits().size(), 2);
    QCOMPARE(engine.kits()[0].name, QByteArray("Standard"));
    QCOMPARE(engine.currentKit(), 0);

    // The buffer size appears only once blocks have been rendered, hence the wait.
    QTRY_VERIFY(engine.statusLine().contains(QLatin1String("(last 256 frames)")));
    // 256 frames at 48000 Hz give the 5.3 ms of latency, and at least one buffer must have been
    // rendered.
    static const QRegularExpression line(QStringLiteral(
        R"(^Audio: JACK, "[^"]+", 48000 Hz, latency 5\.3 ms; [1-9]\d* buffers \(last 256 frames\), )"
        R"(longest render \d+\.\d\d ms, longest gap \d+\.\d ms$)"));
    const QString status = engine.statusLine();
    QVERIFY2(line.match(status).hasMatch(), qPrintable(status));
}

void TestEngine::keysAndPadsAreHeardAtTheServer()
{
    QSettings().setValue(QStringLiteral("sound/reverb"), 0); // no tail between the checks
    const auto engine = readyEngine();
    QVERIFY(engine);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    // Two source ports: the left and right channels that measure reads.
    QCOMPARE(capture.sourcePorts().size(), 2);

    float peaks[2];
    // Nothing may sound before any note, over 4800 frames (100 ms).
    QVERIFY(measure(capture, 4800, peaks));
    QVERIFY(peaks[0] < quiet && peaks[1] < quiet);

    // Velocity 0 releases the key, as the silence checked afterwards shows.
    playKey(*engine, 69, 100);
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible && peaks[1] > audible);
    playKey(*engine, 69, 0);
    QVERIFY(becomesQuiet(capture));

    playPad(*engine, 0, 100);
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible && peaks[1] > audible);
    playPad(*engine, 0, 0);
    QVERIFY(becomesQuiet(capture));

    // Stuck notes are cleared.
    playKey(*engine, 60, 100);
    playPad(*engine, 3, 100);
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
    engine->allNotesOff();
    QVERIFY(becomesQuiet(capture));
}

void TestEngine::queuedMessagesSoundAndAFloodEndsEveryNote()
{
    QSettings().setValue(QStringLiteral("sound/reverb"), 0);
    const auto engine = readyEngine();
    QVERIFY(engine);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    float peaks[2];

    // From another thread, as the MIDI library's.
    const auto queue = [&engine](std::uint8_t status, std::uint8_t note, int times = 1) {
        bool queued = true;
        std::thread([&] {
            for (int i = 0; i < times; ++i)
                queued = engine->queueMessage(status, std::uint8_t(note + i % 40), 100) && queued;
        }).join();
        return queued;
    };
    // 0x90 is a MIDI note-on on the first channel and 0x80 its note-off.
    QVERIFY(queue(0x90, 69));
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
    QVERIFY(queue(0x80, 69));
    QVERIFY(becomesQuiet(capture));
    QCOMPARE(engine->queueOverflowCount(), std::uint64_t(0));

    // Far more note-ons than the queue holds before the next block: their
    // note-offs could be lost as well, so every note ends instead.
    QVERIFY(!queue(0x90, 40, 20000));
    // The failed queueing must be counted, not only returned.
    QVERIFY(engine->queueOverflowCount() > 0);
    QVERIFY(becomesQuiet(capture));
}

void TestEngine::levelsShapeWhatIsHeard_data()
{
    QTest::addColumn<Engine::Level>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<bool>("left");
    QTest::addColumn<bool>("right");
    QTest::newRow("master 0 silences all") << Engine::Master << 0 << false << false << false;
    QTest::newRow("keys volume 0 silences the keys") << Engine::KeysVolume << 0 << false << false << false;
    QTest::newRow("keys volume 0 leaves the pads") << Engine::KeysVolume << 0 << true << true << true;
    QTest::newRow("drums 0 silences the pads") << Engine::Drums << 0 << true << false << false;
    QTest::newRow("drums 0 leaves the keys") << Engine::Drums << 0 << false << true << true;
    QTest::newRow("keys pan 0 is hard left") << Engine::KeysPan << 0 << false << true << false;
    QTest::newRow("keys pan 127 is hard right") << Engine::KeysPan << 127 << false << false << true;
}

void TestEngine::levelsShapeWhatIsHeard()
{
    QFETCH(Engine::Level, level);
    QFETCH(int, value);
    QFETCH(bool, pad);
    QFETCH(bool, left);
    QFETCH(bool, right);

    // Set before start: levels reach the synthesizer when the output opens.
    auto engine = std::make_unique<Engine>();
    // Reverb 0 keeps a tail from leaking into the peaks of the silenced side.
    engine->setLevel(Engine::Reverb, 0);
    engine->setLevel(level, value);
    engine->start();
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));

    if (pad)
        playPad(*engine, 0, 110);
    else
        playKey(*engine, 69, 110);
    float peaks[2];
    QVERIFY(measure(capture, 2400, peaks));
    // The first window lets the attack pass and is discarded; only this 100 ms window is judged.
    QVERIFY(measure(capture, 4800, peaks));
    // A silenced channel is quiet, or, beside a loud one, far below it:
    // pan 127 is not quite hard right in General MIDI.
    const bool expected[2] = {left, right};
    for (int channel = 0; channel < 2; ++channel) {
        const float other = peaks[1 - channel];
        // Example: with keys pan 127 and a right peak of 0.4, the left passes when below
        // max(0.001, 0.02) = 0.02.
        const bool ok = expected[channel] ? peaks[channel] > audible
                                          : peaks[channel] < std::max(quiet, 0.05f * other);
        QVERIFY2(ok, qPrintable(QStringLiteral("channel %1: %2 (other %3)").arg(channel).arg(peaks[channel]).arg(other)));
    }
}

void TestEngine::sustainHoldsAReleasedKey()
{
    QSettings().setValue(QStringLiteral("sound/reverb"), 0);
    const auto engine = readyEngine();
    QVERIFY(engine);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    float peaks[2];

    controlChange(*engine, 1, 64);
    pitchBend(*engine, -9000);
    // Controller 64 is the MIDI sustain pedal; at 127 it is down before the key is played and
    // released.
    controlChange(*engine, 64, 127);
    playKey(*engine, 69, 100);
    playKey(*engine, 69, 0);
    QVERIFY(measure(capture, 4800, peaks));
    // Two windows of 4800 frames: the key must still sound between 100 and 200 ms after its
    // release.
    QVERIFY(measure(capture, 4800, peaks));
    QVERIFY2(peaks[0] > audible, "the pedal holds the released key");

    // Lifting the pedal must end the held note.
    controlChange(*engine, 64, 0);
    QVERIFY(becomesQuiet(capture));
}

void TestEngine::stepSoundWraps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    // Results follow arithmetic on a list of ten, e.g. +25 from 3 gives 28 mod 10 = 8, and -23
    // from 4 gives -19, which wraps to 1.
    QTest::newRow("last +1 wraps to the first") << 9 << 1 << 0;
    QTest::newRow("first -1 wraps to the last") << 0 << -1 << 9;
    QTest::newRow("+25 from 3") << 3 << 25 << 8;
    QTest::newRow("-23 from 4") << 4 << -23 << 1;
    // INT_MAX leaves 7 mod 10, so 2 + 7 = 9; INT_MIN leaves 2, so 4. The step cannot simply be
    // added to the index, which would overflow int.
    QTest::newRow("INT_MAX from 2") << 2 << INT_MAX << 9;
    QTest::newRow("INT_MIN from 2") << 2 << INT_MIN << 4;
}

void TestEngine::stepSoundWraps()
{
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, expected);
    Engine& engine = shared();
    QVERIFY(sharedEngine);
    engine.selectSound(from);
    QSignalSpy changed(&engine, &Engine::soundChanged);

    // A zero step must change nothing and emit nothing.
    engine.stepSound(0);
    QCOMPARE(changed.size(), 0);
    engine.stepSound(step);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), expected);
    QCOMPARE(engine.currentSound(), expected);
    QSettings settings;
    // Each step is stored as the sound's bank and program, not as its index in the list.
    QCOMPARE(settings.value("sound/program").toInt(), engine.sounds()[expected].program);
    QCOMPARE(settings.value("sound/bank").toInt(), engine.sounds()[expected].bank);
}

void TestEngine::nextFamily_data()
{
    // Families of the ten sounds: 0 0 1 2 2 3 4 5 15 15.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    // Each family spans eight programs, so sound 3 (program 16) and sound 4 (program 16, bank 8)
    // share family 2 and the next family starts at 5.
    QTest::newRow("first piano to the celesta") << 0 << 2;
    QTest::newRow("second piano to the celesta") << 1 << 2;
    QTest::newRow("over both organs") << 3 << 5;
    QTest::newRow("second organ to the guitar") << 4 << 5;
    QTest::newRow("one-sound family to the next") << 7 << 8;
    // Sounds 8 and 9 (programs 120 and 127) form the last family, so both wrap to sound 0.
    QTest::newRow("last family wraps to the first") << 8 << 0;
    QTest::newRow("very last sound wraps to the first") << 9 << 0;
}

void TestEngine::nextFamily()
{
    QFETCH(int, from);
    QFETCH(int, expected);
    Engine& engine = shared();
    QVERIFY(sharedEngine);
    engine.selectSound(from);
    QSignalSpy changed(&engine, &Engine::soundChanged);
    engine.nextFamily();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), expected);
    QCOMPARE(engine.currentSound(), expected);
    QCOMPARE(QSettings().value("sound/program").toInt(), engine.sounds()[expected].program);
}

void TestEngine::nextFamilyInABankOfOneFamily()
{
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(oneFamilyBank));
    const auto engine = readyEngine();
    QVERIFY(engine);
    // The piano bank has no preset in bank 128, so there is no kit and the kit index is -1.
    QCOMPARE(engine->kits().size(), 0);
    QCOMPARE(engine->currentKit(), -1);
    engine->selectSound(1);
    QSignalSpy changed(engine.get(), &Engine::soundChanged);
    // With no other family the selection stays on sound 1, yet soundChanged is still emitted once.
    engine->nextFamily();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toInt(), 1);
}

void TestEngine::selectionsOutsideTheListsAreIgnored()
{
    Engine& engine = shared();
    QVERIFY(sharedEngine);
    engine.selectSound(2);
    engine.selectKit(1);
    Recorder recorder(engine);
    // 10 is one past the last of the ten sounds and 2 one past the last of the two kits; none of
    // these may emit or change the selection.
    for (int index : {-1, 10, INT_MAX})
        engine.selectSound(index);
    for (int index : {-1, 2})
        engine.selectKit(index);
    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(engine.currentSound(), 2);
    QCOMPARE(engine.currentKit(), 1);

    // Without a bank nothing can be selected.
    Engine idle;
    QSignalSpy changed(&idle, &Engine::soundChanged);
    idle.selectSound(0);
    idle.stepSound(1);
    idle.nextFamily();
    QCOMPARE(changed.size(), 0);
}

void TestEngine::selectionIsSavedAndRestored()
{
    {
        const auto engine = readyEngine();
        QVERIFY(engine);
        // Sound 4 is "Organ 2" at bank 8, program 16, and kit 1 is "Electronic" at 128, 25: the
        // values expected in the store once the engine is gone.
        engine->selectSound(4);
        engine->selectKit(1);
    }
    QSettings settings;
    QCOMPARE(settings.value("sound/bank").toInt(), 8);
    QCOMPARE(settings.value("sound/program").toInt(), 16);
    QCOMPARE(settings.value("sound/kitBank").toInt(), 128);
    QCOMPARE(settings.value("sound/kitProgram").toInt(), 25);

    const auto again = readyEngine();
    QVERIFY(again);
    QCOMPARE(again->currentSound(), 4);
    QCOMPARE(again->currentKit(), 1);
}

void TestEngine::selectionRestoredByBankAndProgram_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<int>("sound");
    QTest::addColumn<int>("kit");
    QTest::newRow("nothing stored") << QVariantMap{} << 0 << 0;
    QTest::newRow("variation sound and second kit")
        << QVariantMap{{"bank", 8}, {"program", 16}, {"kitBank", 128}, {"kitProgram", 25}} << 4 << 1;
    // No sound has bank 0 and program 16 except "Organ", index 3, chosen over "Organ 2" which
    // shares the program.
    QTest::newRow("same program, first bank") << QVariantMap{{"bank", 0}, {"program", 16}} << 3 << 0;
    // Neither bank 3, program 3 nor kit 128, 99 exists, so both selections fall back to index 0.
    QTest::newRow("unknown entries fall back to the first")
        << QVariantMap{{"bank", 3}, {"program", 3}, {"kitBank", 128}, {"kitProgram", 99}} << 0 << 0;
}

void TestEngine::selectionRestoredByBankAndProgram()
{
    QFETCH(QVariantMap, stored);
    QFETCH(int, sound);
    QFETCH(int, kit);
    QSettings settings;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        settings.setValue("sound/" + it.key(), it.value());
    // Writes the entries out before the engine reads the store.
    settings.sync();

    const auto engine = readyEngine();
    QVERIFY(engine);
    QCOMPARE(engine->currentSound(), sound);
    QCOMPARE(engine->currentKit(), kit);
}

void TestEngine::setLevel_data()
{
    QTest::addColumn<Engine::Level>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("changes");
    // Values are clamped to 0 to 127 before being stored and signalled, e.g. 200 becomes 127 and
    // -5 becomes 0.
    QTest::newRow("reverb 200 is clamped") << Engine::Reverb << 200 << 127 << "reverb" << true;
    QTest::newRow("master -5 is clamped") << Engine::Master << -5 << 0 << "master" << true;
    QTest::newRow("chorus 50") << Engine::Chorus << 50 << 50 << "chorus" << true;
    QTest::newRow("drums 1") << Engine::Drums << 1 << 1 << "drums" << true;
    QTest::newRow("keys volume 127") << Engine::KeysVolume << 127 << 127 << "keysVolume" << true;
    // 64 is the default keys pan, so setting it is no change: no signal and no entry written.
    QTest::newRow("keys pan at its default") << Engine::KeysPan << 64 << 64 << "keysPan" << false;
}

void TestEngine::setLevel()
{
    QFETCH(Engine::Level, level);
    QFETCH(int, value);
    QFETCH(int, stored);
    QFETCH(QString, key);
    QFETCH(bool, changes);

    // The same rules hold whether or not the output is open.
    for (bool running : {false, true}) {
        QSettings().clear();
        std::unique_ptr<Engine> engine = running ? readyEngine() : std::make_unique<Engine>();
        QVERIFY(engine);
        QSignalSpy spy(engine.get(), &Engine::levelChanged);
        engine->setLevel(level, value);
        QCOMPARE(engine->level(level), stored);
        QCOMPARE(spy.size(), changes ? 1 : 0);
        QCOMPARE(QSettings().contains("sound/" + key), changes);
        if (changes) {
            QCOMPARE(spy[0][0].value<Engine::Level>(), level);
            QCOMPARE(spy[0][1].toInt(), stored);
            QCOMPARE(QSettings().value("sound/" + key).toInt(), stored);
        }
        // After removing the entry, setting the same value again must neither signal nor write it
        // back, so the store is written only on a change.
        QSettings().remove("sound/" + key);
        engine->setLevel(level, value);
        QCOMPARE(spy.size(), changes ? 1 : 0);
        QVERIFY(!QSettings().contains("sound/" + key));
    }
}

void TestEngine::levelOutsideTheSixIsIgnored()
{
    Engine engine;
    QSignalSpy spy(&engine, &Engine::levelChanged);
    // Only the values 0 to 5 name a level; others are ignored and read as 0.
    engine.setLevel(Engine::Level(6), 10);
    engine.setLevel(Engine::Level(-1), 10);
    QCOMPARE(spy.size(), 0);
    QCOMPARE(engine.level(Engine::Level(6)), 0);
    // Defaults indexed by Level value.
    const int defaults[] = {90, 40, 0, 100, 100, 64};
    for (int i = 0; i < Engine::levelCount; ++i)
        QCOMPARE(engine.level(Engine::Level(i)), defaults[i]);
}

// A fader swept on the controller must not cost a file write per message:
// the store takes the sweep in memory, writes its end a moment later, and
// writes what is left when the engine goes. (Opening any QSettings writes
// the pending changes too, so the file is looked at directly.)
void TestEngine::levelSweepIsWrittenOnceAndOnClose()
{
    const QString path = QSettings().fileName();
    const auto fileText = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Another engine's store would write the shared file on its own clock.
    sharedEngine.reset();
    QSettings().clear();
    QFile::remove(path);

    auto engine = std::make_unique<Engine>();
    for (int value = 0; value <= 100; ++value)
        engine->setLevel(Engine::Reverb, value);
    // Even after pending events run, no value of the sweep has been written yet.
    QCoreApplication::processEvents();
    QVERIFY(!fileText().contains("reverb="));
    // Within 3 s only the sweep's end value reaches the file.
    QTRY_VERIFY_WITH_TIMEOUT(fileText().contains("reverb=100"), 3000);

    engine->setLevel(Engine::Chorus, 33);
    // Reading through QSettings already sees the value not yet written to the file.
    QCOMPARE(QSettings().value("sound/chorus").toInt(), 33);
    engine->setLevel(Engine::Drums, 7);
    engine.reset();
    // Destroying the engine writes what is still pending.
    QVERIFY(fileText().contains("drums=7"));
}

void TestEngine::storedLevelsAreRead_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<Engine::Level>("level");
    QTest::addColumn<int>("read");
    QTest::newRow("master 300 reads as 127") << "master" << QVariant(300) << Engine::Master << 127;
    QTest::newRow("keys pan -5 reads as 0") << "keysPan" << QVariant(-5) << Engine::KeysPan << 0;
    QTest::newRow("reverb 55") << "reverb" << QVariant(55) << Engine::Reverb << 55;
    // A value that is not a number, or is empty, leaves the level at its default rather than
    // reading as 0.
    QTest::newRow("text as master keeps the default") << "master" << QVariant("loud") << Engine::Master << 90;
    QTest::newRow("empty drums keep the default") << "drums" << QVariant("") << Engine::Drums << 100;
    // QVariant::toInt wraps these round and calls them valid.
    QTest::newRow("master past the range of int keeps the default")
        << "master" << QVariant("2147483648") << Engine::Master << 90;
    QTest::newRow("keys pan below the range of int keeps the default")
        << "keysPan" << QVariant("-2147483649") << Engine::KeysPan << 64;
}

void TestEngine::storedLevelsAreRead()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(Engine::Level, level);
    QFETCH(int, read);
    QSettings().setValue("sound/" + key, value);
    Engine engine;
    QCOMPARE(engine.level(level), read);
}

void TestEngine::padNote_data()
{
    QTest::addColumn<int>("pad");
    QTest::addColumn<int>("note");
    const int notes[] = {36, 38, 42, 46, 39, 45, 50, 49, 37, 40, 44, 51, 53, 54, 56, 57};
    for (int pad = 0; pad < 16; ++pad)
        QTest::addRow("pad %d", pad) << pad << notes[pad];
    // Pads outside the table still map to a note, one for each side.
    QTest::newRow("pad 16 is past the table") << 16 << 52;
    QTest::newRow("pad -1") << -1 << 35;
}

void TestEngine::padNote()
{
    QFETCH(int, pad);
    QFETCH(int, note);
    QCOMPARE(Engine::padNote(pad), note);
}

void TestEngine::bankProblemsStopTheEngine()
{
    QTemporaryDir empty;
    const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
    // Both the data folders and the variable name an empty folder, so no bank can be found.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(empty.path()));
    Engine noBank;
    Recorder noBankSignals(noBank);
    noBank.start();
    // start() has already ended in NoBank when it returns.
    QCOMPARE(noBank.state(), State::NoBank);
    QCOMPARE(noBank.stateDetail(), QString());
    QCOMPARE(noBank.bankPath(), QString());
    QCOMPARE(noBank.bankName(), QString());

    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(brokenBank));
    Engine broken;
    Recorder brokenSignals(broken);
    broken.start();
    // The search ran inside start(), so the data folders can be restored at once.
    qputenv("XDG_DATA_DIRS", savedDataDirs);
    QCOMPARE(broken.state(), State::BankError);
    QVERIFY(!broken.stateDetail().isEmpty());
    // The path of the bank that failed stays known, so the user can be told which file it was.
    QCOMPARE(broken.bankPath(), brokenBank);
    QVERIFY(broken.skippedBanks().isEmpty());
    QCOMPARE(broken.sampleRate(), 0u); // the output was closed again
    QVERIFY(broken.sounds().isEmpty());
    QCOMPARE(broken.statusLine(), QStringLiteral("Audio: not running (%1)").arg(broken.stateDetail()));

    // Neither tries again: a retry would come after 3000 ms.
    QTest::qWait(3500);
    QCOMPARE(noBankSignals.events, QStringList{"state NoBank"});
    QCOMPARE(brokenSignals.events, QStringList{"state BankError"});

    // A bank chosen then is loaded and played.
    QString error;
    // chooseBank from NoBank loads the bank and then starts the output.
    QVERIFY(noBank.chooseBank(mainBank, error));
    QTRY_COMPARE_WITH_TIMEOUT(noBank.state(), State::Ready, readyTimeoutMs);
    QCOMPARE(noBank.bankPath(), mainBank);
    QCOMPARE(noBank.sounds().size(), 10);
}

// Places: "a.sf2", "b.sf2"... in a folder named by QUAVERMINT_SOUNDS, with
// no system folder; "main" is the good bank, "text" and "cut" are banks
// FluidSynth refuses.
void TestEngine::banksThatDoNotLoadAreSkipped_data()
{
    QTest::addColumn<QStringList>("banks");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("loaded"); // bankPath(), a file of the folder
    QTest::addColumn<QString>("reason"); // stateDetail()
    QTest::addColumn<QStringList>("skipped");

    // Files are named a.sf2, b.sf2... in row order, so the search meets the banks in that order.
    QTest::newRow("first does not load") << QStringList{"text", "main"} << State::Ready << "b.sf2"
                                         << ""
                                         << QStringList{"a.sf2"};
    QTest::newRow("two do not load, in order") << QStringList{"cut", "text", "main"} << State::Ready << "c.sf2"
                                               << "" << QStringList{"a.sf2", "b.sf2"};
    // When none loads, the first failure is reported as the error and later ones are listed as
    // skipped.
    QTest::newRow("none loads: the first is the error") << QStringList{"text", "cut"} << State::BankError << "a.sf2"
                                                        << "Not a RIFF file" << QStringList{"b.sf2"};
}

void TestEngine::banksThatDoNotLoadAreSkipped()
{
    QFETCH(QStringList, banks);
    QFETCH(State, state);
    QFETCH(QString, loaded);
    QFETCH(QString, reason);
    QFETCH(QStringList, skipped);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString good;
    for (int i = 0; i < banks.size(); ++i) {
        // 'a' + i gives a.sf2 for the first bank, b.sf2 for the second, and so on.
        const QString path = folder.filePath(QString(QChar('a' + i)) + QStringLiteral(".sf2"));
        if (banks[i] == QLatin1String("main"))
            QVERIFY(QFile::copy(mainBank, path));
        else
            QVERIFY(Sf2Writer::writeDamaged(banks[i] == QLatin1String("text") ? Sf2Writer::Damage::NotRiff
                                                                              : Sf2Writer::Damage::Truncated,
                                            path));
    }
    for (int i = 0; i < skipped.size(); ++i)
        skipped[i] = folder.filePath(skipped[i]);
    QTemporaryDir empty;
    const QByteArray savedDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(empty.path()));
    // The data folders point at an empty folder, so only the test's folder is searched.
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(folder.path()));

    // The shared engine is gone before a new engine starts.
    sharedEngine.reset();
    Engine engine;
    QSignalSpy skips(&engine, &Engine::bankSkipped);
    engine.start();
    qputenv("XDG_DATA_DIRS", savedDataDirs);
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), state, readyTimeoutMs);

    QCOMPARE(engine.bankPath(), folder.filePath(loaded));
    QCOMPARE(engine.stateDetail(), reason);
    QStringList skippedPaths, signalled;
    for (const Engine::SkippedBank& bank : engine.skippedBanks()) {
        skippedPaths << bank.path;
        // A reason must be given and must not repeat the path, which is shown beside it.
        QVERIFY2(!bank.reason.isEmpty() && !bank.reason.contains(bank.path), qPrintable(bank.reason));
    }
    for (const QList<QVariant>& signal : skips)
        signalled << signal.at(0).toString();
    QCOMPARE(skippedPaths, skipped);
    QCOMPARE(signalled, skipped);
    if (state == State::Ready) {
        QCOMPARE(engine.bankName(), QStringLiteral("Main bank"));
        QCOMPARE(engine.sounds().size(), 10);
    }
}

void TestEngine::chosenBankPlaysAtOnceAndIsRemembered()
{
    sharedEngine.reset();
    QSettings().setValue(QStringLiteral("sound/reverb"), 0);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // No name of its own: the file name is shown.
    Sf2Writer other;
    other.setName(QByteArray());
    // Sorted by program these become Piano B, Organ B, Perc Organ, so "Organ" at (0, 16) maps to
    // Organ B at index 1.
    other.addPreset(0, 17, "Perc Organ").addPreset(0, 16, "Organ B").addPreset(0, 0, "Piano B");
    other.addPreset(128, 0, "Kit B");
    const QString otherBank = folder.filePath(QStringLiteral("other.sf2"));
    QVERIFY(other.write(otherBank));

    {
        const auto engine = readyEngine();
        QVERIFY(engine);
        engine->selectSound(3); // (0, 16) "Organ"
        engine->selectKit(1); // (128, 25), which the other bank lacks
        QCOMPARE(engine->bankName(), QStringLiteral("Main bank"));
        JackCapture capture;
        QVERIFY(capture.connectTo("Quavermint"));
        Recorder recorder(*engine);

        QString error;
        QVERIFY2(engine->chooseBank(otherBank, error), qPrintable(error));
        // Loaded while the output ran: no state change, the same sound
        // where the new bank has it, the first kit where it does not.
        QCOMPARE(recorder.events, (QStringList{"loaded", "sound 1", "kit 0"}));
        QCOMPARE(engine->state(), State::Ready);
        QCOMPARE(engine->bankPath(), otherBank);
        QCOMPARE(engine->bankName(), QStringLiteral("other.sf2"));
        QCOMPARE(engine->sounds()[engine->currentSound()].name, QByteArray("Organ B"));
        QCOMPARE(engine->kits().size(), 1);
        // The choice is stored under bankChoiceKey, which bankCandidates reads at the next start.
        QCOMPARE(QSettings().value(Engine::bankChoiceKey()).toString(), otherBank);

        // The new synthesizer is the one heard.
        QVERIFY(becomesQuiet(capture));
        playKey(*engine, 69, 100);
        float peaks[2];
        QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
        playKey(*engine, 69, 0);
    }

    // The next start begins with it, although QUAVERMINT_SOUNDS names
    // another bank.
    {
        const auto engine = readyEngine();
        QVERIFY(engine);
        // The stored choice beats the main bank named by QUAVERMINT_SOUNDS, and the selection
        // restored is that of the chosen bank.
        QCOMPARE(engine->bankPath(), otherBank);
        QCOMPARE(engine->currentSound(), 1);
        QVERIFY(engine->skippedBanks().isEmpty());
    }

    // Once it no longer loads, it is passed over like any other.
    QVERIFY(Sf2Writer::writeDamaged(Sf2Writer::Damage::NotRiff, otherBank));
    const auto engine = readyEngine();
    QVERIFY(engine);
    // The search falls back to the main bank, and the failed choice is reported with its reason.
    QCOMPARE(engine->bankPath(), mainBank);
    QCOMPARE(engine->skippedBanks().size(), 1);
    QCOMPARE(engine->skippedBanks().first().path, otherBank);
    QCOMPARE(engine->skippedBanks().first().reason, QStringLiteral("Not a RIFF file"));
}

void TestEngine::choiceThatDoesNotLoadKeepsTheBank_data()
{
    QTest::addColumn<QString>("file"); // in the test's folder
    QTest::newRow("cut off") << "broken.sf2";
    QTest::newRow("missing") << "missing.sf2";
    // "." names the test's folder itself, not a file.
    QTest::newRow("a folder") << ".";
}

void TestEngine::choiceThatDoesNotLoadKeepsTheBank()
{
    QFETCH(QString, file);
    Engine& engine = shared();
    QCOMPARE(engine.state(), State::Ready);
    const int sound = engine.currentSound();
    Recorder recorder(engine);

    QString error;
    QVERIFY(!engine.chooseBank(dir.filePath(file), error));
    QVERIFY(!error.isEmpty());
    // A failed choice emits nothing and leaves bank, selection and stored choice unchanged.
    QVERIFY(recorder.events.isEmpty());
    QCOMPARE(engine.bankPath(), mainBank);
    QCOMPARE(engine.currentSound(), sound);
    QCOMPARE(engine.sounds().size(), 10);
    QVERIFY(!QSettings().contains(Engine::bankChoiceKey()));
    // The old bank must still play after the failed choice.
    playKey(engine, 60, 100);
    playKey(engine, 60, 0);
}

void TestEngine::lostServerIsRecovered()
{
    sharedEngine.reset();
    QSettings().setValue(QStringLiteral("sound/reverb"), 0);
    const auto engine = readyEngine();
    QVERIFY(engine);
    // A selection away from the defaults, to show that recovery keeps it.
    engine->selectSound(7);
    engine->selectKit(1);
    // Held across the loss; its silence is checked after recovery.
    playKey(*engine, 69, 100);
    Recorder recorder(*engine);

    server.kill();
    // The loss reaches the engine asynchronously, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::DeviceError, 10000);
    QCOMPARE(engine->stateDetail(),
             QStringLiteral("The sound output stopped (device unplugged or taken by another program)"));
    QCOMPARE(engine->sampleRate(), 0u);
    QVERIFY(engine->statusLine().startsWith(QLatin1String("Audio: not running (The sound output stopped")));

    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);

    // Reported once; the retries found no server until it came back. The
    // rate is the same, so the synthesizer and its selection stay.
    QCOMPARE(recorder.events.count(QStringLiteral("state DeviceError")), 1);
    QCOMPARE(recorder.events.first(), QStringLiteral("state DeviceError"));
    QCOMPARE(recorder.events.last(), QStringLiteral("state Ready"));
    // No "loaded": the bank was not read again.
    QVERIFY(!recorder.events.contains(QStringLiteral("loaded")));
    QCOMPARE(engine->currentSound(), 7);
    QCOMPARE(engine->currentKit(), 1);

    // The held note was silenced with the lost device; new ones sound.
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    QVERIFY(becomesQuiet(capture));
    playKey(*engine, 64, 100);
    float peaks[2];
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
}

// FluidSynth keeps what it is given while nothing renders: without care,
// everything played during an outage would come out at once with the first
// blocks after it, and a pedal held when the output went would stay down.
void TestEngine::notesPlayedWhileTheOutputIsGoneAreDropped()
{
    sharedEngine.reset();
    QSettings().setValue(QStringLiteral("sound/reverb"), 0);
    const auto engine = readyEngine();
    QVERIFY(engine);
    // The pedal is down when the output goes.
    controlChange(*engine, 64, 127);

    server.kill();
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::DeviceError, 10000);
    // Notes, pads, pedal and bend sent during the outage must all be dropped.
    controlChange(*engine, 64, 127);
    for (int note = 60; note < 72; ++note)
        playKey(*engine, note, 127);
    for (int pad = 0; pad < 8; ++pad)
        playPad(*engine, pad, 127);
    pitchBend(*engine, 8191);

    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    float peaks[2];
    // Nothing sent during the outage may sound once the output is back.
    QVERIFY(measure(capture, 4800, peaks));
    QVERIFY2(peaks[0] < quiet && peaks[1] < quiet,
             qPrintable(QStringLiteral("after the outage: %1 %2").arg(peaks[0]).arg(peaks[1])));

    // A key played now sounds, and stops: the pedal is up again.
    playKey(*engine, 69, 100);
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
    playKey(*engine, 69, 0);
    QVERIFY(becomesQuiet(capture));
}

// After a JACK server dies, the next client opened anywhere in the process
// makes libjack free the clients left from it. The output's device is one of
// them: it must not be closed after that.
void TestEngine::clientOpenedBeforeTheLossIsHandledDoesNotCrash()
{
    sharedEngine.reset();
    const auto engine = readyEngine();
    QVERIFY(engine);
    server.kill();
    // No events are processed meanwhile: the loss waits in the queue while
    // the server comes back and another client opens.
    QThread::msleep(1500);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    jack_status_t status;
    // JackNoStartServer keeps libjack from starting a server of its own; the test's server is
    // already back.
    jack_client_t* other = jack_client_open("tst_engine-other", JackNoStartServer, &status);
    QVERIFY(other);
    jack_client_close(other);

    // The loss is still handled after the new client was opened, then the engine recovers.
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::DeviceError, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(engine->state(), State::Ready, readyTimeoutMs);
    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    playKey(*engine, 69, 100);
    float peaks[2];
    QTRY_VERIFY(measure(capture, 1024, peaks) && peaks[0] > audible);
}

void TestEngine::lossReportedAfterTheEngineIsGoneIsDropped()
{
    sharedEngine.reset();
    auto engine = readyEngine();
    QVERIFY(engine);
    server.kill();
    // No events are processed meanwhile: the report waits in the queue.
    QThread::msleep(1500);
    // The engine is destroyed while its loss report is still queued.
    engine.reset();
    QCoreApplication::processEvents();
    // Delivers the queued report to an engine that no longer exists; the test passes if nothing
    // crashes.
    QCoreApplication::sendPostedEvents();
    // The server comes back for the tests that follow.
    QVERIFY2(server.start(), qPrintable(server.errorText()));
}

void TestEngine::noServerKeepsRetrying()
{
    sharedEngine.reset();
    JackServer later; // this process now looks for a server that is not there
    Engine engine;
    Recorder recorder(engine);
    engine.start();
    // The check depends on no other audio output being present.
    if (engine.state() == State::Ready)
        QSKIP("another audio server answered: this machine has a real output");
    QCOMPARE(engine.state(), State::NoDevice);
    QCOMPARE(engine.stateDetail(), QStringLiteral("No audio output device"));
    // The servers tried that gave no answer, in the order listed.
    QCOMPARE(engine.silentServers(),
             (QList<qv::audio::SoundServer>{qv::audio::SoundServer::PulseAudio, qv::audio::SoundServer::Jack}));
    // The bank is loaded all the same: its sounds can be seen and chosen.
    QCOMPARE(engine.sounds().size(), 10);
    QCOMPARE(engine.bankName(), QStringLiteral("Main bank"));
    engine.selectSound(5);
    engine.selectKit(1);

    QVERIFY2(later.start(), qPrintable(later.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), State::Ready, readyTimeoutMs);
    QVERIFY(engine.silentServers().isEmpty());
    // The output came at the rate the bank was loaded at: the same
    // synthesizer plays, with the sound chosen meanwhile.
    QCOMPARE(recorder.events,
             (QStringList{"loaded", "sound 0", "kit 0", "state NoDevice", "sound 5", "kit 1", "state Ready"}));
    // The output came at the rate the bank was loaded for, so no reload was needed.
    QCOMPARE(engine.sampleRate(), JackServer::sampleRate);
    QCOMPARE(engine.currentSound(), 5);
    QCOMPARE(engine.currentKit(), 1);
}

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
