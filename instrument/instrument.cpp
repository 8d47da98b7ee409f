/*
 * Ties the controller link, the sound engine and the looper together, and turns what the
 * controller or the window does into changes of the mix, the sound, the looper's transport, the
 * lights and the display. Controller signals reach the on* handlers; the window's play* and move*
 * calls queue the same kind of message for the engine, log it in the MIDI log's words, then run
 * those same handlers. Every display text goes to the controller and, transliterated as the
 * controller shows it, out through displayChanged. A passing text gives way to the idle display
 * when displayTimer runs out. Hold timers turn a button kept down into a second action.
 */
#include "instrument/instrument.h"

#include "audio/engine.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/meaning.h"
#include "device/labsupport/transliteration.h"
#include "device/minilabdevice.h"
#include "instrument/soundnames.h"
#include "instrument/soundroute.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace qv::instrument {

using audio::Engine;
using device::MiniLabDevice;

namespace {

// What the controller's display will really show.
QString asDisplayed(const QString& text)
{
    // The text goes to UTF-8, through the controller's transliteration, and back, so the window
    // mirrors the controller's display rather than the text as written.
    return QString::fromStdString(labsupport::transliterate(text.toUtf8().constData()));
}

// Display texts are looked up at run time; mark them for the translators.
const char* const padText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Pad %1, velocity %2");
const char* const padsText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Pads");
const char* const bankBText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Bank B: extra drums");
const char* const bankAText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Bank A: basic kit");
const char* const knobText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Knob %1");
const char* const faderText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Fader %1");
const char* const noSoundsText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "No sounds");
const char* const readyText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Ready to play");
const char* const noOutputText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "No sound output");
const char* const allNotesOffText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "All notes off");
const char* const tempoText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Tempo %1");

const char* const recordingText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Recording");
const char* const countInText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Count-in");
const char* const playingText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Playing");
const char* const overdubText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Overdub");
const char* const stoppedText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Stopped");
const char* const emptyTakeText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "No take");
const char* const layerText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Layer %1");
const char* const layersText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Layers: %1");
const char* const barsText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "%1 bars");
const char* const secondsText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "%1 s");
const char* const undoText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Layer undone");
const char* const clearedText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Take cleared");
const char* const loopOnText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Loop on");
const char* const loopOffText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Loop off");
const char* const metronomeOnText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Metronome on");
const char* const metronomeOffText = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Metronome off");

// Not marked for translation; it heads passing texts that have no heading of their own.
const QString programName = QStringLiteral("Quavermint");

// A message played in the window, in the words of the MIDI log: a channel
// message as it would come on channel 1, or what a control did.
template <std::size_t N>
QString described(const std::uint8_t (&message)[N], const labsupport::ControlEvent& control = {})
{
    // No device model is given, and N, the array's own length, is the message size.
    return QString::fromStdString(labsupport::describeMessage(nullptr, message, N, control));
}

QString describedControl(const labsupport::ControlEvent& control)
{
    // A control change on channel 1, controller 0, value 0; the words come from the control event
    // passed along with these bytes.
    const std::uint8_t none[] = {0xB0, 0, 0};
    return described(none, control);
}

// Indexed by control number: fader 0 is Master, 1 Reverb, 2 Chorus, 3 Drums; knob 0 is the keys'
// volume and knob 1 their pan. Knobs 2 to 7 have no level and only show their number.
constexpr Engine::Level faderLevels[] = {Engine::Master, Engine::Reverb, Engine::Chorus, Engine::Drums};
constexpr Engine::Level knobLevels[] = {Engine::KeysVolume, Engine::KeysPan};

template <std::size_t N>
int levelOf(const Engine::Level (&levels)[N], int control)
{
    // A control outside the table gives -1; for example, levelOf(knobLevels, 5) is -1 because the
    // table has two entries.
    return control >= 0 && control < int(N) ? int(levels[control]) : -1;
}

