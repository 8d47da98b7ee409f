// What the controller's events do: to the engine (levels and sounds), the
// drawn controller, the controller's own display and pad lights. Keys, pads,
// bend and pedals reach the synthesizer on the real-time path of
// ui/soundroute.cpp instead, without waiting for this thread.

#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "device/labsupport/transliteration.h"
#include "device/minilabdevice.h"
#include "ui/diagnosticdialog.h"
#include "ui/soundnames.h"
#include "ui/soundpanel.h"
#include "ui/soundroute.h"
#include "ui/surfaceview.h"

#include <QTimer>

#include <string>

using qv::audio::Engine;
using qv::device::MiniLabDevice;

namespace {

// What the controller's display will really show, for the drawn copy.
QString asDisplayed(const QString& text)
{
    return QString::fromStdString(qv::labsupport::transliterate(text.toUtf8().constData()));
}

// Display texts are looked up at run time; mark them for the translators.
const char* const padText = QT_TRANSLATE_NOOP("MainWindow", "Pad %1, velocity %2");
const char* const padsText = QT_TRANSLATE_NOOP("MainWindow", "Pads");
const char* const bankBText = QT_TRANSLATE_NOOP("MainWindow", "Bank B: extra drums");
const char* const bankAText = QT_TRANSLATE_NOOP("MainWindow", "Bank A: basic kit");
const char* const knobText = QT_TRANSLATE_NOOP("MainWindow", "Knob %1");
const char* const faderText = QT_TRANSLATE_NOOP("MainWindow", "Fader %1");
const char* const noSoundsText = QT_TRANSLATE_NOOP("MainWindow", "No sounds");
const char* const readyText = QT_TRANSLATE_NOOP("MainWindow", "Ready to play");
const char* const noOutputText = QT_TRANSLATE_NOOP("MainWindow", "No sound output");

const char* buttonText(int csButton)
{
    switch (csButton) {
    case 25: return QT_TRANSLATE_NOOP("MainWindow", "Play");
    case 26: return QT_TRANSLATE_NOOP("MainWindow", "Stop");
    case 27: return QT_TRANSLATE_NOOP("MainWindow", "Record");
    case 28: return QT_TRANSLATE_NOOP("MainWindow", "Loop");
    case 33: return QT_TRANSLATE_NOOP("MainWindow", "Tap tempo");
    default: return nullptr;
    }
}

const QString programName = QStringLiteral("Quavermint");

} // namespace

void MainWindow::connectController()
{
    // Sounding messages go from the MIDI thread to the engine directly; the
    // handlers below only draw, light and display them.
    device->setRealtimeTap(&routeControllerSound, engine);
    engine->setControllerDecoder(&playControllerSound);
    connect(device, &MiniLabDevice::connectedChanged, this, &MainWindow::onConnectedChanged);
    connect(device, &MiniLabDevice::identityReceived, this, &MainWindow::updateConnectionText);
    connect(device, &MiniLabDevice::wrongModeChanged, this, &MainWindow::updateConnectionText);
    connect(device, &MiniLabDevice::problem, this, &MainWindow::onProblem);
    connect(device, &MiniLabDevice::padChanged, this, &MainWindow::onPad);
    connect(device, &MiniLabDevice::padBankChanged, this, &MainWindow::onPadBank);
    connect(device, &MiniLabDevice::knobChanged, this,
            [this](int knob, int value, int) { onKnob(knob, value); });
    connect(device, &MiniLabDevice::faderChanged, this, &MainWindow::onFader);
    connect(device, &MiniLabDevice::encoderTurned, this, &MainWindow::onEncoderTurned);
    connect(device, &MiniLabDevice::encoderClicked, this, &MainWindow::onEncoderClicked);
    connect(device, &MiniLabDevice::buttonChanged, this, &MainWindow::onButton);
    connect(device, &MiniLabDevice::noteChanged, this, &MainWindow::onNote);
    connect(device, &MiniLabDevice::pitchBendChanged, this, &MainWindow::onPitchBend);
    connect(device, &MiniLabDevice::controlChanged, this,
            [this](int, int controller, int value) { onControl(controller, value); });
    connect(engine, &Engine::soundChanged, this, &MainWindow::showIdleDisplay);
    connect(engine, &Engine::stateChanged, this, &MainWindow::showIdleDisplay);
    // Messages exchanged while no dialog is open are not kept anywhere.
    connect(device, &MiniLabDevice::midiLogged, this,
            [this](bool incoming, const QByteArray& bytes, const QString& meaning) {
                if (diagnostic)
                    diagnostic->appendMessage(incoming, bytes, meaning);
            });
}

QString MainWindow::displayTr(const char* source)
{
    return translateName("MainWindow", source, true);
}

QColor MainWindow::padIdleColor(int pad)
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

