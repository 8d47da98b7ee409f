// CPU cost of the program's render path against FluidSynth alone.
//
// Renders the same dense passage (16-note chords and drums, 256 voices
// allowed) twice, block by block: once with fluid_synth_write_float on a
// bare FluidSynth, once through Synthesizer::render (FluidSynth, gain ramp
// and soft clip), both with the program's synthesizer settings. Then times
// the program's own stage alone on the recorded output, as it comes and as
// a hot signal that sends most samples through the clipper, with a plain
// tanhf clipper for reference.
//
// Usage: bench_rendercost [bank.sf2]   (default: the bank the program finds,
// else, in a build with the tests, a small generated one)

#include "audio/engine.h"
#include "audio/gainstage.h"
#include "audio/synthesizer.h"
#if defined(QV_HAVE_SF2WRITER)
#include "tests/support/sf2writer.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr double rate = 48000.0;
constexpr unsigned blockFrames = 256;
constexpr double seconds = 20.0;
constexpr int repeats = 5;

double cpuNow()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A bare FluidSynth with the settings the program's Synthesizer uses.
fluid_synth_t* bareSynth(fluid_settings_t* settings)
{
    qv::audio::Synthesizer::applySettings(settings, rate);
    return new_fluid_synth(settings);
}

// The passage: every half second the previous chord is released and a new
// 16-note chord starts; drums on every eighth of a second.
template<typename NoteOn, typename NoteOff>
void events(long block, NoteOn noteOn, NoteOff noteOff)
{
    const long chordBlocks = long(0.5 * rate / blockFrames);
    const long drumBlocks = long(0.125 * rate / blockFrames);
    if (block % chordBlocks == 0) {
        const int chord = int(block / chordBlocks);
        const int root = 36 + (chord * 5) % 12;
        for (int i = 0; i < 16; ++i)
            noteOff(0, root - 5 + (i * 7) % 48);
        for (int i = 0; i < 16; ++i)
            noteOn(0, root + (i * 7) % 48, 70 + (i * 13) % 50);
    }
    if (block % drumBlocks == 0) {
        const int beat = int(block / drumBlocks);
        noteOn(9, 42, 90);
        if (beat % 4 == 0)
            noteOn(9, 36, 120);
        if (beat % 4 == 2)
            noteOn(9, 38, 110);
        if (beat % 8 == 7)
            noteOn(9, 49, 100);
    }
}

void tanhClip(float* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const float a = std::fabs(samples[i]);
        if (a > 0.8f)
            samples[i] = std::copysign(0.8f + 0.2f * tanhf((a - 0.8f) / 0.2f), samples[i]);
    }
}

// Best of several timed passes of a stage over the whole recording.
template<typename Stage>
double timeStage(const std::vector<float>& recording, float scale, Stage stage)
{
    std::vector<float> work(recording.size());
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t i = 0; i < recording.size(); ++i)
            work[i] = recording[i] * scale;
        const double start = cpuNow();
        for (std::size_t at = 0; at < work.size(); at += 2 * blockFrames)
            stage(work.data() + at, (at / (2 * blockFrames)) % 2 == 0);
        best = std::min(best, cpuNow() - start);
    }
    return best;
}

