#pragma once

#include "instrument/looper.h"
#include "instrument/taptempo.h"

#include <QColor>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

namespace qv::audio {
class Engine;
}
namespace qv::device {
class MiniLabDevice;
}

namespace qv::instrument {

// The controller played as an instrument. It owns the controller link and
// the sound engine and decides what each control does: keys, pads, bend and
// pedals sound through the real-time route (soundroute.h); knobs and faders
// set the mix, the encoder walks the sounds, and the controller's display
// and pad lights show what happens. Windows and other views observe it (and
// the link and the engine it exposes); it needs no screen.
//
// Lives on the GUI thread, like the link and the engine.
class Instrument : public QObject
{
    Q_OBJECT

public:
    // How long a passing message (pad, knob, button...) stays on the
    // controller's display before the current sound returns.
    static constexpr int displayHoldMs = 2500;

    explicit Instrument(QObject* parent = nullptr);
    // The link goes first, giving the display back to the controller while
    // the engine still exists; then the engine stops the sound.
    ~Instrument() override;

    device::MiniLabDevice& device() const { return *link; }
    audio::Engine& engine() const { return *sound; }
    Looper& looper() const { return *loops; }

    // Opens the sound and starts looking for the controller; call once.
    void start();

    // What the controller's display shows, as it can show it.
    QString displayLine1() const { return shown1; }
    QString displayLine2() const { return shown2; }

    // Playing in the window (the drawn controller, the computer keyboard):
    // the same sound, lights, display and log as the controller's own
    // controls, with or without a controller plugged in. Values as the
    // signals below carry them; a velocity of 0 lets go.
    void playKey(int note, int velocity);
    void playPad(int pad, int velocity);
    void turnEncoder(int steps);
    void pushEncoder(bool down);
    void moveKnob(int knob, int value);
    void moveFader(int fader, int value);
    void bendPitch(int value);
    void modulate(int value);
    void holdSustain(bool down);
    // 0: pads 1-8, 1: pads 9-16, as the controller's pad bank switch.
    void choosePadBank(int bank);
    // A transport button (25 Play, 26 Stop, 27 Record, 28 Loop, 33 Tap
    // tempo) pressed or let go, with the controller's gestures: holding
    // Record undoes a layer, Stop clears the take, Tap switches the
    // metronome.
    void pressButton(int csButton, bool down);

    // The tempo tapped on the Tap tempo button, in beats a minute; 0 until
    // one is tapped.
    double tempo() const { return tapped.bpm(); }

    // Holding the controller's Stop button this long silences everything.
    static constexpr int stopHoldMs = 1000;
    // Holding Tap tempo this long switches the metronome on or off.
    static constexpr int tapHoldMs = 1000;
    static constexpr int playButton = 25;
    static constexpr int stopButton = 26;
    static constexpr int recordButton = 27;
    static constexpr int loopButton = 28;
    static constexpr int tapButton = 33;

    // Ends every sounding note at once, the sustained ones too: the way out
    // of a stuck note, from the menu or the Stop button held.
    void allNotesOff();

    // The current sound (or whether the program can play) on the display.
    void showIdleDisplay();
    // The display's texts again, in the language now in effect.
    void retranslate();

    // The colour of a pad 0..15 at rest.
    static QColor padIdleColor(int pad);
    // The log note for a sound bank that did not load and was passed over.
    static QString skippedBankNote(const QString& path, const QString& reason);

    // Which control sets a mix level: faders 1-4 the master, reverb, chorus
    // and drums, knobs 1 and 2 the keys' volume and pan. -1 where none.
    static int levelOfFader(int fader);
    static int levelOfKnob(int knob);
    static int faderOfLevel(int level);
    static int knobOfLevel(int level);

Q_SIGNALS:
    // The controller's display changed (both lines, as it shows them).
    void displayChanged(const QString& line1, const QString& line2);
    // What is played, on the controller or in the window alike: views
    // follow these. Keys without the pads' notes; pitch bend -8192..8191;
    // modulation 0..127.
    void keyChanged(int note, int velocity);
    void padChanged(int pad, int velocity);
    void padBankChanged(int bank);
    void knobChanged(int knob, int value);
    void faderChanged(int fader, int value);
    void encoderTurned(int steps);
    void encoderClicked(bool down);
    void buttonChanged(int csButton, bool down);
    void pitchBendChanged(int value);
    void modulationChanged(int value);
    void sustainChanged(bool down);

    // A line for the MIDI diagnostic log (English, never translated).
    void logNote(const QString& text);
    // A new tempo was tapped.
    void tempoChanged(double bpm);
    // Every note was ended (allNotesOff()); views let go of their held keys.
    void notesSilenced();

private:
    void onConnectedChanged(bool connected);
    void onPad(int pad, int velocity);
    void onPadBank(int bank);
    void onKnob(int knob, int value);
    void onFader(int fader, int value);
    void onEncoderTurned(int steps);
    void onEncoderClicked(bool down);
    void onButton(int csButton, bool down);
    void onNote(int note, int velocity, int channel);
    void onControl(int channel, int controller, int value);
    // Sound of what is played in the window; a line for the log.
    void playInWindow(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, const QString& what);
    void showOnDisplay(const QString& line1, const QString& line2);
    // kind 0: knob, 1: fader.
    void showValueOnDisplay(int kind, int value, const QString& name);
    void showPassing(const QString& line1, const QString& line2);
    void setShown(const QString& line1, const QString& line2);
    void onButtonHeld(int csButton);
    // No press is held any more (the controller went, or it sends none).
    void stopHoldTimers();
    // The transport buttons' lights from the looper's state.
    void showTransportLights();
    void blinkTap(bool firstBeat);
    // The looper's state and the take's length or bars, for a moment.
    void showLooperState();
    QString takeLengthText() const;

    device::MiniLabDevice* link = nullptr;
    audio::Engine* sound = nullptr;
    // Returns the controller's display to the current sound.
    QTimer displayTimer;
    QTimer stopHoldTimer;
    QTimer clearHoldTimer;
    QTimer recordHoldTimer;
    QTimer tapHoldTimer;
    QTimer tapLightTimer;
    Looper* loops = nullptr;
    TapTempo tapped;
    QElapsedTimer tapClock;
    QString shown1;
    QString shown2;
};

} // namespace qv::instrument
