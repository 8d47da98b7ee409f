/*
 * Drives the engine's capture and script playback as a loop station. Gestures (record, play, stop,
 * undo) move the State machine through setState(), which also starts or stops the 20 ms poller.
 * Each poll drains the MIDI messages the render callback captured into the layer in progress, ends
 * a count-in, notices a take that played to its end and emits the tempo's beats. Frames are the
 * engine's output frames throughout: layerOrigin and playOrigin map a take's frame 0 onto them,
 * and beatOrigin places the metronome grid. Tempo, metronome, click level and loop mode are kept
 * in QSettings.
 */
#include "instrument/looper.h"

#include "audio/engine.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace qv::instrument {

using audio::Engine;

namespace {

// Poller period: captured events are drained, and beats and state changes noticed, roughly this
// often while the looper is busy.
constexpr int pollMs = 20;
// The first click of a count-in comes this long after the press, so that
// the command reaches the render callback before its frame.
constexpr double countInLeadSeconds = 0.05;
// Used whenever the engine reports no sample rate, so frame arithmetic still gives usable numbers.
constexpr double fallbackRate = 48000.0;
// Lead used by soon(): at 48000 Hz this is 1440 frames.
constexpr double startLeadSeconds = 0.03;

} // namespace

QString Looper::tempoKey()
{
    return QStringLiteral("looper/tempo");
}

QString Looper::metronomeKey()
{
    return QStringLiteral("looper/metronome");
}

QString Looper::metronomeLevelKey()
{
    return QStringLiteral("looper/metronomeLevel");
}

QString Looper::loopKey()
{
    return QStringLiteral("looper/loop");
}

Looper::Looper(Engine& engine, QObject* parent)
    : QObject(parent)
    , engine(engine)
    , store(new QSettings(this))
{
    // A saved tempo is taken only if it converts and lies in 30..300; a saved 0 (no tempo) or
    // anything else leaves bpm at 0.
    bool ok = false;
    const double savedTempo = store->value(tempoKey()).toDouble(&ok);
    if (ok && savedTempo >= 30 && savedTempo <= 300)
        bpm = savedTempo;
    clicking = store->value(metronomeKey(), false).toBool();
    // Absent, the level defaults to the member's initial 100; a stored value is clamped to the
    // MIDI range.
    const int savedLevel = store->value(metronomeLevelKey(), clickLevel).toInt(&ok);
    if (ok)
        clickLevel = std::clamp(savedLevel, 0, 127);
    looping = store->value(loopKey(), true).toBool();
    engine.setMetronomeLevel(clickLevel);

    // While a layer records, a change of sound is written into it as a program change on the keys
    // channel, with the sound's bank as the second data byte. poll() runs first so the notes
    // captured before the change come before it. During a count-in the origin lies ahead, so the
    // frame is clamped to 0.
    connect(&engine, &Engine::soundChanged, this, [this](int index) {
        if (!recordingLayer || index < 0 || index >= this->engine.sounds().size())
            return;
        poll();
        const audio::SoundEntry& sound = this->engine.sounds()[index];
        const std::int64_t origin = current == State::Overdubbing ? playOrigin : layerOrigin;
        layer.events.push_back({std::max<std::int64_t>(0, now() - origin), std::uint8_t(0xC0 | Engine::keysChannel),
                                std::uint8_t(sound.program & 0x7F), std::uint8_t(std::clamp(sound.bank, 0, 127))});
    });
    // The clicks follow the output: a new one starts its clock where the
    // old one stopped, so they are asked for again when it is back.
    connect(&engine, &Engine::stateChanged, this, [this](Engine::State state) {
        if (state == Engine::State::Ready)
            updateMetronome();
    });

    poller.setInterval(pollMs);
    connect(&poller, &QTimer::timeout, this, &Looper::poll);
    // The beat grid starts at construction; updatePoller() runs only if a saved tempo makes the
    // looper busy.
    beatOrigin = now();
    updatePoller();
    updateMetronome();
}

