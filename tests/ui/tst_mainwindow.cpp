#include "ui/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shell();
    void quitClosesWindows();
};

namespace {

QAction* findAction(const QMenuBar* bar, const QString& menuTitle, const QString& text)
{
    for (QAction* menuAction : bar->actions()) {
        if (menuAction->text() != menuTitle || !menuAction->menu())
            continue;
        for (QAction* action : menuAction->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

} // namespace

void MainWindowTest::shell()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Quavermint alpha 0.02"));
    QCOMPARE(window.size(), QSize(1100, 820));

    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Quavermint")));
    QVERIFY(texts.contains(QStringLiteral("Looking for your MiniLab 3... Plug it in with its USB cable.")));
    QVERIFY(texts.filter(QStringLiteral("Main encoder: turn to change the sound")).size() == 1);

    auto* reconnect = window.findChild<QPushButton*>();
    QVERIFY(reconnect);
    QCOMPARE(reconnect->text(), QStringLiteral("Reconnect"));

    QAction* quit = findAction(window.menuBar(), QStringLiteral("&File"), QStringLiteral("&Quit"));
    QVERIFY(quit);
    QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(quit->menuRole(), QAction::QuitRole);
}

void MainWindowTest::quitClosesWindows()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* quit = findAction(window.menuBar(), QStringLiteral("&File"), QStringLiteral("&Quit"));
    QVERIFY(quit);
    quit->trigger();
    QTRY_VERIFY(!window.isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
