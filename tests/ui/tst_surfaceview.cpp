/*
 * Exercises SurfaceView first through its setters and the Model it exposes, then through the
 * pixels it paints. Data-driven rows pair an Action, run on a fresh view, with a Check on the
 * resulting model. Pixel tests grab the widget into an image and compare colours at canvas points
 * that toWidget maps into widget space, assuming a 1000 by 470 canvas scaled evenly and centred.
 * PaintProbe, PaintRegions and OneTextTranslator watch paints, collect update regions and supply
 * one translated text. Each test builds its own view, so no state carries over between tests.
 */
#include "ui/surfaceview.h"

#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <climits>
#include <functional>

using qv::ui::SurfaceView;

namespace {

// Reference colours for the pixel tests, always compared through near() with a tolerance rather
// than exactly.
const QColor body(35, 42, 53);
const QColor accent(255, 138, 31);
const QColor bright(217, 222, 230);
const QColor whiteKey(246, 242, 234);
const QColor outline(58, 67, 82);

// Remembers, for each paint, whether the flash text was due to be drawn.
class PaintProbe : public SurfaceView
{
public:
    // paints counts every paint. paintedWithoutFlash latches true the first time a paint starts
    // while the flash is not due, and only the test resets it.
    int paints = 0;
    bool paintedWithoutFlash = false;

    // The flash state is read before the base class paints, so the flag records the state that
    // paint began from.
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        if (!flashVisible())
            paintedWithoutFlash = true;
        SurfaceView::paintEvent(event);
    }
};

// Where a canvas point lands in a widget of the given size.
QPoint toWidget(QPointF canvas, QSize size)
{
    // The canvas is scaled by the smaller of the two ratios so it fits both ways, and the spare
    // space is split evenly on both sides. For example, a size of 1400 by 470 gives s = min(1.4,
    // 1.0) = 1 and an x offset of 200, so canvas (430, 280) lands at (630, 280).
    const qreal s = std::min(size.width() / 1000.0, size.height() / 470.0);
    return QPointF((size.width() - 1000 * s) / 2 + canvas.x() * s,
                   (size.height() - 470 * s) / 2 + canvas.y() * s)
        .toPoint();
}

QImage grabImage(SurfaceView &view)
{
    // On a high-density screen the grab has more pixels than the widget; scaling back to
    // view.size() keeps the probe points in widget pixels.
    QImage image = view.grab().toImage();
    // Pixel lookups below are in widget coordinates.
    if (image.devicePixelRatio() != 1)
        image = image.scaled(view.size());
    // RGB32 drops alpha, so pixelColor returns the opaque colour that was drawn.
    return image.convertToFormat(QImage::Format_RGB32);
}

// Compares each channel by absolute difference and ignores alpha. The default of 3 absorbs small
// rounding differences in painting.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance
        && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Prints a colour as "(r, g, b)" for failure messages.
QString describe(QColor c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The regions a widget was asked to paint.
class PaintRegions : public QObject
{
public:
    // Records every paint region through an event filter. It does not own the widget it watches.
    explicit PaintRegions(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the paint still reach the widget, so watching does not change what
        // is drawn.
        return false;
    }
};

// A translator for one text, enough to see the view follow a language switch.
class OneTextTranslator : public QTranslator
{
public:
    // Answers only for one context and source pair. For any other text it returns a null QString,
    // which makes QCoreApplication fall back to the source text.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "qv::ui::SurfaceView") == 0 && qstrcmp(source, "MiniLab 3 view") == 0)
            return QStringLiteral("Vue du MiniLab 3");
        return QString();
    }
    // A QTranslator with no loaded file reports itself empty; this one has a text to give, so it
    // reports false.
    bool isEmpty() const override { return false; }
};

using Action = std::function<void(SurfaceView &)>;
using Check = std::function<bool(const SurfaceView::Model &)>;

} // namespace

// QTest data columns and QFETCH need these std::function types registered as metatypes.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Check)

