/*
 * Checks that describeMessage turns raw MIDI bytes into the one-line meaning shown in the log,
 * both with a catalogue model and with none. Each data row pairs a model name, a message and the
 * exact expected text. The test looks the model up with testbytes::model and runs the message's
 * first three bytes through decodeControl on a fresh DecoderState, which gives the ControlEvent
 * the link would pass along. It then compares the description and requires every shorter cut of
 * the message to still describe as something. Two more tests cover encoder steps building up
 * across one DecoderState and a null buffer that claims a length.
 */
#include "device/labsupport/decoding.h"
#include "device/labsupport/meaning.h"
#include "testbytes.h"

#include <QtTest>

using namespace qv::labsupport;
using testbytes::hex;
using testbytes::sysex;

namespace {

// Adapts describeMessage to QByteArray input; when a caller passes no event, the ControlEvent is
// value-initialized.
QString describe(const DeviceModel* model, const QByteArray& bytes, const ControlEvent& control = {})
{
    // QByteArray::size is an int that is never negative, so the cast to std::size_t keeps its
    // value.
    return QString::fromStdString(describeMessage(model, bytes.constData(), std::size_t(bytes.size()), control));
}

// What the link hands over with a channel message: the decoder's event on a
// fresh connection.
ControlEvent firstEvent(const DeviceModel* model, const QByteArray& bytes)
{
    // Bytes past the end read as 0, so a cut message such as "99 2C" decodes with velocity 0, and
    // a bare status byte decodes with note 0 and velocity 0.
    const auto byteAt = [&bytes](int i) { return i < bytes.size() ? std::uint8_t(bytes[i]) : std::uint8_t(0); };
    // A new state for each call, so nothing carries over from an earlier message; the last
    // argument to decodeControl is the time in ms, fixed at 0 here.
    DecoderState state{model};
    return decodeControl(state, byteAt(0), byteAt(1), byteAt(2), 0);
}

}  // namespace

// Qt Test case: each private slot runs as a test, and describeMessage_data feeds describeMessage
// one row at a time through QFETCH.
class TestMeaning : public QObject {
    Q_OBJECT

private slots:
    void describeMessage_data();
    void describeMessage();
    void encoderStepsComeFromTheConnection();
    void noBytes();
};