template <std::size_t N>
int controlOf(const Engine::Level (&levels)[N], int level)
{
    // Linear search for the first control driving that level; a level on the other table gives -1,
    // so faderOfLevel(KeysPan) is -1.
    for (std::size_t i = 0; i < N; ++i) {
        if (int(levels[i]) == level)
            return int(i);
    }
    return -1;
}

} // namespace

int Instrument::levelOfFader(int fader)
{
    return levelOf(faderLevels, fader);
}

int Instrument::levelOfKnob(int knob)
{
    return levelOf(knobLevels, knob);
}

int Instrument::faderOfLevel(int level)
{
    return controlOf(faderLevels, level);
}

int Instrument::knobOfLevel(int level)
{
    return controlOf(knobLevels, level);
}

Instrument::Instrument(QObject* parent)
    : QObject(parent)
    , link(new MiniLabDevice(this))
    , sound(new Engine(this))
{
    // After a passing text, the idle display comes back displayHoldMs later.
    displayTimer.setSingleShot(true);
    displayTimer.setInterval(displayHoldMs);
    connect(&displayTimer, &QTimer::timeout, this, &Instrument::showIdleDisplay);
    // Stop kept down for stopHoldMs silences every note. The same press also starts
    // clearHoldTimer, which clears the take.
    stopHoldTimer.setSingleShot(true);
    stopHoldTimer.setInterval(stopHoldMs);
    connect(&stopHoldTimer, &QTimer::timeout, this, &Instrument::allNotesOff);
    // Each timer reports its button to onButtonHeld. The init-capture copies the binding's value
    // into the lambda, because a structured binding cannot be captured directly before C++20.
    for (auto [timer, button, ms] : {std::tuple{&clearHoldTimer, stopButton, Looper::clearHoldMs},
                                     std::tuple{&recordHoldTimer, recordButton, Looper::undoHoldMs},
                                     std::tuple{&tapHoldTimer, tapButton, tapHoldMs}}) {
        timer->setSingleShot(true);
        timer->setInterval(ms);
        connect(timer, &QTimer::timeout, this, [this, button = button] { onButtonHeld(button); });
    }
    // Ends a beat's blink after 100 ms. It darkens Record only during a count-in, since blinkTap
    // lights Record only then.
    tapLightTimer.setSingleShot(true);
    tapLightTimer.setInterval(100);
    connect(&tapLightTimer, &QTimer::timeout, this, [this] {
        link->setButtonLight(tapButton, Qt::black);
        if (loops->state() == Looper::State::CountIn)
            link->setButtonLight(recordButton, Qt::black);
    });

    // Both stateChanged and loopChanged relight the transport buttons, because the Loop light
    // depends on loops() and not on the state.
    loops = new Looper(*sound, this);
    connect(loops, &Looper::logNote, this, &Instrument::logNote);
    connect(loops, &Looper::stateChanged, this, &Instrument::showTransportLights);
    connect(loops, &Looper::loopChanged, this, &Instrument::showTransportLights);
    connect(loops, &Looper::beat, this, &Instrument::blinkTap);

    // Sounding messages go from the MIDI thread to the engine directly; the
    // handlers below set the mix, choose sounds, light and display.
    connectSoundRoute(*link, *sound);
    connect(link, &MiniLabDevice::connectedChanged, this, &Instrument::onConnectedChanged);
    connect(link, &MiniLabDevice::problem, this,
            [this](device::Problem, const QString& detail) { Q_EMIT logNote(QStringLiteral("Problem: %1").arg(detail)); });
    connect(link, &MiniLabDevice::padChanged, this, &Instrument::onPad);
    connect(link, &MiniLabDevice::padBankChanged, this, &Instrument::onPadBank);
    // The knob's delta is dropped; only the absolute value sets a level.
    connect(link, &MiniLabDevice::knobChanged, this, [this](int knob, int value, int) { onKnob(knob, value); });
    connect(link, &MiniLabDevice::faderChanged, this, &Instrument::onFader);
    connect(link, &MiniLabDevice::encoderTurned, this, &Instrument::onEncoderTurned);
    connect(link, &MiniLabDevice::encoderClicked, this, &Instrument::onEncoderClicked);
    connect(link, &MiniLabDevice::buttonChanged, this, &Instrument::onButton);
    connect(link, &MiniLabDevice::noteChanged, this, &Instrument::onNote);
    connect(link, &MiniLabDevice::pitchBendChanged, this, &Instrument::pitchBendChanged);
    connect(link, &MiniLabDevice::controlChanged, this, &Instrument::onControl);
    // A new sound or a change of output state replaces any passing text at once, because
    // showIdleDisplay stops displayTimer.
    connect(sound, &Engine::soundChanged, this, &Instrument::showIdleDisplay);
    connect(sound, &Engine::bankSkipped, this,
            [this](const QString& path, const QString& reason) { Q_EMIT logNote(skippedBankNote(path, reason)); });
    connect(sound, &Engine::stateChanged, this, &Instrument::showIdleDisplay);
    // With the output on JACK the link's MIDI ports are its client's: one
    // client for the server to wake in each cycle, and the keys read in the
    // cycle that renders them.
    connect(sound, &Engine::stateChanged, this, [this] { link->setMidiPortHost(sound->midiPortHost()); });
}

