#pragma once

#include "audio/soundserver.h"
#include "jacksupport/midiporthost.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace qv::audio {

struct OutputStats
{
    std::uint64_t buffers = 0;    // device callbacks since the last open
    double longestRenderMs = 0.0; // since the last resetMaxima()
    double longestGapMs = 0.0;    // between the starts of two callbacks
    std::uint32_t lastFrames = 0; // frame count of the latest callback
};

// The system's default playback device, 32-bit float stereo. It calls the
// render function for every buffer the device asks for, measures those
// calls, and reports a stop it was not asked for (a device unplugged, an
// audio server gone) through the error function.
//
// All operations run on the GUI thread. The two functions run elsewhere:
//  - render (device thread, real time): must fill frames x 2 interleaved
//    floats, since the buffer is neither pre-silenced nor clipped; it must
//    not allocate, lock, log or call Qt. The frame count varies with the
//    back-end's requests.
//  - onError (a library or watchdog thread): called at most once per open;
//    must not touch GUI objects (post to them instead).
//
// On JACK it also hosts the controller link's MIDI ports (MidiPortHost): the
// link's receiver runs in the same callback, just before render, and the
// link's outgoing messages are written to the output port there too.
class AudioOutput : public jacksupport::MidiPortHost
{
public:
    using RenderFunction = std::function<void(float* interleaved, std::uint32_t frames)>;
    using ErrorFunction = std::function<void(const QByteArray& message)>;

    AudioOutput(RenderFunction render, ErrorFunction onError);
    ~AudioOutput() override;

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens and starts the default device with the given period. Only real
    // back-ends are tried, never miniaudio's silent Null device. When the
    // walk ends with no device or no usable back-end, noDevice() is true and
    // the error is "No audio output device"; any other failure is described
    // by miniaudio's text for it. A device rate outside 22050..96000 Hz is
    // retried once at 48000 Hz.
    bool open(QByteArray& error, unsigned periodFrames);
    // Stops and releases the device; never reports an error. A JACK device
    // that stopped by itself (its server died) is set aside, not released,
    // on jackd's libjack, which may already have freed its client; PipeWire's
    // libjack leaves it to be closed.
    void close();

    bool isRunning() const;
    unsigned sampleRate() const { return rate; }
    QByteArray deviceName() const { return device; }
    QByteArray backendName() const { return backend; }
    bool noDevice() const { return missingDevice; }
    // After an open that failed without any sound server answering: the
    // servers it tried, in that order, so that the user can be told to start
    // one rather than to plug in a device. Empty otherwise, and where the
    // back-ends are no servers (ALSA alone).
    QList<SoundServer> silentServers() const { return unanswered; }
    // The period the back-end really runs at, in frames, which JACK and
    // PipeWire change while the device runs: on JACK the frame count of the
    // latest callback, elsewhere the larger of it and the period granted at
    // the open (before the first callback that one); 0 while closed.
    unsigned periodFrames() const;
    // periodFrames() x the periods granted at the open, in milliseconds;
    // 0 while closed.
    double latencyMs() const;

    OutputStats stats() const;
    void resetMaxima();

    // The MIDI ports are made on the first link and go with close(), as
    // does the link. False on a back-end other than JACK.
    bool attachLink(const jacksupport::MidiLink& link) override;
    void detachLink(bool serverGone) override;
    bool hasLink() const override { return activeLink.load(std::memory_order_relaxed) != nullptr; }
    bool runsOnJack() const { return isRunning() && jackDevice; }

    // Names of the real back-ends built into the audio library, in the
    // order it tries them.
    static QList<QByteArray> enabledBackends();

private:
    struct Record;
    struct Callbacks;
    friend struct Callbacks;

    static void retire(std::unique_ptr<Record> lost);
    // Stops the device's callbacks from rendering for this output and
    // waits (at most 1 s) for one that is rendering to return.
    static void detach(Record& device);
    // Waits (at most 1 s) until no callback that may have seen the link
    // before it was taken away is still running.
    void waitForCallback() const;
    void disconnectLinkPorts();
    // Running and not stopped by the back-end on its own.
    bool isStarted() const;
    void reportStop();
    void startWatchdog();
    void stopWatchdog();

    RenderFunction render;
    ErrorFunction onError;
    // The link's JACK MIDI ports, set while registered: they stay until the
    // device closes (unregistering one under a running callback would race),
    // only their connections change. The device thread clears the output
    // port's buffer in every cycle, linked or not: JACK would send its last
    // events again otherwise.
    std::atomic<void*> midiIn{nullptr};
    std::atomic<void*> midiOut{nullptr};
    // What the device thread serves while it is set; a copy of the link, only
    // changed while unpublished (see waitForCallback()).
    std::atomic<const jacksupport::MidiLink*> activeLink{nullptr};
    jacksupport::MidiLink link;
    std::unique_ptr<Record> record;
    unsigned rate = 0;
    // As granted at the open, read before the device started: afterwards
    // JACK's thread rewrites the device's own fields when the server's
    // buffer size changes.
    unsigned grantedPeriod = 0;
    unsigned grantedPeriods = 0;
    bool jackDevice = false;
    QByteArray device;
    QByteArray backend;
    bool missingDevice = false;
    QList<SoundServer> unanswered;
    std::atomic<bool> stopping{false};
    std::atomic<bool> errorReported{false};
    // The loss was inferred from callbacks that stopped coming, while the
    // device still claimed to run.
    std::atomic<bool> stalled{false};
    std::atomic<std::uint64_t> buffers{0};
    std::atomic<double> longestRenderMs{0.0};
    std::atomic<double> longestGapMs{0.0};
    std::atomic<std::uint32_t> lastFrames{0};
    std::int64_t lastStartNs = 0; // device thread only, reset by open

    // Some back-ends stop the device without a stop notification (JACK when
    // its server dies), others not at all (PulseAudio keeps its stream
    // "running" after its server went away): the watchdog notices the device
    // state, and callbacks that stopped coming while the device claims to run.
    std::thread watchdog;
    std::mutex watchdogMutex;
    std::condition_variable watchdogWake;
    bool watchdogQuit = false;
};

} // namespace qv::audio
