// Playing the drawn controller with the mouse and the computer keyboard: what
// reaches the instrument, and what the drawing shows back through it.

#include "audio/engine.h"
#include "instrument/instrument.h"
#include "ui/mainwindow.h"
#include "ui/surfaceaccessible.h"
#include "ui/surfaceview.h"

#include <QAccessible>
#include <QImage>
#include <QKeyEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using qv::instrument::Instrument;
using qv::ui::MainWindow;
using qv::ui::SurfaceView;

namespace {

// Canvas places of the drawing's parts.
constexpr qreal whiteKeyWidth = 920.0 / 15;
// Returns the canvas centre of white key whiteIndex; the 15 white keys share 920 canvas units from
// x 40, so index 7 gives x = 40 + 61.33 × 7.5 = 500. The rows below take index 0 as note 48, index
// 7 as 60 and index 14 as 72. The default y of 420 is low on the key, below where the black keys
// lie.
QPointF whiteKey(int whiteIndex, qreal y = 420)
{
    return QPointF(40 + whiteKeyWidth * (whiteIndex + 0.5), y);
}
// Sits on the border between white keys 7 and 8 (x = 40 + 61.33 × 8 ≈ 530.7) and higher up, at y
// 330, so only the black key between C4 and D4 can be hit there.
const QPointF cSharp4(40 + whiteKeyWidth * 8, 330);
QPointF pad(int k)
{
    // Pads are 52 canvas units apart from x 405, and the point is 22 units in from each pad's left
    // edge; pad(2) gives (531, 234).
    return QPointF(405 + 52 * k + 22, 234);
}
QPointF knob(int index)
{
    // Four knobs to a row, 100 apart, with rows 78 apart: knob(2) is (650, 62) and knob(4) would
    // be (450, 140).
    return QPointF(450 + 100 * (index % 4), 62 + 78 * (index / 4));
}
QPointF faderAt(int index, int value)
{
    // Maps a value of 0..127 onto a 190-unit travel that rises from y 235, so a higher value is
    // higher up; faderAt(1, 64) gives (886, ≈139.3).
    return QPointF(852 + 34 * index, 235 - 190.0 * value / 127);
}
const QPointF encoder(268, 185);
const QPointF pitchTop(57, 41);
const QPointF modMiddle(107, 135);
const QPointF sustainButton(82, 273);
const QPointF padHeading(500, 200);

// The window with its instrument (not started: no sound, no scanning), the
// drawn controller and a record of what the instrument was asked to play.
struct Rig
{
    // Members are built in declaration order, so the instrument exists before the window takes it,
    // and the window exists before view is looked up among its children and before the spies
    // attach.
    Instrument instrument;
    MainWindow window{instrument};
    SurfaceView* view = window.findChild<SurfaceView*>();
    QSignalSpy keys{&instrument, &Instrument::keyChanged};
    QSignalSpy pads{&instrument, &Instrument::padChanged};

