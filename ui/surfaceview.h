#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTransform>
#include <QWidget>

class QPainter;

namespace qv::ui {

// The live picture of the controller's playing surface. A passive widget:
// the main window tells it what happens on the controller, it stores a small
// copy of that state and repaints. It takes no input and emits nothing.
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

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What is outside `dirty` (canvas units) may be left out.
    void paintSurface(QPainter& p, const QRectF& dirty) const;
    // Widget coordinates from canvas units; invalid for a collapsed widget.
    QTransform toWidget() const;
    void updatePart(Part part);
    // Schedules a repaint of what lies in the rectangle (canvas units).
    void updateCanvas(const QRectF& area);
    // Where a key is drawn (canvas units), outline included; empty when it
    // is not in view.
    QRectF keyRect(int note) const;
    void retranslate();

    Model m;
};

} // namespace qv::ui
