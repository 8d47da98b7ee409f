#pragma once

#include "audio/playback.h"
#include "audio/soundentry.h"
#include "audio/soundserver.h"
#include "realtime/spscring.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QSettings;

namespace qv::jacksupport {
class MidiPortHost;
}

#include <atomic>
#include <cstdint>
#include <memory>

namespace qv::audio {

class AudioOutput;
class Synthesizer;

// A request of the GUI thread to the render callback's transport.
struct TransportCommand
{
    enum Kind { Capture,
                StopCapture,
                Play,
                Stop,
                Metronome };
    Kind kind = Stop;
    std::int64_t frame = 0;
    double bpm = 0;
    int beatsPerBar = 4;
    PlaybackScript* script = nullptr;
    std::uint64_t serial = 0;
    // Play: the frame the request was made at.
    std::int64_t asked = 0;
};

// The sound engine the rest of the program sees. It finds the sound bank,
// opens the audio output, runs a synthesizer at the output's rate, plays
// the keys on channel 0 and the pads on the drum channel 9, keeps the
// current sound, drum kit and six mix levels (remembered in the settings
// group "sound"), and recovers from a missing or lost output by trying
// again every 3000 ms.
//
// Lives on the GUI thread; every operation and signal is there, except the
// real-time paths: the render function runs on the output's device thread
// (it applies the queued messages, then renders, and allocates and locks
// nothing of ours), and queueMessage() runs on the thread that reads the
// controller: the MIDI library's input thread, or, when the link's ports
// are on the output's JACK client, the device thread itself, in the same
// callback just before the render. Levels are
// accepted in any state and reach the synthesizer when it plays again; keys,
// pads, bends and controllers count only while Ready and are dropped
// otherwise, so nothing played during an outage sounds when it ends.
class Engine : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Off,         // start() not run yet
        NoBank,      // no sound bank file found
        BankError,   // the bank file does not load; stateDetail() says why
        NoDevice,    // no audio output device
        DeviceError, // the output failed to open, or stopped while running
        Ready,       // output running, bank loaded
    };
    Q_ENUM(State)

    enum Level {
        Master,     // master gain
        Reverb,     // reverb send of keys and drums
        Chorus,     // chorus send of the keys
        Drums,      // volume of the drums
        KeysVolume, // volume of the keys
        KeysPan,    // pan of the keys
    };
    Q_ENUM(Level)
    static constexpr int levelCount = 6;
    // The synthesizer's channels (0-15): the keys play on one, the pads'
    // drums on General MIDI's drum channel.
    static constexpr std::uint8_t keysChannel = 0;
    static constexpr std::uint8_t drumChannel = 9;
    // The metronome's clicks: a drum channel of their own, with their own
    // volume. A take's playback uses the channels between.
    static constexpr std::uint8_t metronomeChannel = 15;

    // A bank of the search that did not load, and FluidSynth's reason.
    struct SkippedBank
    {
        QString path;
        QString reason;
    };

    // The first of some banks that loads, and those before it that did not.
    struct BankLoad
    {
        std::unique_ptr<Synthesizer> synth; // null when none loads
        QString path;
        QList<SkippedBank> failed;
    };
    static BankLoad loadFirstBank(const QStringList& paths, double sampleRate);

    explicit Engine(QObject* parent = nullptr);
    ~Engine() override;

    // Searches the bank and opens the output; call once. The banks found
    // are tried in search order (the user's choice first): one that does
    // not load is skipped (bankSkipped) and the next is tried. The bank
    // loads even when no output opens, so its sounds can be chosen while
    // the output is retried.
    void start();

    // Loads the bank at `path` in place of the current one, without
    // stopping the output, keeps the current sound and kit where the new
    // bank has them, and remembers the choice (first in the search from
    // then on). A bank that does not load changes nothing: false, with
    // FluidSynth's reason in `error`.
    bool chooseBank(const QString& path, QString& error);

    // Asks a PipeWire graph for the engine's period (PIPEWIRE_LATENCY, read
    // by PipeWire's JACK library when a client opens), unless the user chose
    // one: without it the graph runs at PipeWire's default of 1024 frames
    // for a JACK client. Call at program start, before any JACK client of
    // the process opens (the MIDI link opens some too); the environment is
    // not thread-safe.
    static void askServerForPeriod();

    State state() const { return currentState; }
    QString stateDetail() const { return detail; }
    QString bankPath() const { return bank; }
    // In NoDevice or DeviceError: the sound servers the last attempt tried
    // when none of them answered (AudioOutput::silentServers()); empty
    // otherwise. It changes with stateChanged().
    QList<SoundServer> silentServers() const { return silentServerList; }
    // The loaded bank's own name, else its file name; empty while no bank
    // is loaded.
    QString bankName() const { return name; }
    // The banks skipped on the way to the loaded one (or, in BankError,
    // those after the one reported), in search order.
    const QList<SkippedBank>& skippedBanks() const { return skipped; }

    // Lists of the loaded bank, sorted by program, then bank. Empty while
    // no bank is loaded. Valid until the next soundsLoaded().
    const QList<SoundEntry>& sounds() const;
    const QList<SoundEntry>& kits() const;
    int currentSound() const { return soundIndex; }
    int currentKit() const { return kitIndex; }

    // The index and its signal change at once; the sound's samples load in
    // the background (soundLoading()), and what is played meanwhile sounds
    // when they are in.
    void selectSound(int index);
    void selectKit(int index);
    bool soundLoading() const;
    // Moves through the sounds, wrapping at both ends.
    void stepSound(int step);
    // Jumps to the first sound of the next General MIDI family, wrapping.
    void nextFamily();

    int level(Level which) const;
    // Clamps to 0..127, applies, and saves and signals a change.
    void setLevel(Level which, int value);

    void allNotesOff();

    // The controller's sounding messages, straight from the MIDI thread: a
    // channel message with the synthesizer's channel (0 keys, 9 drums) is
    // queued and applied at the start of the next block, before it renders,
    // without waiting for the GUI thread. Real-time safe (no allocation, no
    // lock); one producer thread at a time. False when it was dropped: no
    // output running, or the queue full (then every note ends at the next
    // block, so that no note-off is lost).
    bool queueMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    std::uint64_t queueOverflowCount() const { return queueOverflows.load(std::memory_order_relaxed); }
    // The same for what is played in the window (drawn keys, computer
    // keyboard), from the GUI thread: a queue of its own, so that each queue
    // keeps one producer.
    bool queueWindowMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    // Sets a mix level on a synthesizer: the keys' levels on every channel
    // that plays keys (live or played back), the drums' on the drum channel.
    // The export renders with the same levels as the output.
    static void applyLevelTo(Synthesizer& synth, Level which, int value);

    // The transport, on the audio clock: frames the output has rendered
    // since the engine started (it goes on across outages). What is played
    // live from then on sounds in the block that starts at this frame.
    std::int64_t framePosition() const { return renderedFrames.load(std::memory_order_acquire); }

    // What the live queues applied, with the frame of its block, from the
    // block at or after `from` on, until stopCapture(). The GUI thread takes
    // them with takeCaptured(); the queue holds about a minute of dense
    // playing: more than that unread is dropped (captureOverflowCount()).
    struct Captured
    {
        std::int64_t frame;
        std::uint32_t message; // status << 16 | data1 << 8 | data2
    };
    void startCapture(std::int64_t from);
    void stopCapture();
    bool takeCaptured(Captured& event);
    std::uint64_t captureOverflowCount() const { return captureOverflows.load(std::memory_order_relaxed); }

    // Plays a script from its frame 0 at output frame `origin` (at once,
    // part-way in, if that has passed), in place of the one playing: notes
    // of layers the new script has go on, those of layers it lacks end. Its
    // sounds are selected on their channels first. When nothing played,
    // what falls between the request and the block that takes it up is
    // played at that block's start, late by a period at most but not lost.
    // False (nothing changes) when the transport's queue is full.
    bool playScript(PlaybackScript script, std::int64_t origin);
    // Ends playback; the notes it held end.
    void stopScript();
    // True from playScript() until stopScript() or the end of a script
    // that does not loop.
    bool scriptPlaying() const;

    // Clicks on each beat (the bar's first beat higher) of a grid whose
    // beat 0 is at `origin`; 0 beats a minute stops them.
    void setMetronome(double bpm, std::int64_t origin, int beatsPerBar);
    int metronomeLevel() const { return clickLevel; }
    void setMetronomeLevel(int level);

    // The output's JACK client, which carries the controller link's MIDI
    // ports while the output runs on JACK; null otherwise. It changes with
    // stateChanged().
    jacksupport::MidiPortHost* midiPortHost() const;

    // One line about the running output, with the longest render and the
    // longest gap between callbacks since the last resetStatusMaxima().
    QString statusLine() const;
    void resetStatusMaxima();
    QString deviceName() const;
    QString backendName() const;
    unsigned sampleRate() const;
    // From the period the output really runs at, which the server may change
    // while it plays (latencyChanged).
    double latencyMs() const;

    static QStringList soundFolders();
    static QString findSoundBank();
    // Every bank of the search, in the order it tries them.
    static QStringList findSoundBanks();
    // The bank the user chose (settings "sound/bankFile"), then the search,
    // each path once.
    static QStringList bankCandidates(const QSettings& settings);
    // The user's own sound folder, searched with the system's (created by
    // whoever puts a bank there).
    static QString userSoundFolder();
    // The key of the chosen bank in the settings.
    static QString bankChoiceKey();
    static QStringList audioBackends();
    // General MIDI drum note of a pad 0..15; other values map to value + 36.
    static int padNote(int pad);

