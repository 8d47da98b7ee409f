/*
 * Draws the controller on a fixed canvas scaled into the widget, and keeps a model of every
 * control's state. The setters update the model, clamp values and announce changes to
 * accessibility. They then ask for a repaint of only the canvas area they affect, through
 * updatePart or updateCanvas and toWidget. paintEvent maps the dirty widget rectangle back to
 * canvas units, and paintSurface redraws only the parts it meets. partRect must cover everything
 * each part draws; otherwise a partial repaint leaves stale pixels.
 */
#include "ui/surfaceview.h"

#include "ui/surfaceaccessible.h"
#include "ui/surfacegeometry.h"

#include <QAccessible>

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv::ui {

namespace {

using namespace surfacegeometry;

const QColor bodyColor(35, 42, 53);
const QColor outlineColor(58, 67, 82);
const QColor brightColor(217, 222, 230);
const QColor dimColor(138, 148, 163);
const QColor accentColor(255, 138, 31);
const QColor displayTextColor(159, 232, 255);
const QColor displayBackColor(5, 8, 13);
const QColor whiteKeyColor(246, 242, 234);
const QColor blackKeyColor(20, 24, 31);
const QColor keyLabelColor(96, 102, 112);
const QColor overlayColor(0, 0, 0, 150);

// paintFocus draws its ring 4 units outside this body rectangle. paintSurface tests repaints
// against its 3-unit inset to decide whether to draw the outline.
const QRectF bodyRect(10, 10, 980, 450);
constexpr qreal bodyRadius = 22;
// This is the delay after flashText of the one repaint that removes the expired text.
constexpr int flashRepaintMs = 2100;

// Every pen here uses a solid line and bevel joins; only the cap varies.
QPen pen(const QColor &color, qreal width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    return QPen(QBrush(color), width, Qt::SolidLine, cap, Qt::BevelJoin);
}

// base and value are fractions of the strip's height, from its bottom.
void drawStrip(QPainter &p, qreal x, qreal base, qreal value, const QString &label)
{
    p.setPen(pen(outlineColor, 1.5));
    p.setBrush(bodyColor.darker(130));
    p.drawRoundedRect(QRectF(x, 40, 34, 190), 8, 8);

    // Heights count up from y 230, the strip's bottom, over 190 units. Base 0.5 gives y 135, and
    // value 1 gives y 40. The bar runs from base to value in either direction and is at least 2
    // units tall, so a centred bend still shows a line.
    const qreal yb = 230 - 190 * base;
    const qreal yv = 230 - 190 * value;
    p.setPen(Qt::NoPen);
    p.setBrush(accentColor);
    p.drawRoundedRect(QRectF(x + 5, std::min(yb, yv), 24, std::max(std::abs(yv - yb), 2.0)), 4, 4);

    p.setPen(dimColor);
    p.drawText(QRectF(x - 10, 236, 54, 18), Qt::AlignCenter, label);
}

// Knob 0-7 and fader 0-3: all they draw (pens and number included), in
// canvas units.
QRectF knobArea(int index)
{
    // The 37 units around the centre take in the 32-radius arc and its 5-wide pen. The extra width
    // on the right takes in the number drawn from cx + 28 to cx + 48.
    const QPointF c = knobCentre(index);
    return QRectF(c.x() - 37, c.y() - 37, 89, 74);
}
QRectF faderArea(int index)
{
    // The box spans the 26-wide handle, its pen, and the number drawn from y 240 to 256.
    return QRectF(faderX(index) - 15, 36, 30, 222);
}

} // namespace

SurfaceView::SurfaceView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // Screen readers find the parts of the drawing as children of the view.
    static const bool accessibleParts = (QAccessible::installFactory(surfaceAccessibleFactory), true);
    Q_UNUSED(accessibleParts);
    retranslate();
}

// If nothing was ever flashed, the clock is invalid and nothing shows.
bool SurfaceView::flashVisible() const
{
    return !m.flashMessage.isEmpty() && m.flashClock.isValid()
        && m.flashClock.elapsed() < flashMs;
}

