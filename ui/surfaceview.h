#pragma once

#include "instrument/instrument.h"

#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTransform>
#include <QWidget>

class QPainter;

namespace qv::ui {

// The live picture of the controller's playing surface. The main window
// tells it what happens on the controller, it stores a small copy of that
// state and repaints. Given an instrument (setPlayer), it plays too: the
// mouse on its keys, pads, encoder, knobs, faders, strips and pedal, and the
// computer keyboard while it has the focus (two rows of keys, read by their
// place on the keyboard whatever its layout, as desktop music programs do).
// What it plays comes back to it through the instrument like the
// controller's own playing.
// All operations belong to the GUI thread and only schedule a repaint of the
// part they change, so a burst of controller messages costs one paint, of
// no more than the parts it changed.
class SurfaceView : public QWidget
{
    Q_OBJECT

public:
    struct Model
    {
        bool connected = false;
        bool wrongMode = false;
        int padVelocity[16] = {};     // 0 = released; stored as given
        QColor padColor[16];          // invalid = the default pad colour
        int knobValue[8] = {};        // 0..127
        int faderValue[4] = {};       // 0..127
        int padBank = 0;              // 0 = pads 1-8, 1 = pads 9-16
        int encoderAngle = 0;         // degrees, signed remainder of 360
        bool encoderDown = false;
        QSet<int> heldNotes;
        int lowestNote = 48;          // first drawn note, always a C
        int bend = 0;                 // -8192..8191
        int modulation = 0;           // 0..127
        bool sustain = false;
        QString displayLine1;
        QString displayLine2;
        QString flashMessage;
        QElapsedTimer flashClock;
    };

    explicit SurfaceView(QWidget *parent = nullptr);
    // Lets go of whatever the mouse or the computer keyboard holds.
    ~SurfaceView() override;

    // The instrument the view plays; none (the default) leaves it a picture.
    void setPlayer(qv::instrument::Instrument* instrument);
    qv::instrument::Instrument* player() const { return played.data(); }

    // The controller is connected but in another mode than DAW: its
    // controls do not reach the program, and the display says so.
    void setWrongMode(bool wrongMode);
    // What the drawn display says, as one line (for screen readers).
    QString displayText() const;

    // What the computer keyboard plays: the note of the lower row's first
    // key (Z on a QWERTY keyboard; always a C) and the velocity.
    int typingBase() const { return typedBase; }
    int typingVelocity() const { return typedVelocity; }
    // The note a key plays, by its place on the keyboard (the platform's
    // scan code), relative to typingBase(); -1 for other keys.
    static int typedOffset(quint32 nativeScanCode, int qtKey);

    const Model &model() const { return m; }
    // True while the flash text is inside its display window.
    bool flashVisible() const;

    void setConnected(bool connected);
    void setDisplayLines(const QString &line1, const QString &line2);
    void setEncoderDown(bool down);
    void turnEncoder(int steps);
    void setKnob(int index, int value);
    void setFader(int index, int value);
    void setPad(int index, int velocity);
    void setPadColor(int index, const QColor &color);
    // 0: pads 1-8, 1: pads 9-16.
    void setPadBank(int bank);
    void setKey(int note, int velocity);
    void setPitchBend(int value);
    void setModulation(int value);
    void setSustain(bool down);
    // Every key and pad let go, the pedal lifted (all notes were ended);
    // the rest stays.
    void releaseAll();
    void flashText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 470;
    static constexpr int flashMs = 2000;

    // The parts of the drawing that change on their own.
    enum class Part { Pitch,
                      Modulation,
                      Sustain,
                      Display,
                      Encoder,
                      Flash,
                      Knobs,
                      Pads,
                      Faders,
                      Keyboard };
    // Everything a part draws lies inside, in canvas units, pens included.
    static QRectF partRect(Part part);

    // What lies under a point of the canvas, for the mouse.
    struct Hit
    {
        enum Kind { None,
                    Key,
                    Pad,
                    PadHeading,
                    Encoder,
                    Knob,
                    Fader,
                    Pitch,
                    Modulation,
                    Sustain };
        Kind kind = None;
        int index = 0; // the note, the pad (0..15), the knob or fader
        int velocity = 0; // keys and pads: from where on them
    };
    Hit hitAt(const QPointF& canvasPoint) const;
    // Canvas units from widget coordinates, and back.
    QPointF toCanvas(const QPointF& widgetPoint) const;
    QPointF fromCanvas(const QPointF& canvasPoint) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // What is outside `dirty` (canvas units) may be left out.
    void paintSurface(QPainter& p, const QRectF& dirty) const;
    void paintFocus(QPainter& p) const;
    // Widget coordinates from canvas units; invalid for a collapsed widget.
    QTransform toWidget() const;
    void updatePart(Part part);
    // Schedules a repaint of what lies in the rectangle (canvas units).
    void updateCanvas(const QRectF& area);
    // Where a key is drawn (canvas units), outline included; empty when it
    // is not in view.
    QRectF keyRect(int note) const;
    void retranslate();
    // The value a drag on a control or strip gives at that canvas point.
    int dragValue(const QPointF& canvasPoint) const;
    void playDrag(const QPointF& canvasPoint);
    // Mouse and typed notes, pads and strips let go.
    void letGoOfMouse();
    void letGoOfTyped();
    void shiftTyping(int octaves, int velocitySteps);

    Model m;
    QPointer<qv::instrument::Instrument> played;
    // The mouse: what it pressed, and where a control's drag started.
    Hit pressed;
    int mouseNote = -1;
    int dragStartValue = 0;
    QPointF dragStart;
    int wheelRest = 0;
    // The computer keyboard: the note each held key plays.
    QHash<quint32, int> typedNotes;
    int typedBase = 48;
    int typedVelocity = 100;
    bool typedSustain = false;
};

} // namespace qv::ui
