#pragma once

#include "audio/soundentry.h"

#include <QByteArray>
#include <QList>

#include <fluidsynth/types.h>

#include <atomic>

namespace qv::audio {

// The program's only contact with FluidSynth: one synthesizer at a fixed
// sample rate, the bank loaded into it with its sounds and drum kits, and
// the master gain with its soft clipper.
//
// Threads: render() runs on the audio device's thread, everything else on
// the GUI thread. Note, controller and program calls may run while a block
// renders; FluidSynth serialises its own calls. Destroy or replace an
// instance only while no render call can reach it.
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

    void noteOn(int channel, int key, int velocity);
    void noteOff(int channel, int key);
    void controlChange(int channel, int controller, int value);
    // Centred on 0; clamped to the 14-bit range around 8192.
    void pitchBend(int channel, int value);
    // Ignored while no bank is loaded.
    void programSelect(int channel, const SoundEntry& entry);
    // Releases the sustain pedal, then every note, on all 16 channels.
    void allNotesOff();
    // Silences every channel at once, release phases included.
    void allSoundsOff();

    // Master gain, clamped to 0..1; reached gradually over the next block.
    void setGain(float gain);
    float targetGain() const { return wantedGain.load(std::memory_order_relaxed); }

    // Audio thread. Fills frames x 2 interleaved floats (left, right): the
    // synthesizer's output after the gain ramp and the soft clipper, or
    // silence while no bank is loaded. Allocates nothing, locks nothing.
    void render(float* interleaved, unsigned frames);

private:
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    double rate;
    std::atomic<int> soundFontId{-1};
    std::atomic<float> wantedGain{0.5f};
    float currentGain = 0.5f; // audio thread only
    QList<SoundEntry> soundList;
    QList<SoundEntry> kitList;
};

} // namespace qv::audio
