/*
 * Exercises the audio synthesizer and its gain stage. The free helpers (gain ramp, soft clip,
 * preset family) are checked against worked figures. Whole Synthesizer objects load SoundFont
 * files that Sf2Writer writes into a temporary directory, render stereo blocks, and are judged by
 * peak level and by the frequency measured from zero crossings. SelectGate hooks the synthesizer's
 * program-select worker, so a test can freeze a select partway, play messages meanwhile and read
 * back which selects ran and in what order. initTestCase writes the piano bank that most tests
 * load, so it must run first.
 */
#include "audio/gainstage.h"
#include "audio/synthesizer.h"
#include "tests/support/sf2writer.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

using qv::audio::SoundEntry;
using qv::audio::Synthesizer;
using qv::testsupport::Sf2Writer;

using Entries = QList<SoundEntry>;
using Presets = QList<Sf2Writer::Preset>;
// Channel messages as the audio thread plays them: status, data1, data2.
using Messages = QList<quint32>;

namespace {

// Every Synthesizer here and frequencyOf use this rate, so frame counts convert to time: 2400
// frames are 50 ms and 9600 frames are 200 ms.
constexpr double rate = 48000.0;

std::vector<float> render(Synthesizer& synth, unsigned frames)
{
    // The buffer is interleaved stereo, two floats per frame, and is prefilled with 123 so any
    // sample that render leaves unwritten stands out. silentWithoutBank relies on this to prove
    // that a silent block is written as zeros.
    std::vector<float> buffer(std::size_t(frames) * 2, 123.0f);
    synth.render(buffer.data(), frames);
    return buffer;
}

// Largest absolute sample across both channels; an empty vector gives 0.
float peakOf(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float v : samples)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

// Frequency of the left channel from its rising zero crossings.
double frequencyOf(const std::vector<float>& interleaved)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < interleaved.size() / 2; ++i) {
        const float a = interleaved[2 * (i - 1)], b = interleaved[2 * i];
        if (a < 0.0f && b >= 0.0f) {
            // Linear interpolation places the crossing between the two frames: a = -0.2 and b =
            // 0.6 give i - 1 + 0.25.
            const double at = double(i - 1) + double(-a) / double(b - a);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // Counts the cycles between the first and last crossing over the frames they span: crossings
    // at 10, 119 and 228 give 2 * 48000 / 218 ≈ 440.4 Hz. Fewer than two crossings return 0.
    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

// Holds the synthesizer's worker at the start of every select until
// opened, and records the selects: "channel:bank/program".
class SelectGate
{
public:
    // The hook runs on the synthesizer's worker thread. It records the select and wakes
    // waitForSelects, then blocks until open. The predicate form of wait covers both a spurious
    // wake-up and an open that came before the wait. Once opened the gate stays open, so later
    // selects pass straight through.
    void attach(Synthesizer& synth)
    {
        synth.setSelectHook([this](int channel, int bank, int program) {
            std::unique_lock<std::mutex> lock(mutex);
            seen << QStringLiteral("%1:%2/%3").arg(channel).arg(bank).arg(program);
            changed.notify_all();
            changed.wait(lock, [this] { return isOpen; });
        });
    }
    // A guard against a hang, not a measure: the worker starts at once.
    bool waitForSelects(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns false on timeout, which the tests turn into a failure instead of a hang.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return seen.size() >= count; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex);
        isOpen = true;
        changed.notify_all();
    }
    // Returns a copy taken under the lock, since the worker may still be appending.
    QStringList selects()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool isOpen = false;
    QStringList seen;
};

QString entryText(const std::optional<SoundEntry>& entry)
{
    return entry ? QStringLiteral("%1/%2").arg(entry->bank).arg(entry->program) : QStringLiteral("none");
}

QString presetText(const Entries& entries)
{
    QStringList items;
    for (const SoundEntry& e : entries)
        items << QStringLiteral("(%1,%2,%3)").arg(e.bank).arg(e.program).arg(QString::fromUtf8(e.name));
    return items.join(QLatin1Char(' '));
}

} // namespace

