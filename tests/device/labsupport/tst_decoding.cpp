/*
 * Checks the message decoders. decodeControl turns a channel message into a pad, knob, fader,
 * encoder or button event for a given model, and isPerformanceMessage separates played messages
 * from control messages. Other slots cover the MiniLab 3 encoder acceleration over timed bursts,
 * the SysEx decoders for device status and transport commands, and note and button names. Each
 * decode call goes through a DecoderState built from a catalogue model pointer, which may be null;
 * only the encoder burst test feeds one state a sequence of timestamped ticks. Two slots sweep
 * every catalogue model instead of a table: every control-map row must decode as its own kind, and
 * no performance message may decode to a control.
 */
#include "device/labsupport/decoding.h"
#include "testbytes.h"

#include <QtTest>

using namespace qv::labsupport;
using testbytes::hex;

// Registers ControlKind with the Qt meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(qv::labsupport::ControlKind)

namespace {

// One encoder message of a burst: value and arrival time in milliseconds.
struct Tick {
    // Raw controller value: 64 is the rest value, and each step above or below it is one unit of
    // turn, so 65 is +1 and 57 is -7.
    int value;
    // Passed as decodeControl's last argument. The rows vary the gaps between ticks, and one row
    // uses a large start value.
    qint64 ms;
};

}  // namespace

// Needed so a list of Tick can serve as a QTest data column.
Q_DECLARE_METATYPE(QList<Tick>)

class TestDecoding : public QObject {
    Q_OBJECT

private slots:
    void decodeControl_data();
    void decodeControl();
    void everyControlRowIsReachable();
    void performanceMessages_data();
    void performanceMessages();
    void noControlIsAPerformanceMessage();
    void acceleratedEncoder_data();
    void acceleratedEncoder();
    void decodeDeviceStatus_data();
    void decodeDeviceStatus();
    void decodeTransport_data();
    void decodeTransport();
    void names();
};