// On disconnect, all held and pressed state resets so nothing stays drawn as pressed. Modulation,
// knob and fader values are kept.
void SurfaceView::setConnected(bool connected)
{
    m.connected = connected;
    if (!connected) {
        m.wrongMode = false;
        std::fill(std::begin(m.padVelocity), std::end(m.padVelocity), 0);
        m.heldNotes.clear();
        m.bend = 0;
        m.sustain = false;
        m.encoderDown = false;
    }
    update();
    announceSurfaceDisplay(this);
}

void SurfaceView::setWrongMode(bool wrongMode)
{
    // Returning early on no change keeps the display from being announced twice.
    if (m.wrongMode == wrongMode)
        return;
    m.wrongMode = wrongMode;
    updatePart(Part::Display);
    announceSurfaceDisplay(this);
}

// This text is also the display part's accessible name. Disconnected, it is a plug-in notice when
// played is set, and otherwise the same "--" the display draws.
QString SurfaceView::displayText() const
{
    if (!m.connected)
        return played ? tr("Plug in your MiniLab 3") : QStringLiteral("--");
    if (m.wrongMode)
        return tr("Not in DAW mode: press Shift + Pad 3");
    // Two lines are joined with a comma; an empty second line leaves the first line alone.
    return m.displayLine2.isEmpty() ? m.displayLine1 : m.displayLine1 + QStringLiteral(", ") + m.displayLine2;
}

void SurfaceView::setPadBank(int bank)
{
    // Only banks 0 and 1 exist; any other value is ignored.
    if (bank != 0 && bank != 1)
        return;
    m.padBank = bank;
    updatePart(Part::Pads);
}

// The model's pedal is lifted with the notes, so the drawing matches the released sound.
void SurfaceView::releaseAll()
{
    std::fill(std::begin(m.padVelocity), std::end(m.padVelocity), 0);
    m.heldNotes.clear();
    // The sound's pedal is lifted with the notes.
    m.sustain = false;
    updatePart(Part::Pads);
    updatePart(Part::Keyboard);
    updatePart(Part::Sustain);
}

void SurfaceView::setDisplayLines(const QString &line1, const QString &line2)
{
    m.displayLine1 = line1;
    m.displayLine2 = line2;
    updatePart(Part::Display);
    announceSurfaceDisplay(this);
}

void SurfaceView::setEncoderDown(bool down)
{
    m.encoderDown = down;
    updatePart(Part::Encoder);
}

// For example, angle 350 plus 2 steps gives 380 % 360 = 20. A turn back from 0 gives -15, which
// cos and sin in the paint draw the same as 345.
void SurfaceView::turnEncoder(int steps)
{
    // Wide arithmetic: 15 x steps overflows an int for large step counts.
    m.encoderAngle = int((qint64(m.encoderAngle) + 15 * qint64(steps)) % 360);
    updatePart(Part::Encoder);
}

// Values are clamped, so 200 is stored as 127. std::exchange returns the old value, so only a real
// change is announced, but the knob repaints either way.
void SurfaceView::setKnob(int index, int value)
{
    if (index < 0 || index > 7)
        return;
    const int stored = std::clamp(value, 0, 127);
    if (std::exchange(m.knobValue[index], stored) != stored)
        announceSurfaceValue(this, 0, index, stored);
    updateCanvas(knobArea(index));
}

void SurfaceView::setFader(int index, int value)
{
    if (index < 0 || index > 3)
        return;
    const int stored = std::clamp(value, 0, 127);
    if (std::exchange(m.faderValue[index], stored) != stored)
        announceSurfaceValue(this, 1, index, stored);
    updateCanvas(faderArea(index));
}

// A pressed pad in the other bank switches the shown bank: index 10 selects bank 1. The velocity
// is stored as given.
void SurfaceView::setPad(int index, int velocity)
{
    if (index < 0 || index > 15)
        return;
    m.padVelocity[index] = velocity;
    if (velocity > 0)
        m.padBank = index / 8;
    updatePart(Part::Pads);
}