class TestSynthesizer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void gainRamp_data();
    void gainRamp();
    void emptyBlockTakesTargetAtOnce();
    void softClipFigures_data();
    void softClipFigures();
    void softClipFollowsTanh();

    void silentWithoutBank();
    void setGainClamps_data();
    void setGainClamps();
    void renderRampsTowardsNewGain();
    void pitchBendIsClampedToFourteenBits_data();
    void pitchBendIsClampedToFourteenBits();
    void allNotesOffReleasesSustainedNotes();

    void playedDuringASelectIsKeptInOrder_data();
    void playedDuringASelectIsKeptInOrder();
    void burstOfSelectsLoadsOnlyTheLatest();
    void blockingSelectOvertakesAsks();

    void catalogueOrder_data();
    void catalogueOrder();
    void refusedFileKeepsPreviousBank_data();
    void refusedFileKeepsPreviousBank();
    void bankWithoutPresetsFails();
    void compressedBankLoadsAndSounds();
    void families_data();
    void families();

private:
    QString writeBank(const QString& name, const Presets& presets);
    // Owns the files written by writeBank; they are removed when the test object goes.
    QTemporaryDir dir;
    // Path of the bank written in initTestCase: presets 0/0 Piano, 0/1 Bright and kit 128/0.
    QString piano;
};

// Runs once before every other slot. A failed directory check stops the run, and a failed write
// leaves piano empty so that loadBank reports it.
void TestSynthesizer::initTestCase()
{
    QVERIFY(dir.isValid());
    piano = writeBank(QStringLiteral("piano.sf2"), {{0, 0, "Piano"}, {0, 1, "Bright"}, {128, 0, "Kit"}});
}

QString TestSynthesizer::writeBank(const QString& name, const Presets& presets)
{
    Sf2Writer writer;
    for (const auto& p : presets)
        writer.addPreset(p.bank, p.program, p.name);
    const QString path = dir.filePath(name);
    // An empty path comes back when the write fails, so the loadBank that follows fails and
    // reports it.
    return writer.write(path) ? path : QString();
}

void TestSynthesizer::gainRamp_data()
{
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("to");
    QTest::addColumn<QList<float>>("gains");
    // Each frame k of n gets from + (to - from) * (k + 1) / n. With 0.5 to 1.0 over 4 frames the
    // step is 0.125, so the first frame already moves and the last lands on the target.
    QTest::newRow("0.5 to 1.0 over 4 frames") << 0.5f << 1.0f << QList<float>{0.625f, 0.75f, 0.875f, 1.0f};
    QTest::newRow("steady gain") << 1.0f << 1.0f << QList<float>{1.0f, 1.0f, 1.0f, 1.0f};
    QTest::newRow("down to silence") << 1.0f << 0.0f << QList<float>{0.5f, 0.0f};
    QTest::newRow("single frame lands on target") << 0.2f << 0.9f << QList<float>{0.9f};
}

void TestSynthesizer::gainRamp()
{
    QFETCH(float, from);
    QFETCH(float, to);
    QFETCH(QList<float>, gains);
    // Frames start at 1.0, so each scaled sample equals the gain applied to its frame, on both
    // channels.
    std::vector<float> frames(gains.size() * 2, 1.0f);
    // The return value is the gain the next block starts from, which is the target.
    QCOMPARE(qv::audio::applyGainRamp(frames.data(), unsigned(gains.size()), from, to), to);
    for (int i = 0; i < gains.size(); ++i) {
        QCOMPARE(frames[2 * i], gains[i]);
        QCOMPARE(frames[2 * i + 1], gains[i]);
    }
}

void TestSynthesizer::emptyBlockTakesTargetAtOnce()
{
    // Nothing is touched (a null buffer would crash) and nothing is divided by 0.
    QCOMPARE(qv::audio::applyGainRamp(nullptr, 0, 0.5f, 1.0f), 1.0f);

    // Odd ramps still end exactly on the target.
    for (unsigned frames : {3u, 7u, 100u, 257u}) {
        std::vector<float> block(frames * 2, 1.0f);
        qv::audio::applyGainRamp(block.data(), frames, 0.1f, 0.7f);
        QCOMPARE(block[block.size() - 1], 0.7f);
    }
}