class TestSurfaceView : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these slots in the order they are declared, and each _data slot supplies the rows
    // for the test of the same name.
    void initialState();
    void setters_data();
    void setters();
    void outOfRangeIndexChangesNothing_data();
    void outOfRangeIndexChangesNothing();
    void keyRange_data();
    void keyRange();
    void disconnectClearsWhatIsHeld();
    void flashTextExpiresByItself();
    void rendering_data();
    void rendering();
    void partialRepaintMatchesFullPaint_data();
    void partialRepaintMatchesFullPaint();
    void notConnectedIsFadedUnderAnOverlay();
    void zeroSizePaints_data();
    void zeroSizePaints();
    void languageChangeRenamesTheView();
};

// A fresh view is disconnected, shows the octaves from note 48, is on bank A and has no pad
// colours. Its size hint equals the 1000 by 470 canvas.
void TestSurfaceView::initialState()
{
    SurfaceView view;
    const SurfaceView::Model &m = view.model();
    QVERIFY(!m.connected);
    QCOMPARE(m.lowestNote, 48);
    QCOMPARE(m.padBank, 0);
    for (const QColor &c : m.padColor)
        QVERIFY(!c.isValid());
    QCOMPARE(view.sizeHint(), QSize(1000, 470));
    QCOMPARE(view.minimumSizeHint(), QSize(640, 300));
    QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view.accessibleName(), QStringLiteral("MiniLab 3 view"));
    QVERIFY(!view.accessibleDescription().isEmpty());
}