Looper::~Looper()
{
    // Capture and playback end and the metronome is silenced (tempo 0) before the engine outlives
    // the looper.
    engine.stopCapture();
    engine.stopScript();
    engine.setMetronome(0, 0, beatsPerBar);
}

const TakeLayer* Looper::layerInProgress() const
{
    return recordingLayer ? &layer : nullptr;
}

void Looper::markSaved()
{
    modified = false;
}

std::int64_t Looper::now() const
{
    // Every origin and frame in this class is in these units, the engine's output frame position.
    return engine.framePosition();
}

// Example: at 48000 Hz this is now() + 1440.
std::int64_t Looper::soon() const
{
    // Far enough ahead for the request to reach the render callback before
    // the take's first frame is due, at any period: a take whose first note
    // is on its first frame starts with it, not a period late.
    const double rate = engine.sampleRate() > 0 ? double(engine.sampleRate()) : fallbackRate;
    return now() + std::llround(startLeadSeconds * rate);
}

double Looper::framesPerBeat() const
{
    const double rate = engine.sampleRate() > 0 ? double(engine.sampleRate()) : fallbackRate;
    // Example: 48000 Hz at 120 bpm gives 24000 frames a beat; with no tempo it is 0, which callers
    // take as no beat grid.
    return bpm > 0 ? rate * 60.0 / bpm : 0.0;
}

void Looper::setState(State state)
{
    if (state == current)
        return;
    current = state;
    updatePoller();
    Q_EMIT stateChanged(state);
}

void Looper::updatePoller()
{
    // An idle looper without a tempo has nothing to watch: the program
    // stays asleep while nobody plays.
    const bool busy = (current != State::Empty && current != State::Stopped) || bpm > 0;
    if (busy && !poller.isActive())
        poller.start();
    else if (!busy)
        poller.stop();
}

void Looper::setLoop(bool on)
{
    if (on == looping)
        return;
    looping = on;
    store->setValue(loopKey(), on);
    // A take that stands still takes the new mode at once; one that plays
    // goes on as it started until it is played again.
    if (current == State::Stopped && !recorded.isEmpty())
        recorded.setLoops(on);
    Q_EMIT loopChanged(on);
}

void Looper::setTempo(double beatsPerMinute)
{
    // 0 stays as "no tempo"; any other value is clamped, e.g. 400 becomes 300 and 10 becomes 30.
    if (beatsPerMinute != 0)
        beatsPerMinute = std::clamp(beatsPerMinute, 30.0, 300.0);
    if (beatsPerMinute == bpm)
        return;
    bpm = beatsPerMinute;
    store->setValue(tempoKey(), bpm);
    // The beat starts again from here (the tap that set it), unless a take
    // keeps time: then its start stays the first beat.
    if (current == State::Empty || current == State::Stopped)
        beatOrigin = now();
    // Forgetting the last beat lets the next poll emit beat() even when the index is the same as
    // before.
    lastBeat = -1;
    updateMetronome();
    updatePoller();
    Q_EMIT tempoChanged(bpm);
}

void Looper::setMetronome(bool on)
{
    if (on == clicking)
        return;
    clicking = on;
    store->setValue(metronomeKey(), on);
    updateMetronome();
    Q_EMIT metronomeChanged(on);
}

void Looper::setMetronomeLevel(int level)
{
    level = std::clamp(level, 0, 127);
    if (level == clickLevel)
        return;
    clickLevel = level;
    store->setValue(metronomeLevelKey(), level);
    engine.setMetronomeLevel(level);
    Q_EMIT metronomeLevelChanged(level);
}

void Looper::updateMetronome()
{
    // A metronome that is off is sent as tempo 0.
    engine.setMetronome(clicking ? bpm : 0.0, beatOrigin, beatsPerBar);
}

