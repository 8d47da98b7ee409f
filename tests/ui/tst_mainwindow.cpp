/*
 * Tests the main window against a JACK server run by the test support, with virtual controllers
 * plugged in as MIDI ports and small sound banks written on the fly. Each test builds an
 * instrument and a window on it, often calls startUp to begin the link, then drives the link
 * device. It does so either by emitting the device's signals or by sending bytes from a virtual
 * controller. It then reads back the connection label, the drawn surface model, the menus, the
 * dialogs or the settings. Settings go to an INI file inside a temporary folder, and the update
 * check and the sound bank are redirected through environment variables. English is applied before
 * each test, so texts can be compared with English literals.
 */
#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "core/language.h"
#include "device/labsupport/transliteration.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackserver.h"
#include "tests/support/modalwatcher.h"
#include "tests/support/sf2writer.h"
#include "tests/support/urlcatcher.h"
#include "tests/ui/windowtools.h"
#include "ui/diagnosticdialog.h"
#include "ui/surfaceview.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using qv::ui::MainWindow;
using qv::ui::SurfaceView;

// An event of the controller, and what the drawn controller must show then.
using Emit = std::function<void(qv::device::MiniLabDevice&)>;
using Drawn = std::function<void(const SurfaceView&)>;
// Registering the two function types lets drawnControllerFollows carry, as QTest data columns, a
// signal to emit and the checks to run on the drawn model.
Q_DECLARE_METATYPE(Emit)
Q_DECLARE_METATYPE(Drawn)

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void shell();
    void quitClosesWindows();
    void connectionText_data();
    void connectionText();
    void libraryProblemAfterUnplug();
    void noMidiServiceAnswers();
    void problemFollowsLanguage_data();
    void problemFollowsLanguage();
    void languageSwitchRefreshesDisplay_data();
    void languageSwitchRefreshesDisplay();
    void reconnectButtonAndMenu();
    void drawnControllerFollows_data();
    void drawnControllerFollows();
    void drawnLevelsFollowTheSound();
    void allNotesOffFromTheMenu();
    void soundMenuWalksTheSounds();
    void heldBackPaintCatchesUp();
    void windowGoesFirst();
    void soundBankEntries();
    void chosenBankLoadsOrIsRefused();
    void soundFolderIsMadeAndOpened();
    void skippedBankIsNotedInTheDiagnosticLog();

private:
    // Holds the settings file and the banks written by the tests; it is removed with the test
    // object.
    QTemporaryDir dir;
    // Created and started in initTestCase and kept for the whole run, so the tests that plug
    // virtual controllers have a server.
    std::unique_ptr<qv::testsupport::JackServer> jack;
};

namespace {

// Looks through each top-level menu whose text equals menuTitle, ampersand included, and returns
// the first action with exactly the given text. Returns null when either is missing. Texts are
// compared as displayed, so callers pass English strings and rely on init having applied English.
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

using qv::device::MiniLabDevice;
using qv::device::Problem;
using qv::devicetest::VirtualController;

// Used for waits that depend on the MIDI link or the engine, which go through the server; these
// need far longer than the QTRY macros' default wait.
constexpr int linkTimeoutMs = 20000;
// The label text while nothing is connected and no problem is shown. Problem sentences are
// appended to it after a newline.
const QString lookingFor = QStringLiteral("Looking for your MiniLab 3... Plug it in with its USB cable.");
// The port name every virtual controller here advertises; the tests expect the link to connect to
// a port of this name.
const QString miniLabPort = QStringLiteral("Minilab3 MIDI");

// Takes the first label that is word-wrapped and mouse-selectable as the connection label. When
// there is none, returns a marker text, so comparisons fail with a readable value instead of
// dereferencing null.
QString connectionLabelText(MainWindow& window)
{
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->wordWrap() && label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse))
            return label->text();
    }
    return QStringLiteral("(no connection label)");
}

} // namespace

void MainWindowTest::initTestCase()
{
    // The window starts an engine too: nothing of the user's settings, and a
    // small bank instead of the system's.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // INI format plus setPath puts the user-scope settings inside the temporary folder, away from
    // the user's own.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    // The window's start-up update check asks a port where nothing listens,
    // never the internet.
    qputenv("QUAVERMINT_UPDATE_URL", "http://127.0.0.1:9/");
    // The one-preset bank written here is the one the engine finds through QUAVERMINT_SOUNDS.
    // Tests that need other banks swap the variable around a start and restore it.
    const QString bank = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer().addPreset(0, 0, "Test Piano").write(bank));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));

    // A failure here stops the whole run, reporting the server's own error text.
    jack = std::make_unique<qv::testsupport::JackServer>();
    QVERIFY2(jack->start(), qPrintable(jack->errorText()));
}

// Only the language is reset before each test. Settings are not cleared, so the tests that store
// values remove them themselves.
void MainWindowTest::init()
{
    qv::core::applyLanguage(QStringLiteral("en"));
}

