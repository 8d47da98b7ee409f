/*
 * Checks the builders that write outgoing device messages: connect, release, give-back, display
 * text, value popups, pad colours and button lights. Each builder takes a model, a caller's buffer
 * and its capacity, and returns the number of bytes written, with 0 meaning nothing. The local
 * build helper gives each builder a guarded buffer, fails if anything changes past the capacity,
 * and returns the bytes. Data rows then compare those bytes with exact expected hex for each
 * model. Other tests cover the profile's foreign-controller check, exact-fit and one-short
 * capacities, and a sweep of extreme inputs over every catalogue model that requires well-formed
 * SysEx.
 */
#include "device/labsupport/messages.h"
#include "testbytes.h"

#include <QtTest>

#include <vector>

using namespace qv::labsupport;
using testbytes::hex;
using testbytes::sysex;

namespace {

// Builds into a buffer with a guard region behind the given capacity and
// fails the test if the builder touched the guard.
template <typename Build>
QByteArray build(Build&& builder, std::size_t capacity = messageBufferSize)
{
    // Bytes past the capacity are set to 0xA5, so a write of up to 64 bytes beyond it changes a
    // byte the check can see.
    constexpr std::size_t guard = 64;
    std::vector<std::uint8_t> buffer(capacity + guard, 0xA5);
    const std::size_t length = builder(buffer.data(), capacity);
    // QVERIFY returns from the enclosing function on failure, so the checks sit in a lambda that
    // returns void and is called at once. That lets build itself still return a value.
    [&] {
        QVERIFY(length <= capacity);
        for (std::size_t i = capacity; i < buffer.size(); ++i)
            QVERIFY2(buffer[i] == 0xA5, "builder wrote past its capacity");
    }();
    // Only the reported length is kept; a length of 0 gives an empty array, which is how the rows
    // express "builds nothing".
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(length));
}

// The bytes of one or more System Exclusive messages: F0 ... F7 each, with
// nothing but 7-bit data in between.
bool isSysExSequence(const QByteArray& bytes)
{
    // Fails on a nested F0, an F7 with no open F0, any byte outside a message, or a data byte of
    // 0x80 or more. Ending inside a message also fails; empty input passes.
    bool inside = false;
    for (char c : bytes) {
        const auto b = std::uint8_t(c);
        if (b == 0xF0) {
            if (inside)
                return false;
            inside = true;
        } else if (b == 0xF7) {
            if (!inside)
                return false;
            inside = false;
        } else if (!inside || b >= 0x80) {
            return false;
        }
    }
    return !inside;
}

QByteArray spaces(int count)
{
    return QByteArray(count, ' ');
}

}  // namespace

// Each data function feeds its matching test one row at a time through QFETCH.
class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void connectAndRelease_data();
    void connectAndRelease();
    void displayText_data();
    void displayText();
    void absentTextCountsAsEmpty();
    void valuePopup_data();
    void valuePopup();
    void padColour_data();
    void padColour();
    void buttonLight_data();
    void buttonLight();
    void foreignControl_data();
    void foreignControl();
    void boundedBuffer();
    void everyMessageFitsAndIsWellFormed_data();
    void everyMessageFitsAndIsWellFormed();
};

