/*
 * Builds the looper's band of the main window from two classes. TransportButton turns a left mouse
 * press, or Space or Enter, into one held(true) and one held(false) signal. TransportRow sends
 * those signals to Instrument::pressButton(), and sends its spin box, check box, slider, undo and
 * redo straight to the Looper. The looper's signals come back through showState(), showTake(),
 * showTempo(), showBeat() and three lambdas into the labels, the boxes and the button colours. The
 * updating flag and QSignalBlockers keep those writes from reaching the looper again. arrange()
 * puts the settings on the first grid line or a second one, rechecked after each resize, state,
 * take and language change.
 */
#include "ui/transportrow.h"

#include "instrument/instrument.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qv::ui {

using qv::instrument::Instrument;
using qv::instrument::Looper;
using qv::instrument::Take;

namespace {

// Whole beats a minute in the box; the looper takes 30-300 or 0 for none,
// which the box shows one step below its lowest tempo.
constexpr int lowestTempo = 30;
constexpr int highestTempo = 300;
// 29, one step below the lowest tempo: the box shows it as its special text, and the tempo lambda
// sends it to the looper as 0.
constexpr int noTempo = lowestTempo - 1;
// How long Tap stays lit after a beat before beatTimer clears it.
constexpr int beatLightMs = 120;

bool isEnterKey(const QKeyEvent* event)
{
    // Key_Return is the main keyboard's key and Key_Enter the keypad's; both are handled as Space.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Light text on a full colour reads on any theme, light or dark.
void paintButton(QAbstractButton* button, const QColor& colour, const QColor& text)
{
    // paintButtons() passes an invalid QColor for an unlit button; the text colour is then
    // ignored.
    if (!colour.isValid()) {
        // Back to the window's own colours.
        button->setPalette(QPalette());
        return;
    }
    // Starts from the button's own palette, so only the two roles set here change.
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    palette.setColor(QPalette::ButtonText, text);
    button->setPalette(palette);
}

} // namespace

TransportButton::TransportButton(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::StrongFocus);
    // A narrow window never cuts the names.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

QSize TransportButton::sizeHint() const
{
    // Short names ("Play") still make a button a hand hits easily.
    QSize size = QToolButton::sizeHint();
    // Eight average characters at least: with 7-pixel characters, for example, a button is never
    // under 56 pixels wide.
    size.setWidth(std::max(size.width(), fontMetrics().averageCharWidth() * 8));
    return size;
}

QSize TransportButton::minimumSizeHint() const
{
    // Equal to the hint, so a layout never squeezes a button below its whole text.
    return sizeHint();
}

void TransportButton::hold(Hold by)
{
    // One hold at a time, and only once the base class has put the button down. A key pressed
    // during a mouse hold, or an auto-repeated press, adds nothing, and a press that left the
    // button up starts nothing.
    if (holding != Hold::None || !isDown())
        return;
    holding = by;
    Q_EMIT held(true);
}

void TransportButton::letGo()
{
    // Without a hold this does nothing, so held(false) only ever follows a held(true).
    if (holding == Hold::None)
        return;
    holding = Hold::None;
    Q_EMIT held(false);
}

void TransportButton::mousePressEvent(QMouseEvent* event)
{
    // The base class runs first, so isDown() is already set when hold() tests it.
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        hold(Hold::Mouse);
}

void TransportButton::mouseReleaseEvent(QMouseEvent* event)
{
    QToolButton::mouseReleaseEvent(event);
    // Only a mouse hold ends with the mouse button; a key hold lasts until its key is released or
    // the focus goes.
    if (event->button() == Qt::LeftButton && holding == Hold::Mouse)
        letGo();
}

void TransportButton::keyPressEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        // Enter is resent as Space, so QToolButton's own Space handling presses the button. The
        // copy keeps the modifiers and the auto-repeat flag, and its acceptance is passed back so
        // that a key the base ignores still goes on to the parent.
        QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QString(), event->isAutoRepeat());
        QToolButton::keyPressEvent(&space);
        event->setAccepted(space.isAccepted());
    } else {
        QToolButton::keyPressEvent(event);
    }
    // Runs for every key, but hold() returns unless the key left the button down.
    hold(Hold::Key);
}