double clippedShare(const std::vector<float>& recording, float scale)
{
    std::size_t clipped = 0;
    for (float v : recording)
        clipped += std::fabs(v * scale) > 0.8f;
    return 100.0 * double(clipped) / double(recording.size());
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
        return 1;
    }
    const QByteArray path = QFile::encodeName(bank);

    qv::audio::Synthesizer program(rate);
    QByteArray error;
    if (!program.loadBank(path, error)) {
        std::fprintf(stderr, "cannot load %s: %s\n", path.constData(), error.constData());
        return 1;
    }
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* bare = bareSynth(settings);
    const int font = fluid_synth_sfload(bare, path.constData(), 1);
    if (!bare || font < 0) {
        std::fprintf(stderr, "FluidSynth cannot load %s\n", path.constData());
        return 1;
    }

    // The same sounds on both: the first melodic sound and the first kit.
    const qv::audio::SoundEntry keys = program.sounds().isEmpty() ? qv::audio::SoundEntry{} : program.sounds().first();
    const qv::audio::SoundEntry kit = program.kits().isEmpty() ? qv::audio::SoundEntry{128, 0, {}} : program.kits().first();
    program.programSelect(0, keys);
    program.programSelect(9, kit);
    fluid_synth_program_select(bare, 0, font, keys.bank, keys.program);
    fluid_synth_program_select(bare, 9, font, kit.bank, kit.program);
    program.setGain(90 * 0.9f / 127.0f);

    const long blocks = long(seconds * rate / blockFrames);
    std::vector<float> recording(std::size_t(blocks) * blockFrames * 2);
    std::vector<float> programBlock(blockFrames * 2);
    double bareTime = 0.0, programTime = 0.0;
    int maxVoices = 0;
    for (long block = 0; block < blocks; ++block) {
        events(block, [&](int c, int k, int v) { fluid_synth_noteon(bare, c, k, v); },
               [&](int c, int k) { fluid_synth_noteoff(bare, c, k); });
        events(block, [&](int c, int k, int v) { program.noteOn(c, k, v); },
               [&](int c, int k) { program.noteOff(c, k); });

        float* out = recording.data() + std::size_t(block) * blockFrames * 2;
        double start = cpuNow();
        fluid_synth_write_float(bare, int(blockFrames), out, 0, 2, out, 1, 2);
        bareTime += cpuNow() - start;

        start = cpuNow();
        program.render(programBlock.data(), blockFrames);
        programTime += cpuNow() - start;

        maxVoices = std::max(maxVoices, fluid_synth_get_active_voice_count(bare));
    }
    delete_fluid_synth(bare);
    delete_fluid_settings(settings);

    // The own stage alone, the gain moving on every block (a fader in
    // motion: the ramp never takes its shortcut).
    const auto ownStage = [](float* block, bool even) {
        const float from = even ? 0.60f : 0.64f;
        qv::audio::applyGainRamp(block, blockFrames, from, even ? 0.64f : 0.60f);
        qv::audio::softClip(block, blockFrames * 2);
    };
    const auto tanhStage = [](float* block, bool even) {
        qv::audio::applyGainRamp(block, blockFrames, even ? 0.60f : 0.64f, even ? 0.64f : 0.60f);
        tanhClip(block, blockFrames * 2);
    };
    // Hot: scaled so that three quarters of the samples pass the knee.
    std::vector<float> magnitudes(recording.size());
    std::transform(recording.begin(), recording.end(), magnitudes.begin(), [](float v) { return std::fabs(v); });
    const auto quarter = magnitudes.begin() + std::ptrdiff_t(magnitudes.size() / 4);
    std::nth_element(magnitudes.begin(), quarter, magnitudes.end());
    const float hot = *quarter > 0.0f ? 0.81f / *quarter : 1.0f;
    const double ownNormal = timeStage(recording, 1.0f, ownStage);
    const double ownHot = timeStage(recording, hot, ownStage);
    const double tanhHot = timeStage(recording, hot, tanhStage);

    const auto perSecond = [](double cpu) { return cpu * 1000.0 / seconds; };
    const auto share = [&](double cpu) { return 100.0 * cpu / bareTime; };
    std::printf("Render cost: %.0f s of audio at %.0f Hz in blocks of %u frames\n", seconds, rate, blockFrames);
    std::printf("bank: %s\n", path.constData());
    std::printf("passage: 16-note chords every 0.5 s, drums every 0.125 s; up to %d voices at once\n\n", maxVoices);
    std::printf("FluidSynth alone (fluid_synth_write_float)   %8.2f ms CPU per second of audio\n", perSecond(bareTime));
    std::printf("program's render path (Synthesizer::render)  %8.2f ms CPU per second of audio\n", perSecond(programTime));
    std::printf("  difference                                  %8.2f ms  (%+.2f %%, includes run-to-run noise)\n\n",
                perSecond(programTime - bareTime), share(programTime - bareTime));
    std::printf("own stage alone (gain ramp + soft clip), best of %d:\n", repeats);
    std::printf("  signal as rendered, %5.1f %% of samples clipped  %7.3f ms/s  = %5.2f %% of FluidSynth\n",
                clippedShare(recording, 1.0f), perSecond(ownNormal), share(ownNormal));
    std::printf("  hot signal,         %5.1f %% of samples clipped  %7.3f ms/s  = %5.2f %% of FluidSynth\n",
                clippedShare(recording, hot), perSecond(ownHot), share(ownHot));
    std::printf("  reference: tanhf clipper on the hot signal     %7.3f ms/s  = %5.2f %% of FluidSynth\n\n",
                perSecond(tanhHot), share(tanhHot));
    const double worst = std::max(share(ownNormal), share(ownHot));
    std::printf("target: own share under 2 %% of the synthesizer's cost: %s (worst %.2f %%)\n",
                worst < 2.0 ? "met" : "MISSED", worst);
    return 0;
}
