// Playing the drawn controller: the mouse on its parts, and the computer
// keyboard while it has the focus. Everything goes to the instrument, which
// plays it as it plays the controller and shows it back here.

#include "ui/surfaceview.h"

#include "device/labsupport/decoding.h"
#include "instrument/instrument.h"
#include "ui/surfacegeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv::ui {

namespace {

using namespace surfacegeometry;

// The strips' and faders' travel, in canvas units, from the bottom up.
constexpr qreal stripBottom = 230;
constexpr qreal stripTravel = 190;
constexpr qreal faderBottom = 235;
constexpr qreal faderTravel = 190;
// A knob's drag: this many canvas units up turn it from 0 to 127.
constexpr qreal knobTravel = 160;
// The softest a click plays, at the top of a key or pad; the bottom plays 127.
constexpr int softestVelocity = 40;
constexpr int wheelNotch = 120;
// One wheel notch is 120 in Qt's angle delta (eighths of a degree). The wheel handler counts steps
// in these units and keeps any remainder for the next event.
constexpr int lowestTypingBase = 0;
// Octaves are stepped 12 at a time from 48, so the base stays a C within 0..96. At 96, the highest
// offset (31) reaches note 127.
constexpr int highestTypingBase = 96;
// From the default velocity of 100, Up goes to 110, then 120, then 127 (clamped), while Down goes
// to 90, 80 and so on, never below 1.
constexpr int velocityStep = 10;

// Maps a fraction of a key's or pad's height to a velocity. For example, 0 gives 40, 1 gives 127,
// and 0.5 gives 40 + lround(43.5) = 84. Fractions outside 0..1 are clamped first.
int velocityAt(qreal fraction)
{
    return softestVelocity + int(std::lround((127 - softestVelocity) * std::clamp(fraction, 0.0, 1.0)));
}

// Compares squared distances, so no square root is needed. A point exactly on the rim counts as
// inside.
bool inCircle(const QPointF& point, const QPointF& centre, qreal radius)
{
    const QPointF d = point - centre;
    return d.x() * d.x() + d.y() * d.y() <= radius * radius;
}

// The two rows of a desktop music program's keyboard: the lower row from Z
// plays one octave (S, D, G, H, J its black keys), the row from Q the next
// (2, 3, 5, 6, 7), each running on a little. By place: set-1 scan codes,
// with the key a US layout has there for platforms that give none.
struct TypedKey
{
    // Looked up first when the platform gives a scan code.
    quint32 scanCode;
    // Used only when the scan code is 0, so this match follows the active layout.
    int qtKey;
    // Semitones above typingBase(). The comma and Q both give 12, so two keys can play the same
    // note.
    int offset;
};
// Searched linearly by typedOffset(). Scan codes and Qt keys are unique in the table, so the order
// of its entries does not change any result.
constexpr TypedKey typedKeys[] = {
    {0x2C, Qt::Key_Z, 0},
    {0x1F, Qt::Key_S, 1},
    {0x2D, Qt::Key_X, 2},
    {0x20, Qt::Key_D, 3},
    {0x2E, Qt::Key_C, 4},
    {0x2F, Qt::Key_V, 5},
    {0x22, Qt::Key_G, 6},
    {0x30, Qt::Key_B, 7},
    {0x23, Qt::Key_H, 8},
    {0x31, Qt::Key_N, 9},
    {0x24, Qt::Key_J, 10},
    {0x32, Qt::Key_M, 11},
    {0x33, Qt::Key_Comma, 12},
    {0x26, Qt::Key_L, 13},
    {0x34, Qt::Key_Period, 14},
    {0x27, Qt::Key_Semicolon, 15},
    {0x35, Qt::Key_Slash, 16},
    {0x10, Qt::Key_Q, 12},
    {0x03, Qt::Key_2, 13},
    {0x11, Qt::Key_W, 14},
    {0x04, Qt::Key_3, 15},
    {0x12, Qt::Key_E, 16},
    {0x13, Qt::Key_R, 17},
    {0x06, Qt::Key_5, 18},
    {0x14, Qt::Key_T, 19},
    {0x07, Qt::Key_6, 20},
    {0x15, Qt::Key_Y, 21},
    {0x08, Qt::Key_7, 22},
    {0x16, Qt::Key_U, 23},
    {0x17, Qt::Key_I, 24},
    {0x0A, Qt::Key_9, 25},
    {0x18, Qt::Key_O, 26},
    {0x0B, Qt::Key_0, 27},
    {0x19, Qt::Key_P, 28},
    {0x1A, Qt::Key_BracketLeft, 29},
    {0x0D, Qt::Key_Equal, 30},
    {0x1B, Qt::Key_BracketRight, 31},
};

} // namespace