void TestSynthesizer::softClipFigures_data()
{
    QTest::addColumn<float>("in");
    QTest::addColumn<float>("out");
    QTest::newRow("quiet sample untouched") << 0.5f << 0.5f;
    QTest::newRow("knee untouched") << 0.8f << 0.8f;
    QTest::newRow("negative knee untouched") << -0.8f << -0.8f;
    // Above the 0.8 knee the curve is 0.8 + 0.2 * tanh((x - 0.8) / 0.2), so full scale gives 0.8 +
    // 0.2 * tanh(1) = 0.95232. Magnitudes up to 0.8 pass unchanged.
    QTest::newRow("full scale") << 1.0f << 0.95232f;
    QTest::newRow("1.3") << 1.3f << 0.99730f;
    QTest::newRow("-2.0 keeps its sign") << -2.0f << -0.999975f;
    QTest::newRow("huge") << 1e30f << 1.0f;
    QTest::newRow("infinite") << -std::numeric_limits<float>::infinity() << -1.0f;
}

void TestSynthesizer::softClipFigures()
{
    QFETCH(float, in);
    QFETCH(float, out);
    float sample = in;
    qv::audio::softClip(&sample, 1);
    QVERIFY2(std::fabs(sample - out) < 1e-4f, qPrintable(QString::number(double(sample), 'g', 9)));
    // Every row, infinite input included, must stay strictly inside (-1, 1) as well as within 1e-4
    // of its figure.
    QVERIFY(std::fabs(sample) < 1.0f);
}

void TestSynthesizer::softClipFollowsTanh()
{
    const float width = 1.0f - 0.8f;
    float previous = 0.8f;
    // Sweeps 200001 points from 0.8 to 20.8 in steps of 1e-4. softClipSample must match the exact
    // tanh curve to within 2e-6, and negating the input must negate the output exactly.
    for (int i = 0; i <= 200000; ++i) {
        const float x = 0.8f + float(i) * 1e-4f;
        const float exact = 0.8f + width * std::tanh((x - 0.8f) / width);
        const float fast = qv::audio::softClipSample(x);
        QVERIFY2(std::fabs(fast - exact) < 2e-6f, qPrintable(QString::number(double(x))));
        // Rising, up to single-precision rounding.
        QVERIFY2(fast >= previous - 1.2e-7f, qPrintable(QString::number(double(x))));
        QCOMPARE(qv::audio::softClipSample(-x), -fast);
        previous = fast;
    }
}

void TestSynthesizer::silentWithoutBank()
{
    // Without loadBank nothing sounds even after a select and a note-on, and both catalogues stay
    // empty.
    Synthesizer synth(rate);
    QCOMPARE(synth.sampleRate(), rate);
    synth.programSelect(0, {0, 0, "Piano"});
    synth.noteOn(0, 60, 100);
    const std::vector<float> block = render(synth, 512);
    QVERIFY(std::all_of(block.begin(), block.end(), [](float v) { return v == 0.0f; }));
    QVERIFY(synth.sounds().isEmpty());
    QVERIFY(synth.kits().isEmpty());
}

void TestSynthesizer::setGainClamps_data()
{
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("stored");
    QTest::newRow("above 1") << 1.5f << 1.0f;
    QTest::newRow("below 0") << -0.2f << 0.0f;
    QTest::newRow("in range") << 0.35f << 0.35f;
}

void TestSynthesizer::setGainClamps()
{
    QFETCH(float, gain);
    QFETCH(float, stored);
    Synthesizer synth(rate);
    // A new synthesizer starts at a target gain of 0.5.
    QCOMPARE(synth.targetGain(), 0.5f);
    synth.setGain(gain);
    QCOMPARE(synth.targetGain(), stored);
}