void MainWindowTest::shell()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    // The title and size are fixed values, checked on a window that is never shown.
    QCOMPARE(window.windowTitle(), QStringLiteral("Quavermint alpha 0.02"));
    QCOMPARE(window.size(), QSize(1100, 820));

    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Quavermint")));
    QVERIFY(texts.contains(QStringLiteral("Looking for your MiniLab 3... Plug it in with its USB cable.")));
    // filter matches substrings, so the encoder hint must be part of exactly one label.
    QVERIFY(texts.filter(QStringLiteral("Main encoder: turn to change the sound")).size() == 1);

    auto* reconnect = window.findChild<QPushButton*>();
    QVERIFY(reconnect);
    QCOMPARE(reconnect->text(), QStringLiteral("Reconnect"));

    QAction* quit = findAction(window.menuBar(), QStringLiteral("&File"), QStringLiteral("&Quit"));
    QVERIFY(quit);
    // The platform's standard quit shortcut and the quit role must both be set on the entry.
    QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(quit->menuRole(), QAction::QuitRole);
}

void MainWindowTest::quitClosesWindows()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    // The window must be shown and exposed first, so that triggering Quit can be seen to hide it.
    // QTRY waits because closing may go through events.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAction* quit = findAction(window.menuBar(), QStringLiteral("&File"), QStringLiteral("&Quit"));
    QVERIFY(quit);
    quit->trigger();
    QTRY_VERIFY(!window.isVisible());
}

namespace {
// None plugs no controller. Full plugs one with a source and a sink. InputOnly plugs one with only
// a source, which the rows expect to end in the no-output sentence.
enum Unit { None, Full, InputOnly };
using Reported = QList<QPair<Problem, QString>>;
}

void MainWindowTest::connectionText_data()
{
    // Rows give what is plugged, the problems emitted before startUp, the hex messages the
    // controller sends once connected, the problems emitted after, and the full label text
    // expected.
    QTest::addColumn<int>("unit");
    QTest::addColumn<Reported>("problemsBefore");  // before the link starts
    QTest::addColumn<QStringList>("messages");     // from the unit once connected, hex
    QTest::addColumn<Reported>("problemsAfter");
    QTest::addColumn<QString>("expected");

    const QString used = QStringLiteral("The keyboard seems to be used by another program: close the other music "
                                        "software (Analog Lab, your DAW...) then click Reconnect.");
    const QString identity = QStringLiteral("f07e7f060200206b0200040201020304f7");
    const QString foreign = QStringLiteral("b04a10");
    const QString programDaw = QStringLiteral("f000206b7f420200406202f7");
    const QString connected = QStringLiteral("MiniLab 3 connected.");
    const QString noOutput = QStringLiteral(" Its display and lights cannot be reached (no MIDI output).");
    const QString wrongMode =
        QStringLiteral("Your MiniLab 3 is not in DAW mode: press Shift + Pad 3 until its display shows DAW.");

    // The detail names openPort, but the PortUnavailable kind is what brings the port-taken
    // sentence. The row with a Library kind and a similar detail shows the detail alone does not.
    const Reported portTaken{{Problem::PortUnavailable, "MidiInJack::openPort: JACK error creating port"}};

    QTest::newRow("looking") << int(None) << Reported() << QStringList() << Reported() << lookingFor;
    QTest::newRow("looking, port taken by another program")
        << int(None) << portTaken << QStringList() << Reported() << lookingFor + QLatin1Char('\n') + used;
    // The kind decides, not the library's words.
    QTest::newRow("looking, a library text naming openPort")
        << int(None) << Reported{{Problem::Library, "MidiInJack::openPort: warning"}} << QStringList() << Reported()
        << lookingFor + QStringLiteral("\nMIDI problem: MidiInJack::openPort: warning");
    QTest::newRow("looking, no MIDI system")
        << int(None) << Reported{{Problem::NoMidiSystem, "No ALSA sequencer: No such file or directory"}}
        << QStringList() << Reported() << lookingFor + QStringLiteral("\nNo MIDI system is available on this computer.");
    // With two problems before connecting, only the last one's sentence is shown: the library text
    // replaces the no-MIDI-system sentence.
    QTest::newRow("looking, other problem, the latest counts")
        << int(None)
        << Reported{{Problem::NoMidiSystem, "No MIDI system available"},
                    {Problem::Library, "MidiOutAlsa::sendMessage: incomplete message!"}}
        << QStringList() << Reported()
        << lookingFor + QStringLiteral("\nMIDI problem: MidiOutAlsa::sendMessage: incomplete message!");
    QTest::newRow("connected") << int(Full) << Reported() << QStringList() << Reported() << connected;
    // Connecting clears an earlier problem, and a problem emitted while connected does not replace
    // the connected text.
    QTest::newRow("connecting clears the problem")
        << int(Full) << portTaken << QStringList() << Reported() << connected;
    QTest::newRow("problem while connected shows nothing")
        << int(Full) << Reported() << QStringList() << portTaken << connected;
    QTest::newRow("firmware") << int(Full) << Reported() << QStringList{identity} << Reported()
                              << connected + QStringLiteral(" Firmware 4.3.2.1.");
    // The foreign message brings the wrong-mode sentence, which replaces the connected text,
    // firmware included. The programDaw message that follows ends it, and the label returns to the
    // connected text.
    QTest::newRow("wrong mode") << int(Full) << Reported() << QStringList{foreign} << Reported() << wrongMode;
    QTest::newRow("wrong mode, firmware not shown")
        << int(Full) << Reported() << QStringList{identity, foreign} << Reported() << wrongMode;
    QTest::newRow("wrong mode ended")
        << int(Full) << Reported() << QStringList{foreign, programDaw} << Reported() << connected;
    // With InputOnly the connected text is kept, firmware too when the identity message arrives,
    // and the no-output sentence is appended last.
    QTest::newRow("no output") << int(InputOnly) << Reported() << QStringList() << Reported()
                               << connected + noOutput;
    QTest::newRow("no output, firmware")
        << int(InputOnly) << Reported() << QStringList{identity} << Reported()
        << connected + QStringLiteral(" Firmware 4.3.2.1.") + noOutput;
}