// The rows set the limits: knobs, faders and modulation are clamped to 0..127 and bend to
// -8192..8191, while pad velocity is stored as given. Only a positive pad velocity chooses the
// bank: indexes 8 to 15 give bank B, lower indexes give bank A, and a release or a negative
// velocity leaves the bank as it was.
void TestSurfaceView::setters_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<Check>("check");

    using V = SurfaceView;
    using M = SurfaceView::Model;
    QTest::newRow("knob keeps an in-range value")
        << Action([](V &v) { v.setKnob(3, 64); }) << Check([](const M &m) { return m.knobValue[3] == 64; });
    QTest::newRow("knob 200 stores 127")
        << Action([](V &v) { v.setKnob(7, 200); }) << Check([](const M &m) { return m.knobValue[7] == 127; });
    QTest::newRow("knob -5 stores 0")
        << Action([](V &v) { v.setKnob(0, 90); v.setKnob(0, -5); })
        << Check([](const M &m) { return m.knobValue[0] == 0; });
    QTest::newRow("fader 130 stores 127")
        << Action([](V &v) { v.setFader(3, 130); }) << Check([](const M &m) { return m.faderValue[3] == 127; });
    QTest::newRow("pitch bend 8192 stores 8191")
        << Action([](V &v) { v.setPitchBend(8192); }) << Check([](const M &m) { return m.bend == 8191; });
    QTest::newRow("pitch bend -8193 stores -8192")
        << Action([](V &v) { v.setPitchBend(-8193); }) << Check([](const M &m) { return m.bend == -8192; });
    QTest::newRow("modulation 300 stores 127")
        << Action([](V &v) { v.setModulation(300); }) << Check([](const M &m) { return m.modulation == 127; });
    QTest::newRow("modulation -1 stores 0")
        << Action([](V &v) { v.setModulation(-1); }) << Check([](const M &m) { return m.modulation == 0; });
    QTest::newRow("pad velocity is stored unclamped")
        << Action([](V &v) { v.setPad(2, 300); }) << Check([](const M &m) { return m.padVelocity[2] == 300; });
    QTest::newRow("pad 13 hit shows bank B")
        << Action([](V &v) { v.setPad(12, 90); })
        << Check([](const M &m) { return m.padBank == 1 && m.padVelocity[12] == 90; });
    QTest::newRow("pad release keeps bank B")
        << Action([](V &v) { v.setPad(12, 90); v.setPad(12, 0); })
        << Check([](const M &m) { return m.padBank == 1 && m.padVelocity[12] == 0; });
    QTest::newRow("bank A pad hit brings bank A back")
        << Action([](V &v) { v.setPad(12, 90); v.setPad(7, 1); })
        << Check([](const M &m) { return m.padBank == 0; });
    QTest::newRow("negative pad velocity switches no bank")
        << Action([](V &v) { v.setPad(9, -4); })
        << Check([](const M &m) { return m.padBank == 0 && m.padVelocity[9] == -4; });
    QTest::newRow("pad colour is stored")
        << Action([](V &v) { v.setPadColor(15, QColor(31, 208, 255)); })
        << Check([](const M &m) { return m.padColor[15] == QColor(31, 208, 255); });
    // The angle keeps the sign of the turn, so one step back from 0 gives -15 rather than 345.
    QTest::newRow("encoder -1 from 0 gives -15")
        << Action([](V &v) { v.turnEncoder(-1); }) << Check([](const M &m) { return m.encoderAngle == -15; });
    QTest::newRow("encoder full turn gives 0")
        << Action([](V &v) { v.turnEncoder(24); }) << Check([](const M &m) { return m.encoderAngle == 0; });
    QTest::newRow("encoder keeps the signed remainder")
        << Action([](V &v) { v.turnEncoder(23); v.turnEncoder(2); })
        << Check([](const M &m) { return m.encoderAngle == 15; });
    // With 15 degrees a step, only the steps modulo 24 matter. INT_MAX mod 24 is 7, so the angle
    // is 105, and INT_MIN gives -8 steps, so -120. Multiplying before reducing would overflow an
    // int.
    QTest::newRow("encoder INT_MAX steps does not overflow")
        << Action([](V &v) { v.turnEncoder(INT_MAX); })
        << Check([](const M &m) { return m.encoderAngle == 105; });
    QTest::newRow("encoder INT_MIN steps does not overflow")
        << Action([](V &v) { v.turnEncoder(INT_MIN); })
        << Check([](const M &m) { return m.encoderAngle == -120; });
    QTest::newRow("encoder down and up")
        << Action([](V &v) { v.setEncoderDown(true); }) << Check([](const M &m) { return m.encoderDown; });
    QTest::newRow("sustain down")
        << Action([](V &v) { v.setSustain(true); }) << Check([](const M &m) { return m.sustain; });
    QTest::newRow("display lines replaced")
        << Action([](V &v) { v.setDisplayLines("a", "b"); v.setDisplayLines("Pianos 1", QString()); })
        << Check([](const M &m) { return m.displayLine1 == "Pianos 1" && m.displayLine2.isEmpty(); });
    // Any velocity of 0 or below removes the note from heldNotes, and a second note-on of the same
    // note cannot duplicate it because heldNotes is a set.
    QTest::newRow("key on is held, key off releases")
        << Action([](V &v) { v.setKey(60, 100); v.setKey(64, 100); v.setKey(60, 0); })
        << Check([](const M &m) { return m.heldNotes == QSet<int>{64}; });
    QTest::newRow("negative velocity releases")
        << Action([](V &v) { v.setKey(60, 100); v.setKey(60, -1); })
        << Check([](const M &m) { return m.heldNotes.isEmpty(); });
}

// Each row runs its action on a new default view, so rows never affect each other.
void TestSurfaceView::setters()
{
    QFETCH(Action, action);
    QFETCH(Check, check);
    SurfaceView view;
    action(view);
    QVERIFY(check(view.model()));
}

// The valid indexes are 0..7 for knobs, 0..3 for faders and 0..15 for pads and pad colours. Each
// row goes one past an end.
void TestSurfaceView::outOfRangeIndexChangesNothing_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("knob 8") << Action([](SurfaceView &v) { v.setKnob(8, 100); });
    QTest::newRow("knob -1") << Action([](SurfaceView &v) { v.setKnob(-1, 100); });
    QTest::newRow("fader 4") << Action([](SurfaceView &v) { v.setFader(4, 100); });
    QTest::newRow("fader -1") << Action([](SurfaceView &v) { v.setFader(-1, 100); });
    QTest::newRow("pad 16") << Action([](SurfaceView &v) { v.setPad(16, 100); });
    QTest::newRow("pad -1") << Action([](SurfaceView &v) { v.setPad(-1, 100); });
    QTest::newRow("pad colour 16") << Action([](SurfaceView &v) { v.setPadColor(16, Qt::red); });
    QTest::newRow("pad colour -1") << Action([](SurfaceView &v) { v.setPadColor(-1, Qt::red); });
}

