#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QWidget>

class QPainter;

namespace qv::ui {

// The live picture of the controller's playing surface. A passive widget:
// the main window tells it what happens on the controller, it stores a small
// copy of that state and repaints. It takes no input and emits nothing.
// All operations belong to the GUI thread and only schedule a repaint, so a
// burst of controller messages costs one paint.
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
    void flashText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int canvasWidth = 1000;
    static constexpr int canvasHeight = 470;
    static constexpr int flashMs = 2000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintSurface(QPainter &p) const;
    void retranslate();

    Model m;
};

} // namespace qv::ui