void TestDecoding::decodeControl_data()
{
    // delta is the signed turn reported for relative controls and 0 for every other control.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<ControlKind>("kind");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("delta");

    const QString miniLab = QStringLiteral("MiniLab 3");
    const auto None = ControlKind::None;
    const auto Control = ControlKind::Control;
    const auto Pad = ControlKind::Pad;
    const auto Knob = ControlKind::Knob;
    const auto Fader = ControlKind::Fader;
    const auto Encoder = ControlKind::Encoder;
    const auto Click = ControlKind::EncoderClick;
    const auto Button = ControlKind::Button;

    // MiniLab 3 pads are channel 10 notes counted from note 24 hex, so note 2C is index 8. A
    // note-on with velocity 0 and a note-off both give value 0.
    QTest::newRow("MiniLab 3 pad 9 pressed") << miniLab << hex("99 2C 64") << Pad << 8 << 100 << 0;
    QTest::newRow("MiniLab 3 pad 9 released by velocity 0") << miniLab << hex("99 2C 00") << Pad
                                                             << 8 << 0 << 0;
    QTest::newRow("MiniLab 3 pad 9 released by note off") << miniLab << hex("89 2C 40") << Pad << 8
                                                          << 0 << 0;
    QTest::newRow("MiniLab 3 pad 1") << miniLab << hex("99 24 01") << Pad << 0 << 1 << 0;
    QTest::newRow("MiniLab 3 pad 16") << miniLab << hex("99 33 7F") << Pad << 15 << 127 << 0;
    // Note 34 lies one past pad 16 (note 33), so it is not decoded.
    QTest::newRow("MiniLab 3 note 52 on channel 10 is no pad") << miniLab << hex("99 34 64") << None
                                                               << 0 << 0 << 0;
    QTest::newRow("MiniLab 3 key on channel 1") << miniLab << hex("90 3C 64") << None << 0 << 0
                                                << 0;
    QTest::newRow("MiniLab 3 knob 1") << miniLab << hex("B0 56 64") << Knob << 0 << 100 << 0;
    // Knobs answer only on channel 1: the same controller on channel 2 gives None.
    QTest::newRow("MiniLab 3 knob 1 on channel 2") << miniLab << hex("B1 56 64") << None << 0 << 0
                                                   << 0;
    QTest::newRow("MiniLab 3 knob 3") << miniLab << hex("B0 59 10") << Knob << 2 << 16 << 0;
    QTest::newRow("MiniLab 3 knob 8") << miniLab << hex("B0 75 00") << Knob << 7 << 0 << 0;
    QTest::newRow("MiniLab 3 fader 1") << miniLab << hex("B0 0E 7F") << Fader << 0 << 127 << 0;
    QTest::newRow("MiniLab 3 fader 4") << miniLab << hex("B0 1F 20") << Fader << 3 << 32 << 0;
    // Encoder delta is the value minus 64: 65 gives +1 and 63 gives -1. The rest value 64 gives a
    // plain Control event with delta 0.
    QTest::newRow("MiniLab 3 encoder right") << miniLab << hex("B0 1C 41") << Encoder << 0 << 65
                                             << 1;
    QTest::newRow("MiniLab 3 encoder left") << miniLab << hex("B0 1C 3F") << Encoder << 0 << 63
                                            << -1;
    QTest::newRow("MiniLab 3 encoder at rest") << miniLab << hex("B0 1C 40") << Control << 0 << 64
                                               << 0;
    // Clicks and buttons report 1 for any nonzero value and 0 for zero, as the Loop row with value
    // 01 also shows.
    QTest::newRow("MiniLab 3 encoder pushed") << miniLab << hex("B0 76 7F") << Click << 0 << 1
                                              << 0;
    QTest::newRow("MiniLab 3 encoder released") << miniLab << hex("B0 76 00") << Click << 0 << 0
                                                << 0;
    // A controller with no mapped row still yields a Control event that carries the raw value.
    QTest::newRow("MiniLab 3 controller 27") << miniLab << hex("B0 1B 05") << Control << 0 << 5
                                             << 0;
    // Button indices match buttonName: 25 Play, 26 Stop, 27 Record, 28 Loop and 33 Tap tempo.
    QTest::newRow("MiniLab 3 Play down") << miniLab << hex("B0 6B 7F") << Button << 25 << 1 << 0;
    QTest::newRow("MiniLab 3 Stop up") << miniLab << hex("B0 6A 00") << Button << 26 << 0 << 0;
    QTest::newRow("MiniLab 3 Loop") << miniLab << hex("B0 69 01") << Button << 28 << 1 << 0;
    QTest::newRow("MiniLab 3 Record") << miniLab << hex("B0 6C 7F") << Button << 27 << 1 << 0;
    QTest::newRow("MiniLab 3 Tap tempo") << miniLab << hex("B0 6D 7F") << Button << 33 << 1 << 0;
    QTest::newRow("MiniLab 3 pad pressure is not mapped") << miniLab << hex("A9 24 32") << None
                                                          << 0 << 0 << 0;
    QTest::newRow("MiniLab 3 pitch bend") << miniLab << hex("E0 00 40") << None << 0 << 0 << 0;

    const QString keyLab = QStringLiteral("KeyLab 49");
    // KeyLab encoders and their click accept any channel. 43 gives delta 3, and 3C on the second
    // encoder number gives -4, both at index 0.
    QTest::newRow("KeyLab encoder on any channel") << keyLab << hex("B5 70 43") << Encoder << 0
                                                   << 67 << 3;
    QTest::newRow("KeyLab second encoder number turns left") << keyLab << hex("B0 72 3C")
                                                             << Encoder << 0 << 60 << -4;
    QTest::newRow("KeyLab encoder at rest") << keyLab << hex("B0 70 40") << Control << 0 << 64
                                            << 0;
    QTest::newRow("KeyLab encoder pushed") << keyLab << hex("B3 73 7F") << Click << 0 << 1 << 0;
    // Knob and fader indices do not follow controller order: 5B is knob 10 while 11 on channel 16
    // is knob 9, and faders 8 and 9 sit on 53 and 55.
    QTest::newRow("KeyLab knob 10") << keyLab << hex("B0 5B 22") << Knob << 9 << 34 << 0;
    QTest::newRow("KeyLab knob 9") << keyLab << hex("BF 11 22") << Knob << 8 << 34 << 0;
    QTest::newRow("KeyLab fader 8") << keyLab << hex("B0 53 22") << Fader << 7 << 34 << 0;
    QTest::newRow("KeyLab fader 9") << keyLab << hex("B0 55 22") << Fader << 8 << 34 << 0;
    QTest::newRow("KeyLab pad 16") << keyLab << hex("99 33 40") << Pad << 15 << 64 << 0;

    const QString essential = QStringLiteral("KeyLab Essential 49");
    // Essential pads end at note 2B, so note 2C gives None, unlike on the MiniLab 3.
    QTest::newRow("KeyLab Essential pad 8") << essential << hex("99 2B 40") << Pad << 7 << 64 << 0;
    QTest::newRow("KeyLab Essential note 44 is no pad") << essential << hex("99 2C 40") << None << 0
                                                        << 0 << 0;
    QTest::newRow("KeyLab Essential button 3") << essential << hex("B0 74 7F") << Button << 3 << 1
                                               << 0;
    // Essential knobs answer only on channel 1, so controller 4A on channel 2 gives None.
    QTest::newRow("KeyLab Essential knob on channel 2") << essential << hex("B1 4A 10") << None
                                                        << 0 << 0 << 0;

    const QString mkII = QStringLiteral("KeyLab mkII 61");
    // On the mkII, controller 1E carries several buttons in its value. 01 decodes as button 16
    // pressed, 10 as button 24 released, and 12 gives None.
    QTest::newRow("KeyLab mkII packed button 16 down") << mkII << hex("B0 1E 01") << Button << 16
                                                       << 1 << 0;
    QTest::newRow("KeyLab mkII packed button 24 up") << mkII << hex("B0 1E 10") << Button << 24
                                                     << 0 << 0;
    QTest::newRow("KeyLab mkII packed value beyond the buttons") << mkII << hex("B0 1E 12") << None
                                                                 << 0 << 0 << 0;
    // The packed row covers controller 1E alone, so 1F is not decoded.
    QTest::newRow("KeyLab mkII packed row covers one controller") << mkII << hex("B0 1F 01")
                                                                  << None << 0 << 0 << 0;
    QTest::newRow("KeyLab mkII controller 27") << mkII << hex("B0 1B 09") << Control << 0 << 9
                                               << 0;
    QTest::newRow("KeyLab mkII button 7") << mkII << hex("B0 18 7F") << Button << 7 << 1 << 0;

    const QString essentialMk3 = QStringLiteral("KeyLab Essential 61 mk3");
    // Essential mk3 pads are channel 11 notes (9A) that do not rise with the pad number: 28 is pad
    // 1, 24 pad 5, 30 pad 9 and 2F pad 16. The same note on channel 10 gives None.
    QTest::newRow("KeyLab Essential mk3 pad 1") << essentialMk3 << hex("9A 28 40") << Pad << 0
                                                << 64 << 0;
    QTest::newRow("KeyLab Essential mk3 pad 5") << essentialMk3 << hex("9A 24 40") << Pad << 4
                                                << 64 << 0;
    QTest::newRow("KeyLab Essential mk3 pad 9") << essentialMk3 << hex("9A 30 40") << Pad << 8
                                                << 64 << 0;
    QTest::newRow("KeyLab Essential mk3 pad 16") << essentialMk3 << hex("9A 2F 40") << Pad << 15
                                                 << 64 << 0;
    QTest::newRow("KeyLab Essential mk3 pad on channel 10") << essentialMk3 << hex("99 28 40")
                                                            << None << 0 << 0 << 0;
    QTest::newRow("KeyLab Essential mk3 knob 9") << essentialMk3 << hex("B0 68 05") << Knob << 8
                                                 << 5 << 0;
    QTest::newRow("KeyLab Essential mk3 fader 1") << essentialMk3 << hex("B0 69 05") << Fader << 0
                                                  << 5 << 0;
    QTest::newRow("KeyLab Essential mk3 Rewind") << essentialMk3 << hex("B0 19 7F") << Button
                                                 << 29 << 1 << 0;
    QTest::newRow("KeyLab Essential mk3 controller 41") << essentialMk3 << hex("B0 29 7F")
                                                        << Control << 0 << 127 << 0;

    const QString keyLabMk3 = QStringLiteral("KeyLab 88 mk3");
    // KeyLab mk3 knobs are relative: 42 gives a Knob event with delta 2 and 3C gives -4. The rest
    // value 40 falls back to Control but keeps the knob index.
    QTest::newRow("KeyLab mk3 relative knob right") << keyLabMk3 << hex("B0 5B 42") << Knob << 0
                                                    << 66 << 2;
    QTest::newRow("KeyLab mk3 relative knob left") << keyLabMk3 << hex("B0 68 3C") << Knob << 8
                                                   << 60 << -4;
    QTest::newRow("KeyLab mk3 relative knob at rest") << keyLabMk3 << hex("B0 5E 40") << Control
                                                      << 2 << 64 << 0;
    QTest::newRow("KeyLab mk3 pad 12") << keyLabMk3 << hex("99 0B 40") << Pad << 11 << 64 << 0;
    QTest::newRow("KeyLab mk3 button 15") << keyLabMk3 << hex("B0 34 7F") << Button << 15 << 1
                                          << 0;
    // This profile's encoder is direct, so 45 gives delta 5 at once, with no burst accumulation.
    QTest::newRow("KeyLab mk3 encoder is direct") << keyLabMk3 << hex("B0 74 45") << Encoder << 0
                                                  << 69 << 5;

    // A null model decodes nothing.
    QTest::newRow("no model") << QString() << hex("99 2C 64") << None << 0 << 0 << 0;
}

