// What the window shows of the instrument: the drawn controller follows the
// controller's events and its display, the header follows the connection,
// and the diagnostic dialog, while open, gets the MIDI log and its notes.
// What the controls do is the instrument's (instrument/instrument.h).

#include "ui/mainwindow.h"

#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "instrument/soundnames.h"
#include "instrument/soundroute.h"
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

    SurfaceView* view = surfaceView;
    connect(device, &MiniLabDevice::padChanged, view, &SurfaceView::setPad);
    connect(device, &MiniLabDevice::knobChanged, view, [view](int knob, int value, int) { view->setKnob(knob, value); });
    connect(device, &MiniLabDevice::faderChanged, view, &SurfaceView::setFader);
    connect(device, &MiniLabDevice::encoderTurned, view, &SurfaceView::turnEncoder);
    connect(device, &MiniLabDevice::encoderClicked, view, &SurfaceView::setEncoderDown);
    connect(device, &MiniLabDevice::buttonChanged, view, [view](int csButton, bool down) {
        // The window can draw every script; the controller's display falls
        // back to English where it cannot.
        if (down)
            view->flashText(qv::instrument::buttonName(csButton, false));
    });
    connect(device, &MiniLabDevice::noteChanged, view, [view](int note, int velocity, int channel) {
        // The pads' notes arrive as pad events.
        if (channel != qv::instrument::padMidiChannel)
            view->setKey(note, velocity);
    });
    connect(device, &MiniLabDevice::pitchBendChanged, view, &SurfaceView::setPitchBend);
    connect(device, &MiniLabDevice::controlChanged, view, [view](int, int controller, int value) {
        if (controller == 1)
            view->setModulation(value);
        else if (controller == 64)
            view->setSustain(value >= 64);
    });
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
