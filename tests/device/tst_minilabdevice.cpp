/*
 * Drives MiniLabDevice against a JACK server started for the test, with VirtualController units
 * standing in for plugged-in controllers: each unit records every byte it receives and sends the
 * bytes a test gives it. Each test builds a device through makeDevice, which limits it to the JACK
 * API, then starts it and plugs, unplugs or feeds units. It then checks two things: the signals,
 * captured in arrival order by Recorder or QSignalSpy, and the exact bytes that reached the unit.
 * The shared server lives from initTestCase to cleanupTestCase, and jackServerRestarts starts it
 * again after stopping it. Checks that depend on scans or on JACK delivery poll with QTRY macros
 * up to linkTimeoutMs instead of waiting fixed times.
 */
#include "device/errorsink.h"
#include "device/librarymessages.h"
#include "device/minilabdevice.h"

#include "tests/device/virtualcontroller.h"
#include "tests/support/jackserver.h"

#include <rtmidi/RtMidi.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using qv::device::MiniLabDevice;
using qv::device::Problem;
using qv::devicetest::VirtualController;

namespace {

// Generous: a scan comes every 1.5 s, and the machine may be busy.
constexpr int linkTimeoutMs = 20000;

// Port name the units advertise; the device's port names are checked to end with it, because JACK
// prefixes the client name.
const QString miniLabPort = QStringLiteral("Minilab3 MIDI");

// Lets golden messages be written as hex text; the result is compared byte for byte with what the
// device logged or the unit received.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Keeps the row's order, because the unit sends the messages in list order and the expected
// signals follow that order.
QList<QByteArray> hexList(const QStringList& texts)
{
    QList<QByteArray> list;
    for (const QString& text : texts)
        list << QByteArray::fromHex(text.toLatin1());
    return list;
}

// Golden MiniLab 3 messages.
const QByteArray identityRequest = hex("f07e7f0601f7");
// The tests expect these in fixed sequences. On connection, identityRequest comes first and then
// connectMessage. On give-back, emptyDisplay comes first and then releaseMessage.
const QByteArray connectMessage = hex("f000206b7f420202406a21f7");
const QByteArray emptyDisplay = hex("f000206b7f4204026001000200f7");
const QByteArray releaseMessage = hex("f000206b7f420202406a20f7");

// Every signal of the device as one line, in the order they came.
class Recorder : public QObject
{
public:
    // Connects every device signal with the recorder as context, so the connections end when the
    // recorder is destroyed. Signal arguments are written as given, so indices come out zero-based
    // while log meanings count from one: "Pad 9 pressed" is followed by "pad 8 100".
    explicit Recorder(MiniLabDevice* device)
    {
        const auto add = [this](const QString& line) { events << line; };
        const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
        connect(device, &MiniLabDevice::connectedChanged, this,
                [=](bool on) { add(QStringLiteral("connected ") + flag(on)); });
        connect(device, &MiniLabDevice::identityReceived, this, [=] { add(QStringLiteral("identity")); });
        connect(device, &MiniLabDevice::wrongModeChanged, this,
                [=](bool on) { add(QStringLiteral("wrongMode ") + flag(on)); });
        connect(device, &MiniLabDevice::padChanged, this,
                [=](int pad, int velocity) { add(QStringLiteral("pad %1 %2").arg(pad).arg(velocity)); });
        connect(device, &MiniLabDevice::padBankChanged, this,
                [=](int bank) { add(QStringLiteral("padBank %1").arg(bank)); });
        connect(device, &MiniLabDevice::knobChanged, this, [=](int knob, int value, int delta) {
            add(QStringLiteral("knob %1 %2 %3").arg(knob).arg(value).arg(delta));
        });
        connect(device, &MiniLabDevice::faderChanged, this,
                [=](int fader, int value) { add(QStringLiteral("fader %1 %2").arg(fader).arg(value)); });
        connect(device, &MiniLabDevice::encoderTurned, this,
                [=](int steps) { add(QStringLiteral("encoder %1").arg(steps)); });
        connect(device, &MiniLabDevice::encoderClicked, this,
                [=](bool down) { add(QStringLiteral("encoderClick ") + flag(down)); });
        connect(device, &MiniLabDevice::buttonChanged, this,
                [=](int button, bool down) { add(QStringLiteral("button %1 ").arg(button) + flag(down)); });
        connect(device, &MiniLabDevice::noteChanged, this, [=](int note, int velocity, int channel) {
            add(QStringLiteral("note %1 %2 %3").arg(note).arg(velocity).arg(channel));
        });
        connect(device, &MiniLabDevice::pitchBendChanged, this,
                [=](int value) { add(QStringLiteral("pitchBend %1").arg(value)); });
        connect(device, &MiniLabDevice::controlChanged, this, [=](int channel, int controller, int value) {
            add(QStringLiteral("control %1 %2 %3").arg(channel).arg(controller).arg(value));
        });
        // Both directions become "in:" or "out:" lines with the meaning text. Only outgoing bytes
        // are kept in sent, so sent can be compared with what the unit received.
        connect(device, &MiniLabDevice::midiLogged, this,
                [=](bool incoming, const QByteArray& bytes, const QString& meaning) {
                    add((incoming ? QStringLiteral("in: ") : QStringLiteral("out: ")) + meaning);
                    if (!incoming)
                        sent << bytes;
                });
        // The kind is written as its integer, so expected strings build it with int(Problem::...)
        // too.
        connect(device, &MiniLabDevice::problem, this, [=](Problem kind, const QString& detail) {
            add(QStringLiteral("problem %1: ").arg(int(kind)) + detail);
        });
    }