void TestMeaning::describeMessage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("meaning");

    const QString miniLab = QStringLiteral("MiniLab 3");
    const QString keyLab = QStringLiteral("KeyLab 49");
    const QString mkII = QStringLiteral("KeyLab mkII 61");
    const QString keyLabMk3 = QStringLiteral("KeyLab 88 mk3");
    const QString essential = QStringLiteral("KeyLab Essential 49");
    // An empty name stands for no model; rows built with it show how the same bytes read without
    // one.
    const QString none;

    // System Exclusive
    QTest::newRow("identity reply with a three-byte maker")
        << miniLab << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 02 01 02 03 04 F7")
        << "Identity: maker 00 20 6B, family 2, model 260, version 4.3.2.1";
    QTest::newRow("identity reply with a one-byte maker, no model known")
        << none << hex("F0 7E 10 06 02 41 01 00 02 00 05 06 07 08 F7")
        << "Identity: maker 41, family 1, model 2, version 8.7.6.5";
    // One version byte missing makes the reply too short to read as identity, so it falls back to
    // plain SysEx instead of taking F7 as data.
    QTest::newRow("identity reply one byte short is plain SysEx")
        << miniLab << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 02 01 02 03 F7") << "SysEx";
    QTest::newRow("pad bank A") << miniLab << sysex("02 00 40 63 00 F7") << "Pad bank A";
    QTest::newRow("pad bank B") << miniLab << sysex("02 00 40 63 01 F7") << "Pad bank B";
    // Program numbers 0 to 2 have names; any other number, as in the row for 5, is printed as a
    // number.
    QTest::newRow("program 0 is the unit's own") << miniLab << sysex("02 00 40 62 00 F7")
                                                 << "Program Arturia";
    QTest::newRow("program 1 is User") << miniLab << sysex("02 00 40 62 01 F7") << "Program User";
    QTest::newRow("program 2 is DAW") << miniLab << sysex("02 00 40 62 02 F7") << "Program DAW";
    QTest::newRow("program without a name goes by number") << miniLab << sysex("02 00 40 62 05 F7")
                                                           << "Program 5";
    // A byte of 0x80 or more where the program value belongs is not valid SysEx data, so the
    // status is not decoded.
    QTest::newRow("status with an 8-bit value is plain SysEx") << miniLab << sysex("02 00 40 62 80 F7")
                                                               << "SysEx";
    // MMC is named only where the model's rows expect a button for it. Device ID 7F and 00 are
    // both accepted. Pause has no button, and the same Play bytes from the model in the row below
    // stay plain SysEx.
    QTest::newRow("MMC play from a KeyLab is its Play button") << keyLab << hex("F0 7F 7F 06 02 F7")
                                                               << "Play (MMC)";
    QTest::newRow("MMC record from a KeyLab") << keyLab << hex("F0 7F 00 06 06 F7") << "Record (MMC)";
    QTest::newRow("MMC pause has no button") << keyLab << hex("F0 7F 7F 06 09 F7") << "SysEx";
    QTest::newRow("MMC from a MiniLab 3 is plain SysEx") << miniLab << hex("F0 7F 7F 06 02 F7") << "SysEx";
    QTest::newRow("unknown SysEx") << miniLab << hex("F0 01 02 F7") << "SysEx";
    // Cut-off SysEx, even a lone F0, is still reported as SysEx.
    QTest::newRow("SysEx cut short before its F7") << miniLab << hex("F0 00 01") << "SysEx";
    QTest::newRow("lone F0") << miniLab << hex("F0") << "SysEx";

    // Not channel messages
    QTest::newRow("empty") << miniLab << QByteArray() << "System message";
    QTest::newRow("data bytes without a status") << miniLab << hex("3C 64") << "System message";
    QTest::newRow("song position") << miniLab << hex("F2 00 00") << "System message";
    QTest::newRow("lone F7") << miniLab << hex("F7") << "System message";
    QTest::newRow("clock") << miniLab << hex("F8") << "System message";

    // The unit's own program
    QTest::newRow("MiniLab 3 knob of its own program") << miniLab << hex("B0 4A 10")
                                                      << "Control of another program (not DAW)";
    QTest::newRow("controller 9 on channel 1 from a KeyLab") << keyLab << hex("B0 09 01")
                                                             << "Control of another program (not DAW)";
    QTest::newRow("controller 9 without a model is a control change")
        << none << hex("B0 09 01") << "Control change 9 = 1, channel 1";

    // Controls through the control map
    QTest::newRow("pad pressed") << miniLab << hex("99 2C 64") << "Pad 9 pressed, velocity 100";
    QTest::newRow("pad released by velocity 0") << miniLab << hex("99 2C 00") << "Pad 9 released";
    QTest::newRow("pad released by note off") << miniLab << hex("89 24 40") << "Pad 1 released";
    // firstEvent fills the missing velocity with 0, which reads as a release.
    QTest::newRow("pad without its velocity is released") << miniLab << hex("99 2C") << "Pad 9 released";
    QTest::newRow("knob") << miniLab << hex("B0 75 05") << "Knob 8 = 5";
    // A relative knob prints the raw value, 0x42 = 66, not a step.
    QTest::newRow("relative knob shows the value sent") << keyLabMk3 << hex("B0 5B 42") << "Knob 1 = 66";
    QTest::newRow("fader") << miniLab << hex("B0 1F 50") << "Fader 4 = 80";
    // The encoder sends offsets around 0x40: 0x41 is +1, 0x3F is −1, and 0x40 gives no event (row
    // further down).
    QTest::newRow("encoder right") << miniLab << hex("B0 1C 41") << "Main encoder +1";
    QTest::newRow("encoder left") << miniLab << hex("B0 1C 3F") << "Main encoder -1";
    // Direct encoder steps are value − 0x40: 0x43 gives +3 and 0x3C gives −4. The first row is on
    // channel 6 (B5) and is still recognised.
    QTest::newRow("direct encoder by three") << keyLab << hex("B5 70 43") << "Main encoder +3";
    QTest::newRow("direct encoder back by four") << keyLab << hex("B0 72 3C") << "Main encoder -4";
    QTest::newRow("encoder at rest") << miniLab << hex("B0 1C 40") << "Control (no event of its own)";
    QTest::newRow("mapped control without an event") << miniLab << hex("B0 1B 10")
                                                     << "Control (no event of its own)";
    // 7F reads as pressed or down, and 00 as released or up.
    QTest::newRow("encoder pushed") << miniLab << hex("B0 76 7F") << "Main encoder pressed";
    QTest::newRow("encoder released") << miniLab << hex("B0 76 00") << "Main encoder released";
    QTest::newRow("named button down") << miniLab << hex("B0 6B 7F") << "Play down";
    QTest::newRow("named button up") << miniLab << hex("B0 6D 00") << "Tap tempo up";
    QTest::newRow("unnamed button") << essential << hex("B0 74 7F") << "Button 3 down";
    // The button number comes from the model's map, not from the controller number: controller
    // 0x1E gives button 16 here.
    QTest::newRow("packed button") << mkII << hex("B0 1E 01") << "Button 16 down";

    // Plain MIDI
    QTest::newRow("key on") << miniLab << hex("90 3C 5A") << "Note 60 (C4) on, velocity 90, channel 1";
    QTest::newRow("key off") << miniLab << hex("80 3C 00") << "Note 60 (C4) off, channel 1";
    QTest::newRow("key on with velocity 0 is off") << miniLab << hex("92 40 00") << "Note 64 (E4) off, channel 3";
    QTest::newRow("key on without its velocity is off") << miniLab << hex("90 3C") << "Note 60 (C4) off, channel 1";
    // A status byte alone decodes as note 0 with velocity 0, which reads as off.
    QTest::newRow("note status alone") << miniLab << hex("90") << "Note 0 (C-1) off, channel 1";
    QTest::newRow("pad note without a model is a note") << none << hex("99 2C 64")
                                                        << "Note 44 (G#2) on, velocity 100, channel 10";
    QTest::newRow("pad pressure") << miniLab << hex("A9 24 32") << "Pad 1 pressure 50";
    // Without a model, 16 pads from note 36 are assumed: 0x33 = 51, and 51 − 36 = 15 gives pad 16.
    QTest::newRow("pad pressure without a model counts 16 pads") << none << hex("A9 33 01")
                                                                 << "Pad 16 pressure 1";
    // Note 44 would be pad 9, which is beyond this model's pads, so it reads as plain key
    // pressure.
    QTest::newRow("pressure beyond the model's pads is key pressure")
        << essential << hex("A9 2C 10") << "Key pressure 44 (G#2) = 16";
    QTest::newRow("key pressure on channel 1") << miniLab << hex("A0 24 32") << "Key pressure 36 (C2) = 50";
    QTest::newRow("control change on another channel") << miniLab << hex("B1 56 64")
                                                       << "Control change 86 = 100, channel 2";
    // C0 05 is program 6, because displayed program numbers start at 1.
    QTest::newRow("program change counts from 1") << miniLab << hex("C0 05") << "Program change 6, channel 1";
    QTest::newRow("channel pressure") << miniLab << hex("D0 30") << "Channel pressure 48";
    // Bend = LSB + MSB × 128 − 8192: 00 40 gives 0, 7F 7F gives 16383 − 8192 = 8191, and missing
    // data reads as 00 00, which gives −8192.
    QTest::newRow("pitch bend at rest") << miniLab << hex("E0 00 40") << "Pitch bend 0";
    QTest::newRow("pitch bend down to the end") << miniLab << hex("E0 00 00") << "Pitch bend -8192";
    QTest::newRow("pitch bend up to the end") << miniLab << hex("E0 7F 7F") << "Pitch bend 8191";
    QTest::newRow("pitch bend without its data") << miniLab << hex("E0") << "Pitch bend -8192";
}

