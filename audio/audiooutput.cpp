#include "audio/audiooutput.h"

#include "jacksupport/jacklibrary.h"

#include <miniaudio.h>

#ifdef QV_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace qv::audio {

namespace {

constexpr char stoppedMessage[] = "The sound output stopped (device unplugged or taken by another program)";
constexpr auto watchdogInterval = std::chrono::milliseconds(250);
// No callback for this long while the device runs means its server is gone:
// far beyond the longest period a back-end grants (8192 frames at 22050 Hz
// are 372 ms) and any scheduling delay, short enough to say so soon.
constexpr auto stallLimit = std::chrono::milliseconds(1000);

std::int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lock-free maximum: a concurrent reset (exchange with 0) is never lost.
void raise(std::atomic<double>& maximum, double value)
{
    double current = maximum.load(std::memory_order_relaxed);
    while (value > current && !maximum.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

#if defined(__linux__)
// miniaudio loads a back-end's library at every attempt and unloads it after
// a failure. Kept loaded, a library runs its start-up code (libjack's leaks a
// little each time) and reads its configuration once, and the handlers other
// parts of the program install in it stay in place.
void* pinnedPulse = nullptr;
void* pinnedJack = nullptr;

void pinBackendLibraries()
{
    static std::once_flag once;
    std::call_once(once, [] {
        dlopen("libasound.so.2", RTLD_NOW);
        pinnedJack = dlopen("libjack.so.0", RTLD_NOW);
        pinnedPulse = dlopen("libpulse.so.0", RTLD_NOW);
    });
}

// miniaudio leaks the PulseAudio context (about 20 KB and a shared-memory
// file descriptor) whenever it finds no PulseAudio server, and the engine
// asks again every few seconds. So the server is asked here first, the same
// way (default server, no autospawn), with everything released afterwards;
// the back-end is tried only when one answers, so a server that starts
// later is still found.
bool pulseServerAnswers()
{
    if (!pinnedPulse)
        return false;
    struct Mainloop;
    struct Api;
    struct Context;
    enum { noAutospawn = 1, ready = 4 };
    const auto symbol = [](const char* name) { return dlsym(pinnedPulse, name); };
    const auto mainloopNew = reinterpret_cast<Mainloop* (*)()>(symbol("pa_mainloop_new"));
    const auto mainloopFree = reinterpret_cast<void (*)(Mainloop*)>(symbol("pa_mainloop_free"));
    const auto mainloopApi = reinterpret_cast<Api* (*)(Mainloop*)>(symbol("pa_mainloop_get_api"));
    const auto iterate = reinterpret_cast<int (*)(Mainloop*, int, int*)>(symbol("pa_mainloop_iterate"));
    const auto contextNew = reinterpret_cast<Context* (*)(Api*, const char*)>(symbol("pa_context_new"));
    const auto connect = reinterpret_cast<int (*)(Context*, const char*, int, const void*)>(symbol("pa_context_connect"));
    const auto state = reinterpret_cast<int (*)(const Context*)>(symbol("pa_context_get_state"));
    const auto disconnect = reinterpret_cast<void (*)(Context*)>(symbol("pa_context_disconnect"));
    const auto unref = reinterpret_cast<void (*)(Context*)>(symbol("pa_context_unref"));
    if (!mainloopNew || !mainloopFree || !mainloopApi || !iterate || !contextNew || !connect || !state || !disconnect
        || !unref)
        return false;

    Mainloop* loop = mainloopNew();
    if (!loop)
        return false;
    bool answered = false;
    if (Context* context = contextNew(mainloopApi(loop), "Quavermint")) {
        if (connect(context, nullptr, noAutospawn, nullptr) >= 0) {
            // Connecting (1), authorizing (2) and setting the name (3) lead
            // to ready (4), failed (5) or terminated (6).
            int current = state(context);
            while (current > 0 && current < ready && iterate(loop, 1, nullptr) >= 0)
                current = state(context);
            answered = current == ready;
            disconnect(context);
        }
        unref(context);
    }
    mainloopFree(loop);
    return answered;
}
#endif

// PipeWire's libjack (pw-jack) keeps each client to itself: a client of a
// server that died is closed like any other, even after the next client
// opened, and must be, or its threads and connection stay behind at every
// restart of the server. jackd's libjack frees such clients itself (see
// AudioOutput::retire).
bool jackKeepsClientsApart()
{
    return jacksupport::isPipeWireLibrary();
}

// miniaudio's default walk ends at its Null back-end, which "plays" into
// nothing: an open there would claim success with nobody hearing a note.
std::size_t realBackends(ma_backend* out, std::size_t room)
{
    ma_backend all[MA_BACKEND_COUNT];
    std::size_t count = 0;
    if (ma_get_enabled_backends(all, MA_BACKEND_COUNT, &count) != MA_SUCCESS)
        return 0;
    std::size_t used = 0;
    for (std::size_t i = 0; i < count && used < room; ++i) {
        if (all[i] != ma_backend_null && all[i] != ma_backend_custom)
            out[used++] = all[i];
    }
    return used;
}

} // namespace

// What miniaudio's callbacks reach through the device's user data. A retired
// record outlives its AudioOutput, so the owner is looked up each time.
struct AudioOutput::Record
{
    ma_device device{};
    bool initialised = false;
    std::atomic<AudioOutput*> owner{nullptr};
    // Set while the data callback runs; see detach().
    std::atomic<bool> inCallback{false};
};

// After a jackd server dies, the next client that anything in the process
// opens makes jackd's libjack delete every client left from that server;
// closing such a client afterwards (ma_device_uninit) would use freed
// memory. On that libjack a device JACK stopped on its own is therefore
// never touched again: it is kept here, still reachable so leak checkers
// stay quiet, one per loss.
void AudioOutput::retire(std::unique_ptr<Record> lost)
{
    lost->owner.store(nullptr, std::memory_order_release);
    jacksupport::retire(lost);
}

struct AudioOutput::Callbacks
{
    static void data(ma_device* device, void* output, const void*, ma_uint32 frames)
    {
        auto* record = static_cast<Record*>(device->pUserData);
        // Sequentially consistent with detach(): either detach() sees this
        // callback running, or this callback sees no owner.
        record->inCallback.store(true);
        AudioOutput* self = record->owner.load();
        if (!self) {
            std::fill_n(static_cast<float*>(output), std::size_t(frames) * 2, 0.0f);
            record->inCallback.store(false, std::memory_order_release);
            return;
        }
        runCallback(self, output, frames);
        record->inCallback.store(false, std::memory_order_release);
    }

    static void runCallback(AudioOutput* self, void* output, ma_uint32 frames)
    {
        const std::int64_t start = nowNs();
        if (self->lastStartNs != 0)
            raise(self->longestGapMs, double(start - self->lastStartNs) / 1e6);
        self->lastStartNs = start;

#ifdef QV_HAVE_JACK
        // Only set on a JACK device, whose callback runs inside JACK's
        // process callback with the cycle's frame count.
        if (self->midiOut.load(std::memory_order_acquire) || self->midiIn.load(std::memory_order_acquire))
            serveMidi(self, frames);
#endif
        self->render(static_cast<float*>(output), frames);

        raise(self->longestRenderMs, double(nowNs() - start) / 1e6);
        self->lastFrames.store(frames, std::memory_order_relaxed);
        // Released after the frame count: a reader that sees a buffer of
        // this open sees its frame count too.
        self->buffers.fetch_add(1, std::memory_order_release);
    }

#ifdef QV_HAVE_JACK
    static void serveMidi(AudioOutput* self, std::uint32_t frames)
    {
        // Sequentially consistent with detachLink(), like the owner in data().
        const jacksupport::MidiLink* link = self->activeLink.load();
        if (auto* port = static_cast<jack_port_t*>(self->midiOut.load(std::memory_order_acquire))) {
            void* buffer = jack_port_get_buffer(port, frames);
            if (buffer) {
                jack_midi_clear_buffer(buffer);
                if (link && link->outgoing)
                    writeOutgoing(buffer, *link->outgoing);
            }
        }
        auto* port = static_cast<jack_port_t*>(self->midiIn.load(std::memory_order_acquire));
        if (!link || !port)
            return;
        void* events = jack_port_get_buffer(port, frames);
        const std::uint32_t count = events ? jack_midi_get_event_count(events) : 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, events, i) == 0 && event.size > 0)
                link->receive(link->context, event.buffer, event.size);
        }
    }

    // As much of the queue as the port's buffer takes, at the cycle's first
    // frame; the rest goes in the next cycles, in order.
    static void writeOutgoing(void* buffer, realtime::SpscMessageRing& queue)
    {
        for (long long length = queue.nextLength(); length >= 0; length = queue.nextLength()) {
            jack_midi_data_t* room = length > 0 ? jack_midi_event_reserve(buffer, 0, std::size_t(length)) : nullptr;
            if (room) {
                queue.pop(room);
                continue;
            }
            // Too big even for an empty buffer: it would never go.
            if (length == 0 || jack_midi_get_event_count(buffer) == 0) {
                queue.drop();
                continue;
            }
            return;
        }
    }
