// The controller played as an instrument, without a window: what its events
// do to the engine, the controller's display and its pad lights, through
// the real objects. A private JACK server gives the engine its output and
// carries a virtual controller.

#include "audio/engine.h"
#include "core/language.h"
#include "device/labsupport/transliteration.h"
#include "device/minilabdevice.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"
#include "instrument/instrument.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <jack/jack.h>

#include <functional>
#include <map>
#include <thread>
#include <chrono>
#include <atomic>
#include <memory>

using qv::audio::Engine;
using qv::device::MiniLabDevice;
using qv::instrument::Instrument;
using qv::devicetest::VirtualController;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;

namespace {

constexpr int timeoutMs = 30000;

// The instrument and its working objects.
struct Rig
{
    Instrument instrument;
    MiniLabDevice* device = &instrument.device();
    Engine* engine = &instrument.engine();

    Rig() { device->setMidiApisForTest({QStringLiteral("Jack")}); }

    bool startEngine()
    {
        engine->start();
        return QTest::qWaitFor([this] { return engine->state() == Engine::State::Ready; }, timeoutMs);
    }
    QStringList display() const { return {instrument.displayLine1(), instrument.displayLine2()}; }

    // Starts the instrument as the program does, with the unit plugged in, and
    // waits until both the link and the sound are up. No reverb or chorus
    // tail, so silence after the notes stop is plain.
    bool startPlaying(VirtualController& unit)
    {
        unit.settleWhenConnected(device);
        instrument.start();
        if (!QTest::qWaitFor([this] { return device->isConnected() && engine->state() == Engine::State::Ready; },
                             timeoutMs))
            return false;
        engine->setLevel(Engine::Reverb, 0);
        engine->setLevel(Engine::Chorus, 0);
        return true;
    }
};

// The program's audio output on the server, as a patchbay records it.
struct Listener
{
    std::unique_ptr<JackCapture> capture;

    bool listen()
    {
        capture = std::make_unique<JackCapture>();
        return capture->connectTo("Quavermint[^:]*");
    }
    float peak() const { return qMax(capture->peak(0), capture->peak(1)); }
    bool heard()
    {
        capture->restart();
        return QTest::qWaitFor([this] { return peak() > 0.01f; }, timeoutMs);
    }
    bool silent()
    {
        capture->restart();
        return QTest::qWaitFor([this] { return capture->frames() >= 4800; }, timeoutMs) && peak() < 1e-4f;
    }
};


// The program's ports on the server, by owner: its clients that show in a
// patchbay, each with the short names of its ports.
std::map<QString, QStringList> programPorts()
{
    std::map<QString, QStringList> owners;
    jack_client_t* client = jack_client_open("qvtest-patchbay", JackNoStartServer, nullptr);
    if (!client)
        return owners;
    if (const char** ports = jack_get_ports(client, "^Quavermint", nullptr, 0)) {
        for (const char** port = ports; *port; ++port) {
            const QString name = QString::fromUtf8(*port);
            owners[name.section(QLatin1Char(':'), 0, 0)] << name.section(QLatin1Char(':'), 1);
        }
        jack_free(ports);
    }
    jack_client_close(client);
    return owners;
}

// One client, "Quavermint", with the sound's ports and the link's.
bool oneProgramClient()
{
    const std::map<QString, QStringList> owners = programPorts();
    if (owners.size() != 1 || owners.begin()->first != QStringLiteral("Quavermint")) {
        for (const auto& [owner, ports] : owners)
            qWarning("program client %s: %s", qPrintable(owner), qPrintable(ports.join(QStringLiteral(", "))));
        return false;
    }
    const QStringList& ports = owners.begin()->second;
    return ports.contains(QStringLiteral("Quavermint in")) && ports.contains(QStringLiteral("Quavermint out"))
        && ports.size() >= 4;
}

using Step = std::function<void(Rig&)>;
using Check = Step;

} // namespace

Q_DECLARE_METATYPE(Step)

class InstrumentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void handlers_data();
    void handlers();
    void idleDisplay_data();
    void idleDisplay();
    void encoderWithoutSounds();
    void padIdleColor_data();
    void padIdleColor();
    void displayTextFallsBackToEnglish();
    void displayReturnsToIdle();
    void controllerPlaysTheInstrument();
    void replugFasterThanAScanSilencesHeldKey();
    void linkMovesToTheSoundClient();
    void serverRestartBringsLinkAndSoundBack();
    void keysThroughAFloodOfControls();
    void allNotesOff_data();
    void windowPlaysWithoutController();
    void tapTempoShown();
    void allNotesOff();

private:
    QTemporaryDir dir;
    QString bankPath;
    std::unique_ptr<JackServer> server;
};

void InstrumentTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    Sf2Writer bank;
    bank.addPreset(0, 0, "Grand Piano")
        .addPreset(0, 1, "Bright Piano")
        .addPreset(0, 24, "Nylon Guitar")
        .addPreset(0, 40, "Violin")
        .addPreset(128, 0, "Standard Kit");
    bankPath = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(bank.write(bankPath));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bankPath));

    server = std::make_unique<JackServer>();
    QVERIFY2(server->start(), qPrintable(server->errorText()));
}

void InstrumentTest::init()
{
    QSettings().clear();
    qv::core::applyLanguage(QStringLiteral("en"));
}

void InstrumentTest::handlers_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("display"); // drawn copy of the controller's display
    QTest::addColumn<Check>("check");

    const auto emitted = [](auto&& signalCall) { return Step(signalCall); };
    const Check nothing = [](Rig&) {};

    QTest::newRow("pad 1 hit: kick")
        << emitted([](Rig& r) { Q_EMIT r.device->padChanged(0, 100); })
        << QStringList{"Kick", "Pad 1, velocity 100"} << nothing;
    QTest::newRow("pad 9 hit: side stick")
        << emitted([](Rig& r) { Q_EMIT r.device->padChanged(8, 90); })
        << QStringList{"Side stick", "Pad 9, velocity 90"} << nothing;
    QTest::newRow("pad released: display kept")
        << emitted([](Rig& r) {
               Q_EMIT r.device->padChanged(0, 100);
               Q_EMIT r.device->padChanged(0, 0);
           })
        << QStringList{"Kick", "Pad 1, velocity 100"} << nothing;
    QTest::newRow("pad bank B")
        << emitted([](Rig& r) { Q_EMIT r.device->padBankChanged(1); })
        << QStringList{"Pads", "Bank B: extra drums"} << nothing;
    QTest::newRow("knob 1: keys volume")
        << emitted([](Rig& r) { Q_EMIT r.device->knobChanged(0, 90, 1); })
        << QStringList{"Keys volume", "90"}
        << Check([](Rig& r) { QCOMPARE(r.engine->level(Engine::KeysVolume), 90); });
    QTest::newRow("knob 2: keys pan")
        << emitted([](Rig& r) { Q_EMIT r.device->knobChanged(1, 20, -1); })
        << QStringList{"Keys pan", "20"}
        << Check([](Rig& r) { QCOMPARE(r.engine->level(Engine::KeysPan), 20); });
    QTest::newRow("knob 3: shown only")
        << emitted([](Rig& r) { Q_EMIT r.device->knobChanged(2, 64, 1); })
        << QStringList{"Knob 3", "64"}
        << Check([](Rig&) { QCOMPARE(QSettings().childKeys().size() + QSettings().childGroups().size(), 0); });
    QTest::newRow("fader 1: volume")
        << emitted([](Rig& r) { Q_EMIT r.device->faderChanged(0, 100); })
        << QStringList{"Volume", "100"}
        << Check([](Rig& r) { QCOMPARE(r.engine->level(Engine::Master), 100); });
    QTest::newRow("fader 4 at 0: drums")
        << emitted([](Rig& r) { Q_EMIT r.device->faderChanged(3, 0); })
        << QStringList{"Drums", "0"}
        << Check([](Rig& r) { QCOMPARE(r.engine->level(Engine::Drums), 0); });
    QTest::newRow("fader 5 of a larger model: shown only")
        << emitted([](Rig& r) { Q_EMIT r.device->faderChanged(4, 33); })
        << QStringList{"Fader 5", "33"}
        << Check([](Rig&) { QCOMPARE(QSettings().childKeys().size() + QSettings().childGroups().size(), 0); });
    QTest::newRow("encoder turn: next sound")
        << emitted([](Rig& r) { Q_EMIT r.device->encoderTurned(1); })
        << QStringList{"Pianos 2", "Bright Piano"}
        << Check([](Rig& r) { QCOMPARE(r.engine->currentSound(), 1); });
    QTest::newRow("encoder turn left: wraps to the last sound")
        << emitted([](Rig& r) { Q_EMIT r.device->encoderTurned(-1); })
        << QStringList{"Strings 4", "Violin"}
        << Check([](Rig& r) { QCOMPARE(r.engine->currentSound(), 3); });
    QTest::newRow("encoder press: next family on press only")
        << emitted([](Rig& r) {
               Q_EMIT r.device->encoderClicked(true);
               Q_EMIT r.device->encoderClicked(false);
           })
        << QStringList{"Guitars 3", "Nylon Guitar"}
        << Check([](Rig& r) { QCOMPARE(r.engine->currentSound(), 2); });
    QTest::newRow("Play without a take: says there is none")
        << emitted([](Rig& r) { Q_EMIT r.device->buttonChanged(25, true); })
        << QStringList{"Quavermint", "No take"}
        << Check([](Rig& r) { QCOMPARE(r.engine->currentSound(), 0); });
    QTest::newRow("button release ignored")
        << emitted([](Rig& r) { Q_EMIT r.device->buttonChanged(25, false); })
        << QStringList{"Pianos 1", "Grand Piano"} << nothing;
    QTest::newRow("unnamed button shows its code")
        << emitted([](Rig& r) { Q_EMIT r.device->buttonChanged(30, true); })
        << QStringList{"Quavermint", "30"} << nothing;
}