void TestMessages::connectAndRelease_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("connect");
    QTest::addColumn<QByteArray>("release");
    QTest::addColumn<QByteArray>("giveBack");

    // Both display lines blank on a 16-column model: two runs of 16 spaces.
    const QByteArray emptyLines16 = sysex("04 00 60 01") + spaces(16) + hex("00 02") + spaces(16)
                                    + hex("00 F7");
    // Give-back for this model blanks the display and then repeats the release bytes, so giveBack
    // ends with the release message.
    QTest::newRow("MiniLab 3") << QStringLiteral("MiniLab 3") << sysex("02 02 40 6A 21 F7")
                               << sysex("02 02 40 6A 20 F7")
                               << sysex("04 02 60 01 00 02 00 F7") + sysex("02 02 40 6A 20 F7");
    // This model has a connect message but no release; give-back only blanks the display.
    QTest::newRow("KeyLab") << QStringLiteral("KeyLab 88") << sysex("02 00 40 02 01 F7")
                            << QByteArray() << emptyLines16;
    QTest::newRow("KeyLab Essential") << QStringLiteral("KeyLab Essential 61") << QByteArray()
                                      << QByteArray() << emptyLines16;
    QTest::newRow("KeyLab mkII") << QStringLiteral("KeyLab mkII 49") << QByteArray()
                                 << QByteArray() << emptyLines16;
    QTest::newRow("KeyLab Essential mk3")
        << QStringLiteral("KeyLab Essential 88 mk3")
        << sysex("02 0F 40 5A 01 F7") + sysex("21 11 40 02 00 01 F7") << sysex("02 0F 40 5A 00 F7")
        << sysex("04 01 60 12 01 00 02 00 00 F7") + sysex("02 0F 40 5A 00 F7");
    QTest::newRow("KeyLab mk3")
        << QStringLiteral("KeyLab 61 mk3") << sysex("00 02 05 01 F7") + sysex("00 02 07 01 F7")
        << sysex("00 02 05 00 F7")
        << sysex("00 02 04 0C 00 00 01 01 00 02 7F 7F 7F 00 03 00 04 01 00 05 7F 7F 7F 00 F7")
               + sysex("00 02 05 00 F7");
    // Without a model, every builder returns 0.
    QTest::newRow("no model") << QString() << QByteArray() << QByteArray() << QByteArray();
}

void TestMessages::connectAndRelease()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, connect);
    QFETCH(QByteArray, release);
    QFETCH(QByteArray, giveBack);
    const DeviceModel* m = testbytes::model(model);

    // Each lambda adapts a builder to build's (buffer, capacity) call. Comparing hex strings makes
    // a failure print both messages readably.
    QCOMPARE(build([m](auto* b, auto n) { return buildConnect(m, b, n); }).toHex(' '),
             connect.toHex(' '));
    QCOMPARE(build([m](auto* b, auto n) { return buildRelease(m, b, n); }).toHex(' '),
             release.toHex(' '));
    QCOMPARE(build([m](auto* b, auto n) { return buildGiveBack(m, b, n); }).toHex(' '),
             giveBack.toHex(' '));
}