void TestDecoding::decodeControl()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, message);
    QFETCH(ControlKind, kind);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(int, delta);

    // testbytes::model gives null for the empty name of the no-model row. Every row passes time 0.
    DecoderState state{testbytes::model(model)};
    const auto byte = [&message](int i) { return std::uint8_t(message.at(i)); };
    const ControlEvent event = qv::labsupport::decodeControl(state, byte(0), byte(1), byte(2), 0);
    QCOMPARE(event.kind, kind);
    QCOMPARE(event.index, index);
    QCOMPARE(event.value, value);
    QCOMPARE(event.delta, delta);
}

// No row of any map may be hidden behind an earlier row.
void TestDecoding::everyControlRowIsReachable()
{
    // Each row must use note-on or controller status, a channel below 16 or anyChannel, and
    // numbers within 0 to 127.
    for (const DeviceModel* m = catalogue(); m->name != nullptr; ++m) {
        const DeviceProfile* profile = profileOf(m);
        for (int r = 0; r < profile->controlCount; ++r) {
            const ControlMapping& row = profile->controlMap[r];
            const bool packed = row.flags & ControlMapping::Packed;
            QVERIFY(row.status == 0x90 || row.status == 0xB0);
            QVERIFY(row.channel < 16 || row.channel == ControlMapping::anyChannel);
            QVERIFY(row.count > 0 && row.first + row.count <= 128);
            // A packed row carries several buttons in one number, so only its first number is
            // sent, with value 1. Every other row sends each of its numbers with value 100.
            for (int n = 0; n < (packed ? 1 : row.count); ++n) {
                DecoderState state{m};
                // anyChannel rows are probed on channel 1.
                const int channel = row.channel == ControlMapping::anyChannel ? 0 : row.channel;
                const int value = packed ? 1 : 100;
                const ControlEvent event = qv::labsupport::decodeControl(
                    state, std::uint8_t(row.status | channel), std::uint8_t(row.first + n),
                    std::uint8_t(value), 0);
                const QByteArray where = QByteArray(m->name) + " row " + QByteArray::number(r)
                                         + " number " + QByteArray::number(row.first + n);
                QVERIFY2(event.kind == row.kind, where.constData());
                // For Control, Encoder and EncoderClick rows only the kind is compared; the index
                // is not checked against row.base + n.
                if (row.kind != ControlKind::Control && row.kind != ControlKind::Encoder
                    && row.kind != ControlKind::EncoderClick)
                    QVERIFY2(event.index == row.base + n, where.constData());
            }
        }
    }
}