    // Tests call this between phases so later comparisons only see what came after; both lists are
    // cleared together so they stay in step.
    void clear()
    {
        events.clear();
        sent.clear();
    }

    QStringList events;
    QList<QByteArray> sent;  // bytes of every outgoing log record
};

} // namespace

// Each private slot is one test. QtTest runs a slot named X_data first to supply rows, then runs X
// once per row, and calls initTestCase before everything else.
class MiniLabDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void compiledApis();
    void findsControllerAndTakesDisplay();
    void incoming_data();
    void incoming();
    void playedMessagesAndControls_data();
    void playedMessagesAndControls();
    void wrongModeHoldsDisplay();
    void unplugAndReplug();
    void reconnectAndDestruction();
    void inputOnlyController();
    void twoControllersPickFirst();
    void failedSendStopsBuffer();
    void keepAlive();
    void jackServerStartedLater();
    void jackServerRestarts_data();
    void jackServerRestarts();
    void replugWithHeldKey_data();
    void replugWithHeldKey();
    void reconnectWhileFlooded();
    void outputShowsUpLater();
    void missingServiceReportedOnce();
    void errorsWhileOpeningAreUnavailablePorts();

private:
    std::unique_ptr<MiniLabDevice> makeDevice();
    // One JACK server shared by all tests; jackServerRestarts stops or kills it and starts it
    // again.
    std::unique_ptr<qv::testsupport::JackServer> server;
};

void MiniLabDeviceTest::initTestCase()
{
    qv::device::takeLibraryMessages();
    server = std::make_unique<qv::testsupport::JackServer>();
    // Every test needs JACK, so a failed start aborts here with the server's own error text.
    QVERIFY2(server->start(), qPrintable(server->errorText()));
}

void MiniLabDeviceTest::cleanupTestCase()
{
    server.reset();
}

// Restricts the device to the JACK API so that its scans only see the server this test controls;
// the caller still has to call start.
std::unique_ptr<MiniLabDevice> MiniLabDeviceTest::makeDevice()
{
    auto device = std::make_unique<MiniLabDevice>();
    device->setMidiApisForTest({QStringLiteral("Jack")});
    return device;
}

void MiniLabDeviceTest::compiledApis()
{
    QStringList apis = MiniLabDevice::compiledMidiApis();
    QVERIFY2(apis.contains(QStringLiteral("Jack")), qPrintable(apis.join(QStringLiteral(", "))));
    QVERIFY(!apis.contains(QString()));
    // removeDuplicates returns how many entries it removed, so 0 means every name was already
    // unique.
    QCOMPARE(apis.removeDuplicates(), qsizetype(0));
}

// State set before start (display text, pad and button lights) is remembered and only sent after
// the take-over. A pad colour set from the connectedChanged handler must also come out exactly
// once; the expected list shows it ahead of the pad 8 colour that was set earlier.
void MiniLabDeviceTest::findsControllerAndTakesDisplay()
{
    auto device = makeDevice();
    device->setDisplayText(QStringLiteral("Piano"), QStringLiteral("Bank 0"));
    device->setPadColor(8, QColor(255, 128, 0));
    device->setButtonLight(25, QColor(0, 255, 0));
    device->setButtonLight(29, QColor(0, 0, 255));  // Rewind has no light: remembered, never sent
    // What a window does on connection must go out after the take-over, once.
    connect(device.get(), &MiniLabDevice::connectedChanged, device.get(), [&device](bool connected) {
        if (connected)
            device->setPadColor(0, QColor(255, 255, 255));
    });
    Recorder recorder(device.get());

    // No unit exists yet, so the first scan finds nothing and no signal is emitted.
    device->start();
    QVERIFY(!device->isConnected());
    QVERIFY(recorder.events.isEmpty());

    // The unit appears after start, so only a periodic scan can find it; that is why the check
    // waits up to linkTimeoutMs.
    VirtualController unit(QStringLiteral("unitFind"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device.get());
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);

    const QStringList expected{
        QStringLiteral("connected true"),
        QStringLiteral("out: Identity request"),
        QStringLiteral("out: Display taken by Quavermint"),
        QStringLiteral("out: Display: \"Piano\" / \"Bank 0\""),
        QStringLiteral("out: Pad 1 light #ffffff"),
        QStringLiteral("out: Pad 9 light #ff8000"),
        QStringLiteral("out: Play light #00ff00"),
    };
    // Compared without waiting: once isConnected is seen true, all of the connection's records
    // must already be there.
    QCOMPARE(recorder.events, expected);
    const QList<QByteArray> bytes{
        identityRequest,
        connectMessage,
        hex("f000206b7f42040260015069616e6f000242616e6b203000f7"),
        hex("f000206b7f42020216347f7f7ff7"),
        hex("f000206b7f42020216447f4000f7"),
        hex("f000206b7f4202021659007f00f7"),
    };
    QCOMPARE(recorder.sent, bytes);
    // Delivery through JACK lags behind the log, hence QTRY. Equality with sent means every logged
    // byte arrived and nothing else did.
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), bytes, linkTimeoutMs);

    QCOMPARE(device->modelName(), QStringLiteral("MiniLab 3"));
    QVERIFY2(device->inputPortName().startsWith(QStringLiteral("unitFind")), qPrintable(device->inputPortName()));
    QVERIFY(device->inputPortName().endsWith(miniLabPort));
    QVERIFY(device->outputPortName().endsWith(miniLabPort));
    QVERIFY(!device->isWrongMode());
    // The unit never answers the identity request, so no identity is ever filled in.
    QVERIFY(!device->identity().valid);

    // A scan that finds the same ports changes nothing.
    recorder.clear();
    // A rescan that finds the same ports must not reconnect or resend anything.
    device->scan();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(device->isConnected());
}

