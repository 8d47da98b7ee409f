// The focus ring: a widget reached with Tab is circled in the highlight
// colour, one clicked or not focused is drawn as the style draws it.

#include "ui/focusstyle.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using WidgetMaker = std::function<QWidget*(QWidget*)>;
// Registering the std::function type lets QTest store it in a data column and hand it back through
// QFETCH, so each row builds its own widget under the test's window.
Q_DECLARE_METATYPE(WidgetMaker)

namespace {

// Pixels of the highlight colour on the outermost two rings of the widget.
int highlightOnEdge(QWidget* widget)
{
    // The grab paints the widget in its current focus state, so it must only be taken after focus
    // has been confirmed.
    const QImage image = widget->grab().toImage();
    const QColor highlight = widget->palette().color(QPalette::Highlight);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The band checked is three pixels deep on each side; a pixel counts when each of its
            // channels is within 29 of the palette's highlight.
            const bool edge = x < 3 || y < 3 || x >= image.width() - 3 || y >= image.height() - 3;
            const QColor c = image.pixelColor(x, y);
            if (edge && qAbs(c.red() - highlight.red()) < 30 && qAbs(c.green() - highlight.green()) < 30
                && qAbs(c.blue() - highlight.blue()) < 30)
                ++count;
        }
    }
    return count;
}

} // namespace

class FocusStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringOnKeyboardFocus_data();
    void ringOnKeyboardFocus();
};

void FocusStyleTest::ringOnKeyboardFocus_data()
{
    QTest::addColumn<WidgetMaker>("make");
    QTest::newRow("button") << WidgetMaker([](QWidget* parent) { return new QPushButton(QStringLiteral("Next"), parent); });
    QTest::newRow("slider") << WidgetMaker([](QWidget* parent) { return new QSlider(Qt::Vertical, parent); });
    QTest::newRow("empty list") << WidgetMaker([](QWidget* parent) { return new QTreeWidget(parent); });
    QTest::newRow("combo box") << WidgetMaker([](QWidget* parent) {
        auto* box = new QComboBox(parent);
        box->addItem(QStringLiteral("Jazz"));
        return box;
    });
}

void FocusStyleTest::ringOnKeyboardFocus()
{
    QFETCH(WidgetMaker, make);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("First"), &window);
    layout->addWidget(first);
    QWidget* widget = make(&window);
    // Forcing StrongFocus makes every row's widget take Tab focus, so the single Tab from `first`
    // lands on it.
    widget->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(widget);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    // Baseline: highlight-coloured edge pixels the style already draws without focus, so only the
    // ring's increase is measured.
    const int unfocused = highlightOnEdge(widget);

    QTest::keyClick(&window, Qt::Key_Tab);
    QTRY_VERIFY(widget->hasFocus());
    const int focused = highlightOnEdge(widget);
    // For a 100×30 widget the perimeter is 260, so focus must add more than 130 matching pixels
    // over the unfocused count.
    const int perimeter = 2 * (widget->width() + widget->height());
    QVERIFY2(focused > unfocused + perimeter / 2,
             qPrintable(QStringLiteral("%1 ring pixels focused, %2 not, perimeter %3").arg(focused).arg(unfocused).arg(perimeter)));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The style is installed before any widget exists; QApplication takes ownership of it.
    QApplication::setStyle(new qv::ui::FocusRingStyle);
    FocusStyleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusstyle.moc"