Instrument::~Instrument()
{
    // Each object is disconnected before it is deleted, so none of its signals reaches this
    // half-destroyed instrument. The looper was built on the engine and goes first; the engine
    // goes last.
    loops->disconnect();
    delete loops;
    loops = nullptr;
    // No control event may reach a half-destroyed instrument.
    link->disconnect();
    delete link;
    link = nullptr;
    sound->disconnect();
    delete sound;
    sound = nullptr;
}

void Instrument::start()
{
    sound->start();
    link->start();
}

// t is the pad's place in its bank, from 0 to 1. Pads 0 to 7 are bank A and pads 8 to 15 bank B.
// Pad 7 gets t = 1, bank A's last colour (255, 60, 32). Pad 10 gets t = 2/7 ≈ 0.286, so its red is
// about 47 + (31 − 47)·0.286 ≈ 42.
QColor Instrument::padIdleColor(int pad)
{
    // Bank A glows from amber to red, bank B from blue to cyan.
    const qreal t = (pad % 8) / 7.0;
    const bool bankA = pad < 8;
    const QColor first = bankA ? QColor(255, 160, 31) : QColor(47, 107, 255);
    const QColor last = bankA ? QColor(255, 60, 32) : QColor(31, 208, 255);
    const auto mix = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(first.redF(), last.redF())), float(mix(first.greenF(), last.greenF())),
                            float(mix(first.blueF(), last.blueF())));
}

QString Instrument::skippedBankNote(const QString& path, const QString& reason)
{
    return QStringLiteral("Sound bank skipped: %1 (%2)").arg(path, reason);
}

// Only while connected; a passing text on the display is replaced by the idle one.
void Instrument::retranslate()
{
    if (link->isConnected())
        showIdleDisplay();
}

// The colours, lights and text asked for while connectedChanged(true) is being delivered are held
// by the link. They go out with its display take-over, after the identity request.
void Instrument::onConnectedChanged(bool connected)
{
    if (connected) {
        for (int pad = 0; pad < 16; ++pad)
            link->setPadColor(pad, padIdleColor(pad));
        showTransportLights();
        showIdleDisplay();
    } else {
        // Nothing may keep sounding once the keys that would end it are gone.
        stopHoldTimers();
        sound->allNotesOff();
    }
    Q_EMIT logNote(connected ? QStringLiteral("Connected: %1").arg(link->inputPortName())
                             : QStringLiteral("Disconnected"));
}

