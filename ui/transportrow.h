#pragma once

#include "instrument/looper.h"

#include <QFrame>
#include <QTimer>
#include <QToolButton>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSlider;
class QSpinBox;

namespace qv::instrument {
class Instrument;
}

namespace qv::ui {

// A button of the row, as wide as its text needs (a row of push buttons
// would widen the window), that Space and Enter hold alike from the
// keyboard: a transport button held does what the controller's does held.
// Its check mark follows what it controls, never a click.
class TransportButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TransportButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Pressed and let go, once each, by the mouse or a key: a pointer that
    // slides off while held still holds it (pressed() and released() come
    // again on the way back), and losing the focus lets a held key go.
    void held(bool down);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void nextCheckState() override { }

private:
    enum class Hold {
        None,
        Mouse, // held from a press of the pointer
        Key, // held from Space or Enter
    };
    void hold(Hold by);
    void letGo();

    Hold holding = Hold::None;
};

// The band of the main window that does with the mouse and the computer
// keyboard what the controller's transport buttons do: Record, Play, Stop,
// Loop and Tap tempo go through Instrument::pressButton() with their hold
// gestures; the tempo, the metronome and its level, undo and redo go to the
// looper. It shows the looper's state, the take's layers and length, the
// tempo and the beat, all from the looper's signals: a change made on the
// controller shows here as one made here does. While it sets its own
// widgets from the looper it sends nothing back. GUI thread only.
class TransportRow : public QFrame
{
    Q_OBJECT

public:
    explicit TransportRow(qv::instrument::Instrument& instrument, QWidget* parent = nullptr);
    ~TransportRow() override;

    void retranslate();

    QSize minimumSizeHint() const override;
    // One line when the window is wide enough, else the tempo and the
    // metronome on a second.
    bool isOneLine() const;

    // The state as the row says it.
    static QString stateText(qv::instrument::Looper::State state);
    // "Layers: 2 · 4 bars", or with seconds for a take without a tempo.
    static QString takeText(const qv::instrument::Take& take);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int oneLineWidth() const;
    void arrange();
    TransportButton* addTransportButton(int csButton);
    void showState();
    void showTake();
    void showTempo();
    void showBeat(bool first);
    // The colours of Record and Play (and Tap on the beat).
    void paintButtons();

    qv::instrument::Instrument& instrument;
    qv::instrument::Looper& looper;

    QGridLayout* grid = nullptr;
    // The transport buttons with the state and the take; the tempo and the
    // metronome.
    QWidget* transportPart = nullptr;
    QWidget* settingsPart = nullptr;

    TransportButton* recordButton = nullptr;
    TransportButton* playButton = nullptr;
    TransportButton* stopButton = nullptr;
    TransportButton* loopButton = nullptr;
    TransportButton* tapButton = nullptr;
    TransportButton* undoButton = nullptr;
    TransportButton* redoButton = nullptr;
    QLabel* stateLabel = nullptr;
    QLabel* takeLabel = nullptr;
    QLabel* tempoLabel = nullptr;
    QSpinBox* tempoBox = nullptr;
    QCheckBox* metronomeBox = nullptr;
    QSlider* levelSlider = nullptr;

    // Tap lit for a moment on each beat; brighter on a bar's first.
    QTimer beatTimer;
    int beatLit = 0; // 0 off, 1 a beat, 2 a bar's first beat
    bool updating = false;
};

} // namespace qv::ui