// For every incoming message, the "in:" log record comes before the signal it raises. Messages
// without a signal of their own yield only the log line, as the channel pressure and system
// message rows show.
void MiniLabDeviceTest::incoming_data()
{
    QTest::addColumn<QStringList>("messages");  // hex, sent by the controller in this order
    QTest::addColumn<QStringList>("expected");  // signals, log records first

    QTest::newRow("pad pressed and released")
        << QStringList{"992c64", "892c00", "992c00"}
        << QStringList{"in: Pad 9 pressed, velocity 100", "pad 8 100", "in: Pad 9 released", "pad 8 0",
                       "in: Pad 9 released", "pad 8 0"};
    QTest::newRow("keys on channel 1 and 3")
        << QStringList{"903c5a", "803c00", "924000"}
        << QStringList{"in: Note 60 (C4) on, velocity 90, channel 1", "note 60 90 1",
                       "in: Note 60 (C4) off, channel 1", "note 60 0 1", "in: Note 64 (E4) off, channel 3",
                       "note 64 0 3"};
    QTest::newRow("knobs, and a knob number on channel 2")
        << QStringList{"b05664", "b07505", "b15664"}
        << QStringList{"in: Knob 1 = 100", "knob 0 100 0", "in: Knob 8 = 5", "knob 7 5 0",
                       "in: Control change 86 = 100, channel 2", "control 2 86 100"};
    QTest::newRow("fader 4") << QStringList{"b01f50"} << QStringList{"in: Fader 4 = 80", "fader 3 80"};
    QTest::newRow("encoder turns both ways and rests")
        << QStringList{"b01c41", "b01c3f", "b01c40"}
        << QStringList{"in: Main encoder +1", "encoder 1", "in: Main encoder -1", "encoder -1",
                       "in: Control (no event of its own)"};
    QTest::newRow("encoder pushed and released")
        << QStringList{"b0767f", "b07600"}
        << QStringList{"in: Main encoder pressed", "encoderClick true", "in: Main encoder released",
                       "encoderClick false"};
    QTest::newRow("transport buttons")
        << QStringList{"b06b7f", "b0697f", "b06d00"}
        << QStringList{"in: Play down", "button 25 true", "in: Loop down", "button 28 true", "in: Tap tempo up",
                       "button 33 false"};
    QTest::newRow("mapped control without event") << QStringList{"b01b10"}
                                                   << QStringList{"in: Control (no event of its own)"};
    QTest::newRow("pitch bend centre and ends")
        << QStringList{"e00040", "e00000", "e07f7f"}
        << QStringList{"in: Pitch bend 0", "pitchBend 0", "in: Pitch bend -8192", "pitchBend -8192",
                       "in: Pitch bend 8191", "pitchBend 8191"};
    QTest::newRow("channel pressure and program change")
        << QStringList{"d030", "c005"}
        << QStringList{"in: Channel pressure 48", "in: Program change 6, channel 1"};
    QTest::newRow("pad pressure and key pressure")
        << QStringList{"a92432", "a93432"}
        << QStringList{"in: Pad 1 pressure 50", "in: Key pressure 52 (E3) = 50"};
    QTest::newRow("system message") << QStringList{"f20000"} << QStringList{"in: System message"};
    QTest::newRow("identity reply")
        << QStringList{"f07e7f060200206b0200040201020304f7"}
        << QStringList{"in: Identity: maker 00 20 6B, family 2, model 260, version 4.3.2.1", "identity"};
    QTest::newRow("unknown SysEx and MMC from a MiniLab 3")
        << QStringList{"f00102f7", "f07f7f0602f7"} << QStringList{"in: SysEx", "in: SysEx"};
    // The repeated bank is logged again, but padBank is emitted only when the bank changes.
    QTest::newRow("pad bank reported twice, then A")
        << QStringList{"f000206b7f420200406301f7", "f000206b7f420200406301f7", "f000206b7f420200406300f7"}
        << QStringList{"in: Pad bank B", "padBank 1", "in: Pad bank B", "in: Pad bank A", "padBank 0"};
    // Here the second foreign control ends wrong mode, and leaving wrong mode is followed by a
    // fresh take-over record before the knob is handled.
    QTest::newRow("foreign control, then a mapped knob")
        << QStringList{"b04a10", "b04a11", "b05664"}
        << QStringList{"in: Control of another program (not DAW)", "wrongMode true",
                       "in: Control of another program (not DAW)", "wrongMode false",
                       "out: Display taken by Quavermint", "in: Knob 1 = 100", "knob 0 100 0"};
    QTest::newRow("controller 9 on channel 1, then a key")
        << QStringList{"b00901", "903c5a"}
        << QStringList{"in: Control of another program (not DAW)", "wrongMode true",
                       "in: Note 60 (C4) on, velocity 90, channel 1", "note 60 90 1"};
    // RtMidi's JACK input joins what follows a SysEx without its F7 onto it,
    // up to the next F7: the notes in between must still come out.
    QTest::newRow("SysEx without its F7, then a key")
        << QStringList{"f00001", "903c64", "803c00", "f00102f7"}
        << QStringList{"in: SysEx", "in: Note 60 (C4) on, velocity 100, channel 1", "note 60 100 1",
                       "in: Note 60 (C4) off, channel 1", "note 60 0 1", "in: SysEx"};
    // Only the first program that is not DAW raises wrongMode; later ones are just logged.
    // Returning to DAW clears wrongMode and takes the display again.
    QTest::newRow("programs Arturia, User, 5, DAW")
        << QStringList{"f000206b7f420200406200f7", "f000206b7f420200406201f7", "f000206b7f420200406205f7",
                       "f000206b7f420200406202f7"}
        << QStringList{"in: Program Arturia", "wrongMode true", "in: Program User", "in: Program 5",
                       "in: Program DAW", "wrongMode false", "out: Display taken by Quavermint"};
}