void TestSynthesizer::renderRampsTowardsNewGain()
{
    // Identical synthesizers; the others move from 0.5 to 1.0, so the ratio
    // of their outputs to the steady one's is the ramp. The signal stays
    // below the clipper's knee.
    Synthesizer steady(rate), ramped(rate), jumped(rate);
    // The same bank, preset, note and 1000 frames bring all three synthesizers to the same point
    // in the note before the gain changes.
    for (Synthesizer* synth : {&steady, &ramped, &jumped}) {
        QByteArray error;
        QVERIFY2(synth->loadBank(QFile::encodeName(piano), error), error.constData());
        synth->programSelect(0, synth->sounds().first());
        synth->noteOn(0, 69, 127);
        render(*synth, 1000);
    }
    ramped.setGain(1.0f);
    jumped.setGain(1.0f);
    render(jumped, 0); // an empty block reaches the target at once
    const std::vector<float> a = render(steady, 4), b = render(ramped, 4), c = render(jumped, 4);
    const std::vector<float> a2 = render(steady, 64), b2 = render(ramped, 64);
    // Below 0.8 the soft clip leaves samples alone, so it does not bend the ratios; above 0.01
    // there is enough signal to compare.
    QVERIFY(peakOf(a2) > 0.01f && peakOf(b2) < 0.8f);
    // The steady output stays at gain 0.5 while the ramp reaches 0.625, 0.75, 0.875 and 1.0, so
    // the ratios run from 1.25 to 2.0. expected[i / 2] maps both interleaved samples of a frame to
    // the same ratio.
    const float expected[] = {1.25f, 1.5f, 1.75f, 2.0f};
    int compared = 0;
    for (int i = 0; i < 8; ++i) {
        // Near-zero samples are skipped so the division does not magnify rounding, and at least
        // four samples must remain.
        if (std::fabs(a[i]) > 1e-3f) {
            ++compared;
            QVERIFY2(std::fabs(b[i] / a[i] - expected[i / 2]) < 1e-4f, qPrintable(QString::number(i)));
            QVERIFY2(std::fabs(c[i] / a[i] - 2.0f) < 1e-4f, qPrintable(QString::number(i)));
        }
    }
    QVERIFY(compared >= 4);
    // In the next block the ramp has finished, and the ratio holds at 2.
    for (std::size_t i = 0; i < a2.size(); ++i) {
        if (std::fabs(a2[i]) > 1e-3f)
            QVERIFY(std::fabs(b2[i] / a2[i] - 2.0f) < 1e-4f);
    }
}

void TestSynthesizer::pitchBendIsClampedToFourteenBits_data()
{
    QTest::addColumn<int>("bend");
    QTest::addColumn<double>("frequency");
    // The sample plays 440.4 Hz at its root key; the bend range is two
    // semitones. An unclamped 9000 would be refused by the library and
    // leave the pitch where it was.
    QTest::newRow("-9000 bends fully down") << -9000 << 392.3;
    QTest::newRow("-8192 bends fully down") << -8192 << 392.3;
    QTest::newRow("0 is the centre") << 0 << 440.4;
    // Two semitones either side of 440.4 Hz give 440.4 * 2^(-2/12) ≈ 392.3 and 440.4 * 2^(2/12) ≈
    // 494.3. 9000 becomes 8191, whose shortfall from a full bend is far inside the 2 Hz tolerance.
    QTest::newRow("9000 bends fully up") << 9000 << 494.3;
}

void TestSynthesizer::pitchBendIsClampedToFourteenBits()
{
    QFETCH(int, bend);
    QFETCH(double, frequency);
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(piano), error), error.constData());
    synth.programSelect(0, synth.sounds().first());
    // Controller 91 is the General MIDI reverb send; at 0, no reverb mixes into the measured wave.
    synth.controlChange(0, 91, 0);
    synth.pitchBend(0, bend > 0 ? -3000 : 3000); // something to move away from
    synth.pitchBend(0, bend);
    synth.noteOn(0, 69, 100);
    // The first 50 ms cover the attack; the next 200 ms are measured.
    render(synth, 2400);
    const double measured = frequencyOf(render(synth, 9600));
    QVERIFY2(std::fabs(measured - frequency) < 2.0, qPrintable(QString::number(measured)));
}

void TestSynthesizer::allNotesOffReleasesSustainedNotes()
{
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(piano), error), error.constData());
    synth.programSelect(0, synth.sounds().first());
    synth.controlChange(0, 91, 0);
    // Controller 64 at 127 holds the sustain pedal down, so the note-off below leaves the note
    // sounding.
    synth.controlChange(0, 64, 127);
    synth.noteOn(0, 60, 100);
    render(synth, 960);
    synth.noteOff(0, 60);
    render(synth, 9600);
    QVERIFY(peakOf(render(synth, 960)) > 0.01f); // held by the pedal

    synth.allNotesOff();
    render(synth, 9600);
    // The block is exactly 0 after 200 ms because allNotesOff ended the held note as well.
    QCOMPARE(peakOf(render(synth, 960)), 0.0f);

    // The pedal is up again: a released note stops.
    synth.noteOn(0, 60, 100);
    render(synth, 960);
    synth.noteOff(0, 60);
    render(synth, 9600);
    QCOMPARE(peakOf(render(synth, 960)), 0.0f);
}

