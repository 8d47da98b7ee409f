#include "audio/engine.h"
#include "device/jackwatch.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"

#include "tests/device/virtualcontroller.h"
#include "tests/support/pipewireground.h"
#include "tests/support/sf2writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <jack/jack.h>

#include <memory>

using qv::audio::Engine;
using qv::device::MiniLabDevice;
using qv::instrument::Instrument;
using qv::devicetest::VirtualController;
using qv::testsupport::PipeWireGround;
using qv::testsupport::SinkRecorder;
using qv::testsupport::Sf2Writer;

// The link on PipeWire's JACK (the program run under pw-jack), with a
// virtual controller on the same PipeWire: a connection there carries data
// only some cycles after both ends list it, and the server's death is told
// to active clients alone.
namespace {

// Generous: a scan comes every 1.5 s, PipeWire takes seconds to come back,
// and the machine may be busy.
constexpr int linkTimeoutMs = 20000;
constexpr int replugsPerRow = 2;
constexpr int restartsPerRow = 2;

const QString miniLabPort = QStringLiteral("Minilab3 MIDI");

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

const QByteArray identityRequest = hex("f07e7f0601f7");

// The greeting of a MiniLab 3 with "Piano" / "Bank 0" on the display and
// every pad lit: pad p in red p * 16, green 255 - p * 16, blue 128.
QList<QByteArray> greeting()
{
    QList<QByteArray> messages{identityRequest, hex("f000206b7f420202406a21f7"),
                               hex("f000206b7f42040260015069616e6f000242616e6b203000f7")};
    for (int pad = 0; pad < 16; ++pad) {
        const int id = pad < 8 ? 0x34 + pad : 0x3C + pad;
        const char bytes[] = {char(0xF0), 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x02, 0x16, char(id),
                              char(pad * 16 / 2), char((255 - pad * 16) / 2), char(128 / 2), char(0xF7)};
        messages << QByteArray(bytes, sizeof bytes);
    }
    return messages;
}

void paintPads(MiniLabDevice& device)
{
    for (int pad = 0; pad < 16; ++pad)
        device.setPadColor(pad, QColor(pad * 16, 255 - pad * 16, 128));
}

bool receivedAll(const VirtualController& unit, const QList<QByteArray>& expected)
{
    const QList<QByteArray> received = unit.received();
    for (const QByteArray& message : expected) {
        if (!received.contains(message))
            return false;
    }
    return true;
}

// The clients that carry the program's ports, as a patchbay shows them.
QStringList programClients()
{
    QStringList owners;
    jack_client_t* client = jack_client_open("qvtest-patchbay", JackNoStartServer, nullptr);
    if (!client)
        return owners;
    if (const char** ports = jack_get_ports(client, "^Quavermint", nullptr, 0)) {
        for (const char** port = ports; *port; ++port) {
            const QString owner = QString::fromUtf8(*port).section(QLatin1Char(':'), 0, 0);
            // The ground's own sink is named after the program too.
            if (!owners.contains(owner) && !owner.startsWith(QStringLiteral("Quavermint test")))
                owners << owner;
        }
        jack_free(ports);
    }
    jack_client_close(client);
    return owners;
}

bool sounds(SinkRecorder& recorder, float above)
{
    return QTest::qWaitFor(
        [&] {
            recorder.restart();
            return QTest::qWaitFor([&] { return recorder.frames() >= 2400; }, 5000) && recorder.peak() > above;
        },
        linkTimeoutMs);
}

} // namespace

class PipeWireLinkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void replugGetsTheWholeGreeting_data();
    void replugGetsTheWholeGreeting();
    void serverGoesAndComesBack_data();
    void serverGoesAndComesBack();
    void soundClientCarriesTheLink();

private:
    std::unique_ptr<MiniLabDevice> makeDevice();
    std::unique_ptr<PipeWireGround> ground;
};