void TestMessages::displayText_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<QByteArray>("message");

    // 40 characters, longer than every line limit in the rows below.
    const QByteArray forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    const QString miniLab = QStringLiteral("MiniLab 3");
    // Written out in full, this row shows the six bytes that sysex() puts before the shorter rows'
    // bytes.
    QTest::newRow("MiniLab 3 Piano / Bank 0")
        << miniLab << QByteArray("Piano") << QByteArray("Bank 0")
        << hex("F0 00 20 6B 7F 42 04 02 60 01 50 69 61 6E 6F 00 02 42 61 6E 6B 20 30 00 F7");
    QTest::newRow("MiniLab 3 cuts lines to 30")
        << miniLab << forty << forty
        << sysex("04 02 60 01") + forty.left(30) + hex("00 02") + forty.left(30) + hex("00 F7");
    // Bytes outside printable ASCII become '?'. The two-byte sequence C3 A9 gives a single '?',
    // and so do 01, 7F and FF each.
    QTest::newRow("MiniLab 3 bytes outside printable ASCII")
        << miniLab << QByteArray("A\xC3\xA9" "B\x01" "C\x7F") << QByteArray("\xFF")
        << sysex("04 02 60 01") + "A?B?C?" + hex("00 02") + "?" + hex("00 F7");
    // Lone continuation bytes 80 and 81 produce nothing and use no room: after 29 x's only "y"
    // fits the 30 limit, and "z" is cut.
    QTest::newRow("MiniLab 3 continuation bytes do not count towards the limit")
        << miniLab << QByteArray(29, 'x') + "\x80\x81" "yz" << QByteArray()
        << sysex("04 02 60 01") + QByteArray(29, 'x') + "y" + hex("00 02 00 F7");

    // These models pad each line with spaces to exactly 16: "Piano" is 5 characters, plus 11
    // spaces.
    QTest::newRow("KeyLab pads lines to 16")
        << QStringLiteral("KeyLab 49") << QByteArray("Piano") << QByteArray("Bank 0")
        << sysex("04 00 60 01") + "Piano" + spaces(11) + hex("00 02") + "Bank 0" + spaces(10)
               + hex("00 F7");
    QTest::newRow("KeyLab cuts lines to 16")
        << QStringLiteral("KeyLab 25") << forty << QByteArray()
        << sysex("04 00 60 01") + forty.left(16) + hex("00 02") + spaces(16) + hex("00 F7");
    QTest::newRow("KeyLab Essential as KeyLab")
        << QStringLiteral("KeyLab Essential 49") << QByteArray("Piano") << forty
        << sysex("04 00 60 01") + "Piano" + spaces(11) + hex("00 02") + forty.left(16)
               + hex("00 F7");
    QTest::newRow("KeyLab mkII as KeyLab")
        << QStringLiteral("KeyLab mkII 88") << QByteArray() << QByteArray("Bank 0")
        << sysex("04 00 60 01") + spaces(16) + hex("00 02") + "Bank 0" + spaces(10)
               + hex("00 F7");
    QTest::newRow("KeyLab Essential mk3")
        << QStringLiteral("KeyLab Essential 49 mk3") << QByteArray("Piano") << forty
        << sysex("04 01 60 12 01") + "Piano" + hex("00 02") + forty.left(18) + hex("00 00 F7");
    QTest::newRow("KeyLab mk3")
        << QStringLiteral("KeyLab 49 mk3") << forty << QByteArray("Bank 0")
        << sysex("00 02 04 0C 00") + forty.left(18) + hex("00 01 01 00 02 7F 7F 7F 00 03")
               + "Bank 0" + hex("00 04 01 00 05 7F 7F 7F 00 F7");
}

void TestMessages::displayText()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(QByteArray, message);
    const DeviceModel* m = testbytes::model(model);

    const QByteArray built = build([&](auto* b, auto n) {
        return buildDisplayText(m, b, n, line1.constData(), line2.constData());
    });
    QCOMPARE(built.toHex(' '), message.toHex(' '));
}

// Null text pointers build the same bytes as empty strings. On this model a value popup, even with
// null lines, builds exactly the blank display text.
void TestMessages::absentTextCountsAsEmpty()
{
    const DeviceModel* m = testbytes::model("KeyLab 49");
    QCOMPARE(build([m](auto* b, auto n) { return buildDisplayText(m, b, n, nullptr, nullptr); }),
             build([m](auto* b, auto n) { return buildDisplayText(m, b, n, "", ""); }));
    QCOMPARE(build([m](auto* b, auto n) { return buildValuePopup(m, b, n, 1, 5, nullptr, nullptr); }),
             build([m](auto* b, auto n) { return buildDisplayText(m, b, n, "", ""); }));
}