// For example, an X11 key code of 52 becomes 44 (0x2C), the Z entry, so it gives offset 0 whatever
// letter the layout puts there.
int SurfaceView::typedOffset(quint32 nativeScanCode, int qtKey)
{
#if defined(Q_OS_WIN)
    const quint32 scanCode = nativeScanCode;
#elif defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // X11 and Wayland key codes are the kernel's, which are set-1 scan
    // codes for these keys, plus 8.
    const quint32 scanCode = nativeScanCode > 8 ? nativeScanCode - 8 : 0;
#else
    // On other platforms, scan code 0 makes the search below match by Qt key instead.
    const quint32 scanCode = 0;
    Q_UNUSED(nativeScanCode);
#endif
    for (const TypedKey& key : typedKeys) {
        // A nonzero scan code decides alone, and the Qt key is ignored.
        if (scanCode != 0 ? key.scanCode == scanCode : key.qtKey == qtKey)
            return key.offset;
    }
    return -1;
}

// Ends any note, pad, strip or sustain the view started, so none stays sounding once the view is
// gone.
SurfaceView::~SurfaceView()
{
    letGoOfMouse();
    letGoOfTyped();
}

void SurfaceView::setPlayer(qv::instrument::Instrument* instrument)
{
    // Released while `played` is still the old instrument, so its notes end on the instrument that
    // started them.
    letGoOfMouse();
    letGoOfTyped();
    played = instrument;
    update();
}

QPointF SurfaceView::toCanvas(const QPointF& widgetPoint) const
{
    const QTransform transform = toWidget();
    // A collapsed widget has no inverse mapping. (-1, -1) lies left of and above the canvas
    // origin.
    if (!transform.isInvertible())
        return QPointF(-1, -1);
    return transform.inverted().map(widgetPoint);
}

QPointF SurfaceView::fromCanvas(const QPointF& canvasPoint) const
{
    return toWidget().map(canvasPoint);
}

// Parts are tested in order and the first match wins. Velocity is the vertical position within the
// key or pad, softest at the top.
SurfaceView::Hit SurfaceView::hitAt(const QPointF& point) const
{
    Hit hit;
    const auto is = [&hit](Hit::Kind kind, int index = 0, int velocity = 0) {
        hit.kind = kind;
        hit.index = index;
        hit.velocity = velocity;
        return hit;
    };

    // Keys: the black ones lie on top.
    if (QRectF(keysLeft, keysTop, 15 * whiteKeyWidth, keyHeight).contains(point)) {
        // Black keys are drawn over the white ones, so they are tested first.
        for (const bool black : {true, false}) {
            for (int note = m.lowestNote; note < m.lowestNote + keyCount; ++note) {
                const QRectF key = surfacegeometry::keyRect(m.lowestNote, note);
                if (isBlackKey(note) == black && key.contains(point))
                    return is(Hit::Key, note, velocityAt((point.y() - key.top()) / key.height()));
            }
        }
        return hit;
    }
    // The eight drawn pads show the current bank. For example, with bank 1 the third pad is index
    // 2 + 8 = 10.
    for (int k = 0; k < 8; ++k) {
        const QRectF pad = padRect(k);
        if (pad.contains(point))
            return is(Hit::Pad, k + 8 * m.padBank, velocityAt((point.y() - pad.top()) / pad.height()));
    }
    // Made 2 canvas units taller above and below, so a click just off the heading still reaches
    // it.
    if (padHeading.adjusted(0, -2, 0, 2).contains(point))
        return is(Hit::PadHeading);
    if (inCircle(point, encoderCentre, encoderRadius + 2))
        return is(Hit::Encoder);
    for (int k = 0; k < 8; ++k) {
        if (inCircle(point, knobCentre(k), knobRadius + 2))
            return is(Hit::Knob, k);
    }
    for (int k = 0; k < 4; ++k) {
        // The fader's hit area is 28 units wide, centred on its x, from y 36 to 244.
        if (QRectF(faderX(k) - 14, 36, 28, 208).contains(point))
            return is(Hit::Fader, k);
    }
    if (pitchStrip.contains(point))
        return is(Hit::Pitch);
    if (modulationStrip.contains(point))
        return is(Hit::Modulation);
    if (sustainButton.contains(point))
        return is(Hit::Sustain);
    return hit;
}

