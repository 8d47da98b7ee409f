#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "core/appinfo.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "ui/diagnosticdialog.h"
#include "ui/soundpanel.h"
#include "ui/surfaceview.h"
#include "ui/transportrow.h"
#include "update/updater.h"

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
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace qv::ui {

MainWindow::MainWindow(qv::instrument::Instrument& played, QWidget* parent)
    : QMainWindow(parent)
    , instrument(played)
    , device(&played.device())
    , engine(&played.engine())
{
    updater = new qv::update::Updater(this);

    buildCentralWidget();
    buildMenus();

    connect(reconnectButton, &QPushButton::clicked, device, &qv::device::MiniLabDevice::reconnect);
    connectInstrument();

    paintTimer.setSingleShot(true);
    paintTimer.setTimerType(Qt::PreciseTimer);
    connect(&paintTimer, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });

    retranslate();
    resize(1100, 820);
}

// Every connection to the instrument, its link and its engine has a widget
// of this window as context: whichever goes first, nothing reaches the other.
MainWindow::~MainWindow()
{
    // The instrument outlives the window: what the drawn controller holds
    // ends now, and nothing of the instrument may reach the window or its
    // drawing while their parts are taken apart.
    surfaceView->setPlayer(nullptr);
    for (QObject* receiver : {static_cast<QObject*>(this), static_cast<QObject*>(surfaceView)}) {
        instrument.disconnect(receiver);
        device->disconnect(receiver);
        instrument.engine().disconnect(receiver);
        instrument.looper().disconnect(receiver);
    }
}

void MainWindow::buildCentralWidget()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);

    auto* header = new QFrame(central);
    header->setObjectName(QStringLiteral("header"));
    header->setFrameShape(QFrame::StyledPanel);
    // The style's own panel loses its top line at fractional scale factors
    // (1.25, 1.5); a border drawn by the style sheet keeps all four.
    header->setStyleSheet(QStringLiteral("QFrame#header { border: 1px solid palette(mid); border-radius: 4px; }"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);

    iconLabel = new QLabel(header);
    iconLabel->setPixmap(QIcon(qv::iconResource()).pixmap(48, 48));
    // The program's name, as its icon says it.
    iconLabel->setAccessibleName(QStringLiteral("Quavermint"));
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

    soundPanel = new SoundPanel(engine, central);
    layout->addWidget(soundPanel, 0);

    surfaceView = new SurfaceView(central);
    layout->addWidget(surfaceView, 1);

    // Under the drawn controller, as the transport buttons are on it.
    transportRow = new TransportRow(instrument, central);
    layout->addWidget(transportRow, 0);

    hintLabel = new QLabel(central);
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(hintLabel, 0);

    setCentralWidget(central);
}

void MainWindow::buildMenus()
{
    fileMenu = menuBar()->addMenu(QString());
    buildBankEntries();
    buildTakeEntries();
    quitAction = fileMenu->addAction(QString());
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
    connect(quitAction, &QAction::triggered, this, [] { QApplication::closeAllWindows(); });

    keyboardMenu = menuBar()->addMenu(QString());
    keyboardMenu->setToolTipsVisible(true);
    reconnectAction = keyboardMenu->addAction(QString());
    connect(reconnectAction, &QAction::triggered, device, &qv::device::MiniLabDevice::reconnect);
    diagnosticAction = keyboardMenu->addAction(QString());
    diagnosticAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(diagnosticAction, &QAction::triggered, this, &MainWindow::openDiagnostic);
    keyboardMenu->addSeparator();
    allNotesOffAction = keyboardMenu->addAction(QString());
    // Escape: the key a player reaches for without looking.
    allNotesOffAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(allNotesOffAction, &QAction::triggered, &instrument, &qv::instrument::Instrument::allNotesOff);

    // The sound panel's buttons, for the keyboard.
    soundMenu = menuBar()->addMenu(QString());
    qv::audio::Engine* sound = &instrument.engine();
    nextSoundAction = soundMenu->addAction(QString());
    nextSoundAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    connect(nextSoundAction, &QAction::triggered, sound, [sound] { sound->stepSound(1); });
    previousSoundAction = soundMenu->addAction(QString());
    previousSoundAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    connect(previousSoundAction, &QAction::triggered, sound, [sound] { sound->stepSound(-1); });
    nextFamilyAction = soundMenu->addAction(QString());
    nextFamilyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    connect(nextFamilyAction, &QAction::triggered, sound, &qv::audio::Engine::nextFamily);
    const auto followSounds = [this, sound] {
        for (QAction* action : {nextSoundAction, previousSoundAction, nextFamilyAction})
            action->setEnabled(!sound->sounds().isEmpty());
    };
    connect(sound, &qv::audio::Engine::soundsLoaded, this, followSounds);
    connect(sound, &qv::audio::Engine::stateChanged, this, followSounds);
    followSounds();

    buildLanguageMenu();
    buildHelpMenu();
    buildUpdateEntries();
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
                          "Looper: Record records a layer and, pressed again, plays it; pressed while it plays, "
                          "it adds a layer (held: undo). Stop held for 2 s clears the take. "
                          "Tap sets the tempo (held: metronome)."));
    fileMenu->setTitle(tr("&File"));
    retranslateBankEntries();
    retranslateTakeEntries();
    quitAction->setText(tr("&Quit"));
    keyboardMenu->setTitle(tr("&Keyboard"));
    reconnectAction->setText(tr("&Reconnect"));
    allNotesOffAction->setText(tr("All &notes off"));
    allNotesOffAction->setToolTip(tr("Ends every sounding note at once. Holding the keyboard's Stop button for a second does the same."));
    diagnosticAction->setText(tr("MIDI &diagnostic..."));
    soundMenu->setTitle(tr("&Sound"));
    nextSoundAction->setText(tr("&Next sound"));
    previousSoundAction->setText(tr("&Previous sound"));
    nextFamilyAction->setText(tr("Next &family"));
    retranslateLanguageMenu();
    retranslateHelpMenu();
    retranslateUpdateEntries();
    updateConnectionText();
    // The controller's display follows the new language.
    instrument.retranslate();
}

