// The window's header keeps its whole outline at fractional scale factors,
// where a style's one-pixel lines can fall between device pixels.

#include "instrument/instrument.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QTest>
#include <QtMath>

class HeaderScaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outlineHasFourSides_data();
    void outlineHasFourSides();
};

void HeaderScaleTest::outlineHasFourSides_data()
{
    QTest::addColumn<int>("side"); // 0 top, 1 bottom, 2 left, 3 right
    QTest::newRow("top") << 0;
    QTest::newRow("bottom") << 1;
    QTest::newRow("left") << 2;
    QTest::newRow("right") << 3;
}

void HeaderScaleTest::outlineHasFourSides()
{
    QFETCH(int, side);
    QCOMPARE(qApp->devicePixelRatio(), 1.5);
    qv::instrument::Instrument instrument;
    qv::ui::MainWindow window(instrument);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* header = window.findChild<QFrame*>(QStringLiteral("header"));
    QVERIFY(header);
    // As the window shows it: the header painted on its own keeps its lines.
    const qreal scale = qApp->devicePixelRatio();
    const QImage shown = window.grab().toImage();
    const QRectF logical(header->mapTo(&window, QPoint(0, 0)), header->size());
    const QRect area(qFloor(logical.left() * scale), qFloor(logical.top() * scale), qCeil(logical.width() * scale),
                     qCeil(logical.height() * scale));
    QVERIFY(shown.rect().contains(area));
    const QImage image = shown.copy(area);

    // Along the side, leaving the rounded corners out, some pixel of the
    // first two device pixels inwards must differ from the fill inside.
    const QRgb fill = image.pixel(image.width() / 2, 3);
    const bool across = side < 2;
    const int length = across ? image.width() : image.height();
    int drawn = 0;
    int looked = 0;
    for (int along = 12; along < length - 12; ++along, ++looked) {
        for (int depth = 0; depth < 2; ++depth) {
            const int x = across ? along : (side == 2 ? depth : image.width() - 1 - depth);
            const int y = across ? (side == 0 ? depth : image.height() - 1 - depth) : along;
            if (qAbs(qGray(image.pixel(x, y)) - qGray(fill)) > 12) {
                ++drawn;
                break;
            }
        }
    }
    QVERIFY2(drawn > looked * 9 / 10, qPrintable(QStringLiteral("%1 of %2 drawn").arg(drawn).arg(looked)));
}

int main(int argc, char** argv)
{
    // The scale must be known before the application starts.
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    HeaderScaleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_headerscale.moc"