// A release (velocity 0) restores the pad's bank colour and leaves the display alone. A press
// lights the pad white and shows the drum with a 1-based pad number.
void Instrument::onPad(int pad, int velocity)
{
    Q_EMIT padChanged(pad, velocity);
    link->setPadColor(pad, velocity != 0 ? QColor(Qt::white) : padIdleColor(pad));
    if (velocity == 0)
        return;
    showPassing(drumName(Engine::padNote(pad), true), displayTr(padText).arg(pad + 1).arg(velocity));
}

// Bank 0 shows bank A's text; any other value shows bank B's.
void Instrument::onPadBank(int bank)
{
    Q_EMIT padBankChanged(bank);
    showPassing(displayTr(padsText), displayTr(bank != 0 ? bankBText : bankAText));
}

// Every knob shows its value in the knob look (kind 0), but only a mapped knob changes a level;
// onFader does the same with the fader look (kind 1).
void Instrument::onKnob(int knob, int value)
{
    Q_EMIT knobChanged(knob, value);
    const int level = levelOfKnob(knob);
    if (level >= 0)
        sound->setLevel(Engine::Level(level), value);
    showValueOnDisplay(0, value, level >= 0 ? levelName(level, true) : displayTr(knobText).arg(knob + 1));
}

void Instrument::onFader(int fader, int value)
{
    Q_EMIT faderChanged(fader, value);
    const int level = levelOfFader(fader);
    if (level >= 0)
        sound->setLevel(Engine::Level(level), value);
    showValueOnDisplay(1, value, level >= 0 ? levelName(level, true) : displayTr(faderText).arg(fader + 1));
}

void Instrument::onEncoderTurned(int steps)
{
    Q_EMIT encoderTurned(steps);
    // Without sounds the display says so, instead of stepping through an empty list.
    if (sound->sounds().isEmpty()) {
        showPassing(programName, displayTr(noSoundsText));
        return;
    }
    // The engine's soundChanged brings the new sound to the display.
    sound->stepSound(steps);
}

void Instrument::onEncoderClicked(bool down)
{
    Q_EMIT encoderClicked(down);
    // Only the press moves to the next family; a release is only passed on.
    if (down)
        sound->nextFamily();
}

void Instrument::onButton(int csButton, bool down)
{
    Q_EMIT buttonChanged(csButton, down);
    // Machine Control commands come without a release: nothing of theirs is
    // held.
    const labsupport::DeviceModel* model = link->connectedModel();
    // With no connected model the profile is null, so buttons are treated as held.
    const labsupport::DeviceProfile* profile = model ? labsupport::profileByNumber(model->profile) : nullptr;
    const bool holds = !(profile && profile->transport);
    if (holds || !down) {
        pressButton(csButton, down);
        return;
    }
    // A transport press never gets a release, so the hold timers it just started are stopped at
    // once and no hold action can follow.
    pressButton(csButton, true);
    stopHoldTimers();
}

void Instrument::stopHoldTimers()
{
    for (QTimer* timer : {&stopHoldTimer, &clearHoldTimer, &recordHoldTimer, &tapHoldTimer})
        timer->stop();
}