// Every array has to stay at its default, and the bank has to stay A, so an ignored pad index must
// not switch banks either.
void TestSurfaceView::outOfRangeIndexChangesNothing()
{
    QFETCH(Action, action);
    SurfaceView view;
    action(view);
    const SurfaceView::Model &m = view.model();
    for (int v : m.knobValue)
        QCOMPARE(v, 0);
    for (int v : m.faderValue)
        QCOMPARE(v, 0);
    for (int v : m.padVelocity)
        QCOMPARE(v, 0);
    for (const QColor &c : m.padColor)
        QVERIFY(!c.isValid());
    QCOMPARE(m.padBank, 0);
}

// The keyboard draws 25 keys, from lowestNote to lowestNote + 24; with a lowest note of 48 that is
// notes 48..72. An off-screen note moves the range by whole octaves, only as far as needed. For
// 80, the range needs lowest >= 56, rounded up to 60. For 30, it needs lowest <= 30, rounded down
// to 24. For 50 then 90, the range stays at 48 for 50, then moves to 72.
void TestSurfaceView::keyRange_data()
{
    QTest::addColumn<QList<int>>("notesOn");
    QTest::addColumn<int>("lowest");

    QTest::newRow("note 30 moves down to C1") << QList<int>{30} << 24;
    QTest::newRow("note 80 moves up to C4") << QList<int>{80} << 60;
    QTest::newRow("note 72 is the last drawn key") << QList<int>{72} << 48;
    QTest::newRow("note 48 is the first drawn key") << QList<int>{48} << 48;
    QTest::newRow("note 73 moves up one octave") << QList<int>{73} << 60;
    QTest::newRow("note 47 moves down one octave") << QList<int>{47} << 36;
    QTest::newRow("note 0 shows the lowest octave") << QList<int>{0} << 0;
    QTest::newRow("note 127 shows the top") << QList<int>{127} << 108;
    QTest::newRow("never moves back by itself") << QList<int>{80, 62} << 60;
    QTest::newRow("a later jump leaves earlier notes behind") << QList<int>{50, 90} << 72;
}

// The lowest note has to be a multiple of 12, and notes scrolled out of view are still held.
void TestSurfaceView::keyRange()
{
    QFETCH(QList<int>, notesOn);
    QFETCH(int, lowest);
    SurfaceView view;
    for (int note : notesOn)
        view.setKey(note, 100);
    QCOMPARE(view.model().lowestNote, lowest);
    QCOMPARE(view.model().lowestNote % 12, 0);
    // Notes scrolled out of view stay held.
    QCOMPARE(view.model().heldNotes, QSet<int>(notesOn.cbegin(), notesOn.cend()));

    // Releasing never moves the range.
    for (int note : notesOn)
        view.setKey(note, 0);
    QCOMPARE(view.model().lowestNote, lowest);
    QVERIFY(view.model().heldNotes.isEmpty());
}

// Disconnecting clears what a player is holding: pad velocities, held notes, bend, sustain and the
// encoder press. The values below are what the setters left behind: two encoder steps are 30
// degrees, pad 12 chose bank B, and note 80 moved the range to 60.
void TestSurfaceView::disconnectClearsWhatIsHeld()
{
    SurfaceView view;
    view.setConnected(true);
    view.setKnob(2, 99);
    view.setFader(1, 55);
    view.setModulation(40);
    view.setPadColor(4, Qt::green);
    view.setPad(3, 70);
    view.setPad(12, 80);
    view.turnEncoder(2);
    view.setEncoderDown(true);
    view.setKey(80, 100);
    view.setPitchBend(-3000);
    view.setSustain(true);
    view.setDisplayLines("Organs 17", "Drawbar Organ");

    view.setConnected(false);
    const SurfaceView::Model &m = view.model();
    QVERIFY(!m.connected);
    for (int v : m.padVelocity)
        QCOMPARE(v, 0);
    QVERIFY(m.heldNotes.isEmpty());
    QCOMPARE(m.bend, 0);
    QVERIFY(!m.sustain);
    QVERIFY(!m.encoderDown);
    // What the controller still shows stays drawn.
    QCOMPARE(m.knobValue[2], 99);
    QCOMPARE(m.faderValue[1], 55);
    QCOMPARE(m.modulation, 40);
    QCOMPARE(m.padColor[4], QColor(Qt::green));
    QCOMPARE(m.padBank, 1);
    QCOMPARE(m.encoderAngle, 30);
    QCOMPARE(m.lowestNote, 60);
    QCOMPARE(m.displayLine1, QStringLiteral("Organs 17"));
    QCOMPARE(m.displayLine2, QStringLiteral("Drawbar Organ"));
}