void InstrumentTest::handlers()
{
    QFETCH(Step, step);
    QFETCH(QStringList, display);
    QFETCH(Check, check);

    Rig rig;
    QVERIFY(rig.startEngine());
    QCOMPARE(rig.engine->currentSound(), 0);
    QSettings().clear(); // what the handlers store, and only that
    const QStringList idle{QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano")};
    QCOMPARE(rig.display(), idle);

    step(rig);
    QCOMPARE(rig.display(), display.isEmpty() ? idle : display);
    check(rig);
}

void InstrumentTest::idleDisplay_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("withServer");
    QTest::addColumn<QString>("line2");

    QTest::newRow("Off: ready to play") << false << true << "Ready to play";
    QTest::newRow("NoDevice: no sound output") << true << false << "No sound output";
}

void InstrumentTest::idleDisplay()
{
    QFETCH(bool, start);
    QFETCH(bool, withServer);
    QFETCH(QString, line2);

    // A server that is never started: no audio output anywhere.
    std::unique_ptr<JackServer> absent;
    if (!withServer)
        absent = std::make_unique<JackServer>();
    Rig rig;
    if (start) {
        rig.engine->start();
        QTRY_COMPARE_WITH_TIMEOUT(rig.engine->state(), Engine::State::NoDevice, timeoutMs);
    }
    rig.instrument.showIdleDisplay();
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Quavermint"), line2}));
}

void InstrumentTest::encoderWithoutSounds()
{
    Rig rig; // engine not started: no sounds
    QSignalSpy changed(rig.engine, &Engine::soundChanged);
    Q_EMIT rig.device->encoderTurned(1);
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Quavermint"), QStringLiteral("No sounds")}));
    QCOMPARE(changed.size(), 0);
}

void InstrumentTest::padIdleColor_data()
{
    QTest::addColumn<int>("pad");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("pad 1, amber") << 0 << QColor(255, 160, 31);
    QTest::newRow("pad 8, red") << 7 << QColor(255, 60, 32);
    QTest::newRow("pad 9, blue") << 8 << QColor(47, 107, 255);
    QTest::newRow("pad 16, cyan") << 15 << QColor(31, 208, 255);
    QTest::newRow("pad 12, between") << 11 << QColor(40, 150, 255);
}