void Instrument::pressButton(int csButton, bool down)
{
    // Every press starts the given timer and every release stops it, so a hold action fires only
    // if the button stays down for the timer's whole interval.
    const auto hold = [down](QTimer& timer) {
        if (down)
            timer.start();
        else
            timer.stop();
    };
    switch (csButton) {
    case stopButton:
        hold(stopHoldTimer);
        hold(clearHoldTimer);
        if (down) {
            loops->stop();
            showLooperState();
        }
        return;
    case recordButton:
        // Only a press during playback may turn into an undo: one that
        // closes a layer and stays down a little long keeps it.
        if (!down || loops->state() == Looper::State::Playing)
            hold(recordHoldTimer);
        if (down) {
            // Recording is refused only when there is no working output and no take yet; an
            // existing take can still be recorded over.
            if (sound->state() != Engine::State::Ready && loops->state() == Looper::State::Empty) {
                showPassing(buttonName(csButton, true), displayTr(noOutputText));
                return;
            }
            loops->record();
            showLooperState();
        }
        return;
    case playButton:
        if (down) {
            loops->play();
            showLooperState();
        }
        return;
    case loopButton:
        if (down) {
            loops->setLoop(!loops->loops());
            showPassing(buttonName(csButton, true), displayTr(loops->loops() ? loopOnText : loopOffText));
        }
        return;
    case tapButton:
        hold(tapHoldTimer);
        if (!down)
            return;
        // The tap clock starts at the first tap, so tap() receives times in milliseconds since
        // then.
        if (!tapClock.isValid())
            tapClock.start();
        // A tap that yields no tempo falls through and shows the program's name with the button's
        // name.
        if (tapped.tap(tapClock.elapsed())) {
            loops->setTempo(tapped.bpm());
            Q_EMIT tempoChanged(tapped.bpm());
            showPassing(buttonName(csButton, true), displayTr(tempoText).arg(qRound(tapped.bpm())));
            return;
        }
        break;
    default:
        break;
    }
    if (down)
        showPassing(programName, buttonName(csButton, true));
}

void Instrument::onButtonHeld(int csButton)
{
    switch (csButton) {
    case stopButton:
        loops->clear();
        showPassing(programName, displayTr(clearedText));
        return;
    case recordButton:
        // Overdubbing is accepted too, because the press that started the timer has already called
        // record() by the time it fires.
        if (loops->state() == Looper::State::Playing || loops->state() == Looper::State::Overdubbing) {
            loops->recordHeld();
            showPassing(displayTr(undoText), displayTr(layersText).arg(loops->take().layerCount()));
        }
        return;
    case tapButton:
        loops->setMetronome(!loops->metronome());
        // The held press was no tap of a tempo.
        tapped.reset();
        showPassing(buttonName(csButton, true), displayTr(loops->metronome() ? metronomeOnText : metronomeOffText));
        return;
    default:
        return;
    }
}

QString Instrument::takeLengthText() const
{
    const Take& take = loops->take();
    // Bars are used when the take has any; otherwise seconds with one decimal, e.g. 7.26 shows as
    // "7.3 s".
    if (take.bars() > 0)
        return displayTr(barsText).arg(take.bars());
    return displayTr(secondsText).arg(take.seconds(), 0, 'f', 1);
}

void Instrument::showLooperState()
{
    const int layers = loops->take().layerCount();
    switch (loops->state()) {
    case Looper::State::Empty:
        showPassing(programName, displayTr(emptyTakeText));
        return;
    case Looper::State::CountIn:
        showPassing(displayTr(countInText), displayTr(tempoText).arg(qRound(loops->tempo())));
        return;
    case Looper::State::Recording:
        showPassing(displayTr(recordingText), displayTr(layerText).arg(1));
        return;
    case Looper::State::Overdubbing:
        // Overdubbing shows the layer being recorded: with two layers already, "Layer 3".
        showPassing(displayTr(overdubText), displayTr(layerText).arg(layers + 1));
        return;
    case Looper::State::Playing:
        showPassing(displayTr(playingText), takeLengthText());
        return;
    case Looper::State::Stopped:
        showPassing(displayTr(stoppedText), takeLengthText());
        return;
    }
}

void Instrument::showTransportLights()
{
    const Looper::State state = loops->state();
    // Overdubbing counts as both recording and playing, so it lights Record and Play together;
    // Stop is always dark.
    const bool recording = state == Looper::State::Recording || state == Looper::State::Overdubbing;
    const bool playing = state == Looper::State::Playing || state == Looper::State::Overdubbing;
    link->setButtonLight(recordButton, recording ? QColor(Qt::red) : QColor(Qt::black));
    link->setButtonLight(playButton, playing ? QColor(Qt::green) : QColor(Qt::black));
    link->setButtonLight(loopButton, loops->loops() ? QColor(255, 160, 0) : QColor(Qt::black));
    link->setButtonLight(stopButton, QColor(Qt::black));
}

