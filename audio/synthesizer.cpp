#include "audio/synthesizer.h"

#include "audio/gainstage.h"

#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace qv::audio {

namespace {

// The text of FluidSynth's latest error-level message. The handler may run
// on the audio thread (an error while rendering), so it copies into a fixed
// buffer and only tries the lock: a message that arrives while the GUI
// thread reads the previous one is dropped rather than waited for.
std::mutex lastErrorMutex;
char lastErrorText[512];
std::size_t lastErrorLength = 0;

// The first error a bank load logs, on the thread that loads: FluidSynth's
// last message only says that the file failed to load, the first says why.
// Null on every other thread (the audio thread among them).
thread_local QByteArray* loadError = nullptr;

void storeError(int, const char* message, void*)
{
    if (loadError && message && loadError->isEmpty())
        *loadError = QByteArray(message, qsizetype(std::min<std::size_t>(std::strlen(message), 512)));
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

// A kept message: status, data1, data2 in the low three bytes. Not a
// channel message, so it cannot be confused with one.
constexpr std::uint32_t releaseAllMark = 0xFF0000;

constexpr std::uint32_t pack(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return std::uint32_t(status) << 16 | std::uint32_t(data1 & 0x7F) << 8 | (data2 & 0x7F);
}

// How often the worker looks whether the voices of a preset it switched
// away from have ended, so that it can let go of the preset's samples.
constexpr auto retiredCheck = std::chrono::milliseconds(250);

} // namespace

// Holds FluidSynth for a long call from a thread other than the audio
// thread: the audio thread stays out of FluidSynth (and keeps what it is
// given) until the call is over.
class Synthesizer::Exclusive
{
public:
    explicit Exclusive(Synthesizer& owner)
        : owner(owner)
        , lock(owner.exclusiveMutex)
    {
        owner.exclusive.store(true);
        // The audio thread's calls are short ones: wait them out.
        while (owner.audioInside.load())
            std::this_thread::yield();
    }
    ~Exclusive() { owner.exclusive.store(false); }

    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;

private:
    Synthesizer& owner;
    std::lock_guard<std::mutex> lock;
};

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
    // Only the samples of selected presets in memory: a General MIDI bank
    // can hold hundreds of megabytes of them.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
}

Synthesizer::Synthesizer(double sampleRate)
    : rate(sampleRate)
{
    installLogHandlers();
    selectedAfter.fill(-1);

    settings = new_fluid_settings();
    if (!settings)
        return;
    applySettings(settings, sampleRate);

    synth = new_fluid_synth(settings);
    // The metronome's clicks come from a drum kit on the last channel.
    if (synth)
        fluid_synth_set_channel_type(synth, 15, CHANNEL_TYPE_DRUM);

    double effective = 0.0;
    if (fluid_settings_getnum(settings, "synth.sample-rate", &effective) == FLUID_OK && effective > 0.0)
        rate = effective;
}

Synthesizer::~Synthesizer()
{
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        stopping = true;
        wanted.fill(std::nullopt);
    }
    requestsChanged.notify_all();
    selectDone.notify_all();
    // A select under way ends first: the worker never outlives the synth.
    if (worker.joinable())
        worker.join();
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

    int id = FLUID_FAILED;
    {
        // Loading selects the bank's first presets on every channel, which
        // loads their samples.
        Exclusive hold(*this);
        QByteArray firstError;
        loadError = &firstError;
        id = fluid_synth_sfload(synth, path.constData(), 1);
        loadError = nullptr;
        if (id == FLUID_FAILED) {
            error = firstError.isEmpty() ? lastSynthError() : firstError;
            if (error.isEmpty())
                error = "Cannot read " + path;
            return false;
        }
        const int previous = soundFontId.load(std::memory_order_relaxed);
        if (previous >= 0)
            fluid_synth_sfunload(synth, previous, 1);
        soundFontId.store(id, std::memory_order_relaxed);
    }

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

void Synthesizer::programSelect(int channel, const SoundEntry& entry)
{
    const std::uint64_t ticket = ask(channel, entry);
    if (ticket == 0)
        return;
    std::unique_lock<std::mutex> lock(requestMutex);
    selectDone.wait(lock, [&] { return doneTicket[std::size_t(channel)] >= ticket || stopping; });
}

void Synthesizer::requestProgram(int channel, const SoundEntry& entry)
{
    ask(channel, entry);
}