void MainWindowTest::connectionText()
{
    QFETCH(int, unit);
    QFETCH(Reported, problemsBefore);
    QFETCH(QStringList, messages);
    QFETCH(Reported, problemsAfter);
    QFETCH(QString, expected);

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    // Before startUp the label must already show the looking text.
    QCOMPARE(connectionLabelText(window), lookingFor);
    for (const auto& [kind, detail] : problemsBefore)
        emit device->problem(kind, detail);

    std::unique_ptr<VirtualController> controller;
    // A controller is plugged before startUp, so the first search finds it. The device must be
    // connected exactly when a unit is plugged.
    if (unit != None) {
        controller = std::make_unique<VirtualController>(
            QStringLiteral("unitWindow"), miniLabPort,
            unit == Full ? VirtualController::SourceAndSink : VirtualController::SourceOnly);
        QVERIFY2(controller->isPlugged(), qPrintable(controller->errorText()));
        controller->settleWhenConnected(device);
    }
    window.startUp();
    QCOMPARE(device->isConnected(), unit != None);
    if (controller) {
        // The spy starts after connecting, so it records only traffic caused by the messages sent
        // below.
        QSignalSpy logged(device, &MiniLabDevice::midiLogged);
        for (const QString& message : messages)
            controller->send(QByteArray::fromHex(message.toLatin1()));
        // Counts midiLogged records whose first argument is true; the wait below expects one such
        // record for each message sent. The problems after are emitted and the label is read only
        // once the device has logged them all.
        const auto incoming = [&logged] {
            int count = 0;
            for (const QList<QVariant>& record : logged)
                count += record.at(0).toBool() ? 1 : 0;
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(incoming(), int(messages.size()), linkTimeoutMs);
    }
    for (const auto& [kind, detail] : problemsAfter)
        emit device->problem(kind, detail);

    QCOMPARE(connectionLabelText(window), expected);
}

// Connects a unit, installs a send fault that makes every send return a MIDI library error text,
// then unplugs the unit. Within linkTimeoutMs the label must go back to the looking text with that
// error appended as a generic MIDI problem. So a send failure while the link goes down still
// reaches the label.
void MainWindowTest::libraryProblemAfterUnplug()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    VirtualController unit(QStringLiteral("unitProblem"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    window.startUp();
    QVERIFY(device->isConnected());

    // The give-back on the vanished port fails the way the MIDI library
    // reports it: through its error callback.
    device->setSendFaultForTest([](const QByteArray&) {
        return std::string("MidiOutJack::sendMessage: error sending MIDI message to port.");
    });
    unit.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(
        connectionLabelText(window),
        lookingFor + QStringLiteral("\nMIDI problem: MidiOutJack::sendMessage: error sending MIDI message to port."),
        linkTimeoutMs);
}

// No ALSA sequencer (the tests' ALSA is configured away) and no JACK server:
// the header names both and drops the advice to plug the keyboard in, until
// a service answers.
void MainWindowTest::noMidiServiceAnswers()
{
    qv::testsupport::JackServer absent; // the process looks for a server that is not there yet
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    // Without any service the label must settle on the no-service sentence, which replaces the
    // looking text instead of adding to it.
    window.startUp();
    const QString noService = QStringLiteral("No MIDI service answers (ALSA sequencer, JACK): log in to a desktop "
                                             "session, or start the JACK server. Quavermint keeps looking for your "
                                             "MiniLab 3.");
    QTRY_COMPARE(connectionLabelText(window), noService);

    // Only the start of the German sentence is checked, so the rest of that translation can change
    // without breaking this test. The failure message shows the whole label.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("de")));
    QTRY_VERIFY2(connectionLabelText(window).startsWith(QStringLiteral("Kein MIDI-Dienst antwortet (ALSA-Sequencer, JACK)")),
                 qPrintable(connectionLabelText(window)));
    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QTRY_COMPARE(connectionLabelText(window), noService);

    // Starting the server must bring the label back to the plain looking text within
    // linkTimeoutMs, with no Reconnect from the test.
    QVERIFY2(absent.start(), qPrintable(absent.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(connectionLabelText(window), lookingFor, linkTimeoutMs);
}

void MainWindowTest::problemFollowsLanguage_data()
{
    QTest::addColumn<Problem>("kind");
    QTest::addColumn<QString>("message");
    // The source text is looked up at run time; rows with %1 keep the library's detail inside the
    // translated sentence.
    QTest::addColumn<QString>("sentence"); // source text; %1 = the message

    QTest::newRow("port taken by another program")
        << Problem::PortUnavailable << "MidiInJack::openPort: JACK error creating port"
        << "The keyboard seems to be used by another program: close the other music software "
           "(Analog Lab, your DAW...) then click Reconnect.";
    QTest::newRow("no MIDI system") << Problem::NoMidiSystem << "No MIDI system available"
                                    << "No MIDI system is available on this computer.";
    QTest::newRow("other problem, its detail kept")
        << Problem::Library << "MidiOutAlsa::sendMessage: incomplete message!" << "MIDI problem: %1";
}

void MainWindowTest::problemFollowsLanguage()
{
    QFETCH(Problem, kind);
    QFETCH(QString, message);
    QFETCH(QString, sentence);
    // Translates at each call, so calling it again after applyLanguage gives the expected label in
    // the new language: the looking text, a newline, then the problem sentence.
    const auto expected = [&] {
        const QByteArray source = sentence.toUtf8();
        QString problem = QCoreApplication::translate("qv::ui::MainWindow", source.constData());
        // Only the generic row has a placeholder, so arg is never called on a complete sentence.
        if (problem.contains(QLatin1String("%1")))
            problem = problem.arg(message);
        return QCoreApplication::translate("qv::ui::MainWindow", lookingFor.toUtf8().constData()) + QLatin1Char('\n')
               + problem;
    };

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    // The problem is emitted once, before any switch. The label must then retranslate on each
    // language change without a new problem.
    emit device->problem(kind, message);
    const QString english = expected();
    QCOMPARE(connectionLabelText(window), english);

    QVERIFY(qv::core::applyLanguage(QStringLiteral("fr")));
    // If French had no translation for these texts, the comparisons below could pass without the
    // label changing.
    QVERIFY(expected() != english);
    QTRY_COMPARE(connectionLabelText(window), expected());

    QVERIFY(qv::core::applyLanguage(QStringLiteral("en")));
    QTRY_COMPARE(connectionLabelText(window), english);
}

void MainWindowTest::languageSwitchRefreshesDisplay_data()
{
    QTest::addColumn<bool>("plugged");
    QTest::newRow("connected: the display follows") << true;
    QTest::newRow("not connected: the display is left alone") << false;
}

// Waits for the engine to select sound 0 and the drawn display to show "Pianos 1". When plugged,
// it also waits for a display-text message carrying that line to reach the unit. After Russian is
// applied, the expected line is the translated family name plus " 1" passed through transliterate,
// as the controller's display would show it.
void MainWindowTest::languageSwitchRefreshesDisplay()
{
    QFETCH(bool, plugged);
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    auto* engine = &instrument.engine();
    auto* view = window.findChild<SurfaceView*>();
    QVERIFY(engine && view);
    std::unique_ptr<VirtualController> unit;
    if (plugged) {
        unit = std::make_unique<VirtualController>(QStringLiteral("unitLanguage"), miniLabPort);
        QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
        unit->settleWhenConnected(device);
    }
    window.startUp();
    QCOMPARE(device->isConnected(), plugged);
    QTRY_COMPARE_WITH_TIMEOUT(engine->currentSound(), 0, linkTimeoutMs);
    const QString englishLine = QStringLiteral("Pianos 1");
    QTRY_COMPARE(view->model().displayLine1, englishLine);

    // The display-text messages the unit has received.
    const auto displayMessages = [&unit] {
        const QByteArray displayText = QByteArray::fromHex("f000206b7f4204026001");
        QList<QByteArray> found;
        for (const QByteArray& message : unit->received()) {
            if (message.startsWith(displayText))
                found << message;
        }
        return found;
    };
    // The count before the switch, so the check after it needs a newer message, not the English
    // one already received.
    qsizetype before = 0;
    if (unit) {
        QTRY_VERIFY_WITH_TIMEOUT(!displayMessages().isEmpty(), linkTimeoutMs);
        QVERIFY(displayMessages().last().contains(englishLine.toLatin1()));
        before = displayMessages().size();
    }

    // Russian, because its family name differs from the English one even as
    // the display shows it.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("ru")));
    const QString russianLine = QString::fromStdString(qv::labsupport::transliterate(
        (QCoreApplication::translate("qv::ui::SoundPanel", "Pianos") + QStringLiteral(" 1")).toUtf8().constData()));
    QVERIFY(russianLine != englishLine);
    if (plugged) {
        QTRY_COMPARE(view->model().displayLine1, russianLine);
        QTRY_VERIFY_WITH_TIMEOUT(displayMessages().size() > before
                                     && displayMessages().last().contains(russianLine.toLatin1()),
                                 linkTimeoutMs);
    } else {
        // Nothing is awaited when unplugged. A short wait gives any refresh time to happen before
        // checking that the drawn line stayed English.
        QTest::qWait(200);
        QCOMPARE(view->model().displayLine1, englishLine);
    }
}

void MainWindowTest::reconnectButtonAndMenu()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = linkOf(instrument);
    QVERIFY(device);
    VirtualController unit(QStringLiteral("unitReconnect"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device);
    window.startUp();
    QVERIFY(device->isConnected());
    // The spy starts after the first connection, so each reconnect adds two records. The click
    // must give records 0 and 1, and the menu entry records 2 and 3, false then true. Counts are
    // compared right after each action, so a reconnect completes within the call.
    QSignalSpy connected(device, &MiniLabDevice::connectedChanged);

    auto* button = window.findChild<QPushButton*>();
    QVERIFY(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Closes the connection to the keyboard and searches for it again."));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(connected.size(), 2);

    QAction* reconnect = findAction(window.menuBar(), QStringLiteral("&Keyboard"), QStringLiteral("&Reconnect"));
    QVERIFY(reconnect);
    reconnect->trigger();
    QCOMPARE(connected.size(), 4);
    QCOMPARE(connected.at(2).at(0).toBool(), false);
    QCOMPARE(connected.at(3).at(0).toBool(), true);
    QCOMPARE(connectionLabelText(window), QStringLiteral("MiniLab 3 connected."));

    // The menus in their order; the Keyboard menu holds Reconnect.
    QStringList titles;
    for (QAction* menu : window.menuBar()->actions())
        titles << menu->text();
    // The Keyboard menu must sit right after File in the menu bar; the failure message lists the
    // titles in order.
    QVERIFY2(titles.indexOf(QStringLiteral("&File")) + 1 == titles.indexOf(QStringLiteral("&Keyboard")),
             qPrintable(titles.join(QLatin1Char(' '))));
}

void MainWindowTest::drawnControllerFollows_data()
{
    // Each row gives the language to apply, a signal to emit on the device and the checks to run
    // on the drawn model.
    QTest::addColumn<QString>("language");
    QTest::addColumn<Emit>("event");
    QTest::addColumn<Drawn>("drawn");
    using Device = qv::device::MiniLabDevice;

    QTest::newRow("pad hit, and the display as the controller shows it")
        << "en" << Emit([](Device& d) { Q_EMIT d.padChanged(0, 100); }) << Drawn([](const SurfaceView& v) {
               QCOMPARE(v.model().padVelocity[0], 100);
               QCOMPARE(v.model().displayLine1, QStringLiteral("Kick"));
               QCOMPARE(v.model().displayLine2, QStringLiteral("Pad 1, velocity 100"));
           });
    QTest::newRow("knob")
        << "en" << Emit([](Device& d) { Q_EMIT d.knobChanged(2, 64, 1); })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().knobValue[2], 64); });
    QTest::newRow("fader")
        << "en" << Emit([](Device& d) { Q_EMIT d.faderChanged(3, 0); })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().faderValue[3], 0); });
    // These two rows fix the sustain threshold: a value of 63 draws the pedal up, 64 draws it
    // down.
    QTest::newRow("sustain 63: pedal up")
        << "en" << Emit([](Device& d) { Q_EMIT d.controlChanged(1, 64, 63); })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().sustain, false); });
    QTest::newRow("sustain 64: pedal down")
        << "en" << Emit([](Device& d) { Q_EMIT d.controlChanged(1, 64, 64); })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().sustain, true); });
    QTest::newRow("modulation")
        << "en" << Emit([](Device& d) { Q_EMIT d.controlChanged(1, 1, 77); })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().modulation, 77); });
    QTest::newRow("key on channel 1 drawn")
        << "en" << Emit([](Device& d) { Q_EMIT d.noteChanged(60, 100, 1); })
        << Drawn([](const SurfaceView& v) { QVERIFY(v.model().heldNotes.contains(60)); });
    // The same key on channel 10, the pads' channel, must not be drawn, while on channel 1 it is.
    QTest::newRow("key on the pads' channel 10 not drawn")
        << "en" << Emit([](Device& d) { Q_EMIT d.noteChanged(60, 100, 10); })
        << Drawn([](const SurfaceView& v) { QVERIFY(v.model().heldNotes.isEmpty()); });
    QTest::newRow("encoder pressed and released")
        << "en" << Emit([](Device& d) {
               Q_EMIT d.encoderClicked(true);
               Q_EMIT d.encoderClicked(false);
           })
        << Drawn([](const SurfaceView& v) { QCOMPARE(v.model().encoderDown, false); });
    QTest::newRow("encoder turned")
        << "en" << Emit([](Device& d) { Q_EMIT d.encoderTurned(1); })
        << Drawn([](const SurfaceView& v) { QVERIFY(v.model().encoderAngle != 0); });
    QTest::newRow("button release not flashed")
        << "en" << Emit([](Device& d) { Q_EMIT d.buttonChanged(25, false); })
        << Drawn([](const SurfaceView& v) { QVERIFY(v.model().flashMessage.isEmpty()); });
    // The window draws every script, where the controller's display falls
    // back to English.
    QTest::newRow("Tap tempo in Japanese: flashed translated, displayed in English")
        << "ja" << Emit([](Device& d) { Q_EMIT d.buttonChanged(33, true); }) << Drawn([](const SurfaceView& v) {
               const QString japanese = QCoreApplication::translate("qv::ui::MainWindow", "Tap tempo");
               QVERIFY(japanese != QStringLiteral("Tap tempo"));
               QCOMPARE(v.model().flashMessage, japanese);
               QCOMPARE(v.model().displayLine2, QStringLiteral("Tap tempo"));
           });
}

