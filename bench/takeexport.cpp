// How long a take takes to export: a minute of dense playing (three
// layers: keys at 8 notes a second with the sustain pedal, drums at 8 hits
// a second, a second sound at 4 notes a second) rendered to a WAV file, as
// the export does it (its own synthesizer, the engine's levels, the
// playback cursor, libsndfile). Also the time to save a take of 30 minutes
// as a MIDI file.
//
// Usage: bench_takeexport [bank.sf2]   (default: the bank the program finds,
// else, in a build with the tests, a small generated one)

#include "instrument/takeexport.h"
#include "audio/engine.h"
#include "instrument/midifile.h"
#include "instrument/take.h"
#if defined(QV_HAVE_SF2WRITER)
#include "tests/support/sf2writer.h"
#endif

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double rate = 48000.0;
constexpr double targetSeconds = 3.0;

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Notes of `length` seconds every 1/`perSecond` s over `seconds`, walking
// through a scale, from `channel`'s status bytes.
qv::instrument::TakeLayer notes(double seconds, double perSecond, double length, std::uint8_t channel,
                                const std::vector<int>& keys, bool pedal)
{
    qv::instrument::TakeLayer layer;
    const auto frame = [](double at) { return std::int64_t(at * rate); };
    const int count = int(seconds * perSecond);
    for (int i = 0; i < count; ++i) {
        const double at = double(i) / perSecond;
        const int key = keys[std::size_t(i) % keys.size()];
        layer.events.push_back({frame(at), std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(70 + i % 40)});
        layer.events.push_back({frame(at + length), std::uint8_t(0x80 | channel), std::uint8_t(key), 0});
        // The pedal down for each bar's first half.
        if (pedal && i % 16 == 0) {
            layer.events.push_back({frame(at), std::uint8_t(0xB0 | channel), 64, 127});
            layer.events.push_back({frame(at + 1.0), std::uint8_t(0xB0 | channel), 64, 0});
        }
    }
    std::stable_sort(layer.events.begin(), layer.events.end(),
                     [](const qv::instrument::TakeEvent& a, const qv::instrument::TakeEvent& b) {
                         return a.frame < b.frame;
                     });
    return layer;
}

qv::instrument::Take denseTake(double seconds)
{
    qv::instrument::Take take(rate);
    take.setLength(std::int64_t(seconds * rate));
    take.setTempo(120);
    const std::int64_t end = take.length();
    take.addLayer(notes(seconds, 8, 0.3, 0, {60, 64, 67, 72, 76, 72, 67, 64}, true), end);
    take.addLayer(notes(seconds, 8, 0.1, 9, {36, 42, 38, 42}, false), end);
    qv::instrument::TakeLayer strings = notes(seconds, 4, 0.5, 0, {48, 55, 52, 59}, false);
    strings.program = 48;
    take.addLayer(strings, end);
    return take;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;

    QString bank = argc > 1 ? QString::fromLocal8Bit(argv[1]) : qv::audio::Engine::findSoundBank();
#if defined(QV_HAVE_SF2WRITER)
    if (bank.isEmpty()) {
        qv::testsupport::Sf2Writer writer;
        for (int program = 0; program < 128; program += 8)
            writer.addPreset(0, program, "Generated");
        writer.addPreset(128, 0, "Generated kit");
        bank = scratch.filePath(QStringLiteral("generated.sf2"));
        writer.write(bank);
    }
#endif
    if (bank.isEmpty()) {
        std::fprintf(stderr, "no sound bank found: name one on the command line\n");
        return 2;
    }

    const qv::instrument::Take take = denseTake(60.0);
    qv::instrument::TakeExportOptions options;
    options.bankPath = bank;
    const QString wav = scratch.filePath(QStringLiteral("take.wav"));
    QString error;
    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuNow();
    if (!qv::instrument::exportTake(take, wav, options, error)) {
        std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
        return 2;
    }
    const double exportCpu = cpuNow() - cpuStart;
    const double exportWall = double(wall.nsecsElapsed()) * 1e-9;

    const qv::instrument::Take longTake = denseTake(30 * 60.0);
    const QString midi = scratch.filePath(QStringLiteral("long.mid"));
    wall.restart();
    if (!qv::instrument::saveMidiFile(longTake, midi, error)) {
        std::fprintf(stderr, "saving the MIDI file failed: %s\n", qPrintable(error));
        return 2;
    }
    const double midiWall = double(wall.nsecsElapsed()) * 1e-9;

    std::printf("Take export: %.0f s of music at %.0f Hz, %lld events in %d layers, plus a %.0f s tail\n",
                take.seconds(), rate, static_cast<long long>(take.eventCount()), take.layerCount(), options.tailSeconds);
    std::printf("bank: %s\n\n", QFile::encodeName(bank).constData());
    std::printf("export to WAV        %6.2f s  (CPU %.2f s, %.0fx real time), %.1f MB\n", exportWall, exportCpu,
                (take.seconds() + options.tailSeconds) / exportWall, double(QFileInfo(wav).size()) / 1e6);
    std::printf("MIDI file, 30 min    %6.3f s  (%lld events), %.2f MB\n\n", midiWall,
                static_cast<long long>(longTake.eventCount()), double(QFileInfo(midi).size()) / 1e6);
    const bool met = exportWall < targetSeconds;
    std::printf("target: the minute exported in under %.0f s: %s (%.2f s)\n", targetSeconds, met ? "met" : "MISSED",
                exportWall);
    return met ? 0 : 1;
}
