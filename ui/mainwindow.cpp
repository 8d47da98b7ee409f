#include "ui/mainwindow.h"

#include "core/appinfo.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    buildCentralWidget();
    buildMenus();
    retranslate();
    resize(1100, 820);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildCentralWidget()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);

    auto* header = new QFrame(central);
    header->setObjectName(QStringLiteral("header"));
    header->setFrameShape(QFrame::StyledPanel);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);

    iconLabel = new QLabel(header);
    iconLabel->setPixmap(QIcon(qv::iconResource()).pixmap(48, 48));
    headerLayout->addWidget(iconLabel);

    auto* titleBox = new QVBoxLayout;
    titleLabel = new QLabel(header);
    QFont titleFont = titleLabel->font();
    titleFont.setWeight(QFont::Bold);
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.35);
    titleLabel->setFont(titleFont);
    connectionLabel = new QLabel(header);
    connectionLabel->setWordWrap(true);
    connectionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Port names and MIDI error texts come from outside; show them as written.
    connectionLabel->setTextFormat(Qt::PlainText);
    titleBox->addWidget(titleLabel);
    titleBox->addWidget(connectionLabel);
    headerLayout->addLayout(titleBox, 1);

    reconnectButton = new QPushButton(header);
    headerLayout->addWidget(reconnectButton, 0, Qt::AlignVCenter);
    layout->addWidget(header, 0);

    // The sound panel and the drawn controller take their places here.
    layout->addStretch(1);

    hintLabel = new QLabel(central);
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(hintLabel, 0);

    setCentralWidget(central);
}

void MainWindow::buildMenus()
{
    fileMenu = menuBar()->addMenu(QString());
    quitAction = fileMenu->addAction(QString());
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    connect(quitAction, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });

    buildLanguageMenu();
}

void MainWindow::retranslate()
{
    setWindowTitle(QStringLiteral("Quavermint %1").arg(qv::displayVersion()));
    titleLabel->setText(QStringLiteral("Quavermint"));
    reconnectButton->setText(tr("Reconnect"));
    reconnectButton->setToolTip(tr("Closes the connection to the keyboard and searches for it again."));
    hintLabel->setText(tr("Main encoder: turn to change the sound, press for the next family. "
                          "Pads: drums. Faders: volume, reverb, chorus, drums. "
                          "Knobs 1 and 2: volume and pan of the keys. "
                          "Looper and recording come in the next versions."));
    fileMenu->setTitle(tr("&File"));
    quitAction->setText(tr("&Quit"));
    retranslateLanguageMenu();
    updateConnectionText();
}

void MainWindow::startUp()
{
    updateConnectionText();
}

void MainWindow::updateConnectionText()
{
    QString text = tr("Looking for your MiniLab 3... Plug it in with its USB cable.");
    if (!lastProblem.isEmpty())
        text += QLatin1Char('\n') + lastProblem;
    connectionLabel->setText(text);
    connectionLabel->setAccessibleName(text);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}