void TestMessages::valuePopup_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("line1");
    QTest::addColumn<QByteArray>("line2");
    QTest::addColumn<QByteArray>("message");

    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("MiniLab 3 knob")
        << miniLab << 1 << 100 << QByteArray("Keys volume") << QByteArray("100")
        << sysex("04 02 60 1F 03 01 64 00 00 01") + "Keys volume" + hex("00 02") + "100"
               + hex("00 F7");
    // Values are clamped to 0..127, so 200 is sent as 7F; the line text "200" is kept as given.
    QTest::newRow("MiniLab 3 fader with value clamped to 127")
        << miniLab << 2 << 200 << QByteArray("Reverb") << QByteArray("200")
        << sysex("04 02 60 1F 04 01 7F 00 00 01") + "Reverb" + hex("00 02") + "200"
               + hex("00 F7");
    QTest::newRow("MiniLab 3 negative value clamped to 0")
        << miniLab << 1 << -5 << QByteArray("Pan") << QByteArray("-5")
        << sysex("04 02 60 1F 03 01 00 00 00 01") + "Pan" + hex("00 02") + "-5" + hex("00 F7");
    // An unknown style, 7 here, builds the same bytes as style 1.
    QTest::newRow("MiniLab 3 unknown style looks like a knob")
        << miniLab << 7 << 1 << QByteArray() << QByteArray()
        << sysex("04 02 60 1F 03 01 01 00 00 01 00 02 00 F7");
    // This model cuts popup lines to 12 characters: "Volume of the keys" becomes "Volume of th".
    QTest::newRow("KeyLab Essential mk3 knob cuts lines to 12")
        << QStringLiteral("KeyLab Essential 61 mk3") << 1 << 64
        << QByteArray("Volume of the keys") << QByteArray("64")
        << sysex("04 01 60 14 01") + "Volume of th" + hex("00 02") + "64"
               + hex("00 03 40 00 01 F7");
    QTest::newRow("KeyLab Essential mk3 fader")
        << QStringLiteral("KeyLab Essential 61 mk3") << 2 << 127 << QByteArray("Drums")
        << QByteArray("127")
        << sysex("04 01 60 15 01") + "Drums" + hex("00 02") + "127" + hex("00 03 7F 00 01 F7");
    QTest::newRow("KeyLab mk3 fader, line 2 first")
        << QStringLiteral("KeyLab 88 mk3") << 2 << 10 << QByteArray("Chorus") << QByteArray("10")
        << sysex("00 02 04 1D 00") + "10" + hex("00 01") + "Chorus"
               + hex("00 02 0A 00 03 01 00 04 7F 7F 7F 00 F7");
    // "Volume of the keys" is exactly 18 characters, the limit; the rest is cut.
    QTest::newRow("KeyLab mk3 knob cuts lines to 18")
        << QStringLiteral("KeyLab 88 mk3") << 1 << 0 << QByteArray("Volume of the keys and more")
        << QByteArray("0")
        << sysex("00 02 04 1C 00") + "0" + hex("00 01") + "Volume of the keys"
               + hex("00 02 00 00 03 01 00 04 7F 7F 7F 00 F7");
    // Models without a popup fall back to display text padded to 16: "Reverb" plus 10 spaces, and
    // "90" plus 14.
    QTest::newRow("KeyLab mkII shows display text instead")
        << QStringLiteral("KeyLab mkII 61") << 2 << 90 << QByteArray("Reverb") << QByteArray("90")
        << sysex("04 00 60 01") + "Reverb" + spaces(10) + hex("00 02") + "90" + spaces(14)
               + hex("00 F7");
    QTest::newRow("KeyLab shows display text instead")
        << QStringLiteral("KeyLab 25") << 1 << 90 << QByteArray("Pan") << QByteArray("90")
        << sysex("04 00 60 01") + "Pan" + spaces(13) + hex("00 02") + "90" + spaces(14)
               + hex("00 F7");
}

void TestMessages::valuePopup()
{
    QFETCH(QString, model);
    QFETCH(int, style);
    QFETCH(int, value);
    QFETCH(QByteArray, line1);
    QFETCH(QByteArray, line2);
    QFETCH(QByteArray, message);
    const DeviceModel* m = testbytes::model(model);

    const QByteArray built = build([&](auto* b, auto n) {
        return buildValuePopup(m, b, n, style, value, line1.constData(), line2.constData());
    });
    QCOMPARE(built.toHex(' '), message.toHex(' '));
}