void MainWindow::startUp()
{
    followScreenRate();
    if (QWindow* shown = windowHandle())
        connect(shown, &QWindow::screenChanged, this, &MainWindow::followScreenRate);
    instrument.start();
    updateConnectionText();
    startTakeRecovery();
    scheduleStartupCheck();
}

void MainWindow::updateConnectionText()
{
    QString text;
    const QList<qv::device::MidiService> silent = lastProblem == qv::device::Problem::NoMidiSystem ? device->silentMidiServices() : QList<qv::device::MidiService>();
    if (!device->isConnected() && !silent.isEmpty()) {
        // Plugging the keyboard in cannot help while no MIDI service answers.
        QStringList names;
        for (const qv::device::MidiService service : silent)
            names << (service == qv::device::MidiService::AlsaSequencer ? tr("ALSA sequencer") : QStringLiteral("JACK"));
        text = tr("No MIDI service answers (%1): log in to a desktop session, or start the JACK server. "
                  "Quavermint keeps looking for your MiniLab 3.")
                   .arg(names.join(QStringLiteral(", ")));
    } else if (!device->isConnected()) {
        text = tr("Looking for your MiniLab 3... Plug it in with its USB cable.");
        if (lastProblem)
            text += QLatin1Char('\n') + problemText();
    } else if (device->isWrongMode()) {
        text = tr("Your %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.")
                   .arg(device->modelName());
    } else {
        text = tr("%1 connected.").arg(device->modelName());
        const qv::labsupport::DeviceIdentity identity = device->identity();
        if (identity.valid)
            text += QLatin1Char(' ') + tr("Firmware %1.").arg(QString::fromStdString(qv::labsupport::versionText(identity)));
        if (device->outputPortName().isEmpty())
            text += QLatin1Char(' ') + tr("Its display and lights cannot be reached (no MIDI output).");
    }
    connectionLabel->setText(text);
    connectionLabel->setAccessibleName(text);
}

QString MainWindow::problemText() const
{
    switch (lastProblem.value_or(qv::device::Problem::Library)) {
    case qv::device::Problem::PortUnavailable:
        return tr("The keyboard seems to be used by another program: close the other music software "
                  "(Analog Lab, your DAW...) then click Reconnect.");
    case qv::device::Problem::NoMidiSystem:
        return tr("No MIDI system is available on this computer.");
    case qv::device::Problem::Library:
        break;
    }
    return tr("MIDI problem: %1").arg(lastProblemDetail);
}

void MainWindow::onProblem(qv::device::Problem kind, const QString& detail)
{
    // Kept as it came: the sentence is made in the language in effect each
    // time the connection text is built.
    lastProblem = kind;
    lastProblemDetail = detail;
    updateConnectionText();
}

void MainWindow::openDiagnostic()
{
    if (!diagnostic) {
        diagnostic = new DiagnosticDialog(device, this);
        diagnostic->setAttribute(Qt::WA_DeleteOnClose);
        // Skipped banks are noted at start, before any dialog is open.
        for (const qv::audio::Engine::SkippedBank& skipped : engine->skippedBanks())
            diagnostic->appendNote(qv::instrument::Instrument::skippedBankNote(skipped.path, skipped.reason));
        // Ends with the dialog; the link describes messages only while
        // something listens.
        connect(device, &qv::device::MiniLabDevice::midiLogged, diagnostic, &DiagnosticDialog::appendMessage);
        // At shutdown the engine goes before the window's children, the
        // dialog among them.
        const QPointer<qv::audio::Engine> source = engine;
        // Each line reports the longest times since the one before.
        diagnostic->setStatusSource([source] {
            if (!source)
                return QString();
            const QString line = source->statusLine();
            source->resetStatusMaxima();
            return line;
        });
    }
    diagnostic->show();
    diagnostic->raise();
    diagnostic->activateWindow();
}

bool MainWindow::event(QEvent* event)
{
    // Widgets paint at the next turn of the event loop after any change:
    // a controller whose knobs and encoder send hundreds of messages a
    // second would have the window painted hundreds of times a second, more
    // than any screen shows. A paint that comes within a frame of the last
    // one waits for the rest of that frame; Qt keeps what is to be painted
    // and asks for no other paint meanwhile, so the timer's request paints
    // it all.
    if (event->type() == QEvent::UpdateRequest) {
        const auto since = std::chrono::nanoseconds(sincePaint.isValid() ? sincePaint.nsecsElapsed() : 0);
        if (sincePaint.isValid() && since < frame) {
            if (!paintTimer.isActive())
                paintTimer.start(std::chrono::ceil<std::chrono::milliseconds>(frame - since));
            return true;
        }
        sincePaint.start();
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

} // namespace qv::ui