void TestSynthesizer::playedDuringASelectIsKeptInOrder_data()
{
    // Each message packs status, key and velocity into one integer, the form in which the test
    // loop unpacks them for play.
    const auto on = [](int key) { return quint32(0x90 << 16 | key << 8 | 100); };
    const auto off = [](int key) { return quint32(0x80 << 16 | key << 8 | 64); };
    // Keys follow equal temperament from 440.4 Hz at key 69, so key 57 gives 220.2 Hz. The first
    // row therefore ends on its last note-on after the earlier note-offs.
    QTest::addColumn<Messages>("held");
    QTest::addColumn<double>("frequency");
    // Key 60 sounds (261.9 Hz) when the select starts; the sample plays
    // 440.4 Hz at key 69.
    QTest::newRow("note-offs and note-ons in order") << Messages{off(60), on(69), off(69), on(57)} << 220.2;
    // 0xE07F7F is a pitch bend on channel 0 at its highest value, two semitones up, so key 57 at
    // 220.2 Hz sounds as 247.2 Hz.
    QTest::newRow("a bend before the note bends it") << Messages{off(60), 0xE07F7Fu, on(57)} << 247.2;
    // 60's note-off is among the dropped ones, and yet 60 ends.
    Messages flood{off(60)};
    // Adds 1100 control-change messages on channel 0 with values 100 to 127. The row expects the
    // final note-on of key 64 to sound at 440.4 * 2^(-5/12) ≈ 329.9 Hz.
    for (int i = 0; i < 1100; ++i)
        flood << quint32(0xB00B00 | (100 + i % 28));
    flood << on(64);
    QTest::newRow("more than fit: every note ends, the later ones play") << flood << 329.9;
}

// The audio thread never enters FluidSynth while a select holds it: what it
// plays then waits, in order, for the first block after the select, and the
// sound already playing goes on meanwhile.
void TestSynthesizer::playedDuringASelectIsKeptInOrder()
{
    QFETCH(Messages, held);
    QFETCH(double, frequency);
    SelectGate gate;
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(piano), error), error.constData());
    synth.programSelect(0, {0, 0, "Piano"});
    synth.controlChange(0, 91, 0);
    // play takes raw status and data bytes, the path that the held messages below also take.
    synth.play(0x90, 60, 100);
    render(synth, 2400);

    gate.attach(synth);
    // Declared after synth, the guard runs before synth's destructor, so a failed check cannot
    // leave the worker blocked in the hook while the synthesizer is destroyed.
    const auto opened = qScopeGuard([&] { gate.open(); }); // before the synthesizer goes
    synth.requestProgram(0, {0, 1, "Bright"});
    QVERIFY(gate.waitForSelects(1));
    // The worker is parked inside the hook, so the select of 0/1 is still in progress.
    QVERIFY(synth.loading());
    for (quint32 m : held)
        synth.play(std::uint8_t(m >> 16), std::uint8_t(m >> 8), std::uint8_t(m));
    render(synth, 2400);
    double measured = frequencyOf(render(synth, 9600));
    // Key 60 still sounds from the earlier piano note while the held messages wait.
    QVERIFY2(std::fabs(measured - 261.9) < 2.0, qPrintable(QStringLiteral("during the select: %1").arg(measured)));

    gate.open();
    synth.waitUntilLoaded();
    QVERIFY(!synth.loading());
    QCOMPARE(entryText(synth.selectedProgram(0)), QStringLiteral("0/1"));
    // The first block after the select plays the held messages, and 2400 frames let the new note
    // settle before it is measured.
    render(synth, 2400);
    measured = frequencyOf(render(synth, 9600));
    QVERIFY2(std::fabs(measured - frequency) < 2.0, qPrintable(QStringLiteral("after: %1").arg(measured)));
    // Only the one select ran; the held messages did not trigger another.
    QCOMPARE(gate.selects(), QStringList{"0:0/1"});
}