void TestMessages::padColour_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("pad");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QByteArray>("message");

    // Components arrive halved: the colour (255, 128, 0) is (127, 64, 0).
    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("MiniLab 3 pad 9 orange") << miniLab << 8 << 127 << 64 << 0
                                            << hex("F0 00 20 6B 7F 42 02 02 16 44 7F 40 00 F7");
    // The pad byte is 0x34 + pad for pads 0 to 7 and 0x3C + pad for 8 to 15, so pad 8 is 0x44 and
    // pad 15 is 0x4B.
    QTest::newRow("MiniLab 3 pad 1") << miniLab << 0 << 1 << 2 << 3
                                     << sysex("02 02 16 34 01 02 03 F7");
    QTest::newRow("MiniLab 3 pad 8") << miniLab << 7 << 1 << 2 << 3
                                     << sysex("02 02 16 3B 01 02 03 F7");
    QTest::newRow("MiniLab 3 pad 16") << miniLab << 15 << 1 << 2 << 3
                                      << sysex("02 02 16 4B 01 02 03 F7");
    // Components are clamped to 0..127: 300 becomes 7F and −4 becomes 00.
    QTest::newRow("MiniLab 3 components clamped") << miniLab << 2 << 300 << -4 << 127
                                                  << sysex("02 02 16 36 7F 00 7F F7");
    // Pad indexes start at 0; any index outside 0..15 here builds nothing.
    QTest::newRow("MiniLab 3 pad 17 builds nothing") << miniLab << 16 << 1 << 2 << 3
                                                     << QByteArray();
    QTest::newRow("MiniLab 3 pad 0 builds nothing") << miniLab << -1 << 1 << 2 << 3
                                                    << QByteArray();

    // For this model any positive component lights the pad fully (7F), and all zero or negative
    // components leave it dark. The pad byte is 0x70 + pad: 0x70, 0x73 and 0x7F for pads 0, 3 and
    // 15.
    QTest::newRow("KeyLab pad lit") << QStringLiteral("KeyLab 49") << 0 << 0 << 0 << 1
                                    << sysex("02 00 10 70 7F F7");
    QTest::newRow("KeyLab pad dark") << QStringLiteral("KeyLab 49") << 15 << 0 << 0 << 0
                                     << sysex("02 00 10 7F 00 F7");
    QTest::newRow("KeyLab negative components are dark")
        << QStringLiteral("KeyLab 49") << 3 << -1 << -1 << -1 << sysex("02 00 10 73 00 F7");
    QTest::newRow("KeyLab 25 has no pads") << QStringLiteral("KeyLab 25") << 0 << 127 << 127
                                           << 127 << QByteArray();
    // Components are divided by 4 with integer division: 127, 64 and 8 become 1F, 10 and 02. In
    // the mkII row, 3, 4 and 5 become 00, 01 and 01 the same way.
    QTest::newRow("KeyLab Essential quarter components")
        << QStringLiteral("KeyLab Essential 49") << 7 << 127 << 64 << 8
        << sysex("02 00 16 77 1F 10 02 F7");
    QTest::newRow("KeyLab Essential has 8 pads")
        << QStringLiteral("KeyLab Essential 49") << 8 << 127 << 64 << 8 << QByteArray();
    QTest::newRow("KeyLab mkII pad 16") << QStringLiteral("KeyLab mkII 88") << 15 << 3 << 4 << 5
                                        << sysex("02 00 16 7F 00 01 01 F7");
    QTest::newRow("KeyLab Essential mk3 pad 16")
        << QStringLiteral("KeyLab Essential 88 mk3") << 15 << 127 << 64 << 0
        << sysex("04 01 16 2B 7F 40 00 F7");
    QTest::newRow("KeyLab mk3 pad 12") << QStringLiteral("KeyLab 49 mk3") << 11 << 127 << 64 << 0
                                       << sysex("04 02 03 5D 7F 40 00 00 F7");
    QTest::newRow("KeyLab mk3 has 12 pads") << QStringLiteral("KeyLab 49 mk3") << 12 << 127 << 64
                                            << 0 << QByteArray();
    QTest::newRow("no model") << QString() << 0 << 127 << 64 << 0 << QByteArray();
}

