#pragma once

#include "instrument/take.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

class QSettings;

namespace qv::audio {
class Engine;
}

namespace qv::instrument {

// A phrase looper and recorder with the gestures of a hardware loop
// station, on the engine's audio clock: what is played on the controller or
// in the window is recorded with the frame of the block that sounded it,
// and played back by the render callback at the same frames.
//
//   Record on an empty take   records the first layer (after a one-bar
//                             count-in when a tempo is set and the
//                             metronome runs)
//   Record again, or Play     closes it and plays it back at once; with
//                             Loop on it repeats, its length the time
//                             between the presses (whole beats with a tempo)
//   Record while playing      starts an overdub; Record again ends it
//   Record held 1 s, playing  undoes the last layer
//   Stop                      stops playback or recording (a layer being
//                             recorded is kept; held notes end)
//   Stop held 2 s             clears the take
//
// Lives on the GUI thread, beside the engine it drives.
class Looper : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Empty, // no take
        CountIn, // a bar of clicks before the first layer
        Recording, // the first layer
        Playing,
        Overdubbing, // a layer over the playing take
        Stopped, // a take, not playing
    };
    Q_ENUM(State)

    static constexpr int beatsPerBar = 4;
    static constexpr int undoHoldMs = 1000;
    static constexpr int clearHoldMs = 2000;

    explicit Looper(audio::Engine& engine, QObject* parent = nullptr);
    ~Looper() override;

    State state() const { return current; }
    const Take& take() const { return recorded; }
    // The layer being recorded (CountIn, Recording, Overdubbing), with the
    // frames it has so far (from the take's start, not yet folded onto a
    // loop); null otherwise.
    const TakeLayer* layerInProgress() const;
    // True once the take changed since it was last saved (markSaved()).
    bool isModified() const { return modified; }
    void markSaved();

    bool loops() const { return looping; }
    void setLoop(bool on);
    // Beats a minute, 0 for none; 30-300 otherwise. Remembered.
    double tempo() const { return bpm; }
    void setTempo(double beatsPerMinute);
    bool metronome() const { return clicking; }
    void setMetronome(bool on);
    int metronomeLevel() const { return clickLevel; }
    void setMetronomeLevel(int level);

    // The gestures.
    void record();
    void play();
    void stop();
    // Record held: undoes the last layer while playing.
    void recordHeld();
    // Stop held: clears the take.
    void clear();
    bool canUndo() const { return recorded.layerCount() > 0; }
    bool canRedo() const { return recorded.undoneCount() > 0; }
    bool undo();
    bool redo();

    // A take read back (a recovery file): stopped, ready to play.
    void restore(const Take& take);

    // Where playback is in the take, in frames, or -1 while it does not play.
    std::int64_t position() const;

    // The settings keys of what the looper remembers.
    static QString tempoKey();
    static QString metronomeKey();
    static QString metronomeLevelKey();
    static QString loopKey();

Q_SIGNALS:
    void stateChanged(qv::instrument::Looper::State state);
    // Layers, length, undo or redo changed.
    void takeChanged();
    // New events of the layer in progress (layerInProgress()).
    void layerGrew();
    void loopChanged(bool on);
    void tempoChanged(double bpm);
    void metronomeChanged(bool on);
    void metronomeLevelChanged(int level);
    // A beat of the tempo began (for lights that blink on it); first is
    // the bar's first beat.
    void beat(bool first);
    // A layer was closed (the take is complete as it stands).
    void layerClosed();
    // A line for the MIDI diagnostic log (English).
    void logNote(const QString& text);

private:
    void setState(State state);
    void poll();
    void updatePoller();
    void beginLayer(std::int64_t origin);
    // Closes the layer being recorded; playback goes on (or starts, after
    // the first layer) or stops.
    void closeLayer(bool keepPlaying);
    void startPlayback(std::int64_t origin);
    void updatePlayback();
    void updateMetronome();
    std::int64_t now() const;
    // The frame a take played from its top starts at.
    std::int64_t soon() const;
    double framesPerBeat() const;

    audio::Engine& engine;
    QSettings* store = nullptr;
    Take recorded;
    TakeLayer layer;
    bool recordingLayer = false;
    // Output frame of the take's frame 0 for the layer being recorded and
    // for playback.
    std::int64_t layerOrigin = 0;
    std::int64_t playOrigin = 0;
    // The first frame recorded (the end of a count-in).
    std::int64_t recordFrom = 0;
    std::int64_t beatOrigin = 0;
    std::int64_t lastBeat = -1;
    State current = State::Empty;
    bool looping = true;
    bool clicking = false;
    int clickLevel = 100;
    double bpm = 0;
    bool modified = false;
    QTimer poller;
};

} // namespace qv::instrument