void Instrument::blinkTap(bool firstBeat)
{
    // The first beat flashes white and the others blue. Each beat restarts tapLightTimer, which
    // turns the light off 100 ms later.
    link->setButtonLight(tapButton, firstBeat ? QColor(Qt::white) : QColor(80, 80, 255));
    // A count-in blinks Record too, so the player sees when the take begins.
    if (loops->state() == Looper::State::CountIn)
        link->setButtonLight(recordButton, QColor(Qt::red));
    tapLightTimer.start();
}

void Instrument::onNote(int note, int velocity, int channel)
{
    // The pads' notes arrive as pad events.
    if (channel != padMidiChannel)
        Q_EMIT keyChanged(note, velocity);
}

// The channel is ignored. A sustain value of 64 or more means down, so 63 counts as released.
void Instrument::onControl(int, int controller, int value)
{
    if (controller == 1)
        Q_EMIT modulationChanged(value);
    else if (controller == 64)
        Q_EMIT sustainChanged(value >= 64);
}

void Instrument::playInWindow(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, const QString& what)
{
    // A status of 0 means there is nothing for the engine; such a call only logs the control that
    // moved.
    if (status != 0)
        sound->queueWindowMessage(status, data1, data2);
    Q_EMIT logNote(QStringLiteral("Played in the window: %1").arg(what));
}

void Instrument::playKey(int note, int velocity)
{
    if (note < 0 || note > 127)
        return;
    velocity = std::clamp(velocity, 0, 127);
    // The bytes are built on channel 1 only for the log's description; the engine gets the status
    // with the keys' channel added. Velocity 0 makes a note-off, 0x80.
    const std::uint8_t message[] = {std::uint8_t(velocity > 0 ? 0x90 : 0x80), std::uint8_t(note),
                                    std::uint8_t(velocity)};
    playInWindow(message[0] | Engine::keysChannel, message[1], message[2], described(message));
    Q_EMIT keyChanged(note, velocity);
}

void Instrument::playPad(int pad, int velocity)
{
    if (pad < 0 || pad > 15)
        return;
    velocity = std::clamp(velocity, 0, 127);
    // The note is sent on the drum channel, and onPad then colours the pad and updates the display
    // as a controller pad would.
    const auto note = std::uint8_t(Engine::padNote(pad) & 0x7F);
    playInWindow(std::uint8_t((velocity > 0 ? 0x90 : 0x80) | Engine::drumChannel), note, std::uint8_t(velocity),
                 describedControl({labsupport::ControlKind::Pad, pad, velocity, 0}));
    onPad(pad, velocity);
}

void Instrument::turnEncoder(int steps)
{
    // A turn of zero steps neither logs nor changes anything.
    if (steps == 0)
        return;
    playInWindow(0, 0, 0, describedControl({labsupport::ControlKind::Encoder, 0, 0, steps}));
    onEncoderTurned(steps);
}

void Instrument::pushEncoder(bool down)
{
    playInWindow(0, 0, 0, describedControl({labsupport::ControlKind::EncoderClick, 0, down ? 127 : 0, 0}));
    onEncoderClicked(down);
}

void Instrument::moveKnob(int knob, int value)
{
    // The window's knob numbers run from 0 to 7 and its faders from 0 to 3; other numbers are
    // ignored.
    if (knob < 0 || knob > 7)
        return;
    value = std::clamp(value, 0, 127);
    playInWindow(0, 0, 0, describedControl({labsupport::ControlKind::Knob, knob, value, 0}));
    onKnob(knob, value);
}

void Instrument::moveFader(int fader, int value)
{
    if (fader < 0 || fader > 3)
        return;
    value = std::clamp(value, 0, 127);
    playInWindow(0, 0, 0, describedControl({labsupport::ControlKind::Fader, fader, value, 0}));
    onFader(fader, value);
}

