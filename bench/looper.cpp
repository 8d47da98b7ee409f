// The looper's playback: how close to their recorded frames the events of a
// take sound, whether a long loop wanders off the audio clock, and what a
// long take with many layers costs in memory.
//
// Timing. For each period the benchmark starts its own jackd (dummy driver,
// 48 kHz, synchronous: a late client delays the cycle rather than missing
// it, so the figures are the program's and not the machine's load) and runs the program's sound engine in this process on it, with a
// bank the tests' writer makes (a looped sine with a sharp attack and an
// instant release) and no reverb or chorus. It plays a script of 1,000 notes
// at irregular frames (a note every 2400 + 0..1000 frames, none on a
// multiple of 64, each 1200 frames long, silence between) through
// Engine::playScript() and records the engine's output with a client of its
// own. The recording's clock is not the engine's, so each onset is compared
// with the first: error = (onset - first onset) - (frame - first frame).
// FluidSynth starts a note at its next 64-frame step, so that is the floor:
// target every note within 64 frames. The same script is also rendered
// offline (a synthesizer played by the playback cursor block by block at the
// same periods), where the output's clock is the script's and each onset's
// delay after its frame can be read directly. The figures "on the grid"
// take FluidSynth's 64-frame steps into account (their phase chosen to fit
// best): how many notes sound at one and the same delay after the first
// step at or after their frame, and how far from that delay the others are.
// All of them at one delay means the program adds no error of its own.
//
// Drift. A looping script 2.3456 s long (112589 frames, a multiple of no
// period) is played by the playback cursor for 10 minutes of frames in
// blocks of 256, of 64 and of irregular sizes, with a render that only
// counts frames; each event's frame when it is sent is compared with
// origin + pass * length + its frame. Target: no event of any pass off by
// one frame or more. On JACK, the same kind of loop (four notes) plays for
// 30 s on the engine at each period and its onsets are compared with the
// first as above; on the grid, a loop that drifted by a frame would put a
// note a step off whenever its frame fell next to a step.
//
// Memory. What the looper and the engine keep for a take of 30 minutes with
// 20 layers of dense playing (10 notes a second, the sustain pedal, the
// modulation wheel and pitch bend: 25 events a second, 45,000 a layer): the
// take, the layer in progress and the script the engine plays; at a close,
// the new script beside the old one, which the render callback hands back
// to the GUI thread at its next block and the engine frees a moment later
// (its retire timer). Resident memory
// (VmRSS), its high-water mark (VmHWM) during the close of the 20th layer,
// and the heap in use (mallinfo2), each against before the take. Target:
// under 50 MiB more at every moment, between overdubs and during a close.
// Also: how long Take::script() takes for the whole take (the GUI thread
// runs it at every overdub's close).
//
// Usage: bench_looper [--notes 1000] [--periods 64,256] [--loop-seconds 30]
//                     [--drift-minutes 10] [--seed 1] [--only timing|drift|memory]
// Exit code 0 every target met, 1 one missed, 2 could not measure (no
// jackd, the engine not ready on JACK).

#include "audio/engine.h"
#include "audio/playback.h"
#include "audio/synthesizer.h"
#include "instrument/take.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using qv::audio::Engine;
using qv::audio::packMessage;
using qv::audio::PlaybackCursor;
using qv::audio::PlaybackScript;
using qv::testsupport::JackServer;

constexpr double rate = 48000.0;
constexpr std::int64_t fluidStep = 64;
constexpr std::int64_t noteFrames = 1200;
constexpr double targetMemoryMiB = 50.0;
constexpr int readyTimeoutMs = 30000;
// The take's keys play back on a channel of their own (Take::soundChannels).
constexpr std::uint8_t playbackChannel = 1;

struct Options
{
    int notes = 1000;
    QList<unsigned> periods{64, 256};
    double loopSeconds = 30.0;
    double driftMinutes = 10.0;
    unsigned seed = 1;
    QString only;
};