void MainWindowTest::drawnControllerFollows()
{
    QFETCH(QString, language);
    QFETCH(Emit, event);
    QFETCH(Drawn, drawn);
    // The row's language is applied before the window is built. The event is emitted on the
    // instrument's device with no controller plugged, and the checks run at once, so the model
    // must follow the signals synchronously.
    QVERIFY(qv::core::applyLanguage(language));
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    const auto* view = window.findChild<SurfaceView*>();
    QVERIFY(view);
    event(instrument.device());
    drawn(*view);
}

// The drawn faders and knobs 1-2 show the levels the sound really has: the
// stored ones from the start, then every change, the sound panel's too.
void MainWindowTest::drawnLevelsFollowTheSound()
{
    {
        // Stored before the window exists, so the drawn fader 1 and knob 2 must be read from the
        // settings at start: 90 and 20.
        QSettings settings;
        settings.setValue(QStringLiteral("sound/master"), 90);
        settings.setValue(QStringLiteral("sound/keysPan"), 20);
    }
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    const auto* view = window.findChild<SurfaceView*>();
    QVERIFY(view);
    QCOMPARE(view->model().faderValue[0], 90);
    QCOMPARE(view->model().knobValue[1], 20);

    instrument.engine().setLevel(qv::audio::Engine::Reverb, 33);
    // 140 is set for the keys volume, and knob 1 must show 127, so the drawn knob stops at 127.
    // Reverb shows on fader 2.
    instrument.engine().setLevel(qv::audio::Engine::KeysVolume, 140);
    QCOMPARE(view->model().faderValue[1], 33);
    QCOMPARE(view->model().knobValue[0], 127);
    // Knobs 3-8 set nothing: they stay where the controller put them.
    QCOMPARE(view->model().knobValue[2], 0);

    // Removes the stored sound levels so later tests do not start from them.
    QSettings().remove(QStringLiteral("sound"));
}