void TestDecoding::performanceMessages_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("message"); // status and first data byte
    QTest::addColumn<bool>("performance");

    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("key on, channel 1") << miniLab << hex("90 3C") << true;
    QTest::newRow("key off, channel 16") << miniLab << hex("8F 3C") << true;
    // Channel 10 notes outside the pad range count as played, while pad notes and pad note-offs do
    // not.
    QTest::newRow("note on channel 10 outside the pads") << miniLab << hex("99 3C") << true;
    QTest::newRow("pad 1") << miniLab << hex("99 24") << false;
    QTest::newRow("pad 16 released") << miniLab << hex("89 33") << false;
    // Pressure, pitch bend, modulation and sustain count as performance messages; mapped controls
    // do not.
    QTest::newRow("pad pressure") << miniLab << hex("A9 24") << true;
    QTest::newRow("key pressure") << miniLab << hex("A0 3C") << true;
    QTest::newRow("channel pressure") << miniLab << hex("D0 30") << true;
    QTest::newRow("pitch bend") << miniLab << hex("E0 00") << true;
    QTest::newRow("modulation") << miniLab << hex("B0 01") << true;
    QTest::newRow("sustain, channel 2") << miniLab << hex("B1 40") << true;
    QTest::newRow("encoder") << miniLab << hex("B0 1C") << false;
    QTest::newRow("encoder click") << miniLab << hex("B0 76") << false;
    QTest::newRow("knob 1") << miniLab << hex("B0 56") << false;
    QTest::newRow("fader 1") << miniLab << hex("B0 0E") << false;
    QTest::newRow("Play button") << miniLab << hex("B0 6B") << false;
    // Controllers of the unit's own program and unmapped controllers such as 09 and 07 are not
    // counted as performance.
    QTest::newRow("controller of the unit's own program") << miniLab << hex("B0 4A") << false;
    QTest::newRow("controller 9") << miniLab << hex("B0 09") << false;
    QTest::newRow("another controller") << miniLab << hex("B0 07") << false;
    // Program change, SysEx and system statuses are rejected, as are a data byte in the status
    // position and a status byte as the first data byte.
    QTest::newRow("program change") << miniLab << hex("C0 05") << false;
    QTest::newRow("SysEx") << miniLab << hex("F0 00") << false;
    QTest::newRow("system message") << miniLab << hex("F2 00") << false;
    QTest::newRow("data byte first") << miniLab << hex("3C 64") << false;
    QTest::newRow("status as data byte") << miniLab << hex("90 90") << false;
    QTest::newRow("KeyLab Essential mk3 pad on channel 11")
        << QStringLiteral("KeyLab Essential 61 mk3") << hex("9A 28") << false;
    QTest::newRow("KeyLab Essential mk3 key on channel 11")
        << QStringLiteral("KeyLab Essential 61 mk3") << hex("9A 3C") << true;
    QTest::newRow("KeyLab mk3 pad 1 is note 0") << QStringLiteral("KeyLab 88 mk3") << hex("99 00") << false;
    // On the KeyLab, controller 4A answers on any channel, so on channel 6 it is a control, while
    // modulation on that channel is still performance.
    QTest::newRow("KeyLab knobs answer on any channel") << QStringLiteral("KeyLab 49") << hex("B5 4A") << false;
    QTest::newRow("KeyLab modulation on channel 6") << QStringLiteral("KeyLab 49") << hex("B5 01") << true;
    // A null model makes nothing a performance message.
    QTest::newRow("no model") << QString() << hex("90 3C") << false;
}