// The ticket of the ask, 0 when there is nothing to do.
std::uint64_t Synthesizer::ask(int channel, const SoundEntry& entry)
{
    if (!synth || soundFontId.load(std::memory_order_relaxed) < 0 || channel < 0 || channel >= channelCount)
        return 0;
    std::lock_guard<std::mutex> lock(requestMutex);
    if (stopping)
        return 0;
    const std::uint64_t ticket = ++lastTicket;
    wanted[std::size_t(channel)] = Wanted{entry.bank, entry.program, ticket};
    if (!worker.joinable())
        worker = std::thread([this] { work(); });
    requestsChanged.notify_one();
    return ticket;
}

bool Synthesizer::loading() const
{
    std::lock_guard<std::mutex> lock(requestMutex);
    return working || asked();
}

void Synthesizer::waitUntilLoaded()
{
    std::unique_lock<std::mutex> lock(requestMutex);
    selectDone.wait(lock, [&] { return stopping || (!working && !asked()); });
}

std::optional<SoundEntry> Synthesizer::selectedProgram(int channel) const
{
    if (!synth)
        return std::nullopt;
    fluid_preset_t* preset = fluid_synth_get_channel_preset(synth, channel);
    if (!preset)
        return std::nullopt;
    const char* name = fluid_preset_get_name(preset);
    return SoundEntry{fluid_preset_get_banknum(preset), fluid_preset_get_num(preset),
                      name ? QByteArray(name) : QByteArray()};
}

void Synthesizer::setSelectHook(SelectHook hook)
{
    std::lock_guard<std::mutex> lock(requestMutex);
    selectHook = std::move(hook);
}

bool Synthesizer::asked() const
{
    return std::any_of(wanted.begin(), wanted.end(), [](const auto& w) { return w.has_value(); });
}

void Synthesizer::work()
{
#if defined(__linux__)
    pthread_setname_np(pthread_self(), "qv-soundload");
#endif
    auto nextCheck = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(requestMutex);
    for (;;) {
        if (!retired.empty() && std::chrono::steady_clock::now() >= nextCheck) {
            lock.unlock();
            releaseRetired();
            lock.lock();
            nextCheck = std::chrono::steady_clock::now() + retiredCheck;
        }
        const auto due = [this] { return stopping || asked(); };
        if (retired.empty())
            requestsChanged.wait(lock, due);
        else if (!requestsChanged.wait_until(lock, nextCheck, due))
            continue;
        if (stopping)
            return;

        // The oldest ask first, so that a burst on one channel does not
        // hold up another.
        int channel = -1;
        for (int c = 0; c < channelCount; ++c) {
            const auto& w = wanted[std::size_t(c)];
            if (w && (channel < 0 || w->ticket < wanted[std::size_t(channel)]->ticket))
                channel = c;
        }
        const Wanted job = *wanted[std::size_t(channel)];
        wanted[std::size_t(channel)].reset();
        const SelectHook hook = selectHook;
        working = true;
        lock.unlock();

        const bool nothingRetired = retired.empty();
        {
            Exclusive hold(*this);
            if (hook)
                hook(channel, job.bank, job.program);
            select(channel, job.bank, job.program);
        }
        if (nothingRetired)
            nextCheck = std::chrono::steady_clock::now() + retiredCheck;

        lock.lock();
        working = false;
        doneTicket[std::size_t(channel)] = job.ticket;
        selectDone.notify_all();
    }
}

// Worker, holding FluidSynth: the voices playing now. Keeps newestVoice.
std::vector<fluid_voice_t*> Synthesizer::playingVoices()
{
    // A buffer of the polyphony's size is filled with the playing voices
    // and ends with a null.
    std::vector<fluid_voice_t*> voices(std::size_t(fluid_synth_get_polyphony(synth)) + 1, nullptr);
    fluid_synth_get_voicelist(synth, voices.data(), int(voices.size()), -1);
    voices.erase(std::find(voices.begin(), voices.end(), nullptr), voices.end());
    for (fluid_voice_t* voice : voices)
        newestVoice = std::max(newestVoice, std::int64_t(fluid_voice_get_id(voice)));
    return voices;
}