void TestMessages::padColour()
{
    QFETCH(QString, model);
    QFETCH(int, pad);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QByteArray, message);
    const DeviceModel* m = testbytes::model(model);

    const QByteArray built = build(
        [&](auto* b, auto n) { return buildPadColour(m, b, n, pad, red, green, blue); });
    QCOMPARE(built.toHex(' '), message.toHex(' '));
}

void TestMessages::buttonLight_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("message");

    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("MiniLab 3 Loop") << miniLab << 28 << sysex("02 02 16 57 7F 40 00 F7");
    QTest::newRow("MiniLab 3 Stop") << miniLab << 26 << sysex("02 02 16 58 7F 40 00 F7");
    QTest::newRow("MiniLab 3 Play") << miniLab << 25 << sysex("02 02 16 59 7F 40 00 F7");
    QTest::newRow("MiniLab 3 Record") << miniLab << 27 << sysex("02 02 16 5A 7F 40 00 F7");
    QTest::newRow("MiniLab 3 Tap tempo") << miniLab << 33 << sysex("02 02 16 5B 7F 40 00 F7");
    QTest::newRow("MiniLab 3 Rewind has no light") << miniLab << 29 << QByteArray();
    QTest::newRow("MiniLab 3 button 0 has no light") << miniLab << 0 << QByteArray();
    QTest::newRow("KeyLab mk3 has no button lights") << QStringLiteral("KeyLab 49 mk3") << 25
                                                     << QByteArray();
}

void TestMessages::buttonLight()
{
    QFETCH(QString, model);
    QFETCH(int, button);
    QFETCH(QByteArray, message);
    const DeviceModel* m = testbytes::model(model);

    // 255 / 2 = 127 and 128 / 2 = 64, the halved orange from the pad rows, so each light message
    // ends 7F 40 00.
    const QByteArray built = build(
        [&](auto* b, auto n) { return buildButtonLight(m, b, n, button, 255 / 2, 128 / 2, 0); });
    QCOMPARE(built.toHex(' '), message.toHex(' '));
}

void TestMessages::foreignControl_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("foreign");

    // Each of these controllers on channel 1, sent with value 1, must count as foreign.
    for (int number : {74, 71, 76, 77, 93, 18, 19, 16, 82, 83, 85, 17, 112, 113, 114, 115}) {
        QTest::addRow("controller %d on channel 1", number)
            << QByteArray{"\xB0", 1} + char(number) + char(1) << true;
    }
    // The same controller on channel 2, a controller in the control map, controller 9 and a note
    // are all not foreign.
    QTest::newRow("controller 74 on channel 2") << hex("B1 4A 01") << false;
    QTest::newRow("mapped knob") << hex("B0 56 01") << false;
    QTest::newRow("controller 9 is tested by the link") << hex("B0 09 01") << false;
    QTest::newRow("note 74") << hex("90 4A 01") << false;
}

void TestMessages::foreignControl()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, foreign);
    const DeviceProfile* profile = profileOf(testbytes::model("MiniLab 3"));
    // The check takes the status, data 1 and data 2 bytes separately.
    QCOMPARE(profile->isForeignControl(std::uint8_t(message[0]), std::uint8_t(message[1]),
                                       std::uint8_t(message[2])),
             foreign);
}