void TestDecoding::performanceMessages()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, message);
    QFETCH(bool, performance);

    QCOMPARE(isPerformanceMessage(testbytes::model(model), std::uint8_t(message.at(0)), std::uint8_t(message.at(1))),
             performance);
}

// A control taken for something only played would be shown late and acted
// on late: whatever the second data byte, a performance message of any
// model decodes to no control and does not come from the unit's program.
void TestDecoding::noControlIsAPerformanceMessage()
{
    // Sweeps every model, every channel status from 80 to EF and every pair of data bytes, but
    // only for messages that isPerformanceMessage accepts. A failure names the model and the three
    // bytes in hex.
    for (const DeviceModel* m = catalogue(); m->name != nullptr; ++m) {
        for (int status = 0x80; status < 0xF0; ++status) {
            for (int data1 = 0; data1 < 128; ++data1) {
                if (!isPerformanceMessage(m, std::uint8_t(status), std::uint8_t(data1)))
                    continue;
                for (int data2 = 0; data2 < 128; ++data2) {
                    // A fresh state per message keeps the encoder burst of one message out of the
                    // next.
                    DecoderState state{m};
                    const ControlEvent event = qv::labsupport::decodeControl(
                        state, std::uint8_t(status), std::uint8_t(data1), std::uint8_t(data2), 0);
                    // isOtherProgramMessage must also reject every performance message.
                    const bool foreign
                        = isOtherProgramMessage(m, std::uint8_t(status), std::uint8_t(data1), std::uint8_t(data2));
                    if (event.kind != ControlKind::None || foreign) {
                        const QByteArray where = QByteArray(m->name) + ": "
                                                 + QByteArray::number(status, 16) + " "
                                                 + QByteArray::number(data1, 16) + " "
                                                 + QByteArray::number(data2, 16);
                        QFAIL(where.constData());
                    }
                }
            }
        }
    }
}

