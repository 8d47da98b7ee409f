// CPU cost of the program's render path against FluidSynth alone.
//
// Renders the same dense passage (16-note chords and drums, 256 voices
// allowed) twice, block by block: once with fluid_synth_write_float on a
// bare FluidSynth, once through Synthesizer::render (FluidSynth, gain ramp
// and soft clip), both with the program's synthesizer settings. Then times
// the program's own stage alone on the recorded output, as it comes and as
// a hot signal that sends most samples through the clipper, with a plain
// tanhf clipper for reference, and the path each controller message takes
// before FluidSynth sees it: decoding for the connected model and the
// lock-free queue from the MIDI thread to the render callback (pushed and
// drained once per block, as the engine does).
//
// Usage: bench_rendercost [bank.sf2]   (default: the bank the program finds,
// else, in a build with the tests, a small generated one)

#include "audio/engine.h"
#include "audio/gainstage.h"
#include "audio/synthesizer.h"
#include "device/labsupport/catalogue.h"
#include "realtime/spscring.h"
#include "instrument/soundroute.h"
#if defined(QV_HAVE_SF2WRITER)
#include "tests/support/sf2writer.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <fluidsynth.h>

#include <algorithm>
#include <array>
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

using qv::instrument::decodeControllerSound;
using qv::instrument::SoundSink;

// Every message of the passage as the controller sends it, block by block:
// keys on channel 1, drums as pad notes on channel 10 (pad 1 plays 36).
using Messages = std::vector<std::vector<std::array<std::uint8_t, 3>>>;

Messages controllerMessages(long blocks)
{
    Messages messages(static_cast<std::size_t>(blocks));
    for (long block = 0; block < blocks; ++block) {
        auto& list = messages[std::size_t(block)];
        events(block,
               [&](int c, int k, int v) {
                   list.push_back({std::uint8_t(0x90 | c), std::uint8_t(c == 9 ? 36 + k % 8 : k), std::uint8_t(v)});
               },
               [&](int c, int k) { list.push_back({std::uint8_t(0x80 | c), std::uint8_t(k), 0}); });
    }
    return messages;
}

// Best of several passes: each message decoded and queued as on the MIDI
// thread, then the queue drained as at the start of a render.
double timeMessageStage(const Messages& messages,
                        std::size_t& sounding)
{
    const qv::labsupport::DeviceModel* model = qv::labsupport::catalogue();
    qv::realtime::SpscRing<std::uint32_t> queue(4096);
    const SoundSink push = [](void* ring, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
        static_cast<qv::realtime::SpscRing<std::uint32_t>*>(ring)->push(std::uint32_t(status) << 16
                                                                         | std::uint32_t(data1) << 8 | data2);
    };
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
        std::uint64_t checksum = 0;
        sounding = 0;
        const double start = cpuNow();
        for (const auto& block : messages) {
            for (const auto& message : block)
                decodeControllerSound(model, message.data(), message.size(), push, &queue);
            std::uint32_t item = 0;
            while (queue.pop(item)) {
                checksum += item;
                ++sounding;
            }
        }
        best = std::min(best, cpuNow() - start);
        if (checksum == 0)
            std::fprintf(stderr, "no message was decoded as sounding\n");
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

    const auto messages = controllerMessages(blocks);
    std::size_t sounding = 0;
    const double messageStage = timeMessageStage(messages, sounding);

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
    std::printf("message path (decoding for the model + lock-free queue + drain), best of %d:\n", repeats);
    std::printf("  %zu sounding messages in %.0f s                  %7.3f ms/s  = %5.2f %% of FluidSynth\n\n",
                sounding, seconds, perSecond(messageStage), share(messageStage));
    const double worst = std::max(share(ownNormal), share(ownHot)) + share(messageStage);
    std::printf("target: own share (stage + message path) under 2 %% of the synthesizer's cost: %s (worst %.2f %%)\n",
                worst < 2.0 ? "met" : "MISSED", worst);
    return 0;
}