#endif

    static void notification(const ma_device_notification* notification)
    {
        if (notification->type != ma_device_notification_type_stopped)
            return;
        auto* record = static_cast<Record*>(notification->pDevice->pUserData);
        if (AudioOutput* self = record->owner.load(std::memory_order_acquire))
            self->reportStop();
    }
};

AudioOutput::AudioOutput(RenderFunction renderFunction, ErrorFunction errorFunction)
    : render(std::move(renderFunction))
    , onError(std::move(errorFunction))
{
}

#ifdef QV_HAVE_JACK
namespace {

QByteArray clientOf(const char* portName)
{
    const QByteArray name(portName);
    return name.left(name.indexOf(':'));
}

// Whether what client `from` sends reaches client `to` along the graph's
// connections, leaving out the port `ignored`. JACK cannot order a loop: one
// of its connections is taken as feedback, and its reader may run before or
// beside its writer.
bool reaches(jack_client_t* client, const QByteArray& from, const QByteArray& to, const char* ignored)
{
    const char** outputs = jack_get_ports(client, nullptr, nullptr, JackPortIsOutput);
    if (!outputs)
        return false;
    QList<QByteArray> pending{from};
    QList<QByteArray> seen{from};
    bool found = false;
    while (!pending.isEmpty() && !found) {
        const QByteArray current = pending.takeFirst();
        for (const char** name = outputs; *name && !found; ++name) {
            if (clientOf(*name) != current || (ignored && std::strcmp(*name, ignored) == 0))
                continue;
            const char** peers = jack_port_get_all_connections(client, jack_port_by_name(client, *name));
            for (const char** peer = peers; peer && *peer && !found; ++peer) {
                const QByteArray next = clientOf(*peer);
                found = next == to;
                if (!seen.contains(next)) {
                    seen.append(next);
                    pending.append(next);
                }
            }
            jack_free(peers);
        }
    }
    jack_free(outputs);
    return found;
}

} // namespace
#endif