// A fast turn of the encoder: while one preset loads, the channel is asked
// for many others; only the last of them loads next, and an ask for another
// channel made meanwhile is not held up by the later ones.
void TestSynthesizer::burstOfSelectsLoadsOnlyTheLatest()
{
    // Sounds are ordered by program, so sounds()[i] is program i and kits()[1] is kit 128/1.
    Presets presets{{128, 0, "Kit"}, {128, 1, "Kit 2"}};
    for (int program = 0; program < 12; ++program)
        presets.append({0, program, QByteArray("Sound ") + QByteArray::number(program)});
    const QString path = writeBank(QStringLiteral("twelve.sf2"), presets);
    SelectGate gate;
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(path), error), error.constData());

    gate.attach(synth);
    const auto opened = qScopeGuard([&] { gate.open(); });
    synth.requestProgram(0, synth.sounds()[1]);
    QVERIFY(gate.waitForSelects(1));
    // While the gate holds the select of program 1, programs 2 to 11 are requested, with the
    // channel 9 kit requested between programs 5 and 6.
    for (int i = 2; i < 12; ++i) {
        synth.requestProgram(0, synth.sounds()[i]);
        if (i == 5)
            synth.requestProgram(9, synth.kits()[1]);
    }
    QVERIFY(synth.loading());
    gate.open();
    synth.waitUntilLoaded();
    // Programs 2 to 10 never reach the hook, and the channel 9 request loads before program 11.
    QCOMPARE(gate.selects(), (QStringList{"0:0/1", "9:128/1", "0:0/11"}));
    QCOMPARE(entryText(synth.selectedProgram(0)), QStringLiteral("0/11"));
    QCOMPARE(entryText(synth.selectedProgram(9)), QStringLiteral("128/1"));
}

// A blocking select (the output reopening) comes after the asks before it,
// and a synthesizer destroyed with asks still open waits for its worker.
void TestSynthesizer::blockingSelectOvertakesAsks()
{
    // Ten rounds with fresh synthesizers give the worker varied timing against the blocking select
    // and against destruction.
    for (int round = 0; round < 10; ++round) {
        auto synth = std::make_unique<Synthesizer>(rate);
        QByteArray error;
        QVERIFY2(synth->loadBank(QFile::encodeName(piano), error), error.constData());
        synth->requestProgram(0, {0, 1, "Bright"});
        synth->requestProgram(9, {128, 0, "Kit"});
        synth->programSelect(0, {0, 0, "Piano"});
        // programSelect has returned with 0/0 in place, after the requests queued before it.
        QCOMPARE(entryText(synth->selectedProgram(0)), QStringLiteral("0/0"));
        synth->requestProgram(0, {0, 1, "Bright"});
        // The unique_ptr destroys the synthesizer at the end of each round, with these requests
        // possibly still pending.
        synth->requestProgram(0, {0, 0, "Piano"});
    }
}

void TestSynthesizer::catalogueOrder_data()
{
    QTest::addColumn<Presets>("presets");
    QTest::addColumn<Entries>("sounds");
    QTest::addColumn<Entries>("kits");
    // Sounds sort by program and then by bank, so 0/4 and 8/4 come before 0/5. Banks from 128 up
    // are kits; 127 and below are sounds.
    QTest::newRow("program first, then bank")
        << Presets{{8, 4, "Var"}, {0, 5, "Five"}, {0, 4, "Four"}, {128, 0, "Kit"}}
        << Entries{{0, 4, "Four"}, {8, 4, "Var"}, {0, 5, "Five"}} << Entries{{128, 0, "Kit"}};
    QTest::newRow("drum kits only") << Presets{{128, 25, "Electro"}, {128, 0, "Standard"}} << Entries{}
                                    << Entries{{128, 0, "Standard"}, {128, 25, "Electro"}};
    QTest::newRow("127 is melodic, 129 a kit")
        << Presets{{129, 3, "Kit B"}, {127, 0, "Melodic"}} << Entries{{127, 0, "Melodic"}} << Entries{{129, 3, "Kit B"}};
}

void TestSynthesizer::catalogueOrder()
{
    QFETCH(Presets, presets);
    QFETCH(Entries, sounds);
    QFETCH(Entries, kits);
    // Each row writes its own file, named after the data tag.
    const QString path = writeBank(QStringLiteral("%1.sf2").arg(QTest::currentDataTag()), presets);
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(path), error), error.constData());
    QCOMPARE(presetText(synth.sounds()), presetText(sounds));
    QCOMPARE(presetText(synth.kits()), presetText(kits));

    // The first entry plays on its channel.
    const bool drumsOnly = sounds.isEmpty();
    // Channel 9 is the General MIDI drum channel, where key 36 is a kick drum; a bank with no
    // sounds is tried on it.
    const int channel = drumsOnly ? 9 : 0;
    synth.programSelect(channel, drumsOnly ? synth.kits().first() : synth.sounds().first());
    synth.noteOn(channel, drumsOnly ? 36 : 60, 100);
    render(synth, 960);
    QVERIFY(peakOf(render(synth, 960)) > 0.01f);
}