void TransportButton::keyReleaseEvent(QKeyEvent* event)
{
    if (isEnterKey(event)) {
        QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers(), QString(), event->isAutoRepeat());
        QToolButton::keyReleaseEvent(&space);
        event->setAccepted(space.isAccepted());
    } else {
        QToolButton::keyReleaseEvent(event);
    }
    // The hold ends only once the base class has let the button up, so releasing some other key
    // while Space is held keeps it.
    if (holding == Hold::Key && !isDown())
        letGo();
}

void TransportButton::focusOutEvent(QFocusEvent* event)
{
    QToolButton::focusOutEvent(event);
    // The key's release goes to another widget now.
    if (holding == Hold::Key)
        letGo();
}

TransportRow::TransportRow(Instrument& played, QWidget* parent)
    : QFrame(parent)
    , instrument(played)
    , looper(played.looper())
{
    // The style sheet selects this name because QLabel is a QFrame too: a bare QFrame selector
    // would draw the border round the labels.
    setObjectName(QStringLiteral("transportRow"));
    setFrameShape(QFrame::StyledPanel);
    // As the window's header: the style's own panel loses lines at
    // fractional scale factors.
    setStyleSheet(QStringLiteral("QFrame#transportRow { border: 1px solid palette(mid); border-radius: 4px; }"));
    grid = new QGridLayout(this);
    grid->setContentsMargins(10, 6, 10, 6);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    // Column 1 holds nothing; its stretch pushes settingsPart in column 2 to the right edge when
    // both parts share one line.
    grid->setColumnStretch(1, 1);
    transportPart = new QWidget(this);
    auto* layout = new QHBoxLayout(transportPart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    // Record, Play, Stop, Loop and Tap are made through addTransportButton(), so their presses and
    // releases reach the instrument. Undo and redo are plain clicks to the looper, and their held
    // signals stay unconnected.
    recordButton = addTransportButton(Instrument::recordButton);
    playButton = addTransportButton(Instrument::playButton);
    stopButton = addTransportButton(Instrument::stopButton);
    loopButton = addTransportButton(Instrument::loopButton);
    // Checkable only so that it can show looper.loops(): the loopChanged lambda sets the mark, and
    // a click never does.
    loopButton->setCheckable(true);
    for (QAbstractButton* button : {recordButton, playButton, stopButton, loopButton})
        layout->addWidget(button);

    undoButton = new TransportButton(transportPart);
    redoButton = new TransportButton(transportPart);
    connect(undoButton, &QToolButton::clicked, &looper, &Looper::undo);
    connect(redoButton, &QToolButton::clicked, &looper, &Looper::redo);
    layout->addSpacing(6);
    layout->addWidget(undoButton);
    layout->addWidget(redoButton);

    // The state over the take: two short lines take less of the row's
    // width than one long one.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    stateLabel = new QLabel(transportPart);
    QFont bold = stateLabel->font();
    bold.setWeight(QFont::Bold);
    stateLabel->setFont(bold);
    takeLabel = new QLabel(transportPart);
    texts->addWidget(stateLabel);
    texts->addWidget(takeLabel);
    layout->addSpacing(10);
    layout->addLayout(texts);
    // On the first line the transport part sits in column 0 and settingsPart in column 2.
    grid->addWidget(transportPart, 0, 0);

    settingsPart = new QWidget(this);
    layout = new QHBoxLayout(settingsPart);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    tempoLabel = new QLabel(settingsPart);
    tempoBox = new QSpinBox(settingsPart);
    // 29 to 300. The bottom value is shown as the dash and stands for no tempo.
    tempoBox->setRange(noTempo, highestTempo);
    tempoBox->setSpecialValueText(QStringLiteral("—"));
    // Typing "120" emits a single value on commit, rather than 1, 12 and 120, each of which would
    // have reached looper.setTempo().
    tempoBox->setKeyboardTracking(false);
    tempoBox->setAlignment(Qt::AlignRight);
    tempoLabel->setBuddy(tempoBox);
    // Only showTempo() sets updating, so a value that came from the looper is not sent back. Any
    // value below 30 (only 29 is possible) is sent as 0.0.
    connect(tempoBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (!updating)
            looper.setTempo(value < lowestTempo ? 0.0 : double(value));
    });
    tapButton = addTransportButton(Instrument::tapButton);
    layout->addWidget(tempoLabel);
    layout->addWidget(tempoBox);
    layout->addWidget(tapButton);

    metronomeBox = new QCheckBox(settingsPart);
    // The looper's own value is written through a QSignalBlocker, so this lambda only sees the
    // user's toggles.
    connect(metronomeBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating)
            looper.setMetronome(on);
    });
    levelSlider = new QSlider(Qt::Horizontal, settingsPart);
    // Levels 0 to 127, passed to setMetronomeLevel() unchanged.
    levelSlider->setRange(0, 127);
    levelSlider->setMinimumWidth(60);
    levelSlider->setMaximumWidth(110);
    connect(levelSlider, &QSlider::valueChanged, this, [this](int level) {
        if (!updating)
            looper.setMetronomeLevel(level);
    });
    layout->addSpacing(10);
    layout->addWidget(metronomeBox);
    layout->addWidget(levelSlider);
    grid->addWidget(settingsPart, 0, 2);

    // Single shot and restarted by every beat, so a beat that comes within 120 ms of the last
    // keeps Tap lit.
    beatTimer.setSingleShot(true);
    beatTimer.setInterval(beatLightMs);
    connect(&beatTimer, &QTimer::timeout, this, [this] {
        beatLit = 0;
        paintButtons();
    });

    connect(&looper, &Looper::stateChanged, this, &TransportRow::showState);
    connect(&looper, &Looper::takeChanged, this, &TransportRow::showTake);
    // setChecked() is how the Loop mark follows the looper; the repaint gives Loop its colour.
    connect(&looper, &Looper::loopChanged, this, [this](bool on) {
        loopButton->setChecked(on);
        paintButtons();
    });
    connect(&looper, &Looper::tempoChanged, this, &TransportRow::showTempo);
    connect(&looper, &Looper::metronomeChanged, this, [this](bool on) {
        // Keeps the toggled lambda from calling setMetronome() with the value just received.
        const QSignalBlocker quiet(metronomeBox);
        metronomeBox->setChecked(on);
    });
    connect(&looper, &Looper::metronomeLevelChanged, this, [this](int level) {
        const QSignalBlocker quiet(levelSlider);
        levelSlider->setValue(level);
    });
    connect(&looper, &Looper::beat, this, &TransportRow::showBeat);

    loopButton->setChecked(looper.loops());
    {
        // Copies the looper's current settings without sending them back to it.
        const QSignalBlocker quietBox(metronomeBox);
        const QSignalBlocker quietSlider(levelSlider);
        metronomeBox->setChecked(looper.metronome());
        levelSlider->setValue(looper.metronomeLevel());
    }
    showTempo();
    // retranslate() also calls showState(), showTake() and arrange(), so the texts, colours, undo
    // and redo, and the arrangement are all set before the row is first shown.
    retranslate();
}