void SurfaceView::setPadColor(int index, const QColor &color)
{
    if (index < 0 || index > 15)
        return;
    m.padColor[index] = color;
    updatePart(Part::Pads);
}

// Only a note-on scrolls. With lowestNote 48, note 80 lies past 72, so lowestNote becomes 72 - 12
// = 60 and shows 60 to 84. Note 40 lies below 48 and gives 36. A released note is removed even
// when it is out of view.
void SurfaceView::setKey(int note, int velocity)
{
    const int lowest = m.lowestNote;
    if (velocity > 0) {
        m.heldNotes.insert(note);
        // Move by whole octaves, and only to bring a newly played note into view.
        if (note < m.lowestNote)
            m.lowestNote = note / 12 * 12;
        else if (note > m.lowestNote + keyCount - 1)
            m.lowestNote = note / 12 * 12 - 12;
    } else {
        m.heldNotes.remove(note);
    }
    // A scroll redraws the whole keyboard. Otherwise only the key is redrawn, and its rectangle is
    // empty and skipped when it is out of view.
    if (m.lowestNote != lowest)
        updatePart(Part::Keyboard);
    else
        updateCanvas(keyRect(note));
}

void SurfaceView::setPitchBend(int value)
{
    // Bend is signed 14-bit, from -8192 to 8191.
    const int stored = std::clamp(value, -8192, 8191);
    if (std::exchange(m.bend, stored) != stored)
        announceSurfaceValue(this, 2, 0, stored);
    updatePart(Part::Pitch);
}

void SurfaceView::setModulation(int value)
{
    const int stored = std::clamp(value, 0, 127);
    if (std::exchange(m.modulation, stored) != stored)
        announceSurfaceValue(this, 3, 0, stored);
    updatePart(Part::Modulation);
}

void SurfaceView::setSustain(bool down)
{
    m.sustain = down;
    updatePart(Part::Sustain);
}

// Restarting the clock makes flashVisible true for flashMs from now.
void SurfaceView::flashText(const QString &text)
{
    m.flashMessage = text;
    m.flashClock.restart();
    updatePart(Part::Flash);
    // Nothing else may repaint once the text has run out; this one clears it.
    QTimer::singleShot(flashRepaintMs, this, [this] { updatePart(Part::Flash); });
}

QSize SurfaceView::sizeHint() const
{
    return QSize(canvasWidth, canvasHeight);
}

QSize SurfaceView::minimumSizeHint() const
{
    return QSize(640, 300);
}

// These are canvas areas for partial repaints, each a little larger than its drawing to take in
// pens and labels. Pitch and Modulation overlap, which is why paintSurface draws both strips
// together.
QRectF SurfaceView::partRect(Part part)
{
    switch (part) {
    case Part::Pitch:
        return QRectF(26, 36, 62, 222);
    case Part::Modulation:
        return QRectF(76, 36, 62, 222);
    case Part::Sustain:
        return QRectF(32, 258, 100, 30);
    case Part::Display:
        return QRectF(146, 41, 244, 90);
    case Part::Encoder:
        return QRectF(226, 143, 84, 84);
    case Part::Flash:
        return QRectF(148, 230, 240, 26);
    case Part::Knobs:
        return QRectF(410, 22, 394, 156);
    case Part::Pads:
        return QRectF(400, 188, 420, 72);
    case Part::Faders:
        return QRectF(834, 34, 138, 226);
    case Part::Keyboard:
        return QRectF(34, 292, 932, 158);
    }
    // An unknown part repaints the whole canvas.
    return QRectF(0, 0, canvasWidth, canvasHeight);
}

