/*
 * Exercises the start-up helpers on their own: command-line flag matching, the splash's scale
 * factor, the version drawn onto the splash image, and presentMainWindow, which shows the main
 * window and then runs a start-up callback once. The three presentMainWindow tests vary whether a
 * splash exists and the number passed as third argument, and check when the window becomes visible
 * and when the callback runs relative to splashMinimumMs.
 */
#include "app/startup.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSplashScreen>
#include <QTest>
#include <QWidget>

#include <vector>

using namespace qv::app;

class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hasArgument_data();
    void hasArgument();
    void splashRatio_data();
    void splashRatio();
    void splashImageCarriesVersion();
    void windowWaitsForSplashMinimum();
    void lateWindowShowsAtOnce();
    void withoutSplashShowsImmediately();
};

void StartupTest::hasArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("selftest");
    QTest::addColumn<bool>("noSplash");

    QTest::newRow("none") << QStringList{} << false << false;
    QTest::newRow("selftest first") << QStringList{"--selftest"} << true << false;
    // Options count anywhere after argv[0], in any order, among unrelated words.
    QTest::newRow("selftest after others") << QStringList{"x", "--no-splash", "--selftest", "r.txt"} << true << true;
    QTest::newRow("upper case") << QStringList{"--SELFTEST", "--No-Splash"} << false << false;
    // Matching is exact: a changed case, an appended value, a single dash or surrounding spaces
    // all fail.
    QTest::newRow("value appended") << QStringList{"--selftest=r.txt", "--no-splash=1"} << false << false;
    QTest::newRow("single dash") << QStringList{"-selftest", "-no-splash"} << false << false;
    QTest::newRow("trailing space") << QStringList{"--selftest ", " --no-splash"} << false << false;
    QTest::newRow("no splash only") << QStringList{"--no-splash"} << false << true;
}

void StartupTest::hasArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, selftest);
    QFETCH(bool, noSplash);

    // argv[0] is the program: an option there does not count.
    std::vector<QByteArray> storage{"--selftest"};
    // storage owns the UTF-8 bytes, so the const char* pointers pushed next stay valid for both
    // calls.
    for (const QString& a : arguments)
        storage.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& a : storage)
        argv.push_back(a.constData());
    // argv ends with a null pointer as main's does, while argc counts only the real entries.
    argv.push_back(nullptr);
    const int argc = int(storage.size());

    QCOMPARE(qv::app::hasArgument(argc, argv.data(), "--selftest"), selftest);
    QCOMPARE(qv::app::hasArgument(argc, argv.data(), "--no-splash"), noSplash);
}

void StartupTest::splashRatio_data()
{
    QTest::addColumn<int>("imageWidth");
    QTest::addColumn<qreal>("available");
    QTest::addColumn<qreal>("shownWidth");

    // A 1580-wide image on a 1920-wide screen is shown 760 wide, a ratio of about 2.08; on a
    // 1000-wide screen it is shown 550 wide.
    QTest::newRow("1920 wide screen") << 1580 << 1920.0 << 760.0;
    QTest::newRow("1000 wide screen") << 1580 << 1000.0 << 550.0;
    // An image already narrower than its target keeps ratio 1 and is not enlarged.
    QTest::newRow("narrow image kept") << 500 << 1920.0 << 500.0;
    // A zero available width leaves the image at full size.
    QTest::newRow("zero width screen") << 1580 << 0.0 << 1580.0;
}

void StartupTest::splashRatio()
{
    QFETCH(int, imageWidth);
    QFETCH(qreal, available);
    QFETCH(qreal, shownWidth);

    const qreal ratio = qv::app::splashRatio(imageWidth, available);
    // The ratio divides the width, so at least 1 means the splash is never enlarged.
    QVERIFY(ratio >= 1.0);
    QVERIFY(qAbs(imageWidth / ratio - shownWidth) < 0.01);
}

void StartupTest::splashImageCarriesVersion()
{
    const QPixmap splash = makeSplashPixmap();
    QVERIFY(!splash.isNull());
    QCOMPARE(splash.size(), QSize(1580, 650));

    // The version is drawn into the bottom-right corner, inside the margin.
    const QImage drawn = splash.toImage();
    // The resource image without the version, converted to the drawn format so pixel values
    // compare directly.
    const QImage plain = QImage(QStringLiteral(":/images/splash.png")).convertToFormat(drawn.format());
    // A 400 by 40 box 32 pixels in from the right and bottom edges of the 1580 by 650 image: x
    // from 1148 to 1547, y from 578 to 617.
    const QRect corner(1580 - 32 - 400, 650 - 32 - 40, 400, 40);
    int changed = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            changed += drawn.pixel(x, y) != plain.pixel(x, y);
    // More than 50 of the box's 16000 pixels must differ from the plain image.
    QVERIFY(changed > 50);
}

void StartupTest::windowWaitsForSplashMinimum()
{
    QSplashScreen splash(QPixmap(20, 20));
    splash.show();
    QWidget window;
    QElapsedTimer clock;
    clock.start();
    qint64 startedAt = -1;
    int startUps = 0;

    // With a fresh splash and 0 passed in, the callback may run only once splashMinimumMs has
    // passed since this call.
    presentMainWindow(&window, &splash, 0, [&] {
        QVERIFY(window.isVisible()); // shown before startUp runs
        startedAt = clock.elapsed();
        ++startUps;
    });
    // Nothing is shown synchronously; the window appears later from the event loop.
    QVERIFY(!window.isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(startUps, 1, 10000);
    QVERIFY2(startedAt >= splashMinimumMs, qPrintable(QString::number(startedAt)));
    // The splash closes once the window is up.
    QTRY_VERIFY(!splash.isVisible());
}

void StartupTest::lateWindowShowsAtOnce()
{
    QSplashScreen splash(QPixmap(20, 20));
    splash.show();
    QWidget window;
    int startUps = 0;
    // With 2000 passed in, the wait is skipped and the callback runs on the next turn of the event
    // loop, well within 500 ms.
    presentMainWindow(&window, &splash, 2000, [&] { ++startUps; });
    QVERIFY(!window.isVisible()); // still waits for the event loop
    QTRY_COMPARE_WITH_TIMEOUT(startUps, 1, 500);
    QVERIFY(window.isVisible());
}

void StartupTest::withoutSplashShowsImmediately()
{
    QWidget window;
    int startUps = 0;
    // Without a splash the window is shown and the callback runs before presentMainWindow returns,
    // so startUps is 1 with no waiting.
    presentMainWindow(&window, nullptr, 0, [&] {
        QVERIFY(window.isVisible());
        ++startUps;
    });
    QCOMPARE(startUps, 1);
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