TransportRow::~TransportRow() = default;

TransportButton* TransportRow::addTransportButton(int csButton)
{
    auto* button = new TransportButton(this);
    // The button number is captured, so each hold and each let-go becomes pressButton(csButton,
    // true) or pressButton(csButton, false).
    connect(button, &TransportButton::held, this, [this, csButton](bool down) { instrument.pressButton(csButton, down); });
    return button;
}

void TransportRow::retranslate()
{
    setAccessibleName(tr("Looper"));
    const auto name = [](QWidget* widget, const QString& text, const QString& tip) {
        // Only buttons take the text as their label; for other widgets it is only the accessible
        // name.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(text);
        widget->setAccessibleName(text);
        widget->setToolTip(tip);
    };
    name(recordButton, tr("Record"),
         tr("Records a layer; pressed again, plays the take. While it plays, records a layer over it. "
            "Held for a second while it plays: takes the last layer away."));
    name(playButton, tr("Play"), tr("Plays the take (and ends a layer being recorded)."));
    name(stopButton, tr("Stop"), tr("Stops playing or recording. Held for two seconds: clears the take."));
    name(loopButton, tr("Loop"), tr("On: the take plays over and over. Off: it plays once."));
    name(undoButton, tr("Undo"), tr("Takes the last layer away."));
    name(redoButton, tr("Redo"), tr("Brings back the last layer taken away."));
    // Tap's label differs from its accessible name, so the lambda is not used for it.
    tapButton->setText(tr("Tap"));
    tapButton->setAccessibleName(tr("Tap tempo"));
    tapButton->setToolTip(tr("Tap two to eight times to set the tempo. Held for a second: metronome on or off."));
    tempoLabel->setText(tr("Tempo:"));
    tempoBox->setAccessibleName(tr("Tempo"));
    tempoBox->setSuffix(QLatin1Char(' ') + tr("BPM"));
    tempoBox->setToolTip(tr("Beats a minute; with none, a take is as long as it was played."));
    metronomeBox->setText(tr("Metronome"));
    levelSlider->setAccessibleName(tr("Metronome level"));
    levelSlider->setToolTip(tr("Metronome level"));
    stateLabel->setAccessibleName(tr("Looper state"));
    takeLabel->setAccessibleName(tr("Take"));
    // New texts change the parts' widths, so arrange() runs after the labels are refilled.
    showState();
    showTake();
    arrange();
}