enum class Verdict { Met,
                     Missed,
                     NotMeasured };

std::int64_t magnitude(std::int64_t v)
{
    return v < 0 ? -v : v;
}

Verdict worse(Verdict a, Verdict b)
{
    return std::max(a, b);
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The high-water mark of the resident memory (VmHWM), which writing 5 to
// clear_refs brings down to the current figure.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Bytes the program holds from malloc, mapped blocks included.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// ---------------------------------------------------------------- scripts

// Notes at irregular frames, none on FluidSynth's grid, with silence
// between, as a phrase recorded by hand falls. All on one key: the bank's
// sine rises to the onset's level in a time that depends on its pitch, and
// that would blur the figures on the grid.
constexpr std::uint8_t key = 69;
PlaybackScript phrase(int notes, unsigned seed)
{
    PlaybackScript script;
    script.programs.push_back({playbackChannel, 0, 0});
    script.layers = 1;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> gap(0, 1000);
    std::int64_t frame = 1000;
    for (int i = 0; i < notes; ++i) {
        if (frame % fluidStep == 0)
            ++frame;
        script.events.push_back({frame, packMessage(0x90 | playbackChannel, key, 100), 0});
        script.events.push_back({frame + noteFrames, packMessage(0x80 | playbackChannel, key, 0), 0});
        frame += 2400 + gap(random);
    }
    script.length = frame;
    return script;
}

constexpr std::int64_t loopLength = 112589; // 2.3456 s at 48 kHz

// A loop of four notes with the pedal, a wheel and a bend between, its last
// event on its last frame.
PlaybackScript loopScript()
{
    PlaybackScript script;
    script.programs.push_back({playbackChannel, 0, 0});
    script.layers = 1;
    script.loop = true;
    script.length = loopLength;
    const std::int64_t starts[] = {1001, 30011, 61237, 90001};
    for (int i = 0; i < 4; ++i) {
        script.events.push_back({starts[i], packMessage(0x90 | playbackChannel, key, 100), 0});
        script.events.push_back({starts[i] + noteFrames, packMessage(0x80 | playbackChannel, key, 0), 0});
    }
    script.events.push_back({20000, packMessage(0xB0 | playbackChannel, 64, 127), 0});
    script.events.push_back({50000, packMessage(0xB0 | playbackChannel, 64, 0), 0});
    script.events.push_back({70003, packMessage(0xB0 | playbackChannel, 1, 40), 0});
    script.events.push_back({80007, packMessage(0xE0 | playbackChannel, 0, 70), 0});
    // Wheel and bend back before the last note, so that it sounds like
    // the others, and the pedal let go again on the loop's last frame.
    script.events.push_back({88001, packMessage(0xB0 | playbackChannel, 1, 0), 0});
    script.events.push_back({88003, packMessage(0xE0 | playbackChannel, 0, 64), 0});
    script.events.push_back({loopLength - 1, packMessage(0xB0 | playbackChannel, 64, 0), 0});
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return script;
}

// The frames of the note-ons from the script's frame 0, over `frames`.
std::vector<std::int64_t> noteOnFrames(const PlaybackScript& script, std::int64_t frames)
{
    std::vector<std::int64_t> starts;
    for (std::int64_t pass = 0;; ++pass) {
        const std::int64_t base = pass * script.length;
        if (base >= frames || (!script.loop && pass > 0))
            break;
        for (const auto& e : script.events) {
            if ((e.message >> 16 & 0xF0) == 0x90 && (e.message & 0x7F) != 0 && base + e.frame < frames)
                starts.push_back(base + e.frame);
        }
    }
    return starts;
}

// ---------------------------------------------------------------- onsets

// The same rule as the capture's (tests/support/jackcapture.h), for
// buffers rendered here.
struct OnsetDetector
{
    std::uint64_t quietRun = 0;
    bool armed = false;
    std::uint64_t frame = 0;
    std::vector<std::int64_t> onsets;

    void feed(const float* interleaved, std::int64_t frames)
    {
        for (std::int64_t i = 0; i < frames; ++i, ++frame) {
            const float level = std::max(std::fabs(interleaved[2 * i]), std::fabs(interleaved[2 * i + 1]));
            if (quietRun >= JackCapture::quietFrames)
                armed = true;
            if (level > JackCapture::loud && armed) {
                armed = false;
                onsets.push_back(std::int64_t(frame));
            }
            quietRun = level < JackCapture::quiet ? quietRun + 1 : 0;
        }
    }
};

struct Timing
{
    int expected = 0;
    int matched = 0;
    int extra = 0;
    std::vector<std::int64_t> errors; // of the matched notes, in order
    // On FluidSynth's grid: the notes at one delay after their step, and
    // the largest distance of the others from it.
    int onGrid = 0;
    std::int64_t offGrid = 0;
};

// Pairs the onsets with the expected frames, both measured from their
// first: each expected note takes the onset nearest to where it should be,
// within half the shortest gap.
Timing compare(const std::vector<std::int64_t>& onsets, const std::vector<std::int64_t>& expected)
{
    Timing t;
    t.expected = int(expected.size());
    if (onsets.empty() || expected.empty())
        return t;
    const std::int64_t window = 1000;
    std::vector<bool> used(onsets.size(), false);
    std::vector<std::int64_t> matchedExpected;
    for (const std::int64_t frame : expected) {
        const std::int64_t want = onsets[0] + (frame - expected[0]);
        const auto at = std::lower_bound(onsets.begin(), onsets.end(), want);
        std::int64_t best = -1;
        for (auto it = at == onsets.begin() ? at : at - 1; it != onsets.end() && it <= at; ++it) {
            if (best < 0 || magnitude(*it - want) < magnitude(onsets[std::size_t(best)] - want))
                best = it - onsets.begin();
        }
        if (best >= 0 && magnitude(onsets[std::size_t(best)] - want) <= window && !used[std::size_t(best)]) {
            used[std::size_t(best)] = true;
            t.errors.push_back(onsets[std::size_t(best)] - want);
            matchedExpected.push_back(frame);
            ++t.matched;
        }
    }
    // Onsets after the last note expected (a loop heard on until it
    // stopped) are not extra.
    const std::int64_t end = onsets[0] + (expected.back() - expected[0]) + window;
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        if (!used[i] && onsets[i] <= end)
            ++t.extra;
    }
    // Each note should start at the first of FluidSynth's steps at or after
    // its frame, and sound loud a fixed time after it. The steps' phase
    // against the script is unknown: the one that puts the most notes at
    // one delay after their step is taken. FluidSynth's first note from a
    // voice it has not used before rises more slowly, which puts that one
    // a few frames later: the figure is the count at the common delay and
    // the largest distance from it of the others.
    for (std::int64_t phase = 0; phase < fluidStep; ++phase) {
        const auto step = [phase](std::int64_t f) {
            return ((f + phase + fluidStep - 1) / fluidStep) * fluidStep - phase;
        };
        std::map<std::int64_t, int> delays;
        std::vector<std::int64_t> delay;
        for (std::size_t i = 0; i < matchedExpected.size(); ++i) {
            // The onset less its step, both from the first note's.
            const std::int64_t heard = t.errors[i] + (matchedExpected[i] - matchedExpected[0]) - t.errors[0];
            delay.push_back(heard - (step(matchedExpected[i]) - step(matchedExpected[0])));
            ++delays[delay.back()];
        }
        const auto common = std::max_element(delays.begin(), delays.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (common == delays.end() || common->second <= t.onGrid)
            continue;
        t.onGrid = common->second;
        t.offGrid = 0;
        for (const std::int64_t d : delay)
            t.offGrid = std::max(t.offGrid, magnitude(d - common->first));
    }
    return t;
}

std::int64_t maxAbs(const std::vector<std::int64_t>& values)
{
    std::int64_t worst = 0;
    for (const std::int64_t v : values)
        worst = std::max(worst, magnitude(v));
    return worst;
}

double medianAbs(std::vector<std::int64_t> values)
{
    if (values.empty())
        return 0.0;
    for (auto& v : values)
        v = magnitude(v);
    std::sort(values.begin(), values.end());
    return double(values[values.size() / 2]);
}

int within(const std::vector<std::int64_t>& values, std::int64_t limit)
{
    return int(std::count_if(values.begin(), values.end(), [limit](std::int64_t v) { return magnitude(v) <= limit; }));
}

bool printTiming(const char* what, const Timing& t)
{
    const bool met = t.matched == t.expected && t.extra == 0 && within(t.errors, fluidStep) == t.expected;
    std::printf("  %-22s %4d/%d notes heard, %d extra onsets; error max %lld, median %.0f frames; "
                "%d within %lld; on the grid %d, the others within %lld\n",
                what, t.matched, t.expected, t.extra, static_cast<long long>(maxAbs(t.errors)), medianAbs(t.errors),
                within(t.errors, fluidStep), static_cast<long long>(fluidStep), t.onGrid,
                static_cast<long long>(t.offGrid));
    return met;
}

// ---------------------------------------------------------------- offline

// A synthesizer with the bank, the script's sound on its channel, no reverb
// or chorus, played by the cursor in blocks of `period`.
Timing renderOffline(const QString& bank, const PlaybackScript& script, unsigned period, std::int64_t& minDelay,
                     std::int64_t& maxDelay, bool& ok)
{
    ok = false;
    qv::audio::Synthesizer synth(rate);
    QByteArray error;
    if (!synth.loadBank(QFile::encodeName(bank), error) || synth.sounds().isEmpty())
        return {};
    synth.programSelect(playbackChannel, synth.sounds().first());
    Engine::applyLevelTo(synth, Engine::Reverb, 0);
    Engine::applyLevelTo(synth, Engine::Chorus, 0);
    // Some silence first, so that the first note is seen as an onset.
    const std::int64_t origin = 4800 + 17;
    PlaybackCursor cursor;
    std::vector<float> block(std::size_t(period) * 2);
    OnsetDetector detector;
    float* out = nullptr;
    const auto render = [&](std::int64_t count) {
        synth.render(out, unsigned(count));
        out += count * 2;
    };
    const auto send = [&](std::uint32_t m) { synth.play(std::uint8_t(m >> 16), std::uint8_t(m >> 8), std::uint8_t(m)); };
    for (std::int64_t from = 0;; from += period) {
        out = block.data();
        const bool more = cursor.play(script, origin, from, period, send, render);
        detector.feed(block.data(), period);
        if (!more)
            break;
    }
    std::vector<std::int64_t> expected = noteOnFrames(script, script.length);
    Timing t = compare(detector.onsets, expected);
    minDelay = maxDelay = detector.onsets.empty() ? 0 : detector.onsets[0] - (origin + expected[0]);
    for (std::size_t i = 0; i < detector.onsets.size() && i < expected.size(); ++i) {
        const std::int64_t delay = detector.onsets[i] - (origin + expected[i]);
        minDelay = std::min(minDelay, delay);
        maxDelay = std::max(maxDelay, delay);
    }
    ok = true;
    return t;
}

// ---------------------------------------------------------------- JACK

struct JackRig
{
    JackServer server;
    std::unique_ptr<Engine> engine;
    JackCapture capture;

    explicit JackRig(unsigned period)
        : server(period)
    {
    }

    bool start()
    {
        if (!server.start()) {
            std::printf("period %u: jackd did not start: %s\n", server.periodFrames(), qPrintable(server.errorText()));
            return false;
        }
        QSettings().clear();
        engine = std::make_unique<Engine>();
        engine->start();
        QElapsedTimer timer;
        timer.start();
        while (engine->state() != Engine::State::Ready && timer.elapsed() < readyTimeoutMs)
            pump(10);
        if (engine->state() != Engine::State::Ready || engine->backendName() != QLatin1String("JACK")) {
            std::printf("period %u: engine not ready on JACK (%s)\n", server.periodFrames(),
                        qPrintable(engine->stateDetail()));
            return false;
        }
        engine->setLevel(Engine::Reverb, 0);
        engine->setLevel(Engine::Chorus, 0);
        if (!capture.connectTo("Quavermint")) {
            std::printf("period %u: could not record the engine's output\n", server.periodFrames());
            return false;
        }
        pump(300);
        return true;
    }

    // Plays the script from a moment ahead for `frames` of the engine's
    // clock (then stops it) and returns the onsets heard, or false when the
    // engine's clock stalled.
    bool play(const PlaybackScript& script, std::int64_t frames, std::vector<std::int64_t>& onsets)
    {
        capture.restart();
        QElapsedTimer timer;
        timer.start();
        while (capture.frames() == 0 && timer.elapsed() < 5000)
            pump(5);
        const std::int64_t origin = engine->framePosition() + std::int64_t(0.2 * rate);
        if (!engine->playScript(script, origin))
            return false;
        const std::int64_t until = origin + frames + 4800;
        const qint64 limitMs = qint64(double(until - engine->framePosition()) / rate * 3000.0) + 10000;
        timer.restart();
        while (engine->framePosition() < until) {
            if (timer.elapsed() > limitMs) {
                std::printf("  the engine's clock stalled\n");
                return false;
            }
            pump(20);
        }
        engine->stopScript();
        pump(100);
        onsets.clear();
        for (const std::uint64_t frame : capture.onsets())
            onsets.push_back(std::int64_t(frame));
        return true;
    }
};

// ---------------------------------------------------------------- parts

Verdict timingPart(const Options& options, const QString& bank)
{
    const PlaybackScript script = phrase(options.notes, options.seed);
    const std::vector<std::int64_t> expected = noteOnFrames(script, script.length);
    std::printf("Playback timing: %d notes over %.1f s, a note every 2400 + 0..1000 frames, none on a multiple "
                "of 64\n",
                options.notes, double(script.length) / rate);
    Verdict verdict = Verdict::Met;
    for (const unsigned period : options.periods) {
        std::int64_t minDelay = 0;
        std::int64_t maxDelay = 0;
        bool ok = false;
        const Timing offline = renderOffline(bank, script, period, minDelay, maxDelay, ok);
        std::printf("period %u\n", period);
        if (!ok) {
            std::printf("  the offline synthesizer did not load the bank\n");
            return Verdict::NotMeasured;
        }
        if (!printTiming("offline:", offline))
            verdict = worse(verdict, Verdict::Missed);
        std::printf("  %-22s each onset %lld to %lld frames after its frame\n", "offline delay:",
                    static_cast<long long>(minDelay), static_cast<long long>(maxDelay));
        std::fflush(stdout);

        JackRig rig(period);
        if (!rig.start())
            return Verdict::NotMeasured;
        std::vector<std::int64_t> onsets;
        if (!rig.play(script, script.length, onsets))
            return Verdict::NotMeasured;
        if (!printTiming("on JACK:", compare(onsets, expected)))
            verdict = worse(verdict, Verdict::Missed);
        std::fflush(stdout);

        if (options.loopSeconds > 0) {
            const PlaybackScript loop = loopScript();
            const auto frames = std::int64_t(options.loopSeconds * rate);
            if (!rig.play(loop, frames, onsets))
                return Verdict::NotMeasured;
            const Timing looped = compare(onsets, noteOnFrames(loop, frames));
            char what[64];
            std::snprintf(what, sizeof what, "loop %.0f s on JACK:", options.loopSeconds);
            if (!printTiming(what, looped))
                verdict = worse(verdict, Verdict::Missed);
            std::fflush(stdout);
        }
    }
    std::printf("target (every note within %lld frames of its recorded offset): %s\n\n",
                static_cast<long long>(fluidStep), verdict == Verdict::Met ? "met" : "MISSED");
    return verdict;
}

struct Drift
{
    std::int64_t worst = 0;
    std::int64_t lastPassWorst = 0;
    std::int64_t events = 0;
    std::int64_t passes = 0;
    std::int64_t wrongMessages = 0;
};

// The cursor over `total` frames in blocks from `blockSize` (0: irregular,
// 1..1024), a render that only counts.
Drift cursorDrift(const PlaybackScript& script, std::int64_t total, int blockSize)
{
    Drift drift;
    const std::int64_t origin = 12345;
    PlaybackCursor cursor;
    std::int64_t now = 0;
    std::size_t next = 0; // the event expected next, over the passes
    std::int64_t pass = 0;
    const std::int64_t lastPass = (total - 1 - origin) / script.length;
    const auto render = [&now](std::int64_t count) { now += count; };
    const auto send = [&](std::uint32_t message) {
        const auto& event = script.events[next];
        if (message != event.message)
            ++drift.wrongMessages;
        const std::int64_t off = magnitude(now - (origin + pass * script.length + event.frame));
        drift.worst = std::max(drift.worst, off);
        if (pass == lastPass)
            drift.lastPassWorst = std::max(drift.lastPassWorst, off);
        ++drift.events;
        if (++next == script.events.size()) {
            next = 0;
            ++pass;
        }
    };
    std::mt19937 random(7);
    std::uniform_int_distribution<int> irregular(1, 1024);
    for (std::int64_t from = 0; from < total;) {
        const std::int64_t frames = std::min<std::int64_t>(total - from, blockSize > 0 ? blockSize : irregular(random));
        cursor.play(script, origin, from, frames, send, render);
        from += frames;
        // The cursor renders every frame of the block, no more, no less.
        if (now != from)
            drift.worst = std::max(drift.worst, magnitude(now - from));
    }
    drift.passes = pass;
    return drift;
}

Verdict driftPart(const Options& options)
{
    const PlaybackScript script = loopScript();
    const auto total = std::int64_t(options.driftMinutes * 60.0 * rate);
    std::printf("Drift: a loop of %lld frames (%.4f s), %zu events a pass, played by the cursor for %.0f minutes "
                "(%lld frames)\n",
                static_cast<long long>(script.length), double(script.length) / rate, script.events.size(),
                options.driftMinutes, static_cast<long long>(total));
    Verdict verdict = Verdict::Met;
    for (const int block : {256, 64, 0}) {
        QElapsedTimer timer;
        timer.start();
        const Drift d = cursorDrift(script, total, block);
        char what[32];
        if (block > 0)
            std::snprintf(what, sizeof what, "blocks of %d:", block);
        else
            std::snprintf(what, sizeof what, "blocks of 1..1024:");
        std::printf("  %-20s %lld passes, %lld events; largest difference %lld frames (last pass %lld), "
                    "%lld out of order (%.2f s)\n",
                    what, static_cast<long long>(d.passes), static_cast<long long>(d.events),
                    static_cast<long long>(d.worst), static_cast<long long>(d.lastPassWorst),
                    static_cast<long long>(d.wrongMessages), double(timer.nsecsElapsed()) * 1e-9);
        if (d.worst >= 1 || d.wrongMessages > 0 || d.passes < 2)
            verdict = Verdict::Missed;
    }
    std::printf("target (less than one frame of drift over %.0f minutes): %s\n\n", options.driftMinutes,
                verdict == Verdict::Met ? "met" : "MISSED");
    return verdict;
}

// 30 minutes of dense playing as the capture brings it, one event at a time:
// 10 notes a second (a pair each), the pedal down and up every 2 s, the
// modulation wheel and pitch bend twice a second each.
qv::instrument::TakeLayer denseLayer(std::int64_t frames, int index)
{
    qv::instrument::TakeLayer layer;
    layer.program = index % 4 * 8;
    std::mt19937 random(unsigned(index) + 100);
    std::uniform_int_distribution<int> key(36, 96);
    std::uniform_int_distribution<int> jitter(0, 400);
    const std::int64_t tenth = std::int64_t(rate / 10);
    const std::int64_t second = std::int64_t(rate);
    std::vector<std::pair<std::int64_t, int>> downs;
    for (std::int64_t at = 0; at < frames; at += tenth) {
        const std::int64_t on = at + jitter(random);
        const auto note = std::uint8_t(key(random));
        layer.events.push_back({on, 0x90, note, std::uint8_t(60 + note % 60)});
        layer.events.push_back({on + tenth / 2, 0x80, note, 0});
        if (at % second == 0) {
            const bool even = (at / second) % 2 == 0;
            layer.events.push_back({on + 10, 0xB0, 64, std::uint8_t(even ? 127 : 0)});
        }
        if (at % (second / 2) == 0) {
            layer.events.push_back({on + 20, 0xB0, 1, std::uint8_t((at / tenth) % 128)});
            layer.events.push_back({on + 30, 0xE0, 0, std::uint8_t(32 + (at / tenth) % 64)});
        }
    }
    // The capture brings them in time order.
    std::stable_sort(layer.events.begin(), layer.events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return layer;
}

Verdict memoryPart()
{
    constexpr int layers = 20;
    const auto frames = std::int64_t(30 * 60 * rate);
    std::printf("Memory: a take of 30 minutes with %d layers of 25 events a second (10 notes, the pedal every 2 s, "
                "wheel and bend twice a second)\n",
                layers);
    malloc_trim(0);
    const long rssBefore = residentKb();
    const double heapBefore = heapBytes();
    const auto report = [&](const char* what) {
        const double rss = double(residentKb() - rssBefore) / 1024.0;
        const double heap = (heapBytes() - heapBefore) / 1048576.0;
        std::printf("  %-45s resident %+7.1f MiB, heap %+7.1f MiB\n", what, rss, heap);
        return std::pair<double, double>(rss, heap);
    };

    // The engine holds the script it plays. At a close the looper builds the
    // new script while the old one still plays; the old one goes within
    // the engine's retire interval after the new one took over.
    auto take = std::make_unique<qv::instrument::Take>(rate);
    take->setLength(frames);
    take->setLoops(true);
    for (int i = 0; i < layers - 1; ++i)
        take->addLayer(denseLayer(frames, i), frames);
    auto playing = std::make_unique<PlaybackScript>(take->script());
    // The layer in progress, grown as the capture brings it.
    qv::instrument::TakeLayer inProgress;
    {
        const qv::instrument::TakeLayer source = denseLayer(frames, layers - 1);
        for (const auto& e : source.events)
            inProgress.events.push_back(e);
    }
    report("19 layers, the 20th recorded to its end:");
    resetPeakResident();
    const long peakFrom = peakResidentKb();
    take->addLayer(std::move(inProgress), frames);
    QElapsedTimer timer;
    timer.start();
    auto fresh = std::make_unique<PlaybackScript>(take->script());
    const double firstScriptMs = double(timer.nsecsElapsed()) / 1e6;
    const auto [closeRss, closeHeap] = report("its close, the new script built:");
    // Engine::playScript(): the new one plays, the old one is handed back
    // and freed.
    playing = std::move(fresh);
    const double peak = peakFrom < 0 ? -1.0 : double(peakResidentKb() - rssBefore) / 1024.0;
    if (peak >= 0)
        std::printf("  %-45s resident %+7.1f MiB at most\n", "during the close:", peak);
    const auto [rss, heap] = report("20 layers, the old script freed:");

    // Wall-clock and CPU time (on a busy machine the two part), and the
    // pages faulted in (fresh memory costs the kernel's time too).
    std::vector<double> times{firstScriptMs};
    std::vector<double> cpu;
    long faults = 0;
    for (int i = 0; i < 5; ++i) {
        const long faultsBefore = minorFaults();
        const double cpuBefore = threadCpuMs();
        timer.restart();
        const PlaybackScript again = take->script();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuBefore);
        faults = std::max(faults, minorFaults() - faultsBefore);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(times.begin(), times.end());

    std::printf("  %lld events in the take, %zu in the script (%zu bytes an event in each)\n",
                static_cast<long long>(take->eventCount()), playing->events.size(),
                sizeof(qv::instrument::TakeEvent));
    std::printf("  Take::script() for the whole take: median %.1f ms, max %.1f ms over %zu runs; CPU median "
                "%.1f ms; at most %ld page faults a call after the first\n",
                times[times.size() / 2], times.back(), times.size(), cpu[cpu.size() / 2], faults);
    // Held between two closes, and at most during one.
    const double held = std::max(rss, heap);
    const double most = std::max({peak, closeRss, closeHeap});
    const bool met = held < targetMemoryMiB && most < targetMemoryMiB;
    std::printf("target (under %.0f MiB more than an empty take, at every moment): %s (%+.1f MiB held between "
                "overdubs, %+.1f MiB at most during a close)\n\n",
                targetMemoryMiB, met ? "met" : "MISSED", held, most);
    return met ? Verdict::Met : Verdict::Missed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_looper"));
    QStandardPaths::setTestModeEnabled(true);

    Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); i += 2) {
        const QString& name = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (name == QLatin1String("--notes") && !value.isEmpty()) {
            options.notes = std::max(2, value.toInt());
        } else if (name == QLatin1String("--periods") && !value.isEmpty()) {
            options.periods.clear();
            for (const QString& p : value.split(QLatin1Char(',')))
                options.periods << p.toUInt();
        } else if (name == QLatin1String("--loop-seconds") && !value.isEmpty()) {
            options.loopSeconds = std::max(0.0, value.toDouble());
        } else if (name == QLatin1String("--drift-minutes") && !value.isEmpty()) {
            options.driftMinutes = std::max(0.1, value.toDouble());
        } else if (name == QLatin1String("--seed") && !value.isEmpty()) {
            options.seed = value.toUInt();
        } else if (name == QLatin1String("--only")
                   && (value == QLatin1String("timing") || value == QLatin1String("drift")
                       || value == QLatin1String("memory"))) {
            options.only = value;
        } else {
            std::printf("usage: bench_looper [--notes 1000] [--periods 64,256] [--loop-seconds 30] "
                        "[--drift-minutes 10] [--seed 1] [--only timing|drift|memory]\n");
            return 2;
        }
    }
    const auto runs = [&options](const char* part) { return options.only.isEmpty() || options.only == QLatin1String(part); };

    Verdict verdict = Verdict::Met;
    // First, while the heap is small and nothing else has come and gone.
    if (runs("memory"))
        verdict = worse(verdict, memoryPart());
    if (runs("drift"))
        verdict = worse(verdict, driftPart(options));
    if (runs("timing")) {
        QTemporaryDir dir;
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        qv::testsupport::Sf2Writer writer;
        writer.addPreset(0, 0, "Sine").addPreset(128, 0, "Sine kit");
        const QString bank = dir.filePath(QStringLiteral("sine.sf2"));
        if (!writer.write(bank)) {
            std::printf("could not write the bank\n");
            return 2;
        }
        qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));
        verdict = worse(verdict, timingPart(options, bank));
    }
    std::printf("overall: %s\n", verdict == Verdict::Met      ? "every target met"
                                 : verdict == Verdict::Missed ? "a target MISSED"
                                                              : "could not measure");
    return verdict == Verdict::Met ? 0 : verdict == Verdict::Missed ? 1
                                                                    : 2;
}
