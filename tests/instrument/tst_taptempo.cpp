// The tapped tempo: intervals in, beats a minute out, with the taps a player
// really makes (uneven, one missed or doubled, a pause, too fast).

#include "instrument/taptempo.h"

#include <QTest>

using qv::instrument::TapTempo;

class TapTempoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tempoFromTaps_data();
    void tempoFromTaps();
};

void TapTempoTest::tempoFromTaps_data()
{
    QTest::addColumn<QList<int>>("intervals"); // ms between taps
    QTest::addColumn<double>("bpm");           // 0: no tempo yet

    QTest::newRow("one tap") << QList<int>{} << 0.0;
    // Beats a minute are 60000 divided by the interval in milliseconds, so 500 ms gives 120, 600
    // gives 100 and 2000 gives 30.
    QTest::newRow("two taps") << QList<int>{500} << 120.0;
    QTest::newRow("steady") << QList<int>{500, 500, 500} << 120.0;
    QTest::newRow("uneven hands") << QList<int>{490, 510, 495, 505} << 120.0;
    QTest::newRow("a tap missed") << QList<int>{500, 500, 1000, 500} << 120.0;
    QTest::newRow("a tap doubled") << QList<int>{600, 600, 300, 300, 600} << 100.0;
    // Three 1000 ms intervals would pull the tempo toward 60. Only the last eight taps decide it,
    // and their seven intervals are all 500 ms, so the result is 120.
    QTest::newRow("the last eight taps count") << QList<int>{1000, 1000, 1000, 500, 500, 500, 500, 500, 500, 500}
                                               << 120.0;
    QTest::newRow("slowest") << QList<int>{2000, 2000} << 30.0;
    QTest::newRow("fastest") << QList<int>{200, 200} << 300.0;
    QTest::newRow("too fast: none") << QList<int>{150, 150, 150} << 0.0;
    // The 2500 ms gap drops the taps before it, so only the 400 ms after it counts: 60000 / 400 =
    // 150.
    QTest::newRow("a pause starts again") << QList<int>{1000, 1000, 2500, 400} << 150.0;
    // After the 3000 ms gap there is a single new tap and no new interval, so the 120 from before
    // must still be reported.
    QTest::newRow("after a pause, one tap keeps the tempo") << QList<int>{500, 3000} << 120.0;
}

void TapTempoTest::tempoFromTaps()
{
    QFETCH(QList<int>, intervals);
    QFETCH(double, bpm);
    TapTempo tempo;
    // The first tap only sets a start time. Each later tap is the previous time plus the next
    // interval, so tap times always rise from 1000.
    qint64 now = 1000;
    tempo.tap(now);
    for (int interval : intervals)
        tempo.tap(now += interval);
    QVERIFY2(qAbs(tempo.bpm() - bpm) < 0.01, qPrintable(QString::number(tempo.bpm())));
    // Whatever the row, no more taps may be kept than mostTaps.
    QVERIFY(tempo.taps() <= TapTempo::mostTaps);
    // reset must bring the tempo back to the no-tempo value 0.
    tempo.reset();
    QCOMPARE(tempo.bpm(), 0.0);
}

QTEST_APPLESS_MAIN(TapTempoTest)
#include "tst_taptempo.moc"