// The Keyboard menu's "All notes off" (Escape) lets go of what the drawn
// controller holds and says so on the display.
void MainWindowTest::allNotesOffFromTheMenu()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    const auto* view = window.findChild<SurfaceView*>();
    QVERIFY(view);
    QAction* action = findAction(window.menuBar(), QStringLiteral("&Keyboard"), QStringLiteral("All &notes off"));
    QVERIFY(action);
    // The action must answer to Escape.
    QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_Escape));

    // A held key, a pad at 90 and sustain (control 64 at 127) are drawn first, so the action has
    // something to let go of.
    Q_EMIT instrument.device().noteChanged(60, 100, 1);
    Q_EMIT instrument.device().padChanged(2, 90);
    Q_EMIT instrument.device().controlChanged(1, 64, 127);
    QVERIFY(view->model().heldNotes.contains(60));
    QSignalSpy silenced(&instrument, &qv::instrument::Instrument::notesSilenced);
    // notesSilenced must fire exactly once, and the drawn model is already cleared when trigger
    // returns.
    action->trigger();
    QCOMPARE(silenced.size(), 1);
    QVERIFY(view->model().heldNotes.isEmpty());
    QCOMPARE(view->model().padVelocity[2], 0);
    QVERIFY(!view->model().sustain);
    QCOMPARE(view->model().displayLine2, QStringLiteral("All notes off"));
}