// At 1000 by 470 the scale is 1 with no offset, so the flash box coordinates below are both canvas
// and widget pixels.
void TestSurfaceView::flashTextExpiresByItself()
{
    PaintProbe view;
    view.resize(1000, 470);
    view.setConnected(true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The flash text is the only accent-coloured thing left in its box.
    const auto accentPixelsInFlashBox = [&view] {
        const QImage image = grabImage(view);
        int count = 0;
        for (int y = 232; y < 254; ++y)
            for (int x = 150; x < 386; ++x)
                count += near(image.pixelColor(x, y), accent, 8) ? 1 : 0;
        return count;
    };
    // Before any flash text the box has no accent pixels, so any count above zero afterwards comes
    // from the text.
    QCOMPARE(accentPixelsInFlashBox(), 0);

    view.flashText(QStringLiteral("Play"));
    QCOMPARE(view.model().flashMessage, QStringLiteral("Play"));
    QVERIFY(view.flashVisible());
    QVERIFY(accentPixelsInFlashBox() > 0);

    // No other event arrives: the view's own timer must repaint it away.
    QTRY_VERIFY(view.paints > 0);
    view.paintedWithoutFlash = false;
    QTRY_VERIFY_WITH_TIMEOUT(view.paintedWithoutFlash, 10000);
    QVERIFY(!view.flashVisible());
    QCOMPARE(accentPixelsInFlashBox(), 0);
    // Expiry hides the text but keeps flashMessage as it was.
    QCOMPARE(view.model().flashMessage, QStringLiteral("Play"));

    // A new flash shows again after an expiry, so an expired flash does not block the next one.
    view.flashText(QStringLiteral("Stop"));
    QVERIFY(view.flashVisible());
    QVERIFY(accentPixelsInFlashBox() > 0);
}

// Each margin point lies outside the scaled canvas. For 640 by 900, s is 0.64, the canvas is about
// 301 high and starts near y 300, so (320, 100) lies above it. At the minimum size the canvas
// fills the widget to within a pixel, so (-1, -1) skips the margin check.
void TestSurfaceView::rendering_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("margin");

    QTest::newRow("wide, canvas centred across") << QSize(1400, 470) << QPoint(100, 235);
    QTest::newRow("tall, canvas centred down") << QSize(640, 900) << QPoint(320, 100);
    QTest::newRow("main window size") << QSize(1100, 820) << QPoint(550, 60);
    QTest::newRow("minimum size") << QSize(640, 300) << QPoint(-1, -1);
}