void MainWindow::onConnectedChanged(bool connected)
{
    surfaceView->setConnected(connected);
    if (connected) {
        lastProblem.clear();
        for (int pad = 0; pad < 16; ++pad) {
            const QColor colour = padIdleColor(pad);
            device->setPadColor(pad, colour);
            surfaceView->setPadColor(pad, colour);
        }
        showIdleDisplay();
        // With the controller and the output both on JACK, the output's own
        // client reads the keys, in the cycle they arrive.
        engine->listenToController(device->inputPortName(), device->connectedModel());
    } else {
        engine->stopListeningToController();
        // Nothing may keep sounding once the keys that would end it are gone.
        engine->allNotesOff();
    }
    appendDiagnosticNote(connected ? QStringLiteral("Connected: %1").arg(device->inputPortName())
                                   : QStringLiteral("Disconnected"));
    updateConnectionText();
}

void MainWindow::onNote(int note, int velocity, int channel)
{
    // Channel 10 carries the pads, which arrive as pad events.
    if (channel == 10)
        return;
    surfaceView->setKey(note, velocity);
}

void MainWindow::onPad(int pad, int velocity)
{
    surfaceView->setPad(pad, velocity);
    device->setPadColor(pad, velocity != 0 ? QColor(Qt::white) : padIdleColor(pad));
    if (velocity == 0)
        return;
    showOnDisplay(drumName(Engine::padNote(pad), true), displayTr(padText).arg(pad + 1).arg(velocity));
    displayTimer->start();
}

void MainWindow::onPadBank(int bank)
{
    showOnDisplay(displayTr(padsText), displayTr(bank != 0 ? bankBText : bankAText));
    displayTimer->start();
}

void MainWindow::onKnob(int knob, int value)
{
    surfaceView->setKnob(knob, value);
    QString name;
    if (knob == 0) {
        engine->setLevel(Engine::KeysVolume, value);
        name = levelName(Engine::KeysVolume, true);
    } else if (knob == 1) {
        engine->setLevel(Engine::KeysPan, value);
        name = levelName(Engine::KeysPan, true);
    } else {
        name = displayTr(knobText).arg(knob + 1);
    }
    showValueOnDisplay(0, value, name);
}

void MainWindow::onFader(int fader, int value)
{
    surfaceView->setFader(fader, value);
    QString name;
    if (fader >= 0 && fader < 4) {
        // Faders 1-4 are Master, Reverb, Chorus and Drums, in the levels' order.
        const auto level = static_cast<Engine::Level>(fader);
        engine->setLevel(level, value);
        name = levelName(level, true);
    } else {
        name = displayTr(faderText).arg(fader + 1);
    }
    showValueOnDisplay(1, value, name);
}

void MainWindow::onEncoderTurned(int steps)
{
    surfaceView->turnEncoder(steps);
    if (engine->sounds().isEmpty()) {
        showOnDisplay(programName, displayTr(noSoundsText));
        displayTimer->start();
        return;
    }
    // The engine's soundChanged brings the new sound to the display.
    engine->stepSound(steps);
}

void MainWindow::onEncoderClicked(bool down)
{
    surfaceView->setEncoderDown(down);
    if (down)
        engine->nextFamily();
}

void MainWindow::onButton(int csButton, bool down)
{
    if (!down)
        return;
    const char* text = buttonText(csButton);
    // The window can draw every script; the controller's display falls back
    // to English where it cannot.
    surfaceView->flashText(text ? tr(text) : QString::number(csButton));
    showOnDisplay(programName, text ? displayTr(text) : QString::number(csButton));
    displayTimer->start();
}

void MainWindow::onPitchBend(int value)
{
    surfaceView->setPitchBend(value);
}

void MainWindow::onControl(int controller, int value)
{
    if (controller == 1)
        surfaceView->setModulation(value);
    else if (controller == 64)
        surfaceView->setSustain(value >= 64);
}

void MainWindow::showOnDisplay(const QString& line1, const QString& line2)
{
    device->setDisplayText(line1, line2);
    surfaceView->setDisplayLines(asDisplayed(line1), asDisplayed(line2));
}

void MainWindow::showValueOnDisplay(int kind, int value, const QString& name)
{
    const QString number = QString::number(value);
    device->showValue(kind, value, name, number);
    surfaceView->setDisplayLines(asDisplayed(name), number);
    displayTimer->start();
}

void MainWindow::showIdleDisplay()
{
    displayTimer->stop();
    const int index = engine->currentSound();
    const QList<qv::audio::SoundEntry>& sounds = engine->sounds();
    if (index >= 0 && index < sounds.size()) {
        const qv::audio::SoundEntry& sound = sounds.at(index);
        showOnDisplay(QStringLiteral("%1 %2").arg(familyName(qv::audio::familyOf(sound), true), QString::number(index + 1)),
                      QString::fromUtf8(sound.name));
        return;
    }
    const Engine::State state = engine->state();
    const bool canPlay = state == Engine::State::Ready || state == Engine::State::Off;
    showOnDisplay(programName, displayTr(canPlay ? readyText : noOutputText));
}

void MainWindow::appendDiagnosticNote(const QString& note)
{
    if (diagnostic)
        diagnostic->appendNote(note);
}