void PipeWireLinkTest::initTestCase()
{
    if (qgetenv("QV_PIPEWIRE_JACK") != "1")
        QSKIP("not run on PipeWire's JACK library");
    QString missing;
    if (!PipeWireGround::available(&missing))
        QSKIP(qPrintable(QStringLiteral("PipeWire is not installed: ") + missing));
    // The library loaded is PipeWire's, as under pw-jack.
    QVERIFY(qv::device::JackWatch::connectionsSettleLater());
    ground = std::make_unique<PipeWireGround>();
    QVERIFY2(ground->start(), qPrintable(ground->errorText()));
}

void PipeWireLinkTest::cleanupTestCase()
{
    ground.reset();
}

std::unique_ptr<MiniLabDevice> PipeWireLinkTest::makeDevice()
{
    auto device = std::make_unique<MiniLabDevice>();
    device->setMidiApisForTest({QStringLiteral("Jack")});
    device->setDisplayText(QStringLiteral("Piano"), QStringLiteral("Bank 0"));
    paintPads(*device);
    return device;
}

void PipeWireLinkTest::replugGetsTheWholeGreeting_data()
{
    QTest::addColumn<int>("gapMs");
    // The scan runs every 1500 ms: a controller back before the next one is
    // listed under the same names as before.
    QTest::newRow("back at once") << 0;
    QTest::newRow("back after 300 ms") << 300;
    QTest::newRow("back after 2 s") << 2000;
}