// The Sound menu does what the sound panel's buttons do, by shortcut too.
void MainWindowTest::soundMenuWalksTheSounds()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QAction* next = findAction(window.menuBar(), QStringLiteral("&Sound"), QStringLiteral("&Next sound"));
    QAction* previous = findAction(window.menuBar(), QStringLiteral("&Sound"), QStringLiteral("&Previous sound"));
    QAction* family = findAction(window.menuBar(), QStringLiteral("&Sound"), QStringLiteral("Next &family"));
    QVERIFY(next && previous && family);
    // Next sound must answer to Ctrl+Right.
    QCOMPARE(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Right));
    // Nothing to walk before a bank is loaded.
    QVERIFY(!next->isEnabled());

    // Two pianos and a chromatic percussion.
    const QString bank = dir.filePath(QStringLiteral("families.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer()
                .addPreset(0, 0, "Piano")
                .addPreset(0, 1, "Bright Piano")
                .addPreset(0, 8, "Celesta")
                .write(bank));
    // The families bank is given only around start, then the usual bank is restored, so later
    // tests keep the one-preset bank. start must therefore read the variable before it returns.
    const QByteArray usual = qgetenv("QUAVERMINT_SOUNDS");
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));
    qv::audio::Engine& sound = instrument.engine();
    sound.start();
    qputenv("QUAVERMINT_SOUNDS", usual);
    QTRY_VERIFY_WITH_TIMEOUT(sound.state() == qv::audio::Engine::State::Ready, linkTimeoutMs);
    QCOMPARE(sound.sounds().size(), 3);
    QVERIFY(next->isEnabled());
    // From sound 0, next gives 1 and previous gives 0 again. Next family skips the second piano
    // and lands on the celesta at index 2, the only sound of another family.
    sound.selectSound(0);
    next->trigger();
    QCOMPARE(sound.currentSound(), 1);
    previous->trigger();
    QCOMPARE(sound.currentSound(), 0);
    family->trigger();
    QCOMPARE(sound.currentSound(), 2);
}