signals:
    void stateChanged(qv::audio::Engine::State state);
    void soundChanged(int index);
    void kitChanged(int index);
    void levelChanged(qv::audio::Engine::Level level, int value);
    // A new bank was loaded (bankPath(), bankName() and both lists).
    void soundsLoaded();
    // A bank of the search did not load and the next was tried.
    void bankSkipped(const QString& path, const QString& reason);
    // While Ready: the server changed the output's period (latencyMs()).
    void latencyChanged(double latencyMs);

private:
    void openOutput();
    bool loadBankAt(double sampleRate);
    // Puts a synthesizer with a loaded bank in place of the current one;
    // while the output runs, the new one plays from the next block.
    void install(std::unique_ptr<Synthesizer> fresh, const QString& path);
    // The current sound and kit, the levels and a clean slate on the
    // synthesizer, before the output renders it.
    void prepareToPlay();
    // Stops the render callback's use of the published synthesizer and
    // returns once no block uses it any more.
    void unpublish();
    void setState(State state, const QString& text, const QList<SoundServer>& silent = {});
    void saveSelection();
    void remember(const QString& key, int value);
    void applyLevel(Level which);
    void handleOutputError(const QString& message);
    Synthesizer* playing() const;
    void renderBlock(float* interleaved, unsigned frames);
    void applyQueued(Synthesizer* current, std::int64_t blockStart);
    bool queueTo(realtime::SpscRing<std::uint32_t>& queue, std::uint8_t status, std::uint8_t data1,
                 std::uint8_t data2);
    void apply(Synthesizer& current, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    void watchLatency();
    void applyTransport(Synthesizer* current, std::int64_t blockStart);
    void renderWithTransport(Synthesizer* current, float* interleaved, unsigned frames, std::int64_t blockStart);
    bool sendTransport(const TransportCommand& command);
    void collectRetired();
    void selectPlaybackPrograms();

    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Synthesizer> synth;
    // What the render callback may use: null while anything changes.
    std::atomic<Synthesizer*> publishedSynth{nullptr};
    // True while the render callback may use what it read from
    // publishedSynth, so that a bank can be changed while the output runs.
    std::atomic<bool> rendering{false};
    // From the MIDI thread to the audio thread: packed status, data1, data2.
    // Far more than the densest playing brings between two blocks.
    realtime::SpscRing<std::uint32_t> soundQueue{4096};
    realtime::SpscRing<std::uint32_t> windowQueue{1024};
    std::atomic<bool> releaseQueued{false};
    // Set when the output is lost: what was queued then and not yet played
    // is dropped by the next block instead of sounding after the outage,
    // whose note-offs were not taken.
    std::atomic<bool> discardQueued{false};
    std::atomic<std::uint64_t> queueOverflows{0};

    // The transport: commands from the GUI thread, scripts handed back to
    // it to free, and what the live queues applied while capturing.
    realtime::SpscRing<TransportCommand> transportQueue{256};
    realtime::SpscRing<PlaybackScript*> retiredScripts{64};
    realtime::SpscRing<Captured> captureQueue{1 << 16};
    std::atomic<std::int64_t> renderedFrames{0};
    std::atomic<std::uint64_t> captureOverflows{0};
    // The serial of the script last asked to play, and of the last that
    // ended by itself.
    std::uint64_t scriptSerial = 0;
    std::atomic<std::uint64_t> endedSerial{0};
    int scriptsOut = 0; // handed to the render callback, not yet back
    // Frees the scripts the render callback hands back while any is out: a
    // long take's script is large, and a replaced one should not wait for
    // the next request to go.
    QTimer retireTimer;
    // The audio thread's own.
    PlaybackScript* script = nullptr;
    std::int64_t scriptOrigin = 0;
    std::uint64_t playingSerial = 0;
    // A script started from nothing plays at once what it should have played
    // since it was asked for: -1, or the frame it was asked at.
    std::int64_t catchUpFrom = -1;
    PlaybackCursor cursor;
    std::int64_t captureFrom = -1; // -1: not capturing
    double clickBpm = 0;
    std::int64_t clickOrigin = 0;
    int clickBeatsPerBar = 4;
    int clickNote = -1; // sounding click
    std::int64_t clickOff = 0; // frame its note ends
    std::int64_t clickDone = -1; // frame of the last click
    // The GUI thread's: the sounds the playing script needs, selected again
    // on a new synthesizer.
    std::vector<ChannelProgram> playbackPrograms;
    int clickLevel = 100;
    QTimer retryTimer;
    // The period is the server's to change while the output runs.
    QTimer latencyTimer;
    double shownLatencyMs = 0.0;
    // Levels and the selection go to the settings store a moment after
    // they change, not at every message from the controller.
    QSettings* store = nullptr;
    QTimer saveTimer;
    State currentState = State::Off;
    QString detail;
    QList<SoundServer> silentServerList;
    QString bank;
    QString name;
    // The banks start() tries, in order.
    QStringList candidates;
    QList<SkippedBank> skipped;
    int soundIndex = -1;
    int kitIndex = -1;
    int levels[levelCount];
};

} // namespace qv::audio