// Knobs move relative to where the drag began: from 64, 80 units up adds lround(63.5) = 64, giving
// 128, which is clamped to 127. Faders and strips take the absolute point. On the pitch strip, y
// 230 gives -8192, y 135 gives 0, and y 40 gives 8192, which is clamped to 8191.
int SurfaceView::dragValue(const QPointF& point) const
{
    switch (pressed.kind) {
    case Hit::Knob:
        return std::clamp(dragStartValue + int(std::lround((dragStart.y() - point.y()) * 127 / knobTravel)), 0, 127);
    case Hit::Fader:
        return std::clamp(int(std::lround((faderBottom - point.y()) * 127 / faderTravel)), 0, 127);
    case Hit::Pitch:
        return std::clamp(int(std::lround(((stripBottom - point.y()) / stripTravel - 0.5) * 16384)), -8192, 8191);
    case Hit::Modulation:
        return std::clamp(int(std::lround((stripBottom - point.y()) * 127 / stripTravel)), 0, 127);
    default:
        return 0;
    }
}

// Sends only changed values. The model itself changes later, when the instrument reports the move
// back.
void SurfaceView::playDrag(const QPointF& point)
{
    const int value = dragValue(point);
    switch (pressed.kind) {
    case Hit::Knob:
        if (value != m.knobValue[pressed.index])
            played->moveKnob(pressed.index, value);
        break;
    case Hit::Fader:
        if (value != m.faderValue[pressed.index])
            played->moveFader(pressed.index, value);
        break;
    case Hit::Pitch:
        if (value != m.bend)
            played->bendPitch(value);
        break;
    case Hit::Modulation:
        if (value != m.modulation)
            played->modulate(value);
        break;
    default:
        break;
    }
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    if (!played || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Takes the focus, so the computer keyboard plays after a click.
    setFocus(Qt::MouseFocusReason);
    // Ends whatever an earlier press still holds before the new one starts.
    letGoOfMouse();
    const QPointF point = toCanvas(event->position());
    pressed = hitAt(point);
    dragStart = point;
    switch (pressed.kind) {
    case Hit::Key:
        mouseNote = pressed.index;
        played->playKey(mouseNote, pressed.velocity);
        break;
    case Hit::Pad:
        played->playPad(pressed.index, pressed.velocity);
        break;
    case Hit::PadHeading:
        // The other bank, as the controller's pad bank switch does.
        played->choosePadBank(1 - m.padBank);
        break;
    case Hit::Encoder:
        played->pushEncoder(true);
        break;
    case Hit::Knob:
        // A knob press alone sends nothing. It only records the value the drag is measured from.
        dragStartValue = m.knobValue[pressed.index];
        break;
    case Hit::Fader:
    case Hit::Pitch:
    case Hit::Modulation:
        // Faders and strips jump straight to the clicked point.
        playDrag(point);
        break;
    case Hit::Sustain:
        // Each click toggles the pedal against the model's state. Release does nothing for it.
        played->holdSustain(!m.sustain);
        break;
    case Hit::None:
        break;
    }
    event->accept();
}

void SurfaceView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is a second press, not something else.
    mousePressEvent(event);
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without the left button held are not drags.
    if (!played || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF point = toCanvas(event->position());
    if (pressed.kind == Hit::Key) {
        // Gliding across the keys plays each one it reaches.
        const Hit now = hitAt(point);
        // Leaving the keys gives -1, so the held note ends and nothing plays until a key is
        // reached again.
        const int note = now.kind == Hit::Key ? now.index : -1;
        if (note != mouseNote) {
            if (mouseNote >= 0)
                played->playKey(mouseNote, 0);
            mouseNote = note;
            if (note >= 0)
                played->playKey(note, now.velocity);
        }
    } else {
        // playDrag ignores every kind that is not a knob, fader or strip.
        playDrag(point);
    }
    event->accept();
}

void SurfaceView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!played || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    letGoOfMouse();
    event->accept();
}

void SurfaceView::letGoOfMouse()
{
    // `pressed` is cleared before the player check, so the press is forgotten even without an
    // instrument.
    const Hit was = pressed;
    pressed = Hit();
    if (!played)
        return;
    switch (was.kind) {
    case Hit::Key:
        if (mouseNote >= 0)
            played->playKey(mouseNote, 0);
        break;
    // A pad is released by playing it at velocity 0.
    case Hit::Pad:
        played->playPad(was.index, 0);
        break;
    case Hit::Encoder:
        played->pushEncoder(false);
        break;
    case Hit::Pitch:
        // The strips spring back, as the controller's do.
        played->bendPitch(0);
        break;
    case Hit::Modulation:
        played->modulate(0);
        break;
    // Knobs and faders stay where the drag left them. The pad heading and sustain need no release.
    default:
        break;
    }
    // Reset in every case, so a later move does not release a stale note.
    mouseNote = -1;
}