void TestSurfaceView::rendering()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, margin);

    SurfaceView view;
    view.resize(size);
    view.setConnected(true);
    for (int i = 0; i < 16; ++i)
        view.setPadColor(i, i < 8 ? QColor(255, 160, 31) : QColor(47, 107, 255));
    view.setKey(60, 100);           // white key, eighth from the left
    view.setKey(61, 100);           // the black key right after it
    view.setPad(9, 100);            // pad 10: bank B, second square
    view.setModulation(127);
    view.setFader(0, 127);
    const QImage image = grabImage(view);

    // The keyboard spans 920 canvas units from x 40 across 15 white keys, the white keys of notes
    // 48..72. Note 60 is white key index 7, so its centre is at 7.5 keys. Note 61 sits on the
    // boundary at 8 keys, and index 9 is a free white key.
    const qreal kw = 920.0 / 15;
    struct Probe { const char *what; QPointF canvas; QColor expected; };
    // Pad 9 switched the view to bank B: the hit pad is drawn lighter(200) than its colour and the
    // resting pad beside it darker(170).
    const Probe probes[] = {
        {"body", {430, 280}, body},
        {"body outline", {10, 235}, outline},
        {"held white key", {40 + 7.5 * kw, 420}, accent},
        {"free white key", {40 + 9.5 * kw, 420}, whiteKey},
        {"held black key", {40 + 8 * kw, 340}, accent.darker(115)},
        {"hit pad of bank B", {466, 247}, QColor(47, 107, 255).lighter(200)},
        {"resting pad of bank B", {414, 247}, QColor(47, 107, 255).darker(170)},
        {"full modulation bar", {107, 60}, accent},
        {"fader cap at the top", {845, 45}, bright},
    };
    for (const Probe &probe : probes) {
        // toWidget rounds to the nearest pixel, which the tolerance in near() absorbs at
        // non-integer scales.
        const QColor got = image.pixelColor(toWidget(probe.canvas, size));
        QVERIFY2(near(got, probe.expected),
                 qPrintable(QStringLiteral("%1: got %2, expected %3")
                                .arg(QLatin1String(probe.what), describe(got),
                                     describe(probe.expected))));
    }
    // A tolerance of 12 means the margin must differ clearly from the body colour, not just by
    // rounding.
    if (margin.x() >= 0)
        QVERIFY2(!near(image.pixelColor(margin), body, 12), "the margin must stay outside the body");
}