// Nothing waits here for the connections to settle, as nothing does for a
// real cable: the link itself must not write into a connection that does
// not carry data yet.
void PipeWireLinkTest::replugGetsTheWholeGreeting()
{
    QFETCH(int, gapMs);

    VirtualController unit(QStringLiteral("unitPwReplug"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    QSignalSpy connectedChanged(device.get(), &MiniLabDevice::connectedChanged);
    QElapsedTimer sinceConnected;
    connect(device.get(), &MiniLabDevice::connectedChanged, this, [&](bool connected) {
        if (connected)
            sinceConnected.start();
    });
    device->start();
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    const QList<QByteArray> expected = greeting();
    QTRY_VERIFY_WITH_TIMEOUT(receivedAll(unit, expected), linkTimeoutMs);

    for (int replug = 0; replug < replugsPerRow; ++replug) {
        connectedChanged.clear();
        unit.unplug();
        QTest::qWait(gapMs);
        unit.clearReceived();
        QVERIFY2(unit.plug(), qPrintable(unit.errorText()));
        QTRY_COMPARE_WITH_TIMEOUT(connectedChanged.size(), 2, linkTimeoutMs);
        QCOMPARE(connectedChanged.at(0).at(0).toBool(), false);
        QCOMPARE(connectedChanged.at(1).at(0).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(receivedAll(unit, expected), linkTimeoutMs);
        qInfo("replug %d: display and 16 pad lights in %lld ms after the connection", replug + 1,
              sinceConnected.elapsed());
    }

    // A unit that never answers the identity request is greeted again a few
    // times, not flooded.
    QTest::qWait(2500);
    QVERIFY2(unit.received().count(identityRequest) <= 3,
             qPrintable(QString::number(unit.received().count(identityRequest))));

    // Controls work on the last connection.
    QSignalSpy knobs(device.get(), &MiniLabDevice::knobChanged);
    unit.send(hex("b05664"));
    QTRY_COMPARE_WITH_TIMEOUT(knobs.size(), 1, linkTimeoutMs);
}

void PipeWireLinkTest::serverGoesAndComesBack_data()
{
    QTest::addColumn<bool>("crash");  // SIGKILL instead of an orderly stop
    QTest::newRow("PipeWire stopped while connected") << false;
    QTest::newRow("PipeWire killed while connected") << true;
}

void PipeWireLinkTest::serverGoesAndComesBack()
{
    QFETCH(bool, crash);

    auto device = makeDevice();
    auto unit = std::make_unique<VirtualController>(QStringLiteral("unitPwGone"), miniLabPort);
    QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
    device->start();
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    const QList<QByteArray> expected = greeting();

    for (int round = 0; round < restartsPerRow; ++round) {
        QSignalSpy connectedChanged(device.get(), &MiniLabDevice::connectedChanged);
        if (crash)
            ground->kill();
        else
            ground->stop();
        // Before anything in the process opens a JACK client again.
        unit.reset();
        QTRY_COMPARE_WITH_TIMEOUT(connectedChanged.size(), 1, linkTimeoutMs);
        QCOMPARE(connectedChanged.at(0).at(0).toBool(), false);
        QVERIFY(device->modelName().isEmpty());
        // Scans without a server: nothing to find, nothing to crash on.
        QTest::qWait(1600);
        QVERIFY(!device->isConnected());

        QVERIFY2(ground->start(), qPrintable(ground->errorText()));
        QElapsedTimer sinceBack;
        sinceBack.start();
        unit = std::make_unique<VirtualController>(QStringLiteral("unitPwGone"), miniLabPort);
        QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
        QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
        qInfo("restart %d: controller found again %lld ms after PipeWire was back", round + 1, sinceBack.elapsed());
        QTRY_VERIFY_WITH_TIMEOUT(receivedAll(*unit, expected), linkTimeoutMs);
        QSignalSpy knobs(device.get(), &MiniLabDevice::knobChanged);
        unit->send(hex("b05664"));
        QTRY_COMPARE_WITH_TIMEOUT(knobs.size(), 1, linkTimeoutMs);
    }
    unit.reset();
    device.reset();
}

// The whole instrument with its sound on PipeWire's JACK too: the link's
// ports are the sound client's, through a stop and a crash of PipeWire.
void PipeWireLinkTest::soundClientCarriesTheLink()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    Sf2Writer bank;
    bank.addPreset(0, 0, "Grand Piano").addPreset(128, 0, "Standard Kit");
    const QString bankPath = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(bank.write(bankPath));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bankPath));
    // The sound on PipeWire's JACK, not on its PulseAudio server.
    qputenv("PULSE_SERVER", "unix:/nonexistent");

    auto unit = std::make_unique<VirtualController>(QStringLiteral("unitPwSound"), miniLabPort);
    QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
    Instrument instrument;
    MiniLabDevice& device = instrument.device();
    device.setMidiApisForTest({QStringLiteral("Jack")});
    instrument.start();
    SinkRecorder recorder;
    QVERIFY(recorder.start(*ground, ground->sinkName()));

    for (int round = 0; round < 3; ++round) {
        QTRY_VERIFY_WITH_TIMEOUT(device.isConnected() && device.sharesAudioClient(), linkTimeoutMs);
        QCOMPARE(instrument.engine().backendName(), QStringLiteral("JACK"));
        QCOMPARE(programClients(), QStringList{QStringLiteral("Quavermint")});
        // The greeting got through the new connections, and keys sound.
        QTRY_VERIFY_WITH_TIMEOUT(unit->received().contains(identityRequest), linkTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(unit->received().contains(hex("f000206b7f420202406a21f7")), linkTimeoutMs);
        unit->send(hex("903c64"));
        QVERIFY(sounds(recorder, 0.01f));
        unit->send(hex("803c00"));
        if (round == 2)
            break;

        recorder.stop();
        if (round == 0)
            ground->stop();
        else
            ground->kill();
        unit.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!device.isConnected(), linkTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(instrument.engine().state(), Engine::State::DeviceError, linkTimeoutMs);
        QVERIFY2(ground->start(), qPrintable(ground->errorText()));
        unit = std::make_unique<VirtualController>(QStringLiteral("unitPwSound"), miniLabPort);
        QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
        QVERIFY(recorder.start(*ground, ground->sinkName()));
    }
    recorder.stop();
    unit.reset();
}

QTEST_GUILESS_MAIN(PipeWireLinkTest)
#include "tst_pipewirelink.moc"