void Looper::record()
{
    switch (current) {
    case State::Empty: {
        if (engine.state() != Engine::State::Ready) {
            Q_EMIT logNote(QStringLiteral("Looper: nothing can be recorded without a sound output"));
            return;
        }
        // A fresh take at the engine's rate, with the current loop mode and tempo.
        recorded = Take(engine.sampleRate() > 0 ? double(engine.sampleRate()) : fallbackRate);
        recorded.setLoops(looping);
        recorded.setTempo(bpm);
        modified = false;
        std::int64_t from = now();
        const bool countIn = clicking && bpm > 0;
        // Example at 48000 Hz and 120 bpm: beatOrigin = now + 2400, and the first layer starts at
        // beatOrigin + 4 × 24000 = now + 98400.
        if (countIn) {
            // A bar of clicks, then the take starts on the next bar's beat.
            beatOrigin = from + std::llround(countInLeadSeconds * recorded.sampleRate());
            from = beatOrigin + std::llround(beatsPerBar * framesPerBeat());
            updateMetronome();
        } else if (bpm > 0) {
            beatOrigin = from;
            updateMetronome();
        }
        lastBeat = -1;
        beginLayer(from);
        setState(countIn ? State::CountIn : State::Recording);
        Q_EMIT logNote(countIn ? QStringLiteral("Looper: count-in") : QStringLiteral("Looper: recording"));
        return;
    }
    case State::CountIn:
        // A second press during the count-in calls it off.
        engine.stopCapture();
        // The layer and its capture are dropped; beatOrigin stays where the count-in put it.
        recordingLayer = false;
        layer = {};
        setState(State::Empty);
        Q_EMIT logNote(QStringLiteral("Looper: count-in called off"));
        return;
    case State::Recording:
    case State::Overdubbing:
        closeLayer(true);
        return;
    case State::Playing:
        // An overdub over a playing take measures its frames from playOrigin; layerOrigin is left
        // as the first layer set it.
        beginLayer(now());
        setState(State::Overdubbing);
        Q_EMIT logNote(QStringLiteral("Looper: overdub, layer %1").arg(recorded.layerCount() + 1));
        return;
    case State::Stopped: {
        // Overdubbing a take that stands still starts it from the top.
        const std::int64_t from = soon();
        startPlayback(from);
        beginLayer(from);
        setState(State::Overdubbing);
        Q_EMIT logNote(QStringLiteral("Looper: overdub, layer %1").arg(recorded.layerCount() + 1));
        return;
    }
    }
}

void Looper::beginLayer(std::int64_t from)
{
    layer = {};
    // The layer remembers the sound it began with, when the engine's current index is valid.
    if (engine.currentSound() >= 0 && engine.currentSound() < engine.sounds().size()) {
        layer.bank = engine.sounds()[engine.currentSound()].bank;
        layer.program = engine.sounds()[engine.currentSound()].program;
    }
    // Only the first layer (after Empty or a count-in) sets layerOrigin; overdubs keep it.
    if (current == State::Empty || current == State::CountIn)
        layerOrigin = from;
    recordFrom = from;
    recordingLayer = true;
    engine.startCapture(from);
}