void TestDecoding::acceleratedEncoder_data()
{
    QTest::addColumn<QList<Tick>>("ticks");
    // Steps per tick; 0 is a "no event of its own" Control event.
    QTest::addColumn<QList<int>>("steps");

    // A gap of 70 ms or more ends a burst, so each tick here starts a new burst and steps once; 63
    // steps -1.
    QTest::newRow("slow ticks step once each")
        << QList<Tick>{{65, 0}, {65, 70}, {65, 140}, {63, 1000}} << QList<int>{1, 1, 1, -1};
    // The first tick of a burst steps at once. Later ticks within 70 ms of the previous one only
    // add units, and five gathered units make the next step.
    QTest::newRow("burst accumulates, a pause of 70 ms restarts")
        << QList<Tick>{{65, 0}, {65, 30}, {65, 60}, {65, 130}} << QList<int>{1, 0, 0, 1};
    QTest::newRow("five units make a step")
        << QList<Tick>{{69, 0}, {69, 10}} << QList<int>{1, 1};
    // After the first tick, five ticks of one unit each are needed for the next step.
    QTest::newRow("five single units make a step")
        << QList<Tick>{{65, 0}, {65, 10}, {65, 20}, {65, 30}, {65, 40}, {65, 50}}
        << QList<int>{1, 0, 0, 0, 0, 1};
    // Units beyond each step carry over. 67 adds 3 units, so after the first tick the running
    // totals are 3 (no step), 6 (step, 1 left), 4 (no step) and 7 (step, 2 left).
    QTest::newRow("remainder carried over")
        << QList<Tick>{{67, 0}, {67, 10}, {67, 20}, {67, 30}, {67, 40}}
        << QList<int>{1, 0, 1, 0, 1};
    // 84 is 20 units, so each tick after the first gives 20 / 5 = 4 steps.
    QTest::newRow("fast spin gives several steps at once")
        << QList<Tick>{{84, 0}, {84, 10}, {84, 20}} << QList<int>{1, 4, 4};
    // 57 is -7 units, giving -1 with -2 left; 63 then adds -1 to make -3, which is not yet a step.
    QTest::newRow("burst to the left") << QList<Tick>{{60, 0}, {57, 10}, {63, 20}}
                                       << QList<int>{-1, -1, 0};
    // A change of direction does not wait for units: it steps at once, as a new burst would.
    QTest::newRow("direction change steps at once")
        << QList<Tick>{{65, 0}, {63, 10}, {65, 20}} << QList<int>{1, -1, 1};
    // Gaps of 60 ms keep one burst going, although the burst spans 300 ms.
    QTest::newRow("burst measured from the last tick")
        << QList<Tick>{{65, 0}, {65, 60}, {65, 120}, {65, 180}, {65, 240}, {65, 300}}
        << QList<int>{1, 0, 0, 0, 0, 1};
    // The rest value 64 gives a Control event and neither ends nor feeds the burst, so the
    // following 65 only adds its unit.
    QTest::newRow("value 64 leaves the burst alone")
        << QList<Tick>{{65, 0}, {64, 10}, {65, 20}} << QList<int>{1, 0, 0};
    // A first tick at a large clock value still steps once.
    QTest::newRow("first tick at a large clock value")
        << QList<Tick>{{65, Q_INT64_C(9000000000000)}} << QList<int>{1};
}