// The window paints at most once a frame: a change that comes right after
// a paint is held back, and must still be painted once the frame is over,
// with nothing else happening.
void MainWindowTest::heldBackPaintCatchesUp()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    auto* view = window.findChild<SurfaceView*>();
    QVERIFY(view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Records the first knob's drawn value at each paint event of the view, and lets the event
    // through by returning false.
    class PaintedKnob : public QObject
    {
    public:
        int value = -1;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                value = static_cast<SurfaceView*>(watched)->model().knobValue[0];
            return false;
        }
    } painted;
    view->installEventFilter(&painted);

    // Three quick changes, each followed by processing events; later ones fall within the frame
    // after a paint. The last value, 30, is painted only if the held-back paint is done later on
    // its own.
    for (int value : {10, 20, 30}) {
        Q_EMIT instrument.device().knobChanged(0, value, 1);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(painted.value, 30);
}

// The program closes its window first, then the instrument: whatever the
// link still signals on its way out reaches no widget, and the controller
// gets its display back.
void MainWindowTest::windowGoesFirst()
{
    // Both are owned by unique_ptr, so the test can destroy the window, emit from the device while
    // no window exists, then destroy the instrument.
    auto instrument = std::make_unique<qv::instrument::Instrument>();
    auto window = std::make_unique<MainWindow>(*instrument);
    MiniLabDevice* device = linkOf(*instrument);
    VirtualController unit(QStringLiteral("unitExit"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device);
    window->startUp();
    QVERIFY(device->isConnected());
    // Identity request, take-over, then the pads and the display.
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().size() >= 2, linkTimeoutMs);

    // These signals come after the window is destroyed and must be handled without it.
    window.reset();
    Q_EMIT device->padChanged(0, 100);
    Q_EMIT device->knobChanged(0, 64, 1);
    instrument.reset();

    // And the controller got its display back.
    const QList<QByteArray> giveBack{QByteArray::fromHex("f000206b7f4204026001000200f7"),
                                     QByteArray::fromHex("f000206b7f420202406a20f7")};
    QTRY_COMPARE_WITH_TIMEOUT(unit.received().mid(unit.received().size() - 2), giveBack, linkTimeoutMs);
}

