/*
 * Tests ControllerState, which keeps the last colour asked for each pad and button light and the
 * text for the display. setLight accepts pad indices 0 to 15 and button indices 0 to 63.
 * forEachLight then visits each kept light once: pads first, then buttons, each group in index
 * order. The display text counts as present while a line of it is non-empty.
 */
#include "device/controllerstate.h"

#include <QTest>

using qv::device::ControllerState;
using Light = ControllerState::Light;

namespace {

// One light asked for, or one sent again: "pad 3 #ff0000", "button 25 #00ff00".
QString line(Light light, int index, const QColor& colour)
{
    // QColor::name() gives "#rrggbb" in lower case, so "pad 3 #ff0000" can be compared as plain
    // text.
    return QStringLiteral("%1 %2 %3")
        .arg(light == Light::Pad ? QStringLiteral("pad") : QStringLiteral("button"))
        .arg(index)
        .arg(colour.name());
}

// The arguments of one setLight call, in the order the row makes them.
struct Request
{
    Light light;
    int index;
    QColor colour;
};

} // namespace

// Registers the list type so QTest::addColumn and QFETCH can carry a row's requests.
Q_DECLARE_METATYPE(QList<Request>)

class ControllerStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lights_data();
    void lights();
    void displayText();
};

void ControllerStateTest::lights_data()
{
    QTest::addColumn<QList<Request>>("requests");
    QTest::addColumn<QList<bool>>("kept");       // what setLight answered, request by request
    QTest::addColumn<QStringList>("sentAgain");  // what forEachLight visits

    const QColor red(255, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);

    // The requests come in mixed order, so the visit order shows that forEachLight sorts them, not
    // that it replays them.
    QTest::newRow("pads go before buttons, each in index order")
        << QList<Request>{{Light::Button, 25, green}, {Light::Pad, 8, red}, {Light::Button, 3, blue},
                          {Light::Pad, 0, blue}}
        << QList<bool>{true, true, true, true}
        << QStringList{"pad 0 #0000ff", "pad 8 #ff0000", "button 3 #0000ff", "button 25 #00ff00"};
    // Both requests are accepted, but the second replaces the colour of the first, so pad 4 is
    // visited once, in green.
    QTest::newRow("a light asked for again is sent again in its last colour")
        << QList<Request>{{Light::Pad, 4, red}, {Light::Pad, 4, green}}
        << QList<bool>{true, true} << QStringList{"pad 4 #00ff00"};
    // Pad 16, pad -1 and button 64 are refused and never visited; pad 15 and button 63 are the
    // highest indices kept.
    QTest::newRow("16 pads and 64 buttons at most")
        << QList<Request>{{Light::Pad, 16, red}, {Light::Pad, -1, red}, {Light::Pad, 15, red},
                          {Light::Button, 64, green}, {Light::Button, 63, green}}
        << QList<bool>{false, false, true, false, true} << QStringList{"pad 15 #ff0000", "button 63 #00ff00"};
}

void ControllerStateTest::lights()
{
    QFETCH(QList<Request>, requests);
    QFETCH(QList<bool>, kept);
    QFETCH(QStringList, sentAgain);

    // A fresh state for each row, so lights from earlier rows cannot appear in the visit list.
    ControllerState state;
    QList<bool> answers;
    for (const Request& request : requests)
        answers << state.setLight(request.light, request.index, request.colour);
    QCOMPARE(answers, kept);

    QStringList visited;
    // Each visit is turned into text by line(), so a single comparison checks the order, the
    // indices and the colours.
    state.forEachLight([&visited](Light light, int index, const QColor& colour) {
        visited << line(light, index, colour);
    });
    QCOMPARE(visited, sentAgain);
}

void ControllerStateTest::displayText()
{
    ControllerState state;
    QVERIFY(!state.hasDisplayText());
    // An empty first line with a non-empty second line is enough for hasDisplayText to report
    // text.
    state.setDisplayText(QString(), QStringLiteral("Bank 0"));
    QVERIFY(state.hasDisplayText());
    QCOMPARE(state.line2(), QStringLiteral("Bank 0"));
    // Setting both lines empty clears the text again.
    state.setDisplayText(QString(), QString());
    QVERIFY(!state.hasDisplayText());
}

QTEST_APPLESS_MAIN(ControllerStateTest)
#include "tst_controllerstate.moc"