// Worker, holding FluidSynth. The voices that still sound with the preset
// switched away from keep its samples; when the last of them ends,
// FluidSynth frees them in the next call into it from any thread, which
// may be the audio thread. So the preset stays pinned (its samples kept)
// until the worker has seen those voices end, and the worker lets go.
// Voice ids grow with every note: the outgoing preset's voices are those
// of the channel newer than the preset's own select.
void Synthesizer::select(int channel, int bank, int program)
{
    const int id = soundFontId.load(std::memory_order_relaxed);
    fluid_preset_t* outgoing = fluid_synth_get_channel_preset(synth, channel);
    if (outgoing) {
        const int oldBank = fluid_preset_get_banknum(outgoing);
        const int oldProgram = fluid_preset_get_num(outgoing);
        if (oldBank == bank && oldProgram == program)
            return;
        const std::int64_t firstVoice = selectedAfter[std::size_t(channel)];
        Retired gone{id, oldBank, oldProgram, channel, firstVoice, firstVoice};
        for (fluid_voice_t* voice : playingVoices()) {
            const std::int64_t voiceId = fluid_voice_get_id(voice);
            if (fluid_voice_get_channel(voice) == channel && voiceId > firstVoice)
                gone.lastVoice = std::max(gone.lastVoice, voiceId);
        }
        if (gone.lastVoice > firstVoice) {
            // FluidSynth pins a preset once, however often it is asked.
            const bool pinned = std::any_of(retired.begin(), retired.end(), [&](const Retired& r) {
                return r.font == id && r.bank == oldBank && r.program == oldProgram;
            });
            if (pinned || fluid_synth_pin_preset(synth, id, oldBank, oldProgram) == FLUID_OK)
                retired.push_back(gone);
        }
    } else {
        playingVoices();
    }
    fluid_synth_program_select(synth, channel, id, bank, program);
    selectedAfter[std::size_t(channel)] = newestVoice;
}

// Worker: unpins the presets whose voices from before their switch have
// ended.
void Synthesizer::releaseRetired()
{
    Exclusive hold(*this);
    const std::vector<fluid_voice_t*> voices = playingVoices();
    const auto ended = [&](const Retired& r) {
        return std::none_of(voices.begin(), voices.end(), [&](fluid_voice_t* voice) {
            const std::int64_t voiceId = fluid_voice_get_id(voice);
            return fluid_voice_get_channel(voice) == r.channel && voiceId > r.firstVoice && voiceId <= r.lastVoice;
        });
    };
    const auto over = std::stable_partition(retired.begin(), retired.end(), [&](const Retired& r) { return !ended(r); });
    for (auto it = over; it != retired.end(); ++it) {
        // Not while another switch's voices of the same preset sound; a
        // second unpin does nothing.
        const bool stillWaited = std::any_of(retired.begin(), over, [&](const Retired& r) {
            return r.font == it->font && r.bank == it->bank && r.program == it->program;
        });
        if (!stillWaited)
            fluid_synth_unpin_preset(synth, it->font, it->bank, it->program);
    }
    retired.erase(over, retired.end());
}

void Synthesizer::setGain(float gain)
{
    wantedGain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

bool Synthesizer::enterFromAudio()
{
    audioInside.store(true);
    if (!exclusive.load())
        return true;
    audioInside.store(false);
    return false;
}

void Synthesizer::leaveFromAudio()
{
    audioInside.store(false);
}

void Synthesizer::play(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    switch (status & 0xF0) {
    case 0x80:
    case 0x90:
    case 0xB0:
    case 0xE0:
        break;
    default:
        return;
    }
    if (!synth)
        return;
    keep(pack(status, data1, data2));
    playKept();
}

void Synthesizer::releaseAll()
{
    if (!synth)
        return;
    keep(releaseAllMark);
    playKept();
}

void Synthesizer::keep(std::uint32_t message)
{
    if (keptCount == kept.size()) {
        // None of them may go alone (a lost note-off hangs its note): all
        // make way for the end of every note.
        keptCount = 0;
        kept[keptCount++] = releaseAllMark;
    }
    kept[keptCount++] = message;
}

void Synthesizer::playKept()
{
    if (keptCount == 0 || !enterFromAudio())
        return;
    for (std::size_t i = 0; i < keptCount; ++i)
        perform(kept[i]);
    keptCount = 0;
    leaveFromAudio();
}

void Synthesizer::perform(std::uint32_t message)
{
    if (message == releaseAllMark) {
        allNotesOff();
        return;
    }
    const int status = int(message >> 16);
    const int channel = status & 0x0F;
    const int data1 = int(message >> 8 & 0x7F);
    const int data2 = int(message & 0x7F);
    switch (status & 0xF0) {
    case 0x90:
        if (data2 != 0) {
            fluid_synth_noteon(synth, channel, data1, data2);
            break;
        }
        [[fallthrough]];
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, data1 + 128 * data2);
        break;
    default:
        break;
    }
}

void Synthesizer::render(float* interleaved, unsigned frames)
{
    playKept();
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