// The FluidSynth the program links reads .sf3 banks (Ogg Vorbis samples),
// so the bank chooser offers them.
void TestSynthesizer::compressedBankLoadsAndSounds()
{
    Sf2Writer writer;
    writer.addPreset(0, 0, "Packed Piano").addPreset(128, 0, "Packed Kit");
    const QByteArray bytes = writer.dataSf3();
    QVERIFY(!bytes.isEmpty());
    // OggS is the Ogg page signature, present when the samples were written compressed.
    QVERIFY(bytes.contains("OggS"));
    const QString path = dir.filePath(QStringLiteral("packed.sf3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY2(synth.loadBank(QFile::encodeName(path), error), error.constData());
    QCOMPARE(presetText(synth.sounds()), QStringLiteral("(0,0,Packed Piano)"));
    QCOMPARE(presetText(synth.kits()), QStringLiteral("(128,0,Packed Kit)"));
    synth.programSelect(0, synth.sounds().first());
    synth.noteOn(0, 69, 100);
    QVERIFY(peakOf(render(synth, 4800)) > 0.01f);
}

void TestSynthesizer::refusedFileKeepsPreviousBank_data()
{
    QTest::addColumn<Sf2Writer::Damage>("damage");
    QTest::newRow("empty file") << Sf2Writer::Damage::Empty;
    QTest::newRow("not a RIFF file") << Sf2Writer::Damage::NotRiff;
    QTest::newRow("truncated") << Sf2Writer::Damage::Truncated;
    QTest::newRow("corrupt preset table") << Sf2Writer::Damage::CorruptPresetTable;
}

void TestSynthesizer::refusedFileKeepsPreviousBank()
{
    QFETCH(Sf2Writer::Damage, damage);
    const QString broken = dir.filePath(QStringLiteral("%1.sf2").arg(QTest::currentDataTag()));
    QVERIFY(Sf2Writer::writeDamaged(damage, broken));

    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY(!synth.loadBank(QFile::encodeName(broken), error));
    // Why, not only that the file failed to load (FluidSynth's last word).
    QVERIFY(!error.isEmpty());
    QVERIFY2(!error.contains("Failed to load SoundFont"), error.constData());

    // Loading piano after a failure works. A second failure must then leave the piano catalogue as
    // it was and still playable.
    QVERIFY2(synth.loadBank(QFile::encodeName(piano), error), error.constData());
    const QString before = presetText(synth.sounds()) + presetText(synth.kits());
    error.clear();
    QVERIFY(!synth.loadBank(QFile::encodeName(broken), error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(presetText(synth.sounds()) + presetText(synth.kits()), before);

    synth.programSelect(0, synth.sounds().first());
    synth.noteOn(0, 60, 100);
    render(synth, 960);
    QVERIFY(peakOf(render(synth, 960)) > 0.01f);
}

void TestSynthesizer::bankWithoutPresetsFails()
{
    const QString empty = writeBank(QStringLiteral("empty.sf2"), {});
    Synthesizer synth(rate);
    QByteArray error;
    QVERIFY(synth.loadBank(QFile::encodeName(piano), error));
    QVERIFY(!synth.loadBank(QFile::encodeName(empty), error));
    // Unlike a refused file, a file that parses but has no presets empties both catalogues and
    // reports exactly this message.
    QCOMPARE(error, "No sound in " + QFile::encodeName(empty));
    QVERIFY(synth.sounds().isEmpty());
    QVERIFY(synth.kits().isEmpty());
}

void TestSynthesizer::families_data()
{
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("family");
    // The family is the program divided by 8, rounded down: 73 gives 9, 127 gives 15, and 128
    // gives 16, past the sixteen families.
    QTest::newRow("program 0") << 0 << 0;
    QTest::newRow("program 7") << 7 << 0;
    QTest::newRow("program 8") << 8 << 1;
    QTest::newRow("program 73") << 73 << 9;
    QTest::newRow("program 127") << 127 << 15;
    QTest::newRow("program 128 is past the families") << 128 << 16;
}

void TestSynthesizer::families()
{
    QFETCH(int, program);
    QFETCH(int, family);
    QCOMPARE(qv::audio::familyOf({0, program, {}}), family);
}

// Generates a main that runs every test slot in declaration order without creating an application
// object.
QTEST_APPLESS_MAIN(TestSynthesizer)
#include "tst_synthesizer.moc"