// The bank entries come first in the File menu, then the take's, above Quit.
void MainWindowTest::soundBankEntries()
{
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QMenu* file = menuWithTitle(window, QStringLiteral("&File"));
    QVERIFY(file);
    QStringList texts;
    for (const QAction* action : file->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Separators are listed as "-"; the two bank entries, then the take entries, each group
    // followed by a separator, then Quit.
    QCOMPARE(texts, (QStringList{"Sound &bank...", "Open sound &folder", "-", "Save take as &MIDI file...",
                                 "Export take as &audio...", "-", "&Quit"}));

    // The German title of the first entry is awaited, since retitling may follow through events.
    qv::core::applyLanguage(QStringLiteral("de"));
    QTRY_COMPARE(file->actions().first()->text(), QStringLiteral("&Soundbank..."));
}

// What the file dialog hands over: a bank that loads replaces the one in
// use while it plays; one that does not is refused with the reason, and
// the bank in use stays.
void MainWindowTest::chosenBankLoadsOrIsRefused()
{
    // Clears any stored bank choice, so the stored value checked below can only come from the load
    // made here.
    QSettings().remove(qv::audio::Engine::bankChoiceKey());
    const QString other = dir.filePath(QStringLiteral("other.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer().setName("Other").addPreset(0, 0, "Other Piano").write(other));
    const QString broken = dir.filePath(QStringLiteral("broken.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer::writeDamaged(qv::testsupport::Sf2Writer::Damage::NotRiff, broken));

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    qv::audio::Engine& engine = instrument.engine();
    engine.start();
    QTRY_COMPARE_WITH_TIMEOUT(engine.state(), qv::audio::Engine::State::Ready, 20000);
    const auto labelTexts = [&window] {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };

    // The watcher records the modal dialogs that appear. None may appear for the bank that loads,
    // and exactly one warning for the broken bank.
    qv::testsupport::ModalWatcher watcher;
    QVERIFY(window.loadSoundBank(other));
    QCOMPARE(engine.bankPath(), other);
    // The new bank's preset name and the bank name must both show in labels, and the choice must
    // be stored.
    QTRY_VERIFY(labelTexts().contains(QStringLiteral("Other Piano")));
    QVERIFY(labelTexts().contains(QStringLiteral("Sound bank: Other")));
    QCOMPARE(QSettings().value(qv::audio::Engine::bankChoiceKey()).toString(), other);
    QVERIFY(watcher.seen.isEmpty());

    // The refusal gives the native path, the reason, and the bank that keeps playing. The engine
    // stays Ready on the earlier bank, and the stored choice is unchanged.
    QVERIFY(!window.loadSoundBank(broken));
    QCOMPARE(watcher.seen.size(), 1);
    QCOMPARE(watcher.seen.first().kind, QStringLiteral("warning"));
    QCOMPARE(watcher.seen.first().title, QStringLiteral("Sound bank"));
    QCOMPARE(watcher.seen.first().text, "The sound bank " + QDir::toNativeSeparators(broken)
                                            + " cannot be loaded: Not a RIFF file\nQuavermint keeps playing Other.");
    QCOMPARE(engine.bankPath(), other);
    QCOMPARE(engine.state(), qv::audio::Engine::State::Ready);
    QCOMPARE(QSettings().value(qv::audio::Engine::bankChoiceKey()).toString(), other);
    QSettings().remove(qv::audio::Engine::bankChoiceKey());
}

void MainWindowTest::soundFolderIsMadeAndOpened()
{
    // The engine's sound folder must be the soundfonts folder under the generic data location,
    // which test mode places in a test folder. It is removed first so the action has to create it.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/soundfonts");
    QCOMPARE(qv::audio::Engine::userSoundFolder(), folder);
    QDir(folder).removeRecursively();

    qv::testsupport::UrlCatcher catcher;
    // The catcher takes file URLs, so the folder is recorded instead of opened. The handler is
    // removed before the checks so a failing one cannot leave it installed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    QAction* open = findAction(window.menuBar(), QStringLiteral("&File"), QStringLiteral("Open sound &folder"));
    QVERIFY(open);
    open->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QDir(folder).removeRecursively();
}

// The skip happens at start, before anyone opens the dialog.
void MainWindowTest::skippedBankIsNotedInTheDiagnosticLog()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A folder holding a damaged a.sf2 and a good b.sf2 is given as the sound path, so start has
    // to skip exactly one bank. The variable is restored right after start.
    const QString skipped = folder.filePath(QStringLiteral("a.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer::writeDamaged(qv::testsupport::Sf2Writer::Damage::NotRiff, skipped));
    QVERIFY(qv::testsupport::Sf2Writer().addPreset(0, 0, "Piano").write(folder.filePath(QStringLiteral("b.sf2"))));
    const QByteArray bank = qgetenv("QUAVERMINT_SOUNDS");
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(folder.path()));

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    instrument.engine().start();
    qputenv("QUAVERMINT_SOUNDS", bank);
    QCOMPARE(instrument.engine().skippedBanks().size(), 1);
    window.openDiagnostic();
    auto* dialog = window.findChild<qv::ui::DiagnosticDialog*>();
    QVERIFY(dialog);
    // The note must end the log, with the skipped path and the reason, and appear in it only once.
    const QString note = QStringLiteral("Sound bank skipped: %1 (Not a RIFF file)").arg(skipped);
    QTRY_VERIFY2(dialog->logText().endsWith(note), qPrintable(dialog->logText()));
    QCOMPARE(dialog->logText().count(QStringLiteral("Sound bank skipped")), 1);
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