void InstrumentTest::padIdleColor()
{
    QFETCH(int, pad);
    QFETCH(QColor, colour);
    const QColor actual = Instrument::padIdleColor(pad);
    QVERIFY2(qAbs(actual.red() - colour.red()) <= 1 && qAbs(actual.green() - colour.green()) <= 1
                 && qAbs(actual.blue() - colour.blue()) <= 1 && actual.alpha() == 255,
             qPrintable(actual.name()));
}

void InstrumentTest::displayTextFallsBackToEnglish()
{
    Rig rig;
    QVERIFY(qv::core::applyLanguage(QStringLiteral("fr")));
    const QString french = QCoreApplication::translate("qv::ui::MainWindow", "Knob %1").arg(3);
    QVERIFY(french != QStringLiteral("Knob 3"));
    Q_EMIT rig.device->knobChanged(2, 64, 1);
    // As the controller shows it: accents dropped.
    QCOMPARE(rig.instrument.displayLine1(),
             QString::fromStdString(qv::labsupport::transliterate(french.toUtf8().constData())));

    // Japanese cannot be shown on the controller: the English text is used.
    QVERIFY(qv::core::applyLanguage(QStringLiteral("ja")));
    Q_EMIT rig.device->knobChanged(2, 64, 1);
    QCOMPARE(rig.instrument.displayLine1(), QStringLiteral("Knob 3"));
    Q_EMIT rig.device->buttonChanged(33, true);
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Quavermint"), QStringLiteral("Tap tempo")}));
}