void Instrument::bendPitch(int value)
{
    value = std::clamp(value, -8192, 8191);
    // The bend's range −8192..8191 maps to 0..16383, split into a low and a high 7-bit byte. For
    // example, a value of 0 gives raw 8192, bytes 0x00 and 0x40.
    const int raw = value + 8192;
    const std::uint8_t message[] = {0xE0, std::uint8_t(raw & 0x7F), std::uint8_t(raw >> 7)};
    playInWindow(0xE0 | Engine::keysChannel, message[1], message[2], described(message));
    Q_EMIT pitchBendChanged(value);
}

void Instrument::modulate(int value)
{
    value = std::clamp(value, 0, 127);
    const std::uint8_t message[] = {0xB0, 1, std::uint8_t(value)};
    playInWindow(0xB0 | Engine::keysChannel, 1, message[2], described(message));
    Q_EMIT modulationChanged(value);
}

void Instrument::holdSustain(bool down)
{
    const std::uint8_t message[] = {0xB0, 64, std::uint8_t(down ? 127 : 0)};
    playInWindow(0xB0 | Engine::keysChannel, 64, message[2], described(message));
    Q_EMIT sustainChanged(down);
}

void Instrument::choosePadBank(int bank)
{
    // Only banks 0 and 1 exist; the log gets plain words here, because no control event is passed.
    if (bank != 0 && bank != 1)
        return;
    playInWindow(0, 0, 0, QLatin1String(bank != 0 ? "Pad bank B" : "Pad bank A"));
    onPadBank(bank);
}

void Instrument::allNotesOff()
{
    // This also stops a pending Stop hold, so a call from elsewhere while Stop is down cannot
    // silence the notes a second time.
    stopHoldTimer.stop();
    sound->allNotesOff();
    Q_EMIT notesSilenced();
    Q_EMIT logNote(QStringLiteral("All notes off"));
    showPassing(programName, displayTr(allNotesOffText));
}

void Instrument::showOnDisplay(const QString& line1, const QString& line2)
{
    // The link remembers the text and sends it whenever it can. The window gets the transliterated
    // version, the same one the controller shows.
    link->setDisplayText(line1, line2);
    setShown(asDisplayed(line1), asDisplayed(line2));
}

void Instrument::showPassing(const QString& line1, const QString& line2)
{
    showOnDisplay(line1, line2);
    displayTimer.start();
}

void Instrument::showValueOnDisplay(int kind, int value, const QString& name)
{
    const QString number = QString::number(value);
    // showValue is not remembered by the link, so the idle display brought back by displayTimer is
    // what stays on the controller.
    link->showValue(kind, value, name, number);
    setShown(asDisplayed(name), number);
    displayTimer.start();
}

void Instrument::setShown(const QString& line1, const QString& line2)
{
    shown1 = line1;
    shown2 = line2;
    Q_EMIT displayChanged(line1, line2);
}

void Instrument::showIdleDisplay()
{
    displayTimer.stop();
    const int index = sound->currentSound();
    const QList<audio::SoundEntry>& sounds = sound->sounds();
    const Engine::State state = sound->state();
    // The bank's sounds stay listed while the output is missing; the
    // controller says why nothing sounds rather than what would.
    const bool outputMissing = state == Engine::State::NoDevice || state == Engine::State::DeviceError;
    if (!outputMissing && index >= 0 && index < sounds.size()) {
        const audio::SoundEntry& entry = sounds.at(index);
        showOnDisplay(QStringLiteral("%1 %2").arg(familyName(audio::familyOf(entry), true), QString::number(index + 1)),
                      QString::fromUtf8(entry.name));
        return;
    }
    // Without a current sound, the display shows "Ready to play" when the output is Ready or Off,
    // and "No sound output" otherwise.
    const bool canPlay = state == Engine::State::Ready || state == Engine::State::Off;
    showOnDisplay(programName, displayTr(canPlay ? readyText : noOutputText));
}

} // namespace qv::instrument