// One uniform scale keeps the canvas's proportions, and the canvas is centred in the widget. For
// example, a widget twice the canvas width and the same height gets scale 1 and a left margin of
// half the canvas width.
QTransform SurfaceView::toWidget() const
{
    const qreal w = width();
    const qreal h = height();
    const qreal s = std::min(w / canvasWidth, h / canvasHeight);
    // A collapsed widget has nothing to show, and a zero scale would make
    // the transformation singular.
    if (!(s > 0))
        return QTransform(0, 0, 0, 0, 0, 0);
    return QTransform::fromTranslate((w - canvasWidth * s) / 2, (h - canvasHeight * s) / 2).scale(s, s);
}

void SurfaceView::updatePart(Part part)
{
    updateCanvas(partRect(part));
}

// An empty area, such as an out-of-view key, repaints nothing. If the transformation can't be
// inverted, the whole widget repaints.
void SurfaceView::updateCanvas(const QRectF& area)
{
    if (area.isEmpty())
        return;
    const QTransform transform = toWidget();
    if (!transform.isInvertible()) {
        update();
        return;
    }
    // A pixel more on each side for what antialiasing touches.
    update(transform.mapRect(area).toAlignedRect().adjusted(-1, -1, 1, 1));
}

// This key rectangle in canvas units is used for repaints only.
QRectF SurfaceView::keyRect(int note) const
{
    // Pens reach a pixel out; a white key is overlapped by its black
    // neighbours, which its repaint draws again.
    const QRectF key = surfacegeometry::keyRect(m.lowestNote, note);
    return key.isEmpty() ? key : key.adjusted(-2, -2, 2, 2);
}

void SurfaceView::paintEvent(QPaintEvent* event)
{
    const QTransform transform = toWidget();
    if (!transform.isInvertible())
        return;
    // The dirty widget rectangle in canvas units; paintSurface skips whatever lies outside it.
    const QRectF dirty = transform.inverted().mapRect(QRectF(event->rect()));

    const auto onCanvas = [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(transform);
    };

    QPainter p(this);
    // Not connected, a view that plays stays bright: only its display says
    // that the controller is missing.
    if (m.connected || played) {
        onCanvas(p);
        paintSurface(p, dirty);
        paintFocus(p);
        return;
    }

    // Faded as one picture: fading each shape on its own would let the
    // shapes underneath show through (key edges inside the black keys).
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels, so the faded picture stays sharp on high-density
    // screens.
    QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        onCanvas(lp);
        paintSurface(lp, dirty);
    }
    // The whole picture is faded at once, at 45% opacity.
    p.setOpacity(0.45);
    p.drawImage(QPointF(0, 0), layer);
    p.setOpacity(1);

    // The focus ring and the notice band are drawn over the faded picture at full opacity.
    onCanvas(p);
    paintFocus(p);
    QFont overlay = font();
    overlay.setPixelSize(26);
    overlay.setWeight(QFont::Bold);
    p.setFont(overlay);
    p.setPen(Qt::NoPen);
    p.setBrush(overlayColor);
    // From just above the pad heading to just below the sustain button, so
    // that no text of the drawing is cut in half by the band's edges.
    const QRectF band(10, 186, 980, 100);
    p.drawRect(band);
    p.setPen(brightColor);
    p.drawText(band, Qt::AlignCenter, tr("Plug in your MiniLab 3"));
}