// row() adds every action twice, once connected and once not, so the faded drawing of a
// disconnected view is also repainted by parts.
void TestSurfaceView::partialRepaintMatchesFullPaint_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<Action>("action");

    using V = SurfaceView;
    const auto row = [](const char* name, Action action) {
        QTest::newRow(name) << true << action;
        QTest::newRow(qPrintable(QStringLiteral("%1, not connected").arg(QLatin1String(name)))) << false << action;
    };
    row("white key", [](V& v) { v.setKey(60, 100); });
    row("black key", [](V& v) { v.setKey(61, 100); });
    row("key released", [](V& v) { v.setKey(55, 0); });
    row("key that moves the octaves", [](V& v) { v.setKey(90, 100); });
    row("knob", [](V& v) { v.setKnob(7, 127); });
    row("fader", [](V& v) { v.setFader(3, 127); });
    row("pad of the other bank", [](V& v) { v.setPad(12, 127); });
    row("pad colour", [](V& v) { v.setPadColor(0, Qt::white); });
    row("pitch bend up", [](V& v) { v.setPitchBend(8191); });
    row("pitch bend down", [](V& v) { v.setPitchBend(-8192); });
    row("modulation", [](V& v) { v.setModulation(127); });
    row("sustain", [](V& v) { v.setSustain(true); });
    row("encoder", [](V& v) { v.turnEncoder(5); });
    row("encoder pushed", [](V& v) { v.setEncoderDown(true); });
    row("display", [](V& v) { v.setDisplayLines(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("gjpqy|")); });
    row("flash text", [](V& v) { v.flashText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWW")); });
}

// Each change repaints only its part of the drawing: what that leaves on the
// screen must be exactly what a whole new paint would show.
void TestSurfaceView::partialRepaintMatchesFullPaint()
{
    QFETCH(bool, connected);
    QFETCH(Action, action);

    SurfaceView view;
    view.resize(1100, 500);
    view.setConnected(connected);
    view.setKey(55, 100);
    view.setKnob(7, 20);
    view.setFader(3, 10);
    view.setPitchBend(100);
    view.setModulation(3);
    view.turnEncoder(1);
    view.setDisplayLines(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Makes a blank transparent image of the view's size; render then fills it.
    const auto render = [&view] {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    };
    // screen starts as a full render of the state before the action, standing in for what the
    // window already shows.
    QImage screen = render();
    view.render(&screen);

    PaintRegions regions(&view);
    action(view);
    // The change is painted through the event loop, so the test waits until some region has been
    // asked for.
    QTRY_VERIFY(!regions.painted.isEmpty());
    // If the update covered the whole view, the comparison below would prove nothing about partial
    // repaints.
    QVERIFY2(regions.painted.boundingRect() != view.rect(), "the whole view was repainted");
    // Rendering only the painted region at its own position copies just the pixels Qt would
    // repaint onto the old picture.
    view.render(&screen, regions.painted.boundingRect().topLeft(), regions.painted);

    QImage whole = render();
    view.render(&whole);
    // Any pixel the change affects outside its update region would leave the two images different.
    QCOMPARE(screen, whole);
}

// The default view is disconnected. At 1400 by 470 the canvas starts at x 200, so (100, 235) is
// background outside it.
void TestSurfaceView::notConnectedIsFadedUnderAnOverlay()
{
    const QSize size(1400, 470);
    SurfaceView view;
    view.resize(size);
    const QImage image = grabImage(view);
    const QColor background = image.pixelColor(100, 235);
    const QColor faded = image.pixelColor(toWidget({430, 290}, size));
    // The faded body is expected to be the body colour blended at 45% over 55% background, rounded
    // to the nearest integer.
    const auto mix = [](int top, int under) { return int(0.45 * top + 0.55 * under + 0.5); };
    const QColor expected(mix(body.red(), background.red()), mix(body.green(), background.green()),
                          mix(body.blue(), background.blue()));
    QVERIFY2(near(faded, expected, 4), qPrintable(describe(faded) + " vs " + describe(expected)));

    // The overlay band darkens the faded body beside its text.
    const QColor band = image.pixelColor(toWidget({30, 235}, size));
    QVERIFY2(band.lightness() < faded.lightness() - 40, qPrintable(describe(band)));
    // A black key is faded, not drawn solid.
    const QColor key = image.pixelColor(toWidget({40 + 920.0 / 15, 340}, size));
    QVERIFY2(!near(key, QColor(20, 24, 31), 40), qPrintable(describe(key)));
}

void TestSurfaceView::zeroSizePaints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("nothing") << QSize(0, 0);
    QTest::newRow("no height") << QSize(1000, 0);
    QTest::newRow("no width") << QSize(0, 470);
    QTest::newRow("one pixel") << QSize(1, 1);
}

// Any warning, whatever its text, fails the test. The view gets a held key and flash text, so
// every part has something to draw at the degenerate sizes.
void TestSurfaceView::zeroSizePaints()
{
    QFETCH(QSize, size);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    QWidget window;
    window.resize(200, 200);
    PaintProbe view;
    view.setParent(&window);
    view.setConnected(true);
    view.setKey(60, 100);
    view.flashText(QStringLiteral("Play"));
    view.setGeometry(QRect(QPoint(0, 0), size));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    view.repaint();
    window.grab();
    view.grab();

    // Called straight, as a platform may do for a collapsed widget.
    if (size.isEmpty()) {
        // paintEvent is public in PaintProbe, so an empty-rect paint can be delivered directly
        // without Qt skipping it.
        QPaintEvent event(QRect(QPoint(0, 0), size));
        view.paintEvent(&event);
    }

    // The disconnected view draws its fade and overlay, which is a separate path to paint at the
    // same size.
    view.setConnected(false);
    view.repaint();
    view.grab();
}

// Installing or removing a translator sends a language change through the event loop, hence the
// QTRY waits. The view has to re-apply its accessible name both ways.
void TestSurfaceView::languageChangeRenamesTheView()
{
    QWidget window;
    SurfaceView *view = new SurfaceView(&window);
    OneTextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(view->accessibleName(), QStringLiteral("Vue du MiniLab 3"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(view->accessibleName(), QStringLiteral("MiniLab 3 view"));
}

// QTEST_MAIN creates the application the widgets need. The moc include after it is needed because
// TestSurfaceView declares Q_OBJECT in this source file.
QTEST_MAIN(TestSurfaceView)
#include "tst_surfaceview.moc"
