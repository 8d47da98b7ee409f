#include "instrument/instrument.h"

#include "audio/engine.h"
#include "device/labsupport/transliteration.h"
#include "device/minilabdevice.h"
#include "instrument/soundnames.h"
#include "instrument/soundroute.h"

namespace qv::instrument {

using audio::Engine;
using device::MiniLabDevice;

namespace {

// What the controller's display will really show.
QString asDisplayed(const QString& text)
{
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

const QString programName = QStringLiteral("Quavermint");

} // namespace

Instrument::Instrument(QObject* parent)
    : QObject(parent)
    , link(new MiniLabDevice(this))
    , sound(new Engine(this))
{
    displayTimer.setSingleShot(true);
    displayTimer.setInterval(displayHoldMs);
    connect(&displayTimer, &QTimer::timeout, this, &Instrument::showIdleDisplay);

    // Sounding messages go from the MIDI thread to the engine directly; the
    // handlers below set the mix, choose sounds, light and display.
    connectSoundRoute(*link, *sound);
    connect(link, &MiniLabDevice::connectedChanged, this, &Instrument::onConnectedChanged);
    connect(link, &MiniLabDevice::problem, this,
            [this](device::Problem, const QString& detail) { Q_EMIT logNote(QStringLiteral("Problem: %1").arg(detail)); });
    connect(link, &MiniLabDevice::padChanged, this, &Instrument::onPad);
    connect(link, &MiniLabDevice::padBankChanged, this, &Instrument::onPadBank);
    connect(link, &MiniLabDevice::knobChanged, this, [this](int knob, int value, int) { onKnob(knob, value); });
    connect(link, &MiniLabDevice::faderChanged, this, &Instrument::onFader);
    connect(link, &MiniLabDevice::encoderTurned, this, &Instrument::onEncoderTurned);
    connect(link, &MiniLabDevice::encoderClicked, this, &Instrument::onEncoderClicked);
    connect(link, &MiniLabDevice::buttonChanged, this, &Instrument::onButton);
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

void Instrument::retranslate()
{
    if (link->isConnected())
        showIdleDisplay();
}

void Instrument::onConnectedChanged(bool connected)
{
    if (connected) {
        for (int pad = 0; pad < 16; ++pad)
            link->setPadColor(pad, padIdleColor(pad));
        showIdleDisplay();
    } else {
        // Nothing may keep sounding once the keys that would end it are gone.
        sound->allNotesOff();
    }
    Q_EMIT logNote(connected ? QStringLiteral("Connected: %1").arg(link->inputPortName())
                             : QStringLiteral("Disconnected"));
}

void Instrument::onPad(int pad, int velocity)
{
    link->setPadColor(pad, velocity != 0 ? QColor(Qt::white) : padIdleColor(pad));
    if (velocity == 0)
        return;
    showPassing(drumName(Engine::padNote(pad), true), displayTr(padText).arg(pad + 1).arg(velocity));
}

void Instrument::onPadBank(int bank)
{
    showPassing(displayTr(padsText), displayTr(bank != 0 ? bankBText : bankAText));
}

void Instrument::onKnob(int knob, int value)
{
    QString name;
    if (knob == 0) {
        sound->setLevel(Engine::KeysVolume, value);
        name = levelName(Engine::KeysVolume, true);
    } else if (knob == 1) {
        sound->setLevel(Engine::KeysPan, value);
        name = levelName(Engine::KeysPan, true);
    } else {
        name = displayTr(knobText).arg(knob + 1);
    }
    showValueOnDisplay(0, value, name);
}

void Instrument::onFader(int fader, int value)
{
    QString name;
    if (fader >= 0 && fader < 4) {
        // Faders 1-4 are Master, Reverb, Chorus and Drums, in the levels' order.
        const auto level = static_cast<Engine::Level>(fader);
        sound->setLevel(level, value);
        name = levelName(level, true);
    } else {
        name = displayTr(faderText).arg(fader + 1);
    }
    showValueOnDisplay(1, value, name);
}

void Instrument::onEncoderTurned(int steps)
{
    if (sound->sounds().isEmpty()) {
        showPassing(programName, displayTr(noSoundsText));
        return;
    }
    // The engine's soundChanged brings the new sound to the display.
    sound->stepSound(steps);
}

void Instrument::onEncoderClicked(bool down)
{
    if (down)
        sound->nextFamily();
}

void Instrument::onButton(int csButton, bool down)
{
    if (down)
        showPassing(programName, buttonName(csButton, true));
}

void Instrument::showOnDisplay(const QString& line1, const QString& line2)
{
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
    const bool canPlay = state == Engine::State::Ready || state == Engine::State::Off;
    showOnDisplay(programName, displayTr(canPlay ? readyText : noOutputText));
}

} // namespace qv::instrument