void TestMeaning::describeMessage()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, message);
    QFETCH(QString, meaning);

    const DeviceModel* row = testbytes::model(model);
    // A named model that is not in the catalogue fails here instead of quietly testing the
    // no-model path.
    QVERIFY(model.isEmpty() || row != nullptr);
    QCOMPARE(describe(row, message, firstEvent(row, message)), meaning);

    // Whatever is left of it after a cut still reads as something.
    for (int size = 0; size < message.size(); ++size) {
        const QByteArray cut = message.left(size);
        QVERIFY(!describe(row, cut, firstEvent(row, cut)).isEmpty());
    }
}

// A fast spin adds up in the connection's decoder: the log tells the steps
// the program took, not the offsets the encoder sent.
void TestMeaning::encoderStepsComeFromTheConnection()
{
    const DeviceModel* miniLab = testbytes::model(QStringLiteral("MiniLab 3"));
    DecoderState state{miniLab};
    QStringList meanings;
    // One DecoderState is used for three calls at 0, 10 and 20 ms. Two quick 0x54 bytes (offset
    // 0x54 − 0x40 = 20) read +1 and then +4, and 0x3F reverses to −1. The text follows the
    // decoder's event, not the byte's offset.
    for (const auto& [value, ms] : {std::pair{84, 0}, std::pair{84, 10}, std::pair{63, 20}}) {
        const QByteArray message = hex("B0 1C") + char(value);
        meanings << describe(miniLab, message, decodeControl(state, 0xB0, 0x1C, std::uint8_t(value), ms));
    }
    QCOMPARE(meanings, (QStringList{"Main encoder +1", "Main encoder +4", "Main encoder -1"}));
}

void TestMeaning::noBytes()
{
    const DeviceModel* miniLab = testbytes::model(QStringLiteral("MiniLab 3"));
    // A null pointer that claims three bytes must read as a system message.
    QCOMPARE(qv::labsupport::describeMessage(miniLab, static_cast<const std::uint8_t*>(nullptr), 3),
             std::string("System message"));
}

// Runs the tests without creating a QApplication.
QTEST_APPLESS_MAIN(TestMeaning)
#include "tst_meaning.moc"
