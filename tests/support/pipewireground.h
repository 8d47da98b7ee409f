#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class QProcess;

namespace qv::testsupport {

// A private PipeWire sound system, as Linux desktops run it, for tests that
// must play on it without touching the desktop's: its own runtime folder,
// session bus and configuration; a null sink ("qvnull", 48 kHz stereo, its
// own timer drives the graph) stands in for the sound card; WirePlumber
// links streams to it and pipewire-pulse serves the PulseAudio protocol.
// Nothing of the user's configuration is read or written, and neither a
// sound card nor systemd is needed.
//
//     PipeWireGround ground;              // points this process at it
//     QVERIFY2(ground.start(), qPrintable(ground.errorText()));
//     ...                                 // PulseAudio clients play on qvnull
//     ground.kill();                      // PipeWire vanishes, as in a crash
//     QVERIFY(ground.start());            // and comes back
//
// The constructor points this process at the ground (PULSE_SERVER,
// PIPEWIRE_RUNTIME_DIR) and away from any JACK server (JACK_DEFAULT_SERVER
// names none, JACK_NO_START_SERVER) and ALSA device (ALSA_CONFIG_PATH); the
// destructor stops everything and
// restores the environment. JACK clients reach the ground only through
// PipeWire's own libjack, which must be loaded instead of jackd2's: run them
// as separate processes with jackEnvironment(), or run a test program whose
// environment has LD_LIBRARY_PATH = jackLibraryDir().
//
// Not copyable; use it from one thread (the test's).
class PipeWireGround
{
public:
    static constexpr unsigned sampleRate = 48000;

    // The graph's period is PipeWire's (1024 frames, less when a client
    // asks); forceQuantum() fixes it while the ground runs.
    PipeWireGround();
    ~PipeWireGround();

    PipeWireGround(const PipeWireGround&) = delete;
    PipeWireGround& operator=(const PipeWireGround&) = delete;

    // Whether the programs are installed (pipewire, wireplumber,
    // pipewire-pulse, dbus-daemon, pactl).
    static bool available(QString* missing = nullptr);
    // Where PipeWire's libjack lives (what pw-jack puts first in
    // LD_LIBRARY_PATH); empty when it is not installed.
    static QString jackLibraryDir();

    // Starts the session bus (once), then pipewire, wireplumber and
    // pipewire-pulse, and waits (up to 20 s) until the null sink is the
    // default sink. Does nothing when the ground already runs.
    bool start();
    // SIGTERM to the three daemons, waiting for each; the bus stays.
    void stop();
    // SIGKILL to the three daemons at once.
    void kill();
    bool isRunning() const;

    // Changes the graph's period while it runs (0 lets it float again).
    bool forceQuantum(unsigned frames);

    QString sinkName() const { return QStringLiteral("qvnull"); }
    QString errorText() const { return error; }
    // The daemons' output since the ground was made.
    QByteArray log() const;

    // For a child process that plays through PulseAudio (and JACK nowhere).
    QProcessEnvironment environment() const;
    // For a child process that uses JACK through PipeWire (as under pw-jack).
    QProcessEnvironment jackEnvironment() const;

private:
    QProcess* launch(const QString& program, const QString& logName);
    bool waitUntilReady(int timeoutMs);
    void endDaemons(bool hard);

    QTemporaryDir dir;
    QString runtimeDir;
    QString error;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> pipewire;
    std::unique_ptr<QProcess> wireplumber;
    std::unique_ptr<QProcess> pulse;

    struct SavedVariable
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    SavedVariable saved[5];
};

// Records what a PulseAudio sink plays (its monitor, through parec) and
// keeps the peak, like JackCapture does on JACK. A reader thread drains the
// recorder all the time, so the figures are current whenever they are read.
// The recorder ends with its server; start() again after a restart.
class SinkRecorder
{
public:
    SinkRecorder() = default;
    ~SinkRecorder();

    SinkRecorder(const SinkRecorder&) = delete;
    SinkRecorder& operator=(const SinkRecorder&) = delete;

    // Records the monitor of `sink` of the ground's server.
    bool start(const PipeWireGround& ground, const QString& sink);
    void stop();
    // Whether parec still runs (it ends when the server goes).
    bool isRecording() const;

    // A new measurement: frames and peak from zero.
    void restart();
    std::uint64_t frames() const { return captured.load(); }
    float peak() const { return peakValue.load(); }

private:
    void readLoop(int fd);

    std::atomic<bool> reset{false};
    std::atomic<bool> running{false};
    std::atomic<std::uint64_t> captured{0};
    std::atomic<float> peakValue{0.0f};
    int pid = 0;
    std::thread reader;
};

} // namespace qv::testsupport