// A message that does not fit builds as nothing and writes nothing past the
// capacity; the exact size is enough.
void TestMessages::boundedBuffer()
{
    const DeviceModel* m = testbytes::model("KeyLab Essential 49 mk3");
    const auto connect = [m](auto* b, auto n) { return buildConnect(m, b, n); };
    const QByteArray whole = build(connect);
    // Two messages, each with the six-byte header: the 6-byte and 7-byte bodies of the connect row
    // add up to 2 × 6 + 6 + 7 = 25.
    QCOMPARE(whole.size(), 2 * 6 + 6 + 7);
    QCOMPARE(build(connect, whole.size()), whole);
    // One byte short gives nothing at all, not a cut-off prefix.
    QCOMPARE(build(connect, whole.size() - 1), QByteArray());
    QCOMPARE(build(connect, 0), QByteArray());
    // A null buffer builds nothing even with a generous capacity.
    QCOMPARE(buildConnect(m, nullptr, 512), std::size_t(0));

    const auto giveBack = [m](auto* b, auto n) { return buildGiveBack(m, b, n); };
    const QByteArray both = build(giveBack);
    QCOMPARE(build(giveBack, both.size()), both);
    QCOMPARE(build(giveBack, both.size() - 1), QByteArray());

    // With no room, the first put sets overflow, and result then reports 0.
    MessageWriter writer(nullptr, 0);
    writer.put(0xF0);
    QVERIFY(writer.overflow);
    QCOMPARE(writer.result(), std::size_t(0));
}

void TestMessages::everyMessageFitsAndIsWellFormed_data()
{
    QTest::addColumn<int>("row");
    // One row per catalogue entry, named after the model.
    for (int i = 0; i < modelCount; ++i)
        QTest::newRow(catalogue()[i].name) << i;
}

// With the longest, most hostile lines every message still fits the link's
// 512-byte buffer and carries only 7-bit data between F0 and F7.
void TestMessages::everyMessageFitsAndIsWellFormed()
{
    QFETCH(int, row);
    const DeviceModel* m = &catalogue()[row];
    const DeviceProfile* profile = profileOf(m);

    // 600 bytes cycling through 1 to 255: longer than the buffer, with no zero to end a string
    // early, and including every byte from 80 to FF.
    QByteArray hostile;
    for (int i = 0; i < 600; ++i)
        hostile += char(1 + i % 255);

    // A message must be non-empty exactly when expected, and every result, including an empty one,
    // must be well-formed SysEx.
    const auto check = [](const QByteArray& message, bool expected) {
        QCOMPARE(!message.isEmpty(), expected);
        QVERIFY2(isSysExSequence(message), message.toHex(' ').constData());
    };
    check(build([&](auto* b, auto n) {
              return buildDisplayText(m, b, n, hostile.constData(), hostile.constData());
          }),
          true);
    // Value 1000 must be clamped for both styles.
    for (int style : {1, 2}) {
        check(build([&](auto* b, auto n) {
                  return buildValuePopup(m, b, n, style, 1000, hostile.constData(),
                                         hostile.constData());
              }),
              true);
    }
    // Connect and release build something only when the profile defines them; give-back builds for
    // every model.
    check(build([&](auto* b, auto n) { return buildConnect(m, b, n); }),
          profile->connect != nullptr);
    check(build([&](auto* b, auto n) { return buildRelease(m, b, n); }),
          profile->release != nullptr);
    check(build([&](auto* b, auto n) { return buildGiveBack(m, b, n); }), true);
    // Pads from −1 to 16 cover both sides of the valid range; only indexes below m->pads build.
    for (int pad = -1; pad <= 16; ++pad) {
        check(build([&](auto* b, auto n) { return buildPadColour(m, b, n, pad, 999, 64, -9); }),
              pad >= 0 && pad < m->pads);
    }
    // Buttons −1 to 64 are checked only for form; whether a given button has a light is not
    // asserted.
    for (int button = -1; button <= 64; ++button) {
        const QByteArray light = build(
            [&](auto* b, auto n) { return buildButtonLight(m, b, n, button, 999, 64, -9); });
        QVERIFY(isSysExSequence(light));
    }
}

QTEST_APPLESS_MAIN(TestMessages)
#include "tst_messages.moc"