void InstrumentTest::displayReturnsToIdle()
{
    Rig rig;
    QVERIFY(rig.startEngine());
    Q_EMIT rig.device->padChanged(0, 100);
    QCOMPARE(rig.display().first(), QStringLiteral("Kick"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.display(), QStringList({"Pianos 1", "Grand Piano"}), 6000);
}

void InstrumentTest::controllerPlaysTheInstrument()
{
    Rig rig;
    VirtualController unit(QStringLiteral("unitPlay"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    QVERIFY(rig.startPlaying(unit));
    // Controller and output both on JACK: the link's ports are the output
    // client's own, and the server wakes one client of ours in each cycle.
    QVERIFY(rig.device->sharesAudioClient());
    QVERIFY(oneProgramClient());

    JackCapture capture;
    QVERIFY(capture.connectTo("Quavermint"));
    const auto peak = [&capture] { return qMax(capture.peak(0), capture.peak(1)); };
    const auto silentFor = [&](std::uint64_t frames) {
        capture.restart();
        return QTest::qWaitFor([&] { return capture.frames() >= frames; }, timeoutMs) && peak() < 1e-4f;
    };
    QVERIFY(QTest::qWaitFor([&] { return silentFor(4800); }, timeoutMs));

    // A key is heard at the server's output.
    capture.restart();
    unit.send(QByteArray::fromHex("903c64"));
    QTRY_VERIFY_WITH_TIMEOUT(peak() > 0.01f, timeoutMs);
    unit.send(QByteArray::fromHex("803c00"));
    QVERIFY(QTest::qWaitFor([&] { return silentFor(4800); }, timeoutMs));

    // A pad plays a drum; its light turns white, then back to amber.
    unit.clearReceived();
    capture.restart();
    unit.send(QByteArray::fromHex("992464"));
    QTRY_VERIFY_WITH_TIMEOUT(peak() > 0.01f, timeoutMs);
    const QByteArray white = QByteArray::fromHex("f000206b7f42020216347f7f7ff7");
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().contains(white), timeoutMs);
    unit.send(QByteArray::fromHex("892400"));
    const QByteArray amber = QByteArray::fromHex("f000206b7f42020216347f500ff7");
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().contains(amber), timeoutMs);
    QVERIFY(unit.received().indexOf(white) < unit.received().indexOf(amber));

    // Turning the encoder writes the next sound's name to the display.
    unit.clearReceived();
    unit.send(QByteArray::fromHex("b01c41"));
    const auto nameShown = [&unit] {
        for (const QByteArray& message : unit.received()) {
            if (message.startsWith(QByteArray::fromHex("f000206b7f42")) && message.contains("Bright Piano"))
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(nameShown(), timeoutMs);
    QCOMPARE(rig.engine->currentSound(), 1);

    // Unplugged while a key is held: the output falls silent.
    capture.restart();
    unit.send(QByteArray::fromHex("903c64"));
    QTRY_VERIFY_WITH_TIMEOUT(peak() > 0.01f, timeoutMs);
    unit.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device->isConnected(), timeoutMs);
    QVERIFY(QTest::qWaitFor([&] { return silentFor(4800); }, timeoutMs));
}

void InstrumentTest::replugFasterThanAScanSilencesHeldKey()
{
    Rig rig;
    VirtualController unit(QStringLiteral("unitQuick"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    QVERIFY(rig.startPlaying(unit));
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));

    unit.send(QByteArray::fromHex("903c64"));
    QVERIFY(listener.heard());
    // Back under the same port names before the next scan: the key's release
    // went nowhere, yet nothing may go on sounding.
    QSignalSpy connectedChanged(rig.device, &MiniLabDevice::connectedChanged);
    unit.unplug();
    QVERIFY2(unit.plug(), qPrintable(unit.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(connectedChanged.size(), 2, timeoutMs);
    QVERIFY(rig.device->sharesAudioClient());
    QVERIFY(listener.silent());
    unit.send(QByteArray::fromHex("903c64"));
    QVERIFY(listener.heard());
}

// The controller found before the sound output is up (as after a server
// restart, when the link's scan comes first): the link starts on the MIDI
// library's own client and moves to the output's once it runs.
void InstrumentTest::linkMovesToTheSoundClient()
{
    Rig rig;
    VirtualController unit(QStringLiteral("unitMove"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(rig.device);
    rig.device->start();
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->isConnected(), timeoutMs);
    QVERIFY(!rig.device->sharesAudioClient());
    const std::map<QString, QStringList> before = programPorts();
    QVERIFY(before.count(QStringLiteral("Quavermint MIDI")));

    QSignalSpy connectedChanged(rig.device, &MiniLabDevice::connectedChanged);
    QVERIFY(rig.startEngine());
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->sharesAudioClient(), timeoutMs);
    QCOMPARE(connectedChanged.size(), 2);
    QVERIFY(oneProgramClient());
    // The display is taken again over the new connection, and keys sound.
    unit.clearReceived();
    rig.instrument.showIdleDisplay();
    QTRY_VERIFY_WITH_TIMEOUT(!unit.received().isEmpty(), timeoutMs);
    rig.engine->setLevel(Engine::Reverb, 0);
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));
    unit.send(QByteArray::fromHex("903c64"));
    QVERIFY(listener.heard());
    unit.send(QByteArray::fromHex("803c00"));
    QVERIFY(QTest::qWaitFor([&] { return listener.silent(); }, timeoutMs));

    // The output gone while the server stays (as the instrument tells the
    // link when the engine loses its device): back on the library's client,
    // and the controls still reach the program; then to the output again.
    connectedChanged.clear();
    rig.device->setMidiPortHost(nullptr);
    QCOMPARE(connectedChanged.size(), 2);
    QVERIFY(rig.device->isConnected());
    QVERIFY(!rig.device->sharesAudioClient());
    QTRY_VERIFY_WITH_TIMEOUT(programPorts().count(QStringLiteral("Quavermint MIDI")), timeoutMs);
    QSignalSpy knobs(rig.device, &MiniLabDevice::knobChanged);
    unit.send(QByteArray::fromHex("b05664"));
    QTRY_COMPARE_WITH_TIMEOUT(knobs.size(), 1, timeoutMs);
    rig.device->setMidiPortHost(rig.engine->midiPortHost());
    QVERIFY(rig.device->sharesAudioClient());
    QTRY_VERIFY_WITH_TIMEOUT(oneProgramClient(), timeoutMs);
}

void InstrumentTest::serverRestartBringsLinkAndSoundBack()
{
    Rig rig;
    auto unit = std::make_unique<VirtualController>(QStringLiteral("unitRestart"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
    QVERIFY(rig.startPlaying(*unit));
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));
    unit->send(QByteArray::fromHex("903c64"));
    QVERIFY(listener.heard());

    // The server crashes with a key held. The test's own clients of the dead
    // server go before anything opens a new one.
    server->kill();
    listener.capture.reset();
    unit.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device->isConnected(), timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.engine->state(), Engine::State::DeviceError, timeoutMs);
    QTest::qWait(1000);

    QVERIFY2(server->start(), qPrintable(server->errorText()));
    VirtualController back(QStringLiteral("unitReturn"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(back.isPlugged(), qPrintable(back.errorText()));
    back.settleWhenConnected(rig.device);
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->isConnected(), timeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(rig.engine->state(), Engine::State::Ready, timeoutMs);
    // The output's client carries the link on the new server too, under the
    // same name, which a patchbay's saved connections rely on.
    QTRY_VERIFY_WITH_TIMEOUT(rig.device->sharesAudioClient(), timeoutMs);
    QVERIFY(oneProgramClient());
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));
    // The key held when the server went does not come back with it.
    QVERIFY(listener.silent());
    back.send(QByteArray::fromHex("903c64"));
    QVERIFY(listener.heard());
    back.send(QByteArray::fromHex("803c00"));
    QVERIFY(QTest::qWaitFor([&] { return listener.silent(); }, timeoutMs));
}

void InstrumentTest::keysThroughAFloodOfControls()
{
    Rig rig;
    VirtualController unit(QStringLiteral("unitStress"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    QVERIFY(rig.startPlaying(unit));
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));
    QVERIFY(listener.silent());
    QVERIFY(rig.device->sharesAudioClient());
    QSignalSpy knobs(rig.device, &MiniLabDevice::knobChanged);
    QSignalSpy notes(rig.device, &MiniLabDevice::noteChanged);

    // 2,000 knob and fader moves a second for 10 s, and a key pressed and
    // released every 50 ms among them, from the controller's own thread.
    std::atomic<bool> done{false};
    int sent = 0;
    std::thread controller([&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(10); ++i) {
            unit.send(QByteArray::fromHex(i % 2 ? "b056" : "b01f") + char(i % 128));
            ++sent;
            if (i % 100 == 0)
                unit.send(QByteArray::fromHex("90") + char(48 + i / 100 % 24) + char(100));
            if (i % 100 == 50)
                unit.send(QByteArray::fromHex("80") + char(48 + i / 100 % 24) + char(0));
            std::this_thread::sleep_until(start + std::chrono::microseconds(500) * (i + 1));
        }
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), timeoutMs);
    controller.join();

    // What the program loses shows in these counters. The test's own sender
    // (RtMidi's JACK output) may drop a few messages when its cycle runs
    // late under a sanitizer and a loaded machine; that is not the
    // program's loss, so the check below counts what reached the program.
    QCOMPARE(rig.device->inputOverflowCount(), std::uint64_t(0));
    QCOMPARE(rig.engine->queueOverflowCount(), std::uint64_t(0));
    QTRY_VERIFY_WITH_TIMEOUT(knobs.size() >= sent / 2 * 99 / 100, timeoutMs);

    // A key whose release the sender lost is still held as far as the
    // program knows; the player lets it go now. Then every note-on that
    // reached the program has had its note-off, and nothing may sound.
    QTest::qWait(100);
    std::map<int, int> held;
    for (const QList<QVariant>& n : std::as_const(notes))
        held[n.at(0).toInt()] += n.at(1).toInt() > 0 ? 1 : -1;
    int lostReleases = 0;
    for (const auto& [note, count] : held) {
        for (int i = 0; i < count; ++i, ++lostReleases)
            unit.send(QByteArray::fromHex("80") + char(note) + char(0));
    }
    // Most keys reached the program, so the silence below means something.
    QVERIFY2(notes.size() >= 2 * (sent / 100) * 9 / 10, qPrintable(QString::number(notes.size())));
    if (lostReleases > 0)
        qWarning("the test's sender lost %d key releases", lostReleases);
    QVERIFY(QTest::qWaitFor([&] { return listener.silent(); }, timeoutMs));
}