void Looper::closeLayer(bool keepPlaying)
{
    if (!recordingLayer)
        return;
    // The press sets the end, read before poll() drains more events, and never before the first
    // recorded frame.
    const std::int64_t end = std::max(now(), recordFrom);
    poll();
    engine.stopCapture();
    recordingLayer = false;
    // The first layer is the one recorded from Empty or any layer added while the take has no
    // length yet.
    const bool first = current == State::Recording || recorded.length() <= 0;
    const std::int64_t origin = first ? layerOrigin : playOrigin;
    // What came after the press belongs to no layer.
    layer.events.erase(std::remove_if(layer.events.begin(), layer.events.end(),
                                      [end, origin](const TakeEvent& e) { return e.frame >= end - origin; }),
                       layer.events.end());
    if (first) {
        // With a tempo the length snaps to whole beats, at least one. Example at 24000 frames a
        // beat: 50000 → 2.08 → 2 beats = 48000; 10000 → 0.42 → 0, raised to 1 beat = 24000.
        std::int64_t length = std::max<std::int64_t>(1, end - layerOrigin);
        if (bpm > 0) {
            const double beat = framesPerBeat();
            const double beats = std::max(1.0, std::round(double(length) / beat));
            length = std::llround(beats * beat);
        }
        recorded.setLength(length);
        recorded.setLoops(looping);
        recorded.addLayer(std::move(layer), end - layerOrigin);
        layer = {};
        modified = true;
        Q_EMIT takeChanged();
        Q_EMIT layerClosed();
        Q_EMIT logNote(QStringLiteral("Looper: take of %1 s closed").arg(recorded.seconds(), 0, 'f', 2));
        if (keepPlaying) {
            // A loop keeps its grid from the first press; a take that plays
            // once starts from its top now.
            startPlayback(looping ? layerOrigin : soon());
            setState(State::Playing);
        } else {
            setState(State::Stopped);
        }
        return;
    }
    recorded.addLayer(std::move(layer), end - origin);
    layer = {};
    modified = true;
    // The script is sent again with the new layer at the same playOrigin, so playback keeps its
    // phase.
    if (keepPlaying)
        updatePlayback();
    Q_EMIT takeChanged();
    Q_EMIT layerClosed();
    Q_EMIT logNote(QStringLiteral("Looper: layer %1 closed").arg(recorded.layerCount()));
    if (keepPlaying) {
        setState(State::Playing);
    } else {
        engine.stopScript();
        setState(State::Stopped);
    }
}

void Looper::startPlayback(std::int64_t origin)
{
    playOrigin = origin;
    // The metronome is realigned to the take's top only when both the looper and the take have a
    // tempo.
    if (bpm > 0 && recorded.tempo() > 0) {
        beatOrigin = origin;
        lastBeat = -1;
        updateMetronome();
    }
    updatePlayback();
}

void Looper::updatePlayback()
{
    // With no layer left there is nothing to play, so playback stops.
    if (recorded.layerCount() == 0) {
        engine.stopScript();
        return;
    }
    if (!engine.playScript(recorded.script(), playOrigin))
        Q_EMIT logNote(QStringLiteral("Looper: playback could not be started (transport busy)"));
}

void Looper::play()
{
    switch (current) {
    case State::Recording:
    case State::Overdubbing:
        closeLayer(true);
        return;
    case State::Stopped:
        if (recorded.layerCount() == 0)
            return;
        startPlayback(soon());
        setState(State::Playing);
        Q_EMIT logNote(QStringLiteral("Looper: playing"));
        return;
    case State::Empty:
    case State::CountIn:
    case State::Playing:
        return;
    }
}

void Looper::stop()
{
    switch (current) {
    case State::Empty:
        return;
    case State::CountIn:
        // The call returns early, so "stopped" is not logged for a cancelled count-in.
        record(); // calls the count-in off
        return;
    case State::Recording:
    case State::Overdubbing:
        // The layer is kept; nothing plays.
        closeLayer(false);
        break;
    case State::Playing:
        engine.stopScript();
        setState(State::Stopped);
        break;
    case State::Stopped:
        break;
    }
    Q_EMIT logNote(QStringLiteral("Looper: stopped"));
}

void Looper::recordHeld()
{
    if (current != State::Playing && current != State::Overdubbing)
        return;
    // The press began an overdub; held, it undoes instead (undo() drops the
    // overdub first).
    undo();
}

bool Looper::undo()
{
    if (current == State::Recording || current == State::CountIn)
        return false;
    // An overdub in progress is dropped unsaved before the take's own undo; if the take then has
    // nothing to undo, the overdub stays dropped and false is returned.
    if (current == State::Overdubbing) {
        engine.stopCapture();
        recordingLayer = false;
        layer = {};
        setState(State::Playing);
    }
    if (!recorded.undo())
        return false;
    modified = true;
    if (current == State::Playing)
        updatePlayback();
    // Undoing the only layer while playing leaves an empty script, already stopped by
    // updatePlayback(), so the state follows.
    if (recorded.layerCount() == 0 && current == State::Playing)
        setState(State::Stopped);
    Q_EMIT takeChanged();
    // The count is now one less, so +1 names the layer removed: three layers undone once logs
    // "layer 3".
    Q_EMIT logNote(QStringLiteral("Looper: layer %1 undone").arg(recorded.layerCount() + 1));
    return true;
}