    // Returns false when the window holds no SurfaceView, so that QVERIFY(rig.show()) stops a test
    // before any helper dereferences a null view.
    bool show()
    {
        window.show();
        return view && QTest::qWaitForWindowExposed(&window);
    }
    // Converts canvas coordinates to widget pixels through the view's own mapping, then rounds
    // them, so tests keep working at any window size.
    QPoint at(QPointF canvas) const { return view->fromCanvas(canvas).toPoint(); }
    void press(QPointF canvas) { QTest::mousePress(view, Qt::LeftButton, {}, at(canvas)); }
    // Builds the move event by hand with Qt::LeftButton among the held buttons, so that the view
    // receives a drag rather than a plain hover.
    void move(QPointF canvas)
    {
        QMouseEvent event(QEvent::MouseMove, at(canvas), view->mapToGlobal(at(canvas)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    void release(QPointF canvas) { QTest::mouseRelease(view, Qt::LeftButton, {}, at(canvas)); }
    // Each notch is 120 angle units on the vertical axis, and a negative count turns towards the
    // user. The encoder row expects −2 notches to give an angle of −30.
    void wheel(QPointF canvas, int notches)
    {
        const QPointF place = at(canvas);
        QWheelEvent event(place, view->mapToGlobal(place), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &event);
    }
    // A key as the platform gives it: its place (X11's key code) and what
    // the layout makes of it.
    void type(QEvent::Type type, quint32 keyCode, int qtKey, bool autoRepeat = false)
    {
        // The key code becomes the native scan code, with no native virtual key and no text, so
        // the view can only tell the key's place from the scan code and the layout's meaning from
        // qtKey.
        QKeyEvent event(type, qtKey, Qt::NoModifier, keyCode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(view, &event);
    }
};

// Flattens one recorded emission into ints. For keyChanged and padChanged these are (index,
// velocity), and a velocity of 0 marks the release.
QList<int> args(const QSignalSpy& spy, int index)
{
    QList<int> values;
    for (const QVariant& value : spy.at(index))
        values << value.toInt();
    return values;
}

} // namespace

class SurfacePlayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mousePlaysKeysAndPads_data();
    void mousePlaysKeysAndPads();
    void glideAcrossKeys();
    void mouseSetsControls_data();
    void mouseSetsControls();
    void sustainTogglesAndBankSwitches();
    void typedKeysByPlace_data();
    void typedKeysByPlace();
    void typingOctaveVelocityAndRelease();
    void focusLossReleasesTypedKeys();
    void brightWithoutController();
    void screenReaderFindsTheParts();
    void screenReaderHearsChanges();

private:
    // Holds the settings file for the whole run and is removed with the test object.
    QTemporaryDir dir;
};

void SurfacePlayTest::initTestCase()
{
    // The levels the window sets are saved: nothing of the user's.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
}

// Velocity grows towards the near end of a key or pad; the release ends
// what the press started.
void SurfacePlayTest::mousePlaysKeysAndPads_data()
{
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<bool>("isPad");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lowestVelocity");
    QTest::addColumn<int>("highestVelocity");

    // A press low on C4 must give almost full velocity, and a press high on it must give about a
    // third of full.
    QTest::newRow("C4 near its end") << whiteKey(7, 440) << false << 60 << 118 << 127;
    QTest::newRow("C4 near its top") << whiteKey(7, 300) << false << 60 << 40 << 45;
    QTest::newRow("C#4, a black key over two white ones") << cSharp4 << false << 61 << 50 << 80;
    QTest::newRow("lowest key") << whiteKey(0) << false << 48 << 90 << 127;
    QTest::newRow("highest key") << whiteKey(14) << false << 72 << 90 << 127;
    QTest::newRow("pad 3") << pad(2) << true << 2 << 60 << 100;
    QTest::newRow("pad 8") << pad(7) << true << 7 << 60 << 100;
}

void SurfacePlayTest::mousePlaysKeysAndPads()
{
    QFETCH(QPointF, place);
    QFETCH(bool, isPad);
    QFETCH(int, index);
    QFETCH(int, lowestVelocity);
    QFETCH(int, highestVelocity);
    Rig rig;
    QVERIFY(rig.show());
    // Whichever spy is checked, the other one must stay empty at the end, so a key press never
    // counts as a pad press and a pad press never counts as a key press.
    QSignalSpy& spy = isPad ? rig.pads : rig.keys;

    rig.press(place);
    QCOMPARE(spy.size(), 1);
    const QList<int> pressed = args(spy, 0);
    QCOMPARE(pressed.at(0), index);
    QVERIFY2(pressed.at(1) >= lowestVelocity && pressed.at(1) <= highestVelocity,
             qPrintable(QString::number(pressed.at(1))));
    // Pads show their velocity in the model, while keys only show that they are held.
    if (isPad)
        QCOMPARE(rig.view->model().padVelocity[index], pressed.at(1));
    else
        QVERIFY(rig.view->model().heldNotes.contains(index));

    rig.release(place);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(args(spy, 1), QList<int>({index, 0}));
    QVERIFY(rig.view->model().heldNotes.isEmpty());
    // For key rows this checks that pad 0 stayed at rest.
    QCOMPARE(rig.view->model().padVelocity[isPad ? index : 0], 0);
    QCOMPARE((isPad ? rig.keys : rig.pads).size(), 0);
}

// Dragging across the keys plays each one reached and ends the one left;
// off the keys nothing sounds; the release ends the last one.
void SurfacePlayTest::glideAcrossKeys()
{
    Rig rig;
    QVERIFY(rig.show());
    rig.press(whiteKey(7));
    // A move within the same key must not start that key again.
    rig.move(whiteKey(7, 430));
    rig.move(whiteKey(8));
    // Leaving the keys ends 62 without starting anything, so the next sounding key starts fresh at
    // 64.
    rig.move(QPointF(500, 280)); // above the keys
    rig.move(whiteKey(9));
    rig.release(whiteKey(9));
    QList<QList<int>> seen;
    // Velocities are reduced to 1 for a start and 0 for an end, so the comparison does not depend
    // on where each key was reached.
    for (int i = 0; i < rig.keys.size(); ++i)
        seen << QList<int>({args(rig.keys, i).at(0), args(rig.keys, i).at(1) > 0 ? 1 : 0});
    const QList<QList<int>> expected = {{60, 1}, {60, 0}, {62, 1}, {62, 0}, {64, 1}, {64, 0}};
    QCOMPARE(seen, expected);
    QVERIFY(rig.view->model().heldNotes.isEmpty());
}

// What the mouse does, then what must be so.
using Gesture = std::function<void(Rig&)>;
// Lets std::function values be stored in QTest data columns and fetched again.
Q_DECLARE_METATYPE(Gesture)

void SurfacePlayTest::mouseSetsControls_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Gesture>("outcome");

    QTest::newRow("wheel on the encoder turns it")
        << Gesture([](Rig& rig) { rig.wheel(encoder, -2); })
        << Gesture([](Rig& rig) { QCOMPARE(rig.view->model().encoderAngle, -30); });
    QTest::newRow("click on the encoder pushes it") << Gesture([](Rig& rig) {
        QSignalSpy clicks(&rig.instrument, &Instrument::encoderClicked);
        rig.press(encoder);
        QVERIFY(rig.view->model().encoderDown);
        rig.release(encoder);
        // encoderClicked fires twice over the press and the release, and encoderDown is checked in
        // between.
        QCOMPARE(clicks.size(), 2);
    }) << Gesture([](Rig& rig) { QVERIFY(!rig.view->model().encoderDown); });
    // Two moves give the view an intermediate drag point. The outcome allows ±1 around 64 for
    // rounding.
    QTest::newRow("knob 3 dragged up by half its travel") << Gesture([](Rig& rig) {
        rig.press(knob(2));
        rig.move(knob(2) - QPointF(0, 40));
        rig.move(knob(2) - QPointF(0, 80));
        rig.release(knob(2) - QPointF(0, 80));
    }) << Gesture([](Rig& rig) { QVERIFY(qAbs(rig.view->model().knobValue[2] - 64) <= 1); });
    QTest::newRow("knob 1 sets the keys' volume, by wheel")
        << Gesture([](Rig& rig) {
               // Starting from a known 100, three notches must give 103, one step per notch. The
               // outcome also shows that knob 1 drives the engine's keys volume.
               rig.instrument.moveKnob(0, 100);
               rig.wheel(knob(0), 3);
           })
        << Gesture([](Rig& rig) {
               QCOMPARE(rig.view->model().knobValue[0], 103);
               QCOMPARE(rig.instrument.engine().level(qv::audio::Engine::KeysVolume), 103);
           });
    QTest::newRow("fader 2 set where it is clicked")
        << Gesture([](Rig& rig) {
               // Fader index 1 is "fader 2". A click with no drag must set it to the value under
               // the pointer and reach the engine's reverb level.
               rig.press(faderAt(1, 64));
               rig.release(faderAt(1, 64));
           })
        << Gesture([](Rig& rig) {
               QCOMPARE(rig.view->model().faderValue[1], 64);
               QCOMPARE(rig.instrument.engine().level(qv::audio::Engine::Reverb), 64);
           });
    QTest::newRow("pitch strip bends and springs back") << Gesture([](Rig& rig) {
        QSignalSpy bends(&rig.instrument, &Instrument::pitchBendChanged);
        // The top of the pitch strip gives a strong upward bend. Releasing must signal once more
        // and bring the bend back to 0.
        rig.press(pitchTop);
        QVERIFY(rig.view->model().bend > 8000);
        rig.release(pitchTop);
        QCOMPARE(bends.size(), 2);
    }) << Gesture([](Rig& rig) { QCOMPARE(rig.view->model().bend, 0); });
    QTest::newRow("modulation strip, and back") << Gesture([](Rig& rig) {
        rig.press(modMiddle);
        QVERIFY(qAbs(rig.view->model().modulation - 64) <= 1);
        rig.release(modMiddle);
    }) << Gesture([](Rig& rig) { QCOMPARE(rig.view->model().modulation, 0); });
    QTest::newRow("a wheel off the controls changes nothing")
        << Gesture([](Rig& rig) { rig.wheel(QPointF(700, 420), 1); })
        << Gesture([](Rig& rig) {
               QCOMPARE(rig.view->model().encoderAngle, 0);
               QCOMPARE(rig.keys.size(), 0);
           });
}

void SurfacePlayTest::mouseSetsControls()
{
    QFETCH(Gesture, gesture);
    QFETCH(Gesture, outcome);
    Rig rig;
    QVERIFY(rig.show());
    gesture(rig);
    // A failed QCOMPARE or QVERIFY inside the gesture only returns from its lambda, so this check
    // keeps the outcome from running on a broken state.
    if (QTest::currentTestFailed())
        return;
    outcome(rig);
}

void SurfacePlayTest::sustainTogglesAndBankSwitches()
{
    Rig rig;
    QVERIFY(rig.show());
    // With the mouse, sustain toggles on each click and does not follow the button.
    rig.press(sustainButton);
    rig.release(sustainButton);
    QVERIFY(rig.view->model().sustain);
    rig.press(sustainButton);
    rig.release(sustainButton);
    QVERIFY(!rig.view->model().sustain);

    // Clicking the pad heading moves to bank 1. There the first pad reports index 8, not 0.
    rig.press(padHeading);
    rig.release(padHeading);
    QCOMPARE(rig.view->model().padBank, 1);
    QCOMPARE(rig.instrument.displayLine2(), QStringLiteral("Bank B: extra drums"));
    rig.press(pad(0));
    QCOMPARE(args(rig.pads, 0).at(0), 8);
    rig.release(pad(0));
}

// The same places play the same notes whatever the layout prints on them.
void SurfacePlayTest::typedKeysByPlace_data()
{
    QTest::addColumn<quint32>("keyCode");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("note");

    // X11 key codes: the kernel's plus 8.
    QTest::newRow("QWERTY Z") << quint32(52) << int(Qt::Key_Z) << 48;
    // The same key code with a different Qt key must still give note 48, so the place wins over
    // the layout.
    QTest::newRow("AZERTY W, where QWERTY has Z") << quint32(52) << int(Qt::Key_W) << 48;
    QTest::newRow("QWERTZ Y, where QWERTY has Z") << quint32(52) << int(Qt::Key_Y) << 48;
    QTest::newRow("black key S") << quint32(39) << int(Qt::Key_S) << 49;
    QTest::newRow("AZERTY A, where QWERTY has Q") << quint32(24) << int(Qt::Key_A) << 60;
    QTest::newRow("upper row 2") << quint32(11) << int(Qt::Key_Eacute) << 61;
    QTest::newRow("upper row ]") << quint32(35) << int(Qt::Key_Dollar) << 79;
    // With a key code of 0 the view falls back to the Qt key, and M gives note 59.
    QTest::newRow("no place given: by the key") << quint32(0) << int(Qt::Key_M) << 59;
}

void SurfacePlayTest::typedKeysByPlace()
{
    QFETCH(quint32, keyCode);
    QFETCH(int, qtKey);
    QFETCH(int, note);
    Rig rig;
    QVERIFY(rig.show());
    rig.view->setFocus();
    rig.type(QEvent::KeyPress, keyCode, qtKey);
    // The auto-repeated press must be ignored, which leaves exactly one start and one end. An
    // untouched typing velocity is 100.
    rig.type(QEvent::KeyPress, keyCode, qtKey, true);
    rig.type(QEvent::KeyRelease, keyCode, qtKey);
    QCOMPARE(rig.keys.size(), 2);
    QCOMPARE(args(rig.keys, 0), QList<int>({note, 100}));
    QCOMPARE(args(rig.keys, 1), QList<int>({note, 0}));
}

// Arrows move the octave and the velocity; a key let go after the octave
// moved ends the note it started.
void SurfacePlayTest::typingOctaveVelocityAndRelease()
{
    Rig rig;
    QVERIFY(rig.show());
    rig.view->setFocus();
    rig.type(QEvent::KeyPress, 52, Qt::Key_Z);
    // Right raises the typing base by an octave, from 48 to 60, and Down lowers the velocity by
    // 10, from 100 to 90.
    rig.type(QEvent::KeyPress, 0, Qt::Key_Right);
    QCOMPARE(rig.view->typingBase(), 60);
    rig.type(QEvent::KeyPress, 0, Qt::Key_Down);
    QCOMPARE(rig.view->typingVelocity(), 90);
    // Z is released after the octave moved, yet it must end 48, the note it started, so the view
    // has to remember which note each held key began.
    rig.type(QEvent::KeyRelease, 52, Qt::Key_Z);
    rig.type(QEvent::KeyPress, 52, Qt::Key_Z);
    QCOMPARE(args(rig.keys, 1), QList<int>({48, 0}));
    QCOMPARE(args(rig.keys, 2), QList<int>({60, 90}));

    QSignalSpy sustain(&rig.instrument, &Instrument::sustainChanged);
    // Unlike the mouse button, Space holds sustain only while it is down.
    rig.type(QEvent::KeyPress, 65, Qt::Key_Space);
    QVERIFY(rig.view->model().sustain);
    rig.type(QEvent::KeyRelease, 65, Qt::Key_Space);
    QCOMPARE(sustain.size(), 2);
    QVERIFY(!rig.view->model().sustain);

    // Five presses already bring 60 down to 0. The test expects the base to rest at 0 after all
    // twelve.
    for (int i = 0; i < 12; ++i)
        rig.type(QEvent::KeyPress, 0, Qt::Key_Left);
    QCOMPARE(rig.view->typingBase(), 0);
}

// Whatever the keyboard still holds ends when the focus goes elsewhere:
// its release would go to another widget.
void SurfacePlayTest::focusLossReleasesTypedKeys()
{
    Rig rig;
    QVERIFY(rig.show());
    // A second focusable child of the same window, so that focus can move away without the window
    // losing activation.
    QWidget other(&rig.window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    rig.view->setFocus();
    // Focus changes arrive through the event loop, hence the waiting QTRY macros.
    QTRY_VERIFY(rig.view->hasFocus());
    rig.type(QEvent::KeyPress, 52, Qt::Key_Z);
    rig.type(QEvent::KeyPress, 39, Qt::Key_S);
    rig.type(QEvent::KeyPress, 65, Qt::Key_Space);
    other.setFocus();
    QTRY_VERIFY(!rig.view->hasFocus());
    // Two starts, for 48 and 49, plus the two ends sent when focus left. Sustain must be dropped
    // as well.
    QCOMPARE(rig.keys.size(), 4);
    QVERIFY(rig.view->model().heldNotes.isEmpty());
    QVERIFY(!rig.view->model().sustain);
}

// Without the controller the view still plays, so it is not dimmed or
// covered: only its display says that the controller is missing.
void SurfacePlayTest::brightWithoutController()
{
    Rig rig;
    QVERIFY(rig.show());
    QVERIFY(!rig.view->model().connected);
    QImage image = rig.view->grab().toImage();
    // On high-density screens the grab has more pixels than the widget, so it is scaled to widget
    // size before being sampled at widget coordinates.
    if (image.devicePixelRatio() != 1)
        image = image.scaled(rig.view->size());
    // The second place is 4 units inside the left edge of pad index 4, at y 250.
    for (const QPointF& place : {whiteKey(3, 440), QPointF(405 + 52 * 4 + 4, 250)}) {
        const QColor seen = image.pixelColor(rig.at(place));
        // A white key, and pad 5 at rest in its colour.
        const QColor drawn = place.y() > 296 ? QColor(246, 242, 234) : Instrument::padIdleColor(4).darker(170);
        // Red and green must be within 6 of the drawn colour. Blue is only printed on failure.
        QVERIFY2(qAbs(seen.red() - drawn.red()) <= 6 && qAbs(seen.green() - drawn.green()) <= 6,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(seen.red()).arg(seen.green()).arg(seen.blue())));
    }
}

namespace {

// Searches only the direct children by accessible name and returns the first match, or null if
// none.
QAccessibleInterface* partNamed(QAccessibleInterface* view, const QString& name)
{
    for (int i = 0; i < view->childCount(); ++i) {
        if (view->child(i)->text(QAccessible::Name) == name)
            return view->child(i);
    }
    return nullptr;
}

// Event types in the order they were announced. heardValues runs in parallel and holds the new
// value for ValueChanged and the announced part's name for every other event.
QList<QAccessible::Event> heard;
QList<QVariant> heardValues;
void hear(QAccessibleEvent* event)
{
    heard << event->type();
    heardValues << (event->type() == QAccessible::ValueChanged
                        ? static_cast<QAccessibleValueChangeEvent*>(event)->value()
                        : QVariant(event->accessibleInterface() ? event->accessibleInterface()->text(QAccessible::Name)
                                                                : QString()));
}

} // namespace

// Keys, pads, knobs, faders and the display are parts with names, roles and
// values; a key pressed by its action sounds and ends.
void SurfacePlayTest::screenReaderFindsTheParts()
{
    Rig rig;
    QVERIFY(rig.show());
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(rig.view);
    QVERIFY(view);
    // 50 parts in all. The 25 match the notes 48 to 72 that the white-key positions span.
    QCOMPARE(view->childCount(), 5 + 8 + 8 + 4 + 25);

    QAccessibleInterface* c4 = partNamed(view, QStringLiteral("C4"));
    QVERIFY(c4);
    QCOMPARE(c4->role(), QAccessible::Button);
    QVERIFY(partNamed(view, QStringLiteral("Pad 1: Kick")));
    QVERIFY(partNamed(view, QStringLiteral("Fader 2: Reverb")));
    // While no controller is connected, the display is a part named by its text.
    QVERIFY(partNamed(view, QStringLiteral("Plug in your MiniLab 3")));

    QAccessibleInterface* knob1 = partNamed(view, QStringLiteral("Knob 1: Keys volume"));
    QVERIFY(knob1 && knob1->valueInterface());
    QCOMPARE(knob1->role(), QAccessible::Dial);
    // Setting the value through accessibility must move the knob and reach the engine, just as the
    // mouse does.
    knob1->valueInterface()->setCurrentValue(90);
    QCOMPARE(knob1->valueInterface()->currentValue().toInt(), 90);
    QCOMPARE(rig.instrument.engine().level(qv::audio::Engine::KeysVolume), 90);

    // Where a black key lies over two white ones, the black one is found.
    const QRect black = partNamed(view, QStringLiteral("C#4"))->rect();
    // Near the top of the black key both keys overlap, and childAt must return the black one. Near
    // the bottom of C4 only C4 lies, and it must be found.
    QCOMPARE(view->childAt(black.center().x(), black.top() + 5)->text(QAccessible::Name), QStringLiteral("C#4"));
    QCOMPARE(view->childAt(c4->rect().center().x(), c4->rect().bottom() - 5), c4);

    QVERIFY(c4->actionInterface());
    // The press action starts C4 at velocity 100 at once and shows it as pressed. Its end comes
    // later through the event loop, hence QTRY_COMPARE.
    c4->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(args(rig.keys, 0), QList<int>({60, 100}));
    QVERIFY(c4->state().pressed);
    QTRY_COMPARE(rig.keys.size(), 2);
    QCOMPARE(args(rig.keys, 1), QList<int>({60, 0}));
}

// Values and the display's text are announced when they change, the
// controller's wrong mode among them.
void SurfacePlayTest::screenReaderHearsChanges()
{
    Rig rig;
    QVERIFY(rig.show());
    // Announcements go to hear instead of the platform. The lists are globals, so they are cleared
    // first, and the sink is removed before any check can fail and return early.
    qv::ui::setSurfaceAnnouncementSinkForTest(hear);
    heard.clear();
    heardValues.clear();

    // Fader index 2 set to 33 must produce a ValueChanged carrying 33. Connecting and then
    // entering the wrong mode must end with a NameChanged carrying the display's new text.
    rig.instrument.moveFader(2, 33);
    rig.view->setConnected(true);
    rig.view->setWrongMode(true);
    qv::ui::setSurfaceAnnouncementSinkForTest(nullptr);

    const int value = heard.indexOf(QAccessible::ValueChanged);
    QVERIFY(value >= 0);
    QCOMPARE(heardValues.at(value).toInt(), 33);
    QCOMPARE(heard.last(), QAccessible::NameChanged);
    QCOMPARE(heardValues.last().toString(), QStringLiteral("Not in DAW mode: press Shift + Pad 3"));
}

// Supplies main, which creates the application and runs the private slots in order, each data
// function before its test.
QTEST_MAIN(SurfacePlayTest)
#include "tst_surfaceplay.moc"