void TestDecoding::acceleratedEncoder()
{
    QFETCH(QList<Tick>, ticks);
    QFETCH(QList<int>, steps);

    DecoderState state{testbytes::model("MiniLab 3")};
    QList<int> actual;
    for (const Tick& tick : ticks) {
        const ControlEvent event = qv::labsupport::decodeControl(state, 0xB0, 28,
                                                                 std::uint8_t(tick.value), tick.ms);
        // The raw value is passed through whether or not a step is reported.
        QCOMPARE(event.value, tick.value);
        // Encoder events must carry a nonzero delta. Anything else must be a Control event with
        // delta 0, recorded as a 0 step.
        if (event.kind == ControlKind::Encoder) {
            QVERIFY(event.delta != 0);
            actual << event.delta;
        } else {
            QCOMPARE(event.kind, ControlKind::Control);
            QCOMPARE(event.delta, 0);
            actual << 0;
        }
    }
    QCOMPARE(actual, steps);
}

void TestDecoding::decodeDeviceStatus_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");

    const int none = int(DeviceStatusKind::None);
    const int program = int(DeviceStatusKind::Program);
    const int padBank = int(DeviceStatusKind::PadBank);
    // A status message is exactly 12 bytes: the maker header used by testbytes::sysex, then 02 00
    // 40, a type byte (62 program, 63 pad bank), a value below 80 and F7.
    QTest::newRow("program DAW") << hex("F0 00 20 6B 7F 42 02 00 40 62 02 F7") << program << 2;
    QTest::newRow("program Arturia") << hex("F0 00 20 6B 7F 42 02 00 40 62 00 F7") << program << 0;
    QTest::newRow("pad bank B") << hex("F0 00 20 6B 7F 42 02 00 40 63 01 F7") << padBank << 1;
    QTest::newRow("pad bank A") << hex("F0 00 20 6B 7F 42 02 00 40 63 00 F7") << padBank << 0;
    // Another type byte, a value of 80, a length of 11 or 13, another maker byte or a missing F7
    // each give None with value 0.
    QTest::newRow("other type") << hex("F0 00 20 6B 7F 42 02 00 40 64 01 F7") << none << 0;
    QTest::newRow("value 80") << hex("F0 00 20 6B 7F 42 02 00 40 62 80 F7") << none << 0;
    QTest::newRow("11 bytes") << hex("F0 00 20 6B 7F 42 02 00 40 62 F7") << none << 0;
    QTest::newRow("13 bytes") << hex("F0 00 20 6B 7F 42 02 00 40 62 02 00 F7") << none << 0;
    QTest::newRow("other maker") << hex("F0 00 20 6C 7F 42 02 00 40 62 02 F7") << none << 0;
    QTest::newRow("missing F7") << hex("F0 00 20 6B 7F 42 02 00 40 62 02 00") << none << 0;
    QTest::newRow("empty") << QByteArray() << none << 0;
}

void TestDecoding::decodeDeviceStatus()
{
    QFETCH(QByteArray, message);
    QFETCH(int, kind);
    QFETCH(int, value);
    const DeviceStatus status = qv::labsupport::decodeDeviceStatus(message.constData(),
                                                                   std::size_t(message.size()));
    QCOMPARE(int(status.kind), kind);
    QCOMPARE(status.value, value);
}