bool Looper::redo()
{
    if (current == State::Recording || current == State::CountIn || current == State::Overdubbing)
        return false;
    if (!recorded.redo())
        return false;
    modified = true;
    if (current == State::Playing)
        updatePlayback();
    if (current == State::Empty)
        setState(State::Stopped);
    Q_EMIT takeChanged();
    Q_EMIT logNote(QStringLiteral("Looper: layer %1 redone").arg(recorded.layerCount()));
    return true;
}

void Looper::clear()
{
    engine.stopCapture();
    engine.stopScript();
    recordingLayer = false;
    layer = {};
    // Read before the reset, so clearing an already empty looper emits nothing.
    const bool had = !recorded.isEmpty() || recorded.undoneCount() > 0 || current != State::Empty;
    // The new take keeps the old sample rate.
    recorded = Take(recorded.sampleRate());
    modified = false;
    setState(State::Empty);
    if (had) {
        Q_EMIT takeChanged();
        Q_EMIT logNote(QStringLiteral("Looper: take cleared"));
    }
}

void Looper::restore(const Take& take)
{
    clear();
    // A take with no layers or no length leaves the looper Empty after the clear.
    if (take.isEmpty() || take.length() <= 0)
        return;
    recorded = take;
    // The loop mode comes from the take and is not written to the settings, unlike setLoop().
    looping = take.loops();
    modified = true;
    setState(State::Stopped);
    Q_EMIT loopChanged(looping);
    Q_EMIT takeChanged();
}

std::int64_t Looper::position() const
{
    if ((current != State::Playing && current != State::Overdubbing) || recorded.length() <= 0)
        return -1;
    const std::int64_t played = now() - playOrigin;
    // Between the request and playOrigin (the lead of soon()) the position stays 0.
    if (played < 0)
        return 0;
    // Example with a 48000-frame take and 100000 frames played: 4000 when it loops, 48000 when it
    // plays once.
    return recorded.loops() ? played % recorded.length() : std::min(played, recorded.length());
}

void Looper::poll()
{
    // What the render callback recorded since the last look.
    bool grew = false;
    Engine::Captured captured;
    // The queue is emptied even when no layer records, and those events are dropped. Each message
    // packs status, data1 and data2 in bits 16-23, 8-15 and 0-7.
    while (engine.takeCaptured(captured)) {
        if (!recordingLayer)
            continue;
        const std::int64_t origin = current == State::Overdubbing ? playOrigin : layerOrigin;
        layer.events.push_back({captured.frame - origin, std::uint8_t(captured.message >> 16),
                                std::uint8_t(captured.message >> 8), std::uint8_t(captured.message)});
        grew = true;
    }
    if (grew)
        Q_EMIT layerGrew();

    // The count-in ends once the output reaches the layer's first frame.
    if (current == State::CountIn && now() >= recordFrom) {
        setState(State::Recording);
        Q_EMIT logNote(QStringLiteral("Looper: recording"));
    }

    // A take that plays once has come to its end.
    if ((current == State::Playing || current == State::Overdubbing) && !engine.scriptPlaying()) {
        if (current == State::Overdubbing)
            closeLayer(false);
        setState(State::Stopped);
    }

    const double perBeat = framesPerBeat();
    if (perBeat > 0) {
        const std::int64_t since = now() - beatOrigin;
        // Example at 24000 frames a beat: 50000 frames after beatOrigin is beat 2, not a bar's
        // first; beat 4 is. Before beatOrigin, as in a count-in's lead, no beat is emitted.
        const std::int64_t index = since < 0 ? -1 : std::int64_t(double(since) / perBeat);
        if (index >= 0 && index != lastBeat) {
            lastBeat = index;
            Q_EMIT beat(index % beatsPerBar == 0);
        }
    }
}

} // namespace qv::instrument