// Where the computer keyboard plays: a ring around the body.
void SurfaceView::paintFocus(QPainter& p) const
{
    // The ring shows only while the view has focus and played is set.
    if (!hasFocus() || !played)
        return;
    p.setPen(pen(accentColor, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(bodyRect.adjusted(-4, -4, 4, 4), bodyRadius + 4, bodyRadius + 4);
}

// Everything but the overlay, in canvas units.
void SurfaceView::paintSurface(QPainter& p, const QRectF& dirty) const
{
    // A part is redrawn only when its partRect meets the dirty area.
    const auto shows = [&dirty](Part part) { return dirty.intersects(partRect(part)); };
    QFont small = font();
    small.setPixelSize(13);
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::Bold);
    // The display uses the system's fixed-width font.
    QFont display = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    display.setPixelSize(17);

    p.setFont(small);

    // Body. Its outline, the costliest line of the drawing, only where the
    // repaint reaches its edges or corners.
    const qreal corner = bodyRadius + 3;
    const QRectF corners[] = {
        QRectF(bodyRect.left(), bodyRect.top(), corner, corner),
        QRectF(bodyRect.right() - corner, bodyRect.top(), corner, corner),
        QRectF(bodyRect.left(), bodyRect.bottom() - corner, corner, corner),
        QRectF(bodyRect.right() - corner, bodyRect.bottom() - corner, corner, corner),
    };
    // The outline is drawn when the dirty area comes within 3 units of any edge or meets a corner
    // box. A repaint inside the body fills without it.
    const bool outline = !bodyRect.adjusted(3, 3, -3, -3).contains(dirty)
                         || std::any_of(std::begin(corners), std::end(corners),
                                        [&dirty](const QRectF& area) { return area.intersects(dirty); });
    p.setPen(outline ? pen(outlineColor, 2) : QPen(Qt::NoPen));
    p.setBrush(bodyColor);
    p.drawRoundedRect(bodyRect, bodyRadius, bodyRadius);

    // Pitch and modulation strips. Both are drawn when either is: each
    // one's label reaches into the other's part.
    if (shows(Part::Pitch) || shows(Part::Modulation)) {
        // The bend is mapped to a fraction around the centre: -8192 gives 0, 0 gives 0.5, and 8191
        // gives just under 1.
        drawStrip(p, 40, 0.5, m.bend / 16384.0 + 0.5, tr("Pitch"));
        drawStrip(p, 90, 0, m.modulation / 127.0, tr("Mod"));
    }

    // Sustain.
    if (shows(Part::Sustain)) {
        if (m.sustain) {
            p.setPen(pen(accentColor, 1.5));
            p.setBrush(accentColor.darker(160));
        } else {
            p.setPen(pen(outlineColor, 1.5));
            p.setBrush(bodyColor);
        }
        const QRectF sustainRect(36, 262, 92, 22);
        p.drawRoundedRect(sustainRect, 11, 11);
        p.setPen(m.sustain ? brightColor : dimColor);
        p.drawText(sustainRect, Qt::AlignCenter, tr("Sustain"));
    }

    // Display.
    if (shows(Part::Display)) {
        p.setPen(pen(outlineColor, 2));
        p.setBrush(displayBackColor);
        p.drawRoundedRect(QRectF(150, 45, 236, 82), 8, 8);
        // The notice and the two display lines exclude each other: the condition at the next block
        // is the negation of this one.
        if ((!m.connected && played) || (m.connected && m.wrongMode)) {
            // The window plays without the controller: the notice goes
            // where the controller would speak, leaving the rest playable.
            QFont notice = font();
            notice.setPixelSize(16);
            notice.setWeight(QFont::Bold);
            p.setFont(notice);
            p.setPen(accentColor);
            p.drawText(QRectF(160, 50, 216, 72), Qt::AlignCenter | Qt::TextWordWrap, displayText());
            p.setFont(small);
        }
    }
    if (shows(Part::Display) && (m.connected ? !m.wrongMode : !played)) {
        p.setFont(display);
        p.setPen(displayTextColor);
        const QFontMetricsF metrics(display);
        const QString line1 = m.connected ? m.displayLine1 : QStringLiteral("--");
        const QString line2 = m.connected ? m.displayLine2 : QString();
        // Each line is cut with an ellipsis at 212 units, the width inside the display's margins.
        p.drawText(QPointF(162, 78), metrics.elidedText(line1, Qt::ElideRight, 212));
        p.drawText(QPointF(162, 107), metrics.elidedText(line2, Qt::ElideRight, 212));
        p.setFont(small);
    }

    // Main encoder. Angle 0 points up; y grows downwards, so positive
    // angles turn clockwise.
    if (shows(Part::Encoder)) {
        const QPointF centre(268, 185);
        p.setPen(m.encoderDown ? pen(accentColor, 4) : pen(outlineColor, 2));
        p.setBrush(bodyColor.lighter(125));
        p.drawEllipse(centre, 36, 36);
        // Qt's angle 0 points right, so subtracting 90 makes encoder angle 0 point up. For
        // example, angle 90 gives t = 0 and points right.
        const qreal t = qDegreesToRadians(qreal(m.encoderAngle - 90));
        const QPointF dir(std::cos(t), std::sin(t));
        p.setPen(pen(brightColor, 4, Qt::RoundCap));
        p.drawLine(centre + 12 * dir, centre + 28 * dir);
    }

    // Flash text.
    if (shows(Part::Flash) && flashVisible()) {
        p.setPen(accentColor);
        p.setFont(bold);
        p.drawText(QRectF(150, 232, 236, 22), Qt::AlignCenter, m.flashMessage);
        p.setFont(small);
    }

    // Knobs.
    for (int i = 0; i < 8 && shows(Part::Knobs); ++i) {
        if (!dirty.intersects(knobArea(i)))
            continue;
        const qreal cx = knobCentre(i).x();
        const qreal cy = knobCentre(i).y();
        const QRectF arcRect(cx - 32, cy - 32, 64, 64);
        const int value = m.knobValue[i];

        p.setBrush(Qt::NoBrush);
        p.setPen(pen(outlineColor, 5, Qt::RoundCap));
        // Qt arcs count in sixteenths of a degree, counterclockwise. The track starts at 225°
        // (lower left) and spans 270° clockwise to -45° (lower right).
        p.drawArc(arcRect, 225 * 16, -270 * 16);
        // Value 64 gives int(-2176.9) = -2176, and value 0 gives 0, which skips the accent arc.
        const int span = int(value * -270.0 / 127.0 * 16.0);
        if (span != 0) {
            p.setPen(pen(accentColor, 5, Qt::RoundCap));
            p.drawArc(arcRect, 225 * 16, span);
        }

        p.setPen(pen(outlineColor, 1.5));
        p.setBrush(bodyColor.lighter(135));
        p.drawEllipse(QPointF(cx, cy), 22, 22);

        // The pointer follows the arc: value 0 gives 225° and 127 gives -45°. Sine is subtracted
        // because canvas y grows downwards.
        const qreal a = qDegreesToRadians(225 - value * 270.0 / 127.0);
        p.setPen(pen(brightColor, 3, Qt::RoundCap));
        p.drawLine(QPointF(cx + 6 * std::cos(a), cy - 6 * std::sin(a)),
                   QPointF(cx + 18 * std::cos(a), cy - 18 * std::sin(a)));

        p.setPen(dimColor);
        p.drawText(QRectF(cx + 28, cy + 16, 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::number(i + 1));
    }

    // Pads of the shown bank.
    if (shows(Part::Pads)) {
        p.setPen(dimColor);
        p.drawText(QRectF(405, 192, 408, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   m.padBank == 0 ? tr("Pads - bank A (1-8)") : tr("Pads - bank B (9-16)"));
    }
    for (int k = 0; k < 8 && shows(Part::Pads); ++k) {
        const int n = k + 8 * m.padBank;
        const QRectF square(405 + 52 * k, 212, 44, 44);
        // A pad with no colour set falls back to a lighter body colour.
        const QColor base = m.padColor[n].isValid() ? m.padColor[n] : bodyColor.lighter(140);
        const int v = m.padVelocity[n];
        if (v != 0) {
            p.setPen(pen(Qt::white, 3));
            // A struck pad brightens with its velocity: v 127 gives lighter(227).
            p.setBrush(base.lighter(100 + v));
        } else {
            p.setPen(pen(outlineColor, 1.5));
            p.setBrush(base.darker(170));
        }
        p.drawRoundedRect(square, 7, 7);
        p.setPen(v != 0 ? QColor(Qt::black) : brightColor);
        p.drawText(square, Qt::AlignCenter, QString::number(n + 1));
    }

    // Faders.
    for (int k = 0; k < 4 && shows(Part::Faders); ++k) {
        if (!dirty.intersects(faderArea(k)))
            continue;
        const qreal x = faderX(k);
        p.setPen(Qt::NoPen);
        p.setBrush(bodyColor.darker(140));
        p.drawRoundedRect(QRectF(x - 4, 45, 8, 190), 4, 4);
        // Value 127 puts the handle at y 45, the track's top, and value 0 puts it at y 235, the
        // bottom.
        const qreal y = 235 - 190.0 * m.faderValue[k] / 127;
        p.setBrush(accentColor.darker(130));
        p.drawRoundedRect(QRectF(x - 2, y, 4, 235 - y), 2, 2);
        p.setPen(pen(outlineColor, 1.5));
        p.setBrush(brightColor);
        p.drawRoundedRect(QRectF(x - 13, y - 7, 26, 14), 3, 3);
        p.setPen(dimColor);
        p.drawText(QRectF(x - 12, 240, 24, 16), Qt::AlignCenter, QString::number(k + 1));
    }

    // Keyboard: white keys first, then the black keys over them.
    if (shows(Part::Keyboard)) {
        static const char *const pitchNames[12] = {"C", "C#", "D", "D#", "E", "F",
                                                   "F#", "G", "G#", "A", "A#", "B"};
        const qreal left = keysLeft;
        const qreal top = keysTop;
        const qreal kw = whiteKeyWidth;
        struct BlackKey { QRectF rect; bool held; };
        // There can never be more black keys than keys, so keyCount entries are enough.
        BlackKey blackKeys[keyCount];
        int blackCount = 0;
        int whites = 0;
        // Black keys are only collected in this pass and drawn after all white keys, so they lie
        // over them.
        for (int note = m.lowestNote; note < m.lowestNote + keyCount; ++note) {
            const int pitchClass = (note % 12 + 12) % 12;
            const bool held = m.heldNotes.contains(note);
            if (isBlackKey(note)) {
                blackKeys[blackCount++] = {
                    QRectF(left + whites * kw - 0.32 * kw, top, 0.64 * kw, 0.62 * keyHeight),
                    held};
                continue;
            }
            const QRectF r(left + whites * kw, top, kw, keyHeight);
            ++whites;
            // The same 2-unit margin as keyRect decides whether a key meets the repaint.
            if (!dirty.intersects(r.adjusted(-2, -2, 2, 2)))
                continue;
            p.setPen(pen(bodyColor, 2));
            p.setBrush(held ? accentColor : whiteKeyColor);
            p.drawRoundedRect(r.adjusted(1, 0, -1, 0), 4, 4);
            // Only C keys are labelled, with the octave as note / 12 - 1, so note 60 reads C4.
            if (pitchClass == 0) {
                // The grey label is too faint on the accent of a held key.
                p.setPen(held ? bodyColor : keyLabelColor);
                p.drawText(r.adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("%1%2")
                               .arg(QLatin1String(pitchNames[pitchClass]))
                               .arg(note / 12 - 1));
            }
        }
        p.setPen(pen(bodyColor, 1.5));
        for (int i = 0; i < blackCount; ++i) {
            if (!dirty.intersects(blackKeys[i].rect.adjusted(-2, -2, 2, 2)))
                continue;
            p.setBrush(blackKeys[i].held ? accentColor.darker(115) : blackKeyColor);
            p.drawRoundedRect(blackKeys[i].rect, 3, 3);
        }
    }
}

// A language change renews the accessible name and description.
void SurfaceView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void SurfaceView::retranslate()
{
    setAccessibleName(tr("MiniLab 3 view"));
    setAccessibleDescription(tr("Shows the MiniLab 3 as you play it, and plays too: click its keys, pads and "
                                "controls, or use the computer keyboard while it has the focus."));
}

} // namespace qv::ui
