// What the window shows of the instrument: the drawn controller follows the
// controller's events and its display, the header follows the connection,
// and the diagnostic dialog, while open, gets the MIDI log and its notes.
// What the controls do is the instrument's (instrument/instrument.h).

#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "instrument/soundnames.h"
#include "ui/diagnosticdialog.h"
#include "ui/surfaceview.h"

#include <QScreen>

#include <algorithm>
#include <chrono>

namespace qv::ui {

using qv::device::MiniLabDevice;
using qv::instrument::Instrument;

void MainWindow::connectInstrument()
{
    connect(device, &MiniLabDevice::connectedChanged, this, &MainWindow::onConnectedChanged);
    connect(device, &MiniLabDevice::identityReceived, this, &MainWindow::updateConnectionText);
    connect(device, &MiniLabDevice::wrongModeChanged, this, &MainWindow::updateConnectionText);
    connect(device, &MiniLabDevice::problem, this, &MainWindow::onProblem);
    connect(device, &MiniLabDevice::problemSolved, this, [this] {
        lastProblem.reset();
        lastProblemDetail.clear();
        updateConnectionText();
    });

    // The drawn controller shows what is played, on the controller or in
    // the window.
    SurfaceView* view = surfaceView;
    view->setPlayer(&instrument);
    // The pads wear their colours from the start, as the controller will.
    for (int pad = 0; pad < 16; ++pad)
        view->setPadColor(pad, Instrument::padIdleColor(pad));
    connect(device, &MiniLabDevice::wrongModeChanged, view, &SurfaceView::setWrongMode);
    connect(&instrument, &Instrument::padChanged, view, &SurfaceView::setPad);
    connect(&instrument, &Instrument::padBankChanged, view, &SurfaceView::setPadBank);
    connect(&instrument, &Instrument::knobChanged, view, &SurfaceView::setKnob);
    connect(&instrument, &Instrument::faderChanged, view, &SurfaceView::setFader);
    connect(&instrument, &Instrument::encoderTurned, view, &SurfaceView::turnEncoder);
    connect(&instrument, &Instrument::encoderClicked, view, &SurfaceView::setEncoderDown);
    connect(&instrument, &Instrument::buttonChanged, view, [view](int csButton, bool down) {
        // The window can draw every script; the controller's display falls
        // back to English where it cannot.
        if (down)
            view->flashText(qv::instrument::buttonName(csButton, false));
    });
    connect(&instrument, &Instrument::keyChanged, view, &SurfaceView::setKey);
    connect(&instrument, &Instrument::pitchBendChanged, view, &SurfaceView::setPitchBend);
    connect(&instrument, &Instrument::modulationChanged, view, &SurfaceView::setModulation);
    connect(&instrument, &Instrument::sustainChanged, view, &SurfaceView::setSustain);

    // The drawn faders and knobs that set the mix show the levels the sound
    // has, from the start and whoever changes them (the sound panel too).
    const auto showLevel = [view](qv::audio::Engine::Level level, int value) {
        if (const int fader = Instrument::faderOfLevel(level); fader >= 0)
            view->setFader(fader, value);
        else if (const int knob = Instrument::knobOfLevel(level); knob >= 0)
            view->setKnob(knob, value);
    };
    qv::audio::Engine& sound = instrument.engine();
    connect(&sound, &qv::audio::Engine::levelChanged, view, showLevel);
    for (int level = 0; level < qv::audio::Engine::levelCount; ++level)
        showLevel(qv::audio::Engine::Level(level), sound.level(qv::audio::Engine::Level(level)));

    connect(&instrument, &Instrument::notesSilenced, view, &SurfaceView::releaseAll);
    connect(&instrument, &Instrument::displayChanged, view, &SurfaceView::setDisplayLines);
    view->setDisplayLines(instrument.displayLine1(), instrument.displayLine2());

    // The MIDI log goes straight to the dialog while it is open
    // (openDiagnostic); messages exchanged while none is open are not kept
    // anywhere, nor even described.
    connect(&instrument, &Instrument::logNote, this, &MainWindow::appendDiagnosticNote);
}

void MainWindow::followScreenRate()
{
    // Played keys are drawn no sooner than the screen can show them; the
    // link lets them wait for that. A rate the screen does not tell (or
    // tells wrong) counts as 60 Hz; faster than 120 Hz no one sees a key
    // light sooner.
    const QScreen* shownOn = screen();
    const qreal reported = shownOn ? shownOn->refreshRate() : 0;
    const qreal rate = reported >= 24 && reported <= 1000 ? std::min<qreal>(reported, 120) : 60;
    frame = std::chrono::microseconds(qint64(1e6 / rate));
    device->setFrameInterval(frame);
}

void MainWindow::onConnectedChanged(bool connected)
{
    surfaceView->setConnected(connected);
    if (connected) {
        lastProblem.reset();
        lastProblemDetail.clear();
        for (int pad = 0; pad < 16; ++pad)
            surfaceView->setPadColor(pad, Instrument::padIdleColor(pad));
    }
    updateConnectionText();
}

void MainWindow::appendDiagnosticNote(const QString& note)
{
    if (diagnostic)
        diagnostic->appendNote(note);
}

} // namespace qv::ui