void TestDecoding::decodeTransport_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("button");

    const QString keyLab = QStringLiteral("KeyLab 25");
    // Transport commands are six-byte real-time SysEx messages: F0 7F, any device id, 06, a
    // command byte and F7.
    QTest::newRow("stop") << keyLab << hex("F0 7F 7F 06 01 F7") << buttonStop;
    QTest::newRow("play") << keyLab << hex("F0 7F 7F 06 02 F7") << buttonPlay;
    // Deferred play (03) maps to Play like 02, while pause (09) has no button and gives 0.
    QTest::newRow("deferred play") << keyLab << hex("F0 7F 7F 06 03 F7") << buttonPlay;
    QTest::newRow("fast forward") << keyLab << hex("F0 7F 7F 06 04 F7") << buttonForward;
    QTest::newRow("rewind") << keyLab << hex("F0 7F 7F 06 05 F7") << buttonRewind;
    QTest::newRow("record") << keyLab << hex("F0 7F 7F 06 06 F7") << buttonRecord;
    QTest::newRow("pause has no button") << keyLab << hex("F0 7F 7F 06 09 F7") << 0;
    QTest::newRow("any device id") << keyLab << hex("F0 7F 00 06 02 F7") << buttonPlay;
    // Only a profile with transport enabled decodes these, so the MiniLab 3, the KeyLab mk3 and a
    // null model all give 0.
    QTest::newRow("MiniLab 3 has no transport commands")
        << QStringLiteral("MiniLab 3") << hex("F0 7F 7F 06 02 F7") << 0;
    QTest::newRow("KeyLab mk3 has no transport commands")
        << QStringLiteral("KeyLab 49 mk3") << hex("F0 7F 7F 06 02 F7") << 0;
    QTest::newRow("no model") << QString() << hex("F0 7F 7F 06 02 F7") << 0;
    // A seventh byte, a sub-id other than 06, or the non-real-time 7E each give 0.
    QTest::newRow("7 bytes") << keyLab << hex("F0 7F 7F 06 02 00 F7") << 0;
    QTest::newRow("not a command") << keyLab << hex("F0 7F 7F 07 02 F7") << 0;
    QTest::newRow("non-real-time") << keyLab << hex("F0 7E 7F 06 02 F7") << 0;
}

void TestDecoding::decodeTransport()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, message);
    QFETCH(int, button);
    QCOMPARE(qv::labsupport::decodeTransport(testbytes::model(model), message.constData(),
                                             std::size_t(message.size())),
             button);
}

void TestDecoding::names()
{
    // Note 60 is C4, so note 0 is C-1. The octave is floored for negative notes, so -1 is B-2.
    QCOMPARE(noteName(60), std::string("C4"));
    QCOMPARE(noteName(0), std::string("C-1"));
    QCOMPARE(noteName(61), std::string("C#4"));
    QCOMPARE(noteName(59), std::string("B3"));
    QCOMPARE(noteName(127), std::string("G9"));
    QCOMPARE(noteName(-1), std::string("B-2"));

    // The named buttons are 25 to 30 and 33. Any other number, including 31 and 0, prints as
    // "Button" followed by the number.
    QCOMPARE(buttonName(25), std::string("Play"));
    QCOMPARE(buttonName(26), std::string("Stop"));
    QCOMPARE(buttonName(27), std::string("Record"));
    QCOMPARE(buttonName(28), std::string("Loop"));
    QCOMPARE(buttonName(29), std::string("Rewind"));
    QCOMPARE(buttonName(30), std::string("Forward"));
    QCOMPARE(buttonName(33), std::string("Tap tempo"));
    QCOMPARE(buttonName(31), std::string("Button 31"));
    QCOMPARE(buttonName(0), std::string("Button 0"));
}

// Runs without a QApplication; the moc include supplies the meta-object for the Q_OBJECT class
// defined here.
QTEST_APPLESS_MAIN(TestDecoding)
#include "tst_decoding.moc"
