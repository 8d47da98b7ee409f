#include "audio/synthesizer.h"

#include "audio/gainstage.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace qv::audio {

namespace {

// The text of FluidSynth's latest error-level message. The handler may run
// on the audio thread (an error while rendering), so it copies into a fixed
// buffer and only tries the lock: a message that arrives while the GUI
// thread reads the previous one is dropped rather than waited for.
std::mutex lastErrorMutex;
char lastErrorText[512];
std::size_t lastErrorLength = 0;

void storeError(int, const char* message, void*)
{
    if (!lastErrorMutex.try_lock())
        return;
    std::size_t length = message ? std::strlen(message) : 0;
    if (length >= sizeof lastErrorText) {
        length = sizeof lastErrorText - 1;
        // Do not cut a UTF-8 sequence in half.
        while (length > 0 && (static_cast<unsigned char>(message[length]) & 0xc0) == 0x80)
            --length;
    }
    if (length > 0)
        std::memcpy(lastErrorText, message, length);
    lastErrorLength = length;
    lastErrorMutex.unlock();
}

void discard(int, const char*, void*) {}

QByteArray lastSynthError()
{
    std::lock_guard<std::mutex> lock(lastErrorMutex);
    return QByteArray(lastErrorText, qsizetype(lastErrorLength));
}

void installLogHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, storeError, nullptr);
        fluid_set_log_function(FLUID_ERR, storeError, nullptr);
        fluid_set_log_function(FLUID_WARN, discard, nullptr);
        fluid_set_log_function(FLUID_INFO, discard, nullptr);
        fluid_set_log_function(FLUID_DBG, discard, nullptr);
    });
}

bool byProgramThenBank(const SoundEntry& a, const SoundEntry& b)
{
    return a.program != b.program ? a.program < b.program : a.bank < b.bank;
}

} // namespace

void Synthesizer::applySettings(fluid_settings_t* settings, double sampleRate)
{
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setint(settings, "synth.polyphony", 256);
    fluid_settings_setnum(settings, "synth.gain", 1.0);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.7);
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings, "synth.chorus.depth", 3.6);
    fluid_settings_setnum(settings, "synth.chorus.level", 0.55);
    fluid_settings_setint(settings, "synth.chorus.nr", 4);
    fluid_settings_setnum(settings, "synth.chorus.speed", 0.36);
}

Synthesizer::Synthesizer(double sampleRate)
    : rate(sampleRate)
{
    installLogHandlers();

    settings = new_fluid_settings();
    if (!settings)
        return;
    applySettings(settings, sampleRate);

    synth = new_fluid_synth(settings);

    double effective = 0.0;
    if (fluid_settings_getnum(settings, "synth.sample-rate", &effective) == FLUID_OK && effective > 0.0)
        rate = effective;
}

Synthesizer::~Synthesizer()
{
    if (synth)
        delete_fluid_synth(synth);
    if (settings)
        delete_fluid_settings(settings);
}

bool Synthesizer::loadBank(const QByteArray& path, QByteArray& error)
{
    if (!synth) {
        error = "The synthesizer could not be created: " + lastSynthError();
        return false;
    }

    const int id = fluid_synth_sfload(synth, path.constData(), 1);
    if (id == FLUID_FAILED) {
        error = lastSynthError();
        if (error.isEmpty())
            error = "Cannot read " + path;
        return false;
    }
    const int previous = soundFontId.load(std::memory_order_relaxed);
    if (previous >= 0)
        fluid_synth_sfunload(synth, previous, 1);
    soundFontId.store(id, std::memory_order_relaxed);

    QList<SoundEntry> presets;
    if (fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth, id)) {
        fluid_sfont_iteration_start(font);
        while (fluid_preset_t* preset = fluid_sfont_iteration_next(font)) {
            const char* name = fluid_preset_get_name(preset);
            presets.append({fluid_preset_get_banknum(preset), fluid_preset_get_num(preset),
                            name ? QByteArray(name) : QByteArray()});
        }
    }

    soundList.clear();
    kitList.clear();
    for (const SoundEntry& entry : std::as_const(presets))
        (entry.bank < 128 ? soundList : kitList).append(entry);
    std::stable_sort(soundList.begin(), soundList.end(), byProgramThenBank);
    std::stable_sort(kitList.begin(), kitList.end(), byProgramThenBank);

    if (soundList.isEmpty() && kitList.isEmpty()) {
        error = "No sound in " + path;
        return false;
    }
    return true;
}

void Synthesizer::noteOn(int channel, int key, int velocity)
{
    if (synth)
        fluid_synth_noteon(synth, channel, key, velocity);
}

void Synthesizer::noteOff(int channel, int key)
{
    if (synth)
        fluid_synth_noteoff(synth, channel, key);
}

void Synthesizer::controlChange(int channel, int controller, int value)
{
    if (synth)
        fluid_synth_cc(synth, channel, controller, value);
}

void Synthesizer::pitchBend(int channel, int value)
{
    if (synth)
        fluid_synth_pitch_bend(synth, channel, int(std::clamp(value + 8192LL, 0LL, 16383LL)));
}

void Synthesizer::programSelect(int channel, const SoundEntry& entry)
{
    const int id = soundFontId.load(std::memory_order_relaxed);
    if (synth && id >= 0)
        fluid_synth_program_select(synth, channel, id, entry.bank, entry.program);
}

void Synthesizer::allNotesOff()
{
    if (!synth)
        return;
    for (int channel = 0; channel < 16; ++channel) {
        fluid_synth_cc(synth, channel, 64, 0);
        fluid_synth_all_notes_off(synth, channel);
    }
}

void Synthesizer::allSoundsOff()
{
    if (!synth)
        return;
    for (int channel = 0; channel < 16; ++channel)
        fluid_synth_all_sounds_off(synth, channel);
}

void Synthesizer::setGain(float gain)
{
    wantedGain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Synthesizer::render(float* interleaved, unsigned frames)
{
    const std::size_t samples = std::size_t(frames) * 2;
    if (!synth || soundFontId.load(std::memory_order_relaxed) < 0) {
        std::fill_n(interleaved, samples, 0.0f);
        return;
    }
    // The device buffer is not pre-silenced: a failed write must not leave
    // whatever it held before.
    if (fluid_synth_write_float(synth, int(frames), interleaved, 0, 2, interleaved, 1, 2) != FLUID_OK) {
        std::fill_n(interleaved, samples, 0.0f);
        return;
    }
    currentGain = applyGainRamp(interleaved, frames, currentGain, wantedGain.load(std::memory_order_relaxed));
    softClip(interleaved, samples);
}

} // namespace qv::audio