void SurfaceView::wheelEvent(QWheelEvent* event)
{
    if (!played) {
        QWidget::wheelEvent(event);
        return;
    }
    const Hit hit = hitAt(toCanvas(event->position()));
    if (hit.kind != Hit::Encoder && hit.kind != Hit::Knob && hit.kind != Hit::Fader) {
        // Ignored, so a parent widget can scroll with it.
        event->ignore();
        return;
    }
    // Touchpads send fractions of a notch: whole steps only.
    wheelRest += event->angleDelta().y();
    const int steps = wheelRest / wheelNotch;
    // Integer division truncates toward zero. For example, touchpad deltas of 40, 40 and 40 give
    // 0, 0 and then 1 step. A total of -150 gives -1 step and keeps a rest of -30.
    wheelRest -= steps * wheelNotch;
    if (steps != 0) {
        if (hit.kind == Hit::Encoder)
            played->turnEncoder(steps);
        else if (hit.kind == Hit::Knob)
            played->moveKnob(hit.index, m.knobValue[hit.index] + steps);
        else
            played->moveFader(hit.index, m.faderValue[hit.index] + steps);
    }
    event->accept();
}

void SurfaceView::keyPressEvent(QKeyEvent* event)
{
    // Ctrl, Alt and Meta combinations pass on, so shortcuts keep working while the view has the
    // focus.
    if (!played || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        shiftTyping(event->key() == Qt::Key_Left ? -1 : 1, 0);
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        shiftTyping(0, event->key() == Qt::Key_Down ? -1 : 1);
        return;
    case Qt::Key_Space:
        // Holding Space sends the pedal once, not on each auto-repeat.
        if (!event->isAutoRepeat()) {
            typedSustain = true;
            played->holdSustain(true);
        }
        return;
    default:
        break;
    }
    const int offset = typedOffset(event->nativeScanCode(), event->key());
    if (offset < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The same key identity must be computed on release to find the held note.
    const quint32 id = event->nativeScanCode() != 0 ? event->nativeScanCode() : quint32(event->key());
    // A held key plays once. Auto-repeats and a second press of the same key are dropped.
    if (event->isAutoRepeat() || typedNotes.contains(id))
        return;
    const int note = typedBase + offset;
    if (note > 127)
        return;
    typedNotes.insert(id, note);
    played->playKey(note, typedVelocity);
}

void SurfaceView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases pass on, so a held key keeps its note.
    if (!played || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Space) {
        // Lifts the pedal only if Space pressed it, leaving a pedal held by other means alone.
        if (typedSustain) {
            typedSustain = false;
            played->holdSustain(false);
        }
        return;
    }
    const quint32 id = event->nativeScanCode() != 0 ? event->nativeScanCode() : quint32(event->key());
    const auto held = typedNotes.find(id);
    // Releases of keys this view did not start are not its own.
    if (held == typedNotes.end()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // The note it started, even if the octave changed since.
    const int note = held.value();
    typedNotes.erase(held);
    played->playKey(note, 0);
}

void SurfaceView::letGoOfTyped()
{
    // State is cleared before the player check, so it empties even with no instrument. Two keys
    // holding the same note each release it.
    const QHash<quint32, int> held = std::exchange(typedNotes, {});
    const bool sustained = std::exchange(typedSustain, false);
    if (!played)
        return;
    for (const int note : held)
        played->playKey(note, 0);
    if (sustained)
        played->holdSustain(false);
}

void SurfaceView::shiftTyping(int octaves, int velocitySteps)
{
    // For example, from 48 two Right presses give 72. Once 96 is reached, further presses stay
    // there.
    typedBase = std::clamp(typedBase + 12 * octaves, lowestTypingBase, highestTypingBase);
    typedVelocity = std::clamp(typedVelocity + velocityStep * velocitySteps, 1, 127);
    // Shows the new lowest typed note on the drawn display.
    if (octaves != 0)
        flashText(tr("Octave %1").arg(QString::fromStdString(labsupport::noteName(typedBase))));
    else
        flashText(tr("Velocity %1").arg(typedVelocity));
}

void SurfaceView::focusInEvent(QFocusEvent* event)
{
    // The whole canvas is repainted, since the focus belongs to none of the parts.
    updateCanvas(QRectF(0, 0, canvasWidth, canvasHeight));
    QWidget::focusInEvent(event);
}

void SurfaceView::focusOutEvent(QFocusEvent* event)
{
    // The release of a key typed now would go to another widget: nothing
    // may hang on.
    letGoOfTyped();
    updateCanvas(QRectF(0, 0, canvasWidth, canvasHeight));
    QWidget::focusOutEvent(event);
}

void SurfaceView::hideEvent(QHideEvent* event)
{
    // A hidden view gets no release events, so everything held by the mouse or keyboard ends now.
    letGoOfMouse();
    letGoOfTyped();
    QWidget::hideEvent(event);
}

} // namespace qv::ui