bool AudioOutput::attachLink(const jacksupport::MidiLink& wanted)
{
#ifdef QV_HAVE_JACK
    if (!wanted.receive || !isStarted() || record->device.pContext->backend != ma_backend_jack)
        return false;
    auto* client = static_cast<jack_client_t*>(record->device.jack.pClient);
    if (!client || !jack_port_by_name(client, wanted.source.c_str())
        || (!wanted.sink.empty() && !jack_port_by_name(client, wanted.sink.c_str())))
        return false;
    if (!midiIn.load() || !midiOut.load()) {
        auto* in = jack_port_register(client, inputPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        auto* out = in ? jack_port_register(client, outputPortName, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0)
                       : nullptr;
        if (!in || !out) {
            if (in)
                jack_port_unregister(client, in);
            return false;
        }
        midiIn.store(in, std::memory_order_release);
        midiOut.store(out, std::memory_order_release);
    }
    auto* in = static_cast<jack_port_t*>(midiIn.load());
    auto* out = static_cast<jack_port_t*>(midiOut.load());
    // The link's own output feeds the controller by design: the controller's
    // keys are connected first, so that connection is the one JACK orders,
    // and the display's messages take the feedback path.
    // A source fed by our own sound (a patchbay loop) would be read out of
    // order: the MIDI library's own client serves it instead.
    if (reaches(client, QByteArray(jack_get_client_name(client)), clientOf(wanted.source.c_str()),
                jack_port_name(out))) {
        detachLink(false);
        return false;
    }

    activeLink.store(nullptr);
    waitForCallback();
    if (link.source != wanted.source || link.sink != wanted.sink)
        disconnectLinkPorts();
    link = wanted;
    const int fromSource = jack_connect(client, link.source.c_str(), jack_port_name(in));
    const int toSink = link.sink.empty() ? 0 : jack_connect(client, jack_port_name(out), link.sink.c_str());
    if ((fromSource != 0 && fromSource != EEXIST) || (toSink != 0 && toSink != EEXIST)) {
        detachLink(false);
        return false;
    }
    activeLink.store(&link);
    return true;
#else
    Q_UNUSED(wanted);
    return false;
#endif
}

void AudioOutput::detachLink(bool serverGone)
{
    activeLink.store(nullptr);
    if (!serverGone) {
        waitForCallback();
        disconnectLinkPorts();
    }
    link = jacksupport::MidiLink{};
}

void AudioOutput::waitForCallback() const
{
    if (!record)
        return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (record->inCallback.load() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void AudioOutput::disconnectLinkPorts()
{
#ifdef QV_HAVE_JACK
    // A device JACK stopped belongs to a server that may be gone: its
    // client is never called again (see retire()).
    if (!isStarted() || !midiIn.load())
        return;
    auto* client = static_cast<jack_client_t*>(record->device.jack.pClient);
    if (!link.source.empty())
        jack_disconnect(client, link.source.c_str(), jack_port_name(static_cast<jack_port_t*>(midiIn.load())));
    if (!link.sink.empty())
        jack_disconnect(client, jack_port_name(static_cast<jack_port_t*>(midiOut.load())), link.sink.c_str());
#endif
}

bool AudioOutput::isStarted() const
{
    return isRunning() && !errorReported.load() && ma_device_get_state(&record->device) == ma_device_state_started;
}

AudioOutput::~AudioOutput()
{
    close();
}

bool AudioOutput::open(QByteArray& error, unsigned periodFrames)
{
    close();
    link = jacksupport::MidiLink{};
    missingDevice = false;
    buffers.store(0);
    longestRenderMs.store(0.0);
    longestGapMs.store(0.0);
    lastStartNs = 0;

    auto candidate = std::make_unique<Record>();
    candidate->owner.store(this, std::memory_order_relaxed);

    unanswered.clear();
    // Whether a sound server was reached at all, even one that then failed:
    // only when none was is "start the sound server" the advice to give.
    bool serverAnswered = false;
    ma_backend backends[MA_BACKEND_COUNT];
    std::size_t backendCount = realBackends(backends, MA_BACKEND_COUNT);
#if defined(__linux__)
    pinBackendLibraries();
    const auto pulse = std::find(backends, backends + backendCount, ma_backend_pulseaudio);
    if (pulse != backends + backendCount) {
        if (pulseServerAnswers()) {
            serverAnswered = true;
        } else {
            // Without its library there is no server to start.
            if (pinnedPulse)
                unanswered.append(SoundServer::PulseAudio);
            backendCount = std::size_t(std::remove(backends, backends + backendCount, ma_backend_pulseaudio) - backends);
        }
    }
#endif

    // The name a user sees in a patchbay or mixer.
    ma_context_config contextConfig = ma_context_config_init();
    contextConfig.jack.pClientName = "Quavermint";
    contextConfig.pulse.pApplicationName = "Quavermint";

    for (int attempt = 0; attempt < 2; ++attempt) {
        ma_device_config config = ma_device_config_init(ma_device_type_playback);
        config.playback.format = ma_format_f32;
        config.playback.channels = 2;
        config.sampleRate = attempt == 0 ? 0 : 48000;
        config.periodSizeInFrames = periodFrames;
        config.periods = 2;
        config.performanceProfile = ma_performance_profile_low_latency;
        config.noPreSilencedOutputBuffer = MA_TRUE;
        config.noClip = MA_TRUE;
        // Without this miniaudio re-blocks through a buffer of one period,
        // which delays every note by that period.
        config.noFixedSizedCallback = MA_TRUE;
        config.dataCallback = &Callbacks::data;
        config.notificationCallback = &Callbacks::notification;
        config.pUserData = candidate.get();

        // The walk miniaudio would make, one back-end at a time, to learn
        // what each says. A walk over no back-end at all fails too.
        ma_result result = MA_NO_BACKEND;
        for (std::size_t i = 0; i < backendCount && result != MA_SUCCESS; ++i) {
            result = ma_device_init_ex(&backends[i], 1, &contextConfig, &config, &candidate->device);
            if (result == MA_SUCCESS || attempt > 0)
                continue;
            if (backends[i] == ma_backend_jack) {
                // miniaudio's JACK context opens a client first, and says
                // "no back-end" when its library is missing or no server
                // answers it.
#if defined(__linux__)
                const bool library = pinnedJack != nullptr;
#else
                const bool library = true;
#endif
                if (result == MA_NO_BACKEND && library)
                    unanswered.append(jackKeepsClientsApart() ? SoundServer::PipeWireJack : SoundServer::Jack);
                else
                    serverAnswered = true;
            }
        }
        if (serverAnswered || result == MA_SUCCESS)
            unanswered.clear();
        if (result != MA_SUCCESS) {
            // The walk reports what its last back-end said; a back-end
            // without a server (JACK, PulseAudio) says it is not there.
            if (result == MA_NO_DEVICE || result == MA_DEVICE_NOT_INITIALIZED || result == MA_NO_BACKEND) {
                missingDevice = true;
                error = "No audio output device";
            } else {
                error = ma_result_description(result);
            }
            return false;
        }
        candidate->initialised = true;

        const ma_uint32 deviceRate = candidate->device.sampleRate;
        if (deviceRate > 96000 || deviceRate < 22050) {
            ma_device_uninit(&candidate->device);
            candidate->initialised = false;
            if (attempt == 0)
                continue;
            error = "No usable sample rate";
            return false;
        }

        rate = deviceRate;
        backend = ma_get_backend_name(candidate->device.pContext->backend);
        ma_device_info info;
        if (ma_device_get_info(&candidate->device, ma_device_type_playback, &info) == MA_SUCCESS)
            device = QByteArray(info.name);
        else
            device = QByteArray(candidate->device.playback.name);

        // Read before the start: afterwards JACK's thread rewrites these
        // fields whenever the server's buffer size changes.
        grantedPeriod = candidate->device.playback.internalPeriodSizeInFrames;
        grantedPeriods = std::max(candidate->device.playback.internalPeriods, ma_uint32(1));
        jackDevice = candidate->device.pContext->backend == ma_backend_jack;

        stopping.store(false);
        errorReported.store(false);
        stalled.store(false);
        record = std::move(candidate);
        const ma_result started = ma_device_start(&record->device);
        if (started == MA_SUCCESS) {
            startWatchdog();
            return true;
        }
        error = ma_result_description(started);
        stopping.store(true);
        detach(*record);
        ma_device_uninit(&record->device);
        record.reset();
        return false;
    }
    return false;
}

void AudioOutput::close()
{
    // The ports belong to the device's client and go with it; so does the
    // link, and no callback reaches it once the device has stopped below.
    activeLink.store(nullptr);
    midiIn.store(nullptr, std::memory_order_release);
    midiOut.store(nullptr, std::memory_order_release);
    if (!record)
        return;
    // Raised first, so the stop notification of this requested stop is
    // not taken for a lost device.
    stopping.exchange(true);
    stopWatchdog();
    if (!record->initialised) {
        record.reset();
        return;
    }
    // The device ran until now, so a device that is not running any more
    // stopped by itself.
    // Callbacks that only stalled say nothing of the server: on a server
    // that is still there the device is closed as usual.
    const bool lostOnJack = record->device.pContext->backend == ma_backend_jack
        && ((errorReported.load() && !stalled.load())
            || ma_device_get_state(&record->device) != ma_device_state_started);
    if (lostOnJack && !jackKeepsClientsApart()) {
        retire(std::move(record));
        return;
    }
    // ma_device_uninit alone only marks the device and joins its thread,
    // which PulseAudio's loop keeps waiting for the server's next request:
    // from a server that died, none ever comes. Stopping first wakes the
    // loop; the stream's cork then fails at once on the dead connection.
    detach(*record);
    if (ma_device_get_state(&record->device) == ma_device_state_started)
        ma_device_stop(&record->device);
    ma_device_uninit(&record->device);
    record.reset();
}

void AudioOutput::detach(Record& device)
{
    // jackd2's libjack cancels the process thread of a client it
    // deactivates, wherever that thread is: inside the synthesizer's render
    // (and the OpenMP runtime it calls), that leaves their state torn and
    // ended the program at the thread's exit. Once no callback renders for
    // this output any more, the cancellation can only find the silent path.
    device.owner.store(nullptr);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (device.inCallback.load() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool AudioOutput::isRunning() const
{
    return record && record->initialised;
}

unsigned AudioOutput::periodFrames() const
{
    if (!isRunning())
        return 0;
    if (buffers.load(std::memory_order_acquire) == 0)
        return grantedPeriod;
    const unsigned frames = lastFrames.load(std::memory_order_relaxed);
    // A JACK callback is the server's cycle. A buffered server (PulseAudio)
    // asks for pieces of the buffer it was granted, or for more when its
    // graph runs at a longer period than the buffer.
    return jackDevice ? frames : std::max(frames, grantedPeriod);
}

double AudioOutput::latencyMs() const
{
    const unsigned frames = periodFrames();
    return frames == 0 || rate == 0 ? 0.0 : double(frames) * 1000.0 * grantedPeriods / rate;
}

OutputStats AudioOutput::stats() const
{
    return {buffers.load(std::memory_order_relaxed), longestRenderMs.load(std::memory_order_relaxed),
            longestGapMs.load(std::memory_order_relaxed), lastFrames.load(std::memory_order_relaxed)};
}

void AudioOutput::resetMaxima()
{
    longestRenderMs.exchange(0.0);
    longestGapMs.exchange(0.0);
}

QList<QByteArray> AudioOutput::enabledBackends()
{
    ma_backend backends[MA_BACKEND_COUNT];
    const std::size_t count = realBackends(backends, MA_BACKEND_COUNT);
    QList<QByteArray> names;
    for (std::size_t i = 0; i < count; ++i)
        names.append(ma_get_backend_name(backends[i]));
    return names;
}

void AudioOutput::reportStop()
{
    if (stopping.load() || errorReported.exchange(true))
        return;
    if (onError)
        onError(QByteArray(stoppedMessage));
}

void AudioOutput::startWatchdog()
{
    watchdogQuit = false;
    ma_device* watched = &record->device;
    watchdog = std::thread([this, watched] {
        using Clock = std::chrono::steady_clock;
        std::uint64_t seen = buffers.load(std::memory_order_relaxed);
        Clock::time_point progress = Clock::now();
        Clock::time_point woken = progress;
        std::unique_lock<std::mutex> lock(watchdogMutex);
        while (!watchdogWake.wait_for(lock, watchdogInterval, [this] { return watchdogQuit; })) {
            const ma_device_state state = ma_device_get_state(watched);
            if (state != ma_device_state_started && state != ma_device_state_starting) {
                reportStop();
                continue;
            }
            const Clock::time_point now = Clock::now();
            const std::uint64_t count = buffers.load(std::memory_order_relaxed);
            // A watchdog that overslept was frozen with the whole process
            // (a suspended machine): the callbacks were too, so that pause
            // is not held against the device.
            if (count != seen || now - woken > 4 * watchdogInterval) {
                seen = count;
                progress = now;
            } else if (now - progress >= stallLimit) {
                if (!errorReported.load())
                    stalled.store(true);
                reportStop();
            }
            woken = now;
        }
    });
}

void AudioOutput::stopWatchdog()
{
    if (!watchdog.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(watchdogMutex);
        watchdogQuit = true;
    }
    watchdogWake.notify_all();
    watchdog.join();
}

} // namespace qv::audio