QTEST_GUILESS_MAIN(InstrumentTest)

// A stuck note, and one the pedal holds, end at once from the menu or with
// Stop held a second; a quick press of Stop ends nothing.
void InstrumentTest::allNotesOff_data()
{
    QTest::addColumn<Step>("action");
    QTest::addColumn<bool>("silences");

    QTest::newRow("menu") << Step([](Rig& rig) { rig.instrument.allNotesOff(); }) << true;
    QTest::newRow("Stop held a second") << Step([](Rig& rig) {
        QSignalSpy silenced(&rig.instrument, &Instrument::notesSilenced);
        Q_EMIT rig.device->buttonChanged(26, true);
        QVERIFY(silenced.wait(Instrument::stopHoldMs * 3));
        Q_EMIT rig.device->buttonChanged(26, false);
    }) << true;
    QTest::newRow("Stop tapped") << Step([](Rig& rig) {
        Q_EMIT rig.device->buttonChanged(26, true);
        Q_EMIT rig.device->buttonChanged(26, false);
        QTest::qWait(Instrument::stopHoldMs + 200);
    }) << false;
}

void InstrumentTest::allNotesOff()
{
    QFETCH(Step, action);
    QFETCH(bool, silences);
    Rig rig;
    VirtualController unit(QStringLiteral("unitPanic"), QStringLiteral("Minilab3 MIDI"));
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    QVERIFY(rig.startPlaying(unit));
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));

    // One key held down, one let go under the pedal.
    unit.send(QByteArray::fromHex("b0407f"));
    unit.send(QByteArray::fromHex("904064"));
    unit.send(QByteArray::fromHex("903c64"));
    unit.send(QByteArray::fromHex("803c00"));
    QVERIFY(listener.heard());

    QSignalSpy silenced(&rig.instrument, &Instrument::notesSilenced);
    action(rig);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(silenced.size(), silences ? 1 : 0);
    if (!silences) {
        QVERIFY(listener.heard());
        return;
    }
    QVERIFY(QTest::qWaitFor([&] { return listener.silent(); }, timeoutMs));
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Quavermint"), QStringLiteral("All notes off")}));
    // The keys play again afterwards.
    unit.send(QByteArray::fromHex("904064"));
    QVERIFY(listener.heard());
}