QString TransportRow::stateText(Looper::State state)
{
    switch (state) {
    case Looper::State::Empty:
        return tr("No take");
    case Looper::State::CountIn:
        return tr("Count-in");
    case Looper::State::Recording:
        return tr("Recording");
    case Looper::State::Playing:
        return tr("Playing");
    case Looper::State::Overdubbing:
        return tr("Overdubbing");
    case Looper::State::Stopped:
        return tr("Stopped");
    }
    // Reached only for a value outside the listed states, which leaves the label empty.
    return QString();
}

QString TransportRow::takeText(const Take& take)
{
    // showTake() hides the label for an empty take.
    if (take.isEmpty())
        return QString();
    if (take.bars() > 0)
        return tr("Layers: %1 · %2 bars").arg(take.layerCount()).arg(take.bars());
    // Without bars, the length is shown in seconds to one decimal in the user's locale: 12.34
    // seconds shows as "12.3".
    return tr("Layers: %1 · %2 s").arg(take.layerCount()).arg(QLocale().toString(take.seconds(), 'f', 1));
}

void TransportRow::showState()
{
    stateLabel->setText(stateText(looper.state()));
    // The state decides the Record and Play colours, and the new text may change the width that
    // arrange() tests.
    paintButtons();
    arrange();
}

void TransportRow::showTake()
{
    takeLabel->setText(takeText(looper.take()));
    // Without a take the state stands alone, centred in the row.
    takeLabel->setVisible(!looper.take().isEmpty());
    // Undo and redo are enabled whenever the looper says they can act, with or without a take.
    undoButton->setEnabled(looper.canUndo());
    redoButton->setEnabled(looper.canRedo());
    arrange();
}

