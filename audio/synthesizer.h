#pragma once

#include "audio/soundentry.h"

#include <QByteArray>
#include <QList>

#include <fluidsynth/types.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qv::audio {

// The program's only contact with FluidSynth: one synthesizer at a fixed
// sample rate, the bank loaded into it with its sounds and drum kits, and
// the master gain with its soft clipper.
//
// Samples are loaded on demand: only those of the presets selected on a
// channel are in memory. Loading a preset's samples takes a while, and
// FluidSynth holds its API lock all that time, so selects run on a worker
// thread of the synthesizer, and the audio thread never enters FluidSynth
// while one is under way: a flag handshake keeps them apart, and the
// messages the audio thread plays meanwhile are kept in order and played
// at the start of a later block. Rendering goes on during a load.
//
// Threads: render(), play() and releaseAll() run on the audio device's
// thread (the audio thread); the other calls on any other thread, one at a
// time (the GUI thread in the program). Those may wait for FluidSynth while
// a select loads. Destroy or replace an instance only while no render call
// can reach it; the destructor waits for a select under way to end.
//
// Channels count from 0: channel 0 plays the keys, channel 9 the drums.
// Every operation does nothing when FluidSynth could not create the
// synthesizer.
class Synthesizer
{
public:
    explicit Synthesizer(double sampleRate);
    ~Synthesizer();

    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // The library settings every synthesizer of the program runs with
    // (polyphony, gain, reverb and chorus), at `sampleRate`.
    static void applySettings(fluid_settings_t* settings, double sampleRate);

    // The rate FluidSynth settled on, which may differ from the one asked.
    double sampleRate() const { return rate; }

    // Loads a SoundFont (path in the platform's file-name encoding) and
    // rebuilds sounds() and kits(), both sorted by program, then bank.
    // On failure `error` says why (UTF-8). A file FluidSynth refuses leaves
    // the previous bank and lists as they were; a bank without any preset
    // stays loaded, with both lists empty.
    bool loadBank(const QByteArray& path, QByteArray& error);

    // Melodic presets (bank below 128) and drum kits (bank 128 and up).
    const QList<SoundEntry>& sounds() const { return soundList; }
    const QList<SoundEntry>& kits() const { return kitList; }

    // Off the audio thread: played at once, waiting for FluidSynth's lock
    // while a select holds it.
    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void controlChange(int channel, int controller, int value);
    // Centred on 0; clamped to the 14-bit range around 8192.
    void pitchBend(int channel, int value);
    // Releases the sustain pedal, then every note, on all 16 channels.
    void allNotesOff();
    // Silences every channel at once, release phases included.
    void allSoundsOff();

    // Selects a preset and returns when its samples are loaded (by the
    // worker). Never on the audio thread. Ignored while no bank is loaded.
    void programSelect(int channel, const SoundEntry& entry);
    // Asks for a preset and returns at once; the worker loads it. Asks for
    // a channel that come before the worker gets to them replace each other:
    // only the latest is loaded. Ignored while no bank is loaded.
    void requestProgram(int channel, const SoundEntry& entry);
    // True while an asked select waits or loads.
    bool loading() const;
    void waitUntilLoaded();
    // The preset selected on a channel now, if any.
    std::optional<SoundEntry> selectedProgram(int channel) const;

    // Audio thread: a channel message (note off 0x8n, note on 0x9n, control
    // change 0xBn, pitch bend 0xEn; others are ignored). Played at once, or,
    // while a select holds FluidSynth, kept and played in order at the start
    // of a later block. If more are kept than fit, all of them are dropped
    // and every note ends instead, so that no note-off is lost.
    // Allocates nothing, locks nothing.
    void play(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // Audio thread: allNotesOff() in the order of the played messages.
    void releaseAll();
    // Audio thread: forgets the messages kept and not played yet.
    void discardKept() { keptCount = 0; }

    // For tests: runs on the worker at the start of every select, with its
    // channel, bank and program, while the audio thread keeps off FluidSynth.
    using SelectHook = std::function<void(int channel, int bank, int program)>;
    void setSelectHook(SelectHook hook);

    // Master gain, clamped to 0..1; reached gradually over the next block.
    void setGain(float gain);
    float targetGain() const { return wantedGain.load(std::memory_order_relaxed); }

    // Audio thread. First plays the messages kept during a select, if that
    // is over. Fills frames x 2 interleaved floats (left, right): the
    // synthesizer's output after the gain ramp and the soft clipper, or
    // silence while no bank is loaded. Allocates nothing, locks nothing.
    void render(float* interleaved, unsigned frames);

private:
    class Exclusive;
    struct Wanted
    {
        int bank;
        int program;
        std::uint64_t ticket; // order of the asks, over all channels
    };
    // A preset switched away from while its voices sounded: those of the
    // channel with ids in (firstVoice, lastVoice].
    struct Retired
    {
        int font;
        int bank;
        int program;
        int channel;
        std::int64_t firstVoice;
        std::int64_t lastVoice;
    };

    std::uint64_t ask(int channel, const SoundEntry& entry);
    bool asked() const;
    void work();
    void select(int channel, int bank, int program);
    std::vector<fluid_voice_t*> playingVoices();
    void releaseRetired();
    bool enterFromAudio();
    void leaveFromAudio();
    void keep(std::uint32_t message);
    void playKept();
    void perform(std::uint32_t message);

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    double rate;
    std::atomic<int> soundFontId{-1};
    std::atomic<float> wantedGain{0.5f};
    float currentGain = 0.5f; // audio thread only
    QList<SoundEntry> soundList;
    QList<SoundEntry> kitList;

    // The handshake between the audio thread and a thread that takes
    // FluidSynth for a long call (a select, a bank load): each raises its
    // flag, then looks at the other's (sequentially consistent, so at least
    // one of them sees the other's): the audio thread backs out, the other
    // waits until the audio thread's call is over.
    std::atomic<bool> exclusive{false};
    std::atomic<bool> audioInside{false};
    std::mutex exclusiveMutex; // one long call at a time

    // Messages the audio thread could not play yet (audio thread only).
    // Far more than a hand plays during a load from the disk.
    static constexpr std::size_t keptCapacity = 1024;
    std::array<std::uint32_t, keptCapacity> kept;
    std::size_t keptCount = 0;

    // The worker and what it is asked to do.
    static constexpr int channelCount = 16;
    mutable std::mutex requestMutex;
    std::condition_variable requestsChanged; // wakes the worker
    std::condition_variable selectDone; // wakes those who wait for it
    std::array<std::optional<Wanted>, channelCount> wanted;
    std::array<std::uint64_t, channelCount> doneTicket{};
    std::uint64_t lastTicket = 0;
    bool working = false;
    bool stopping = false;
    SelectHook selectHook;
    std::thread worker; // started by the first ask

    // The worker's own: presets kept for their voices, the newest voice id
    // seen, and the newest when each channel's preset was selected.
    std::vector<Retired> retired;
    std::int64_t newestVoice = -1;
    std::array<std::int64_t, channelCount> selectedAfter;
};

} // namespace qv::audio