// Without a controller the window plays: keys and pads sound through the
// engine's own queue for it, and end when let go.
void InstrumentTest::windowPlaysWithoutController()
{
    Rig rig;
    QVERIFY(rig.startEngine());
    rig.engine->setLevel(Engine::Reverb, 0);
    rig.engine->setLevel(Engine::Chorus, 0);
    QVERIFY(!rig.device->isConnected());
    Listener listener;
    QVERIFY(QTest::qWaitFor([&] { return listener.listen(); }, timeoutMs));
    QVERIFY(listener.silent());

    QSignalSpy log(&rig.instrument, &Instrument::logNote);
    rig.instrument.playKey(60, 100);
    QVERIFY(listener.heard());
    QCOMPARE(log.first().first().toString(),
             QStringLiteral("Played in the window: Note 60 (C4) on, velocity 100, channel 1"));
    rig.instrument.playKey(60, 0);
    QVERIFY(QTest::qWaitFor([&] { return listener.silent(); }, timeoutMs));

    rig.instrument.playPad(0, 110);
    QVERIFY(listener.heard());
    QCOMPARE(rig.display().at(1), QStringLiteral("Pad 1, velocity 110"));
    rig.instrument.playPad(0, 0);
}

// Two taps on Tap tempo set a tempo, shown on the display; the first only
// names the button.
void InstrumentTest::tapTempoShown()
{
    Rig rig;
    QSignalSpy tempo(&rig.instrument, &Instrument::tempoChanged);
    Q_EMIT rig.device->buttonChanged(33, true);
    Q_EMIT rig.device->buttonChanged(33, false);
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Quavermint"), QStringLiteral("Tap tempo")}));
    QCOMPARE(tempo.size(), 0);
    QTest::qWait(500);
    Q_EMIT rig.device->buttonChanged(33, true);
    QCOMPARE(tempo.size(), 1);
    // A busy machine may take longer than asked between the taps.
    const double bpm = rig.instrument.tempo();
    QVERIFY2(bpm > 60 && bpm <= 121, qPrintable(QString::number(bpm)));
    QCOMPARE(rig.display(), QStringList({QStringLiteral("Tap tempo"), QStringLiteral("Tempo %1").arg(qRound(bpm))}));
}

#include "tst_instrument.moc"