void TransportRow::showTempo()
{
    const double bpm = looper.tempo();
    updating = true;
    // Between updating = true and false, the valueChanged lambda ignores the write. For example,
    // 119.6 BPM rounds to 120, and any tempo below 30, 0 included, shows as 29, the dash.
    tempoBox->setValue(bpm >= lowestTempo ? int(std::lround(bpm)) : noTempo);
    updating = false;
}

void TransportRow::showBeat(bool first)
{
    // Tap's colour goes to the bar colour for a bar's first beat and the beat colour otherwise;
    // restarting the timer clears it 120 ms later.
    beatLit = first ? 2 : 1;
    paintButtons();
    beatTimer.start();
}

void TransportRow::paintButtons()
{
    const Looper::State state = looper.state();
    // Overdubbing counts both as recording and as playing, so Record and Play are both lit then.
    const bool recording = state == Looper::State::Recording || state == Looper::State::Overdubbing;
    const bool playing = state == Looper::State::Playing || state == Looper::State::Overdubbing;
    paintButton(recordButton, recording ? QColor(0xc6, 0x28, 0x28) : QColor(), Qt::white);
    paintButton(playButton, playing ? QColor(0x2e, 0x7d, 0x32) : QColor(), Qt::white);
    // Amber as the controller's Loop light, with dark text.
    paintButton(loopButton, looper.loops() ? QColor(0xff, 0xb3, 0x00) : QColor(), Qt::black);
    // The beat in a light colour with dark text, the bar's first brighter.
    const QColor beatColour = beatLit == 2 ? QColor(0xff, 0xd5, 0x4f) : QColor(0x90, 0xca, 0xf9);
    // Tap stays unlit while beatLit is 0.
    paintButton(tapButton, beatLit ? beatColour : QColor(), Qt::black);
}

int TransportRow::oneLineWidth() const
{
    const QMargins margins = grid->contentsMargins();
    // The width both parts need side by side: with 10-pixel margins, parts of 400 and 300 pixels,
    // 16 pixels of spacing and a 1-pixel frame, this is 10 + 400 + 16 + 300 + 10 + 2 = 738.
    return margins.left() + transportPart->minimumSizeHint().width() + grid->horizontalSpacing()
           + settingsPart->minimumSizeHint().width() + margins.right() + 2 * frameWidth();
}

QSize TransportRow::minimumSizeHint() const
{
    // As narrow as the wider part: the row takes two lines then (arrange()).
    const QMargins margins = grid->contentsMargins();
    // The height comes from QFrame, but the width comes from the wider part alone, so the window
    // can be narrower than oneLineWidth(); the settings then move to the second line.
    QSize size = QFrame::minimumSizeHint();
    size.setWidth(margins.left()
                  + std::max(transportPart->minimumSizeHint().width(), settingsPart->minimumSizeHint().width())
                  + margins.right() + 2 * frameWidth());
    return size;
}

bool TransportRow::isOneLine() const
{
    // On two lines settingsPart sits at row 1, column 0, leaving the cell at row 0, column 2
    // empty.
    return grid->itemAtPosition(0, 2) != nullptr;
}

void TransportRow::arrange()
{
    const bool fits = width() >= oneLineWidth();
    // When the arrangement already matches the width, nothing moves; most resizes end here.
    if (fits == isOneLine())
        return;
    // The widget is taken out and put back at its new cell. On two lines it spans all three
    // columns, aligned left.
    grid->removeWidget(settingsPart);
    if (fits)
        grid->addWidget(settingsPart, 0, 2);
    else
        grid->addWidget(settingsPart, 1, 0, 1, 3, Qt::AlignLeft);
    // Lets the parent layout ask again for the row's size, which changes height with the number of
    // lines.
    updateGeometry();
}

void TransportRow::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Called after the base handler, when width() already has the new size.
    arrange();
}

void TransportRow::changeEvent(QEvent* event)
{
    // The texts are renewed before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

} // namespace qv::ui