// The unit is plugged before start, so start connects at once and isConnected is checked without
// waiting. The recorder is created afterwards, so the connection's own traffic is not recorded.
void MiniLabDeviceTest::incoming()
{
    QFETCH(QStringList, messages);
    QFETCH(QStringList, expected);

    VirtualController unit(QStringLiteral("unitIn"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());
    Recorder recorder(device.get());

    for (const QByteArray& message : hexList(messages))
        unit.send(message);
    // Waits until enough events have come in, then compares exactly, so a missing, extra or
    // reordered line fails the test.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.size() >= expected.size(), linkTimeoutMs);
    QCOMPARE(recorder.events, expected);
}

// A frameMs of an hour means the frame never comes during the test; 16 ms means it comes almost at
// once.
void MiniLabDeviceTest::playedMessagesAndControls_data()
{
    QTest::addColumn<qint64>("frameMs");
    QTest::addColumn<QStringList>("messages"); // hex, sent by the controller in this order
    QTest::addColumn<QStringList>("expected"); // signals

    const QStringList keys{"903c5a", "e00050", "b00120", "b0407f", "803c00"};
    const QStringList played{"note 60 90 1", "pitchBend 2048", "control 1 1 32", "control 1 64 127", "note 60 0 1"};
    // Only played messages are sent, so they come out when the next 16 ms frame arrives.
    QTest::newRow("keys alone come with the next frame") << qint64(16) << keys << played;
    // With no frame in sight, only the controls bring the keys along.
    QTest::newRow("encoder right after keys")
        << qint64(3600000) << keys + QStringList{"b01c41"} << played + QStringList{"encoder 1"};
    QTest::newRow("pad between keys")
        << qint64(3600000) << QStringList{"903c5a", "992464", "803c00", "892400"}
        << QStringList{"note 60 90 1", "pad 0 100", "note 60 0 1", "pad 0 0"};
}

// What a player plays waits for the window's next frame; the controls the
// program acts on wake it at once and take whatever waits along, in order.
void MiniLabDeviceTest::playedMessagesAndControls()
{
    QFETCH(qint64, frameMs);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, expected);

    VirtualController unit(QStringLiteral("unitPlayed"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    // Set before start so that the first frame already uses this interval.
    device->setFrameInterval(std::chrono::milliseconds(frameMs));
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());
    QStringList events;
    // The lambdas capture events by reference, with the device as context.
    connect(device.get(), &MiniLabDevice::noteChanged, device.get(), [&](int note, int velocity, int channel) {
        events << QStringLiteral("note %1 %2 %3").arg(note).arg(velocity).arg(channel);
    });
    connect(device.get(), &MiniLabDevice::pitchBendChanged, device.get(),
            [&](int value) { events << QStringLiteral("pitchBend %1").arg(value); });
    connect(device.get(), &MiniLabDevice::controlChanged, device.get(), [&](int channel, int controller, int value) {
        events << QStringLiteral("control %1 %2 %3").arg(channel).arg(controller).arg(value);
    });
    connect(device.get(), &MiniLabDevice::encoderTurned, device.get(),
            [&](int steps) { events << QStringLiteral("encoder %1").arg(steps); });
    connect(device.get(), &MiniLabDevice::padChanged, device.get(),
            [&](int pad, int velocity) { events << QStringLiteral("pad %1 %2").arg(pad).arg(velocity); });

    for (const QByteArray& message : hexList(messages))
        unit.send(message);
    QTRY_VERIFY_WITH_TIMEOUT(events.size() >= expected.size(), linkTimeoutMs);
    QCOMPARE(events, expected);
}

// While the unit is on another program, display text, pad colours and showValue are stored but
// neither sent nor logged. On the return to DAW, the take-over comes first, then the latest text
// and pad colour. The expected list has no showValue record, so that value is not replayed.
void MiniLabDeviceTest::wrongModeHoldsDisplay()
{
    VirtualController unit(QStringLiteral("unitWrong"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());
    QSignalSpy wrongMode(device.get(), &MiniLabDevice::wrongModeChanged);
    Recorder recorder(device.get());

    unit.send(hex("f000206b7f420200406200f7"));  // the unit switched to its Arturia program
    QTRY_COMPARE_WITH_TIMEOUT(wrongMode.size(), 1, linkTimeoutMs);
    QVERIFY(device->isWrongMode());

    // Remembered, not sent.
    recorder.clear();
    device->setDisplayText(QStringLiteral("Strings"), QStringLiteral("Bank 0"));
    device->setPadColor(3, QColor(0, 0, 255));
    device->showValue(0, 10, QStringLiteral("Knob 3"), QStringLiteral("10"));
    QVERIFY(recorder.events.isEmpty());

    // Cleared before the switch, so the three messages counted below are the take-over, the
    // display text and the pad light.
    unit.clearReceived();
    unit.send(hex("f000206b7f420200406202f7"));  // back to DAW
    QTRY_COMPARE_WITH_TIMEOUT(wrongMode.size(), 2, linkTimeoutMs);
    QCOMPARE(wrongMode.at(1).at(0).toBool(), false);
    const QStringList expected{
        QStringLiteral("in: Program DAW"),
        QStringLiteral("wrongMode false"),
        QStringLiteral("out: Display taken by Quavermint"),
        QStringLiteral("out: Display: \"Strings\" / \"Bank 0\""),
        QStringLiteral("out: Pad 4 light #0000ff"),
    };
    QCOMPARE(recorder.events, expected);
    QTRY_COMPARE_WITH_TIMEOUT(unit.received().size(), 3, linkTimeoutMs);
    QCOMPARE(unit.received().at(0), connectMessage);
}

void MiniLabDeviceTest::unplugAndReplug()
{
    VirtualController unit(QStringLiteral("unitPlug"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->setDisplayText(QStringLiteral("Organ"), QString());
    device->start();
    QVERIFY(device->isConnected());
    unit.send(hex("b04a10"));  // a control of the unit's own program: wrong mode
    // Puts the device in wrong mode before the unplug, to check that losing the unit also clears
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(device->isWrongMode(), linkTimeoutMs);

    Recorder recorder(device.get());
    unit.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!device->isConnected(), linkTimeoutMs);
    // Both give-back messages carry the same meaning text, so it is logged twice. The wrongMode
    // and connected signals come after both records.
    const QStringList expected{
        QStringLiteral("out: Display given back to the device"),
        QStringLiteral("out: Display given back to the device"),
        QStringLiteral("wrongMode false"),
        QStringLiteral("connected false"),
    };
    QCOMPARE(recorder.events, expected);
    QCOMPARE(recorder.sent, (QList<QByteArray>{emptyDisplay, releaseMessage}));
    QVERIFY(!device->isWrongMode());
    QVERIFY(device->modelName().isEmpty());
    QVERIFY(device->inputPortName().isEmpty());
    QVERIFY(device->outputPortName().isEmpty());

    recorder.clear();
    unit.clearReceived();
    // After the replug, four events arrive: connected true and three outgoing records. The third
    // message carries the text set before start.
    QVERIFY2(unit.plug(), qPrintable(unit.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    QCOMPARE(recorder.events.first(), QStringLiteral("connected true"));
    QCOMPARE(recorder.events.size(), 4);
    const QList<QByteArray> again{identityRequest, connectMessage, hex("f000206b7f42040260014f7267616e000200f7")};
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), again, linkTimeoutMs);

    // Controls work on the new connection.
    recorder.clear();
    unit.send(hex("b05664"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.events,
                              (QStringList{QStringLiteral("in: Knob 1 = 100"), QStringLiteral("knob 0 100 0")}),
                              linkTimeoutMs);
}

// reconnect does different things depending on the state: unconnected it only scans, connected it
// drops the link and finds it again inside the call, and destruction gives the display back
// without emitting anything.
void MiniLabDeviceTest::reconnectAndDestruction()
{
    auto device = makeDevice();
    QSignalSpy connected(device.get(), &MiniLabDevice::connectedChanged);

    // Not connected: only a scan.
    device->start();
    device->reconnect();
    QVERIFY(connected.isEmpty());

    VirtualController unit(QStringLiteral("unitAgain"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    unit.settleWhenConnected(device.get());
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, linkTimeoutMs);
    // Two messages (identity request and take-over) confirm the first connection is complete
    // before it is cleared.
    QTRY_COMPARE_WITH_TIMEOUT(unit.received().size(), 2, linkTimeoutMs);
    unit.clearReceived();

    // Connected: dropped and found again within the call.
    device->reconnect();
    // Checked without waiting: both connectedChanged signals were emitted during the reconnect
    // call itself.
    QCOMPARE(connected.size(), 3);
    QCOMPARE(connected.at(1).at(0).toBool(), false);
    QCOMPARE(connected.at(2).at(0).toBool(), true);
    QVERIFY(device->isConnected());
    const QList<QByteArray> handOver{emptyDisplay, releaseMessage, identityRequest, connectMessage};
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), handOver, linkTimeoutMs);

    // Destruction gives the display back, without signals.
    unit.clearReceived();
    device.reset();
    // No new connectedChanged during destruction, but the unit still gets the give-back pair.
    QCOMPARE(connected.size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), (QList<QByteArray>{emptyDisplay, releaseMessage}), linkTimeoutMs);
}

// A SourceOnly unit offers no port the device can send to, so the device connects with an input
// only. Calls that would send are then dropped without any log record, while incoming messages are
// still decoded and logged.
void MiniLabDeviceTest::inputOnlyController()
{
    VirtualController unit(QStringLiteral("unitInOnly"), miniLabPort, VirtualController::SourceOnly);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->setDisplayText(QStringLiteral("Piano"), QString());
    QSignalSpy logged(device.get(), &MiniLabDevice::midiLogged);
    device->start();
    QVERIFY(device->isConnected());
    QCOMPARE(device->modelName(), QStringLiteral("MiniLab 3"));
    QVERIFY(device->outputPortName().isEmpty());
    QVERIFY(logged.isEmpty());

    device->requestIdentity();
    device->setDisplayText(QStringLiteral("Bass"), QString());
    device->setPadColor(0, QColor(255, 0, 0));
    device->showValue(1, 64, QStringLiteral("Fader 1"), QStringLiteral("64"));
    QVERIFY(logged.isEmpty());

    unit.send(hex("b05664"));
    // Only one record arrives here; it has the form (incoming, bytes, meaning), so index 2 is the
    // meaning text.
    QTRY_COMPARE_WITH_TIMEOUT(logged.size(), 1, linkTimeoutMs);
    QCOMPARE(logged.at(0).at(2).toString(), QStringLiteral("Knob 1 = 100"));

    // Nothing to give back without an output.
    logged.clear();
    // With no output there is nothing to give back, so even a full reconnect logs nothing.
    device->reconnect();
    QVERIFY(device->isConnected());
    QVERIFY(logged.isEmpty());
}

// JACK's port order is not fixed, so the test asks JACK itself which unit's input is listed first,
// and expects the device to pick that one.
void MiniLabDeviceTest::twoControllersPickFirst()
{
    VirtualController keyLab(QStringLiteral("unitKeyLab"), QStringLiteral("KeyLab 49 MIDI"));
    VirtualController miniLab(QStringLiteral("unitMiniLab"), miniLabPort);
    QVERIFY2(keyLab.isPlugged(), qPrintable(keyLab.errorText()));
    QVERIFY2(miniLab.isPlugged(), qPrintable(miniLab.errorText()));

    // The input that the MIDI service lists first wins.
    RtMidiIn lister(RtMidi::UNIX_JACK, "lister");
    QString first;
    for (unsigned i = 0; i < lister.getPortCount() && first.isEmpty(); ++i) {
        const QString name = QString::fromStdString(lister.getPortName(i));
        if (name.startsWith(QStringLiteral("unitKeyLab")) || name.startsWith(QStringLiteral("unitMiniLab")))
            first = name;
    }
    QVERIFY(!first.isEmpty());
    const bool keyLabFirst = first.startsWith(QStringLiteral("unitKeyLab"));
    const QString unit = keyLabFirst ? QStringLiteral("unitKeyLab") : QStringLiteral("unitMiniLab");

    auto device = makeDevice();
    device->start();
    QVERIFY(device->isConnected());
    QCOMPARE(device->modelName(), keyLabFirst ? QStringLiteral("KeyLab 49") : QStringLiteral("MiniLab 3"));
    QCOMPARE(device->inputPortName(), first);
    // The output belongs to the same unit (JACK may suffix the client name).
    QVERIFY2(device->outputPortName().startsWith(unit), qPrintable(device->outputPortName()));
    QVERIFY(device->outputPortName().endsWith(keyLabFirst ? QStringLiteral("KeyLab 49 MIDI") : miniLabPort));
}

// The test fault hook returns error text for a message, which makes that send fail; an empty
// string lets the message go out normally.
void MiniLabDeviceTest::failedSendStopsBuffer()
{
    VirtualController unit(QStringLiteral("unitFault"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(unit.received().size(), 2, linkTimeoutMs);

    // The give-back is two messages; its first one fails.
    device->setSendFaultForTest([](const QByteArray& message) {
        // Only the first give-back message fails. The connection that follows sends its identity
        // request and take-over normally.
        return message == emptyDisplay ? std::string("MidiOutTest::sendMessage: error sending MIDI message to port.")
                                       : std::string();
    });
    Recorder recorder(device.get());
    unit.clearReceived();
    device->reconnect();
    // The problem is reported after the new connection's records, so the test waits for it instead
    // of expecting it at once.
    QTRY_VERIFY_WITH_TIMEOUT(recorder.events.contains(QStringLiteral(
                                 "problem %1: MidiOutTest::sendMessage: error sending MIDI message to port.").arg(int(Problem::Library))),
                             linkTimeoutMs);
    const QStringList expected{
        QStringLiteral("connected false"),
        QStringLiteral("connected true"),
        QStringLiteral("out: Identity request"),
        QStringLiteral("out: Display taken by Quavermint"),
        QStringLiteral("problem %1: MidiOutTest::sendMessage: error sending MIDI message to port.").arg(int(Problem::Library)),
    };
    QCOMPARE(recorder.events, expected);
    // Neither the failed message nor the rest of its buffer went out.
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), (QList<QByteArray>{identityRequest, connectMessage}), linkTimeoutMs);
}

// The display text must be re-sent only after silenceMs without knob input, and then again and
// again while the silence lasts. Knobs come about every 333 ms (silenceMs / 6), so four of them
// span well under 2000 ms and must keep pushing the refresh back.
void MiniLabDeviceTest::keepAlive()
{
    constexpr int silenceMs = 2000;
    VirtualController unit(QStringLiteral("unitAlive"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->setKeepAliveTimingForTest(50, silenceMs);
    device->setDisplayText(QStringLiteral("Choir"), QString());
    QElapsedTimer clock;
    int knobs = 0;
    qint64 lastKnob = -1;
    qint64 refreshed = -1;
    // Records the time of the most recent knob signal, read later against the refresh time.
    connect(device.get(), &MiniLabDevice::knobChanged, this, [&] {
        ++knobs;
        lastKnob = clock.elapsed();
    });
    connect(device.get(), &MiniLabDevice::midiLogged, this,
            [&](bool incoming, const QByteArray&, const QString& meaning) {
                // clock.isValid() skips the display record sent at connection, before clock.start;
                // refreshed keeps only the first refresh after that.
                if (!incoming && meaning == QStringLiteral("Display: \"Choir\" / \"\"") && refreshed < 0
                    && clock.isValid())
                    refreshed = clock.elapsed();
            });
    device->start();
    QVERIFY(device->isConnected());
    clock.start();

    // Knob movements keep restarting the count.
    for (int i = 0; i < 4; ++i) {
        // Appends a value byte from 10 to 13, so each knob message differs from the last.
        unit.send(hex("b056") + char(10 + i));
        QTRY_COMPARE_WITH_TIMEOUT(knobs, i + 1, linkTimeoutMs);
        QTest::qWait(silenceMs / 6);
    }
    QTRY_VERIFY_WITH_TIMEOUT(refreshed >= 0, linkTimeoutMs);
    // Example: if the last knob came at 1000 ms, the refresh may come no earlier than 3000 ms.
    QVERIFY2(refreshed - lastKnob >= silenceMs,
             qPrintable(QStringLiteral("refreshed at %1 ms, last knob at %2 ms").arg(refreshed).arg(lastKnob)));

    // And again while the silence lasts.
    const QByteArray choir = hex("f000206b7f420402600143686f6972000200f7");
    // The connection's own display message plus at least two refreshes.
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().count(choir) >= 3, linkTimeoutMs);
}

// The test comment states that constructing a second server points the process at it. The device
// then finds no MIDI service and must report NoMidiSystem once, including on the explicit scan. It
// must report problemSolved once after that server starts, and then find a unit as usual.
void MiniLabDeviceTest::jackServerStartedLater()
{
    // A second server, not yet running: the process points at it now.
    qv::testsupport::JackServer later;
    auto device = makeDevice();
    QSignalSpy problems(device.get(), &MiniLabDevice::problem);
    QSignalSpy solved(device.get(), &MiniLabDevice::problemSolved);
    device->start();
    QVERIFY(!device->isConnected());
    // No service answers: the user is told which one to start, once.
    device->scan();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).at(0).value<Problem>(), Problem::NoMidiSystem);
    QCOMPARE(device->silentMidiServices(), QList<qv::device::MidiService>{qv::device::MidiService::Jack});
    QVERIFY(solved.isEmpty());

    QVERIFY2(later.start(), qPrintable(later.errorText()));
    QTRY_COMPARE_WITH_TIMEOUT(solved.size(), 1, linkTimeoutMs);
    QVERIFY(device->silentMidiServices().isEmpty());
    VirtualController unit(QStringLiteral("unitLate"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    QCOMPARE(problems.size(), 1);
    QCOMPARE(solved.size(), 1);
    // Destroys the device while the unit and the second server still exist.
    device.reset();
}

void MiniLabDeviceTest::jackServerRestarts_data()
{
    QTest::addColumn<bool>("crash");      // SIGKILL instead of a clean stop
    QTest::addColumn<bool>("connected");  // a controller is connected when the server goes
    QTest::addColumn<bool>("reconnect");  // Reconnect is pressed right after

    QTest::newRow("server stopped, no controller") << false << false << false;
    QTest::newRow("server stopped while connected") << false << true << false;
    QTest::newRow("server crashed while connected") << true << true << false;
    QTest::newRow("server crashed, Reconnect at once") << true << true << true;
}

// The server goes away while the device runs, and the unit is destroyed right after. A connected
// device must notice the loss with exactly one connectedChanged, even when reconnect is pressed at
// once. After the server restarts, a new unit must get a fresh identity request and take-over, and
// its knob must reach the device.
void MiniLabDeviceTest::jackServerRestarts()
{
    QFETCH(bool, crash);
    QFETCH(bool, connected);
    QFETCH(bool, reconnect);

    auto device = makeDevice();
    std::unique_ptr<VirtualController> unit;
    if (connected) {
        unit = std::make_unique<VirtualController>(QStringLiteral("unitGone"), miniLabPort);
        QVERIFY2(unit->isPlugged(), qPrintable(unit->errorText()));
        unit->settleWhenConnected(device.get());
    }
    device->start();
    QCOMPARE(device->isConnected(), connected);
    QSignalSpy connectedChanged(device.get(), &MiniLabDevice::connectedChanged);

    if (crash)
        server->kill();
    else
        server->stop();
    // Only a connected row created a unit, so the reset does nothing in the other rows.
    unit.reset();
    if (reconnect)
        device->reconnect();
    if (connected) {
        QTRY_VERIFY_WITH_TIMEOUT(!device->isConnected(), linkTimeoutMs);
        QCOMPARE(connectedChanged.size(), 1);
    }
    // Scans without a server: nothing to find, nothing to crash on.
    QTest::qWait(3500);

    QVERIFY2(server->start(), qPrintable(server->errorText()));
    VirtualController back(QStringLiteral("unitBack"), miniLabPort);
    QVERIFY2(back.isPlugged(), qPrintable(back.errorText()));
    back.settleWhenConnected(device.get());
    QTRY_VERIFY_WITH_TIMEOUT(device->isConnected(), linkTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(back.received(), (QList<QByteArray>{identityRequest, connectMessage}), linkTimeoutMs);
    QSignalSpy knobs(device.get(), &MiniLabDevice::knobChanged);
    back.send(hex("b05664"));
    QTRY_COMPARE_WITH_TIMEOUT(knobs.size(), 1, linkTimeoutMs);
}

void MiniLabDeviceTest::replugWithHeldKey_data()
{
    QTest::addColumn<int>("gapMs");
    // The scan runs every 1500 ms: a controller back before the next one is
    // listed under the same names as before.
    QTest::newRow("back at once") << 0;
    QTest::newRow("back after 300 ms") << 300;
    QTest::newRow("back after 2 s") << 2000;
}

// A held note's release is lost with the unplug, so the device must report false then true even
// when the unit comes back under the same port names before any scan. A release sent on the new
// link must then still arrive as a zero-velocity note.
void MiniLabDeviceTest::replugWithHeldKey()
{
    QFETCH(int, gapMs);

    VirtualController unit(QStringLiteral("unitReplug"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());
    QSignalSpy notes(device.get(), &MiniLabDevice::noteChanged);
    unit.send(hex("903c64"));
    QTRY_COMPARE_WITH_TIMEOUT(notes.size(), 1, linkTimeoutMs);

    // The key's release is lost with the cable: the link must report the
    // loss (the window silences every note on it) and find the unit again.
    QSignalSpy connectedChanged(device.get(), &MiniLabDevice::connectedChanged);
    unit.unplug();
    QTest::qWait(gapMs);
    unit.clearReceived();
    QVERIFY2(unit.plug(), qPrintable(unit.errorText()));
    // 2 * 1500 + 1000 = 4000 ms: two scan periods plus 1000 ms of slack.
    QTRY_COMPARE_WITH_TIMEOUT(connectedChanged.size(), 2, 2 * 1500 + 1000);
    QCOMPARE(connectedChanged.at(0).at(0).toBool(), false);
    QCOMPARE(connectedChanged.at(1).at(0).toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(unit.received(), (QList<QByteArray>{identityRequest, connectMessage}), linkTimeoutMs);
    unit.send(hex("803c00"));
    QTRY_COMPARE_WITH_TIMEOUT(notes.size(), 2, linkTimeoutMs);
    QCOMPARE(notes.at(1).at(1).toInt(), 0);
}

// A second thread sends a knob message every 250 µs, about 4,000 a second, while the device
// reconnects ten times 50 ms apart. Afterwards the link must still be up and a last knob of 127
// must come through.
void MiniLabDeviceTest::reconnectWhileFlooded()
{
    VirtualController unit(QStringLiteral("unitFlood"), miniLabPort);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->start();
    QVERIFY(device->isConnected());

    // Knob moves at about 4,000 messages a second while the ports are
    // closed and opened again under them.
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        for (int i = 0; flooding.load(); ++i) {
            // i % 128 keeps the appended value within 0 to 127, the range of a MIDI data byte.
            unit.send(hex("b056") + char(i % 128));
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    });
    for (int i = 0; i < 10; ++i) {
        device->reconnect();
        QTest::qWait(50);
    }
    flooding.store(false);
    flood.join();

    QVERIFY(device->isConnected());
    QSignalSpy knobs(device.get(), &MiniLabDevice::knobChanged);
    // Lets signals still queued from the flood arrive before the spy is cleared.
    QTest::qWait(100);  // what is still queued from the flood
    knobs.clear();
    unit.send(hex("b0567f"));
    // Checks the last signal, since flood leftovers may still come in before the final knob.
    QTRY_VERIFY_WITH_TIMEOUT(!knobs.isEmpty() && knobs.last().at(1).toInt() == 127, linkTimeoutMs);
}

// The unit first has only an input; once it adds a sink, the device must pick up the new output
// without any connectedChanged. It then sends the identity request, the take-over and the stored
// display text.
void MiniLabDeviceTest::outputShowsUpLater()
{
    VirtualController unit(QStringLiteral("unitLateOut"), miniLabPort, VirtualController::SourceOnly);
    QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
    auto device = makeDevice();
    unit.settleWhenConnected(device.get());
    device->setDisplayText(QStringLiteral("Piano"), QString());
    device->start();
    QVERIFY(device->isConnected());
    QVERIFY(device->outputPortName().isEmpty());
    QSignalSpy connectedChanged(device.get(), &MiniLabDevice::connectedChanged);

    QVERIFY2(unit.addSink(), qPrintable(unit.errorText()));
    QTRY_VERIFY_WITH_TIMEOUT(!device->outputPortName().isEmpty(), linkTimeoutMs);
    QVERIFY(device->outputPortName().endsWith(miniLabPort));
    const QByteArray display = hex("f000206b7f42040260015069616e6f000200f7");
    QTRY_VERIFY_WITH_TIMEOUT(unit.received().size() >= 3, linkTimeoutMs);
    // On a slow machine the display's keep-alive may follow already.
    const QList<QByteArray> received = unit.received();
    QCOMPARE(received.mid(0, 3), (QList<QByteArray>{identityRequest, connectMessage, display}));
    // Anything after the first three messages may only be keep-alive copies of the display.
    for (const QByteArray& later : received.mid(3))
        QCOMPARE(later, display);
    QVERIFY(connectedChanged.isEmpty());
}

// An API name with no backend must produce NoMidiSystem once, with its fixed detail text, across
// start and three more scans.
void MiniLabDeviceTest::missingServiceReportedOnce()
{
    MiniLabDevice device;
    device.setMidiApisForTest({QStringLiteral("no such service")});
    QSignalSpy problems(&device, &MiniLabDevice::problem);
    device.start();
    for (int i = 0; i < 3; ++i)
        device.scan();
    QCOMPARE(problems.size(), 1);
    QCOMPARE(problems.at(0).at(0).value<Problem>(), Problem::NoMidiSystem);
    QCOMPARE(problems.at(0).at(1).toString(), QStringLiteral("No MIDI system available"));
}

// Errors raised while an Opening guard is alive are classed as PortUnavailable. The same kind of
// call after the guard ends is classed as Library.
void MiniLabDeviceTest::errorsWhileOpeningAreUnavailablePorts()
{
    // The library reports a port that does not open through the error
    // callback, inside the open call, like any other error.
    QObject context;
    QList<QPair<Problem, QString>> reports;
    qv::device::ErrorSink sink(&context, [&](Problem kind, const QString& detail) { reports.append({kind, detail}); });
    {
        // The guard's scope ends at the closing brace, so the second fail call happens outside it.
        const qv::device::ErrorSink::Opening opening(sink);
        sink.fail("MidiInJack::openPort: JACK error creating port");
    }
    sink.fail("MidiOutJack::sendMessage: error sending MIDI message to port.");
    // Waited for with QTRY, so the reports need not be delivered inside the fail calls.
    QTRY_COMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).first, Problem::PortUnavailable);
    QCOMPARE(reports.at(0).second, QStringLiteral("MidiInJack::openPort: JACK error creating port"));
    QCOMPARE(reports.at(1).first, Problem::Library);
}

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(MiniLabDeviceTest)
#include "tst_minilabdevice.moc"
