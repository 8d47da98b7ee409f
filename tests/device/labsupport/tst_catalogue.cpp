/*
 * Checks the device catalogue and the port and identity helpers built on it. It covers the
 * catalogue's rows and profiles, how a raw port name is matched to a model and a role, which
 * candidate names are derived from a raw name, how an input and an output port are paired, and how
 * identity request and reply bytes are built and read. Most cases are data-driven: each slot
 * ending in _data fills a QTest table whose rows the slot of the same name reads with QFETCH.
 * Catalogue rows are walked until a row whose name is null. Models are looked up by catalogue name
 * through testbytes::model, which yields null for an empty or unknown name.
 */
#include "device/labsupport/catalogue.h"
#include "device/labsupport/identity.h"
#include "testbytes.h"

#include <QtTest>

using namespace qv::labsupport;
using testbytes::hex;

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void catalogueShape();
    void everyModelFindsItsOwnPorts_data();
    void everyModelFindsItsOwnPorts();
    void recognisePort_data();
    void recognisePort();
    void portRoleOfAnotherModel();
    void candidateNames_data();
    void candidateNames();
    void findDevicePorts_data();
    void findDevicePorts();
    void identityRequest();
    void parseIdentityReply_data();
    void parseIdentityReply();
    void hexBytes_data();
    void hexBytes();
};

// Walks the catalogue to its null-name terminator. Every row must resolve to a profile and have 0
// to 16 pads, the row count must equal modelCount, and the first row must be the MiniLab 3 with 16
// pads.
void TestCatalogue::catalogueShape()
{
    int rows = 0;
    for (const DeviceModel* m = catalogue(); m->name != nullptr; ++m, ++rows) {
        QVERIFY2(profileOf(m) != nullptr, m->name);
        QVERIFY2(m->pads >= 0 && m->pads <= 16, m->name);
    }
    QCOMPARE(rows, modelCount);
    QCOMPARE(QString::fromUtf8(catalogue()[0].name), QStringLiteral("MiniLab 3"));
    QCOMPARE(catalogue()[0].pads, 16);
    // Number 0, number 7 and a null model must all give no profile.
    QVERIFY(profileByNumber(0) == nullptr);
    QVERIFY(profileByNumber(7) == nullptr);
    QVERIFY(profileOf(nullptr) == nullptr);

    // Only the KeyLab 25/49/61/88 decode transport commands; only the
    // MiniLab 3 accelerates its encoder and tests for foreign controls.
    for (int n = 1; n <= profileCount; ++n) {
        // Every profile from 1 to profileCount must exist. Profiles 2 and 5 are the only ones
        // without a mode instruction, and every profile needs display text and at least one
        // control row.
        const DeviceProfile* p = profileByNumber(n);
        QCOMPARE(p->transport, n == 2);
        QCOMPARE(p->encoderMode, n == 1 ? DeviceProfile::EncoderAccelerated
                                        : DeviceProfile::EncoderDirect);
        QCOMPARE(p->isForeignControl != nullptr, n == 1);
        QCOMPARE(p->modeInstruction == nullptr, n == 2 || n == 5);
        QVERIFY(p->displayText != nullptr);
        QVERIFY(p->controlCount > 0);
    }
}

// One row per catalogue model, named after it, so a failure names the model.
void TestCatalogue::everyModelFindsItsOwnPorts_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < modelCount; ++i)
        QTest::newRow(catalogue()[i].name) << i;
}

// Each stem must beat every shorter stem it contains ("KeyLab 49 mk3" over
// "KeyLab 49"), and its profile's main port must be usable.
void TestCatalogue::everyModelFindsItsOwnPorts()
{
    QFETCH(int, row);
    const DeviceModel* m = &catalogue()[row];
    const QByteArray stem(m->portStem);

    // The bare stem must resolve to its own row. end counts only non-space characters: the stem
    // "KeyLab 49" is 9 bytes with one space, so end must be 8.
    const ModelInName found = findModelInName(stem.constData());
    QCOMPARE(testbytes::modelName(found.model), QString::fromUtf8(m->name));
    QCOMPARE(found.end, stem.size() - stem.count(' '));

    // Profile 6 models are probed through a DAW port, whose role must be Input | Output. Every
    // other model is probed through a MIDI port, whose role must be 7.
    const QByteArray port = stem + (m->profile == 6 ? " DAW" : " MIDI");
    const RecognisedPort recognised = qv::labsupport::recognisePort(port.constData());
    QCOMPARE(testbytes::modelName(recognised.model), QString::fromUtf8(m->name));
    QCOMPARE(recognised.role, m->profile == 6 ? PortRole::Input | PortRole::Output : 7);

    // A foreign port placed first in the input list checks that the match reports the device's own
    // index, 1, and not the first entry.
    const PortMatch match = qv::labsupport::findDevicePorts({"Midi Through Port-0", port.constData()},
                                                            {port.constData()});
    QCOMPARE(testbytes::modelName(match.model), QString::fromUtf8(m->name));
    QCOMPARE(match.inputIndex, 1);
    QCOMPARE(match.outputIndex, 0);
}

void TestCatalogue::recognisePort_data()
{
    // name is the raw port name, model the expected catalogue name (empty for none), role the
    // expected role value, and auxiliary what isAuxiliaryPort must report for the same name.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("auxiliary");

    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("ALSA name with client and port numbers")
        << QByteArray("Minilab3:Minilab3 MIDI 24:0") << miniLab << 7 << false;
    QTest::newRow("ALSA name with the device name repeated")
        << QByteArray("Minilab3:Minilab3 Minilab3 MIDI 20:0") << miniLab << 7 << false;
    QTest::newRow("Windows main port") << QByteArray("Minilab3 MIDI") << miniLab << 7 << false;
    QTest::newRow("stem alone") << QByteArray("Minilab3") << miniLab << 7 << false;
    // "MINI LAB 3" must still find the Minilab3 stem, and the "midi1" suffix must still give role
    // 7.
    QTest::newRow("case and spaces ignored") << QByteArray("MINI LAB 3 midi1") << miniLab << 7
                                             << false;
    QTest::newRow("DIN thru port") << QByteArray("Minilab3 DIN THRU") << miniLab << 0 << true;
    QTest::newRow("MCU/HUI port") << QByteArray("Minilab3 MCU/HUI") << miniLab << 0 << true;
    // A number after MIDI leaves the model recognised but gives role 0, without marking the port
    // auxiliary.
    QTest::newRow("numbered second port") << QByteArray("Minilab3 MIDI 2") << miniLab << 0
                                          << false;
    QTest::newRow("Windows secondary input")
        << QByteArray("MIDIIN2 (Minilab3 MIDI)") << miniLab << 0 << true;
    QTest::newRow("Windows secondary output")
        << QByteArray("MIDIOUT2 (Minilab3 MIDI)") << miniLab << 0 << true;
    // An unknown suffix still identifies the model but gives role 0.
    QTest::newRow("unknown suffix") << QByteArray("Minilab3 Extra") << miniLab << 0 << false;

    QTest::newRow("KeyLab mk3 DAW port") << QByteArray("KeyLab 49 mk3 DAW")
                                         << QStringLiteral("KeyLab 49 mk3") << 6 << false;
    QTest::newRow("KeyLab mk3 MIDI port") << QByteArray("KeyLab 49 mk3 MIDI")
                                          << QStringLiteral("KeyLab 49 mk3") << 1 << false;
    QTest::newRow("KeyLab") << QByteArray("KeyLab 61 MIDI") << QStringLiteral("KeyLab 61") << 7
                            << false;
    QTest::newRow("KeyLab Essential with maker prefix")
        << QByteArray("Arturia KeyLab Essential 49 MIDI")
        << QStringLiteral("KeyLab Essential 49") << 7 << false;
    // This port is expected to be both its model's main port, with role 7, and reported as
    // auxiliary.
    QTest::newRow("KeyLab Essential MIDIIN is its main port")
        << QByteArray("Arturia KeyLab Essential 61 MIDIIN")
        << QStringLiteral("KeyLab Essential 61") << 7 << true;
    QTest::newRow("KeyLab Essential DAW port")
        << QByteArray("Arturia KeyLab Essential 88 DAW")
        << QStringLiteral("KeyLab Essential 88") << 0 << false;
    QTest::newRow("KeyLab mkII second port") << QByteArray("KeyLab mkII 88 MIDI2")
                                             << QStringLiteral("KeyLab mkII 88") << 0 << false;
    QTest::newRow("KeyLab Essential mk3 ALV port")
        << QByteArray("KL Essential 61 mk3 ALV") << QStringLiteral("KeyLab Essential 61 mk3")
        << 0 << true;

    // Names that match no stem give no model and role 0, as do empty names and names of white
    // space only.
    QTest::newRow("other device") << QByteArray("Midi Through:Midi Through Port-0 14:0")
                                  << QString() << 0 << false;
    QTest::newRow("empty name") << QByteArray() << QString() << 0 << false;
    QTest::newRow("white space only") << QByteArray(" \t\r\n") << QString() << 0 << false;

    // Normalised names keep 127 bytes: a stem that ends at the limit is found,
    // one that crosses it is not.
    QTest::newRow("stem ending at byte 127") << QByteArray(119, 'x') + "Minilab3" << miniLab << 7
                                             << false;
    // With 120 filler bytes the stem's last byte is byte 128, past the limit, so no model is
    // found.
    QTest::newRow("stem crossing byte 127") << QByteArray(120, 'x') + "Minilab3" << QString() << 0
                                            << false;
    // Only the single x, the 118 filler bytes and the stem count here: 1 + 118 + 8 = 127, so the
    // 400 spaces do not push the stem past the limit.
    QTest::newRow("spaces do not count towards the limit")
        << QByteArray(200, ' ') + "x" + QByteArray(200, ' ') + QByteArray(118, 'x') + "Minilab3"
        << miniLab << 7 << false;
    // Locale-dependent white-space tests would treat 0xA0 or 0x85 as space.
    QTest::newRow("high bytes are not white space")
        << QByteArray("Minilab3 MIDI\xA0") << miniLab << 0 << false;
}

// Model and role come from recognisePort, and the auxiliary flag from isAuxiliaryPort, both
// applied to the same raw name.
void TestCatalogue::recognisePort()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, model);
    QFETCH(int, role);
    QFETCH(bool, auxiliary);

    const RecognisedPort port = qv::labsupport::recognisePort(name.constData());
    QCOMPARE(testbytes::modelName(port.model), model);
    QCOMPARE(port.role, role);
    QCOMPARE(isAuxiliaryPort(name.constData()), auxiliary);
}

// portRole judges a name against the given model only. The KeyLab 49 row gives 0 for a KeyLab 49
// mk3 DAW name that its own row rates 6, and a null model or a null name gives 0.
void TestCatalogue::portRoleOfAnotherModel()
{
    QCOMPARE(portRole(testbytes::model("KeyLab 49"), "KeyLab 49 mk3 DAW"), 0);
    QCOMPARE(portRole(testbytes::model("KeyLab 49 mk3"), "KeyLab 49 mk3 DAW"), 6);
    QCOMPARE(portRole(testbytes::model("MiniLab 3"), "Minilab3"), 7);
    QCOMPARE(portRole(nullptr, "Minilab3"), 0);
    QCOMPARE(portRole(testbytes::model("MiniLab 3"), nullptr), 0);
}

void TestCatalogue::candidateNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<QByteArray>>("candidates");

    // Expected order: first the part after the colon with trailing client:port numbers cut, then
    // that part with a repeated first word removed, and last the whole name with the numbers cut.
    QTest::newRow("client:port numbers cut, part after the colon first")
        << QByteArray("Minilab3:Minilab3 MIDI 24:0")
        << QList<QByteArray>{"Minilab3 MIDI", "Minilab3:Minilab3 MIDI"};
    QTest::newRow("repeated first word removed")
        << QByteArray("Minilab3:Minilab3 Minilab3 MIDI 20:0")
        << QList<QByteArray>{"Minilab3 Minilab3 MIDI", "Minilab3 MIDI",
                             "Minilab3:Minilab3 Minilab3 MIDI"};
    QTest::newRow("repeated word compared without case")
        << QByteArray("minilab3 Minilab3 MIDI")
        << QList<QByteArray>{"minilab3 Minilab3 MIDI", "Minilab3 MIDI"};
    QTest::newRow("ASCII white space trimmed")
        << QByteArray("\t\v Minilab3 MIDI \f\r\n") << QList<QByteArray>{"Minilab3 MIDI"};
    QTest::newRow("high bytes kept") << QByteArray("\x85Minilab3 MIDI\xA0")
                                     << QList<QByteArray>{"\x85Minilab3 MIDI\xA0"};
    // Numbers are cut only after a space, so "Port24:0" keeps them, while the colon split still
    // yields "0" as its own candidate.
    QTest::newRow("numbers without a space before them kept")
        << QByteArray("Port24:0") << QList<QByteArray>{"0", "Port24:0"};
    QTest::newRow("incomplete numbers kept")
        << QByteArray("Minilab3 MIDI 24:") << QList<QByteArray>{"Minilab3 MIDI 24:"};
    QTest::newRow("letters are no port numbers")
        << QByteArray("Minilab3 MIDI 24:a") << QList<QByteArray>{"a", "Minilab3 MIDI 24:a"};
    // An empty part after the colon yields no candidate of its own.
    QTest::newRow("empty part after the colon skipped")
        << QByteArray("Minilab3 MIDI:") << QList<QByteArray>{"Minilab3 MIDI:"};
    // A rest shorter than the first word is not taken as a repetition of it.
    QTest::newRow("shorter rest is no repetition")
        << QByteArray("Minilab3 Mini") << QList<QByteArray>{"Minilab3 Mini"};
    QTest::newRow("single word") << QByteArray("Minilab3") << QList<QByteArray>{"Minilab3"};
    QTest::newRow("empty") << QByteArray() << QList<QByteArray>{};
    // Trimming leaves "24:0" with no space before the numbers, so they stay, and the colon split
    // puts "0" first.
    QTest::newRow("only numbers") << QByteArray(" 24:0 ") << QList<QByteArray>{"0", "24:0"};
}

void TestCatalogue::candidateNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QList<QByteArray>, candidates);

    QList<QByteArray> actual;
    // candidateNames returns std::string values, which are converted here so QCOMPARE can compare
    // and print QByteArray lists.
    for (const std::string& candidate : qv::labsupport::candidateNames(name.constData()))
        actual << QByteArray::fromStdString(candidate);
    QCOMPARE(actual, candidates);
}

void TestCatalogue::findDevicePorts_data()
{
    // input and output are the expected indices into the two lists, or -1 when no port is chosen.
    QTest::addColumn<QByteArrayList>("inputs");
    QTest::addColumn<QByteArrayList>("outputs");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");

    const QString miniLab = QStringLiteral("MiniLab 3");
    QTest::newRow("Windows names, main ports first")
        << QByteArrayList{"Minilab3 MIDI", "MIDIIN2 (Minilab3 MIDI)"}
        << QByteArrayList{"Minilab3 MIDI", "MIDIOUT2 (Minilab3 MIDI)"} << miniLab << 0 << 0;
    QTest::newRow("Windows names, secondary ports first")
        << QByteArrayList{"MIDIIN2 (Minilab3 MIDI)", "Minilab3 MIDI"}
        << QByteArrayList{"MIDIOUT2 (Minilab3 MIDI)", "Minilab3 MIDI"} << miniLab << 1 << 1;
    // Auxiliary ports alone yield no controller, although their names contain a stem.
    QTest::newRow("auxiliary ports only: no controller")
        << QByteArrayList{"MIDIIN2 (Minilab3 MIDI)", "Minilab3 DIN THRU"}
        << QByteArrayList{"MIDIOUT2 (Minilab3 MIDI)"} << QString() << -1 << -1;
    QTest::newRow("ALSA names")
        << QByteArrayList{"Midi Through:Midi Through Port-0 14:0",
                          "Minilab3:Minilab3 Minilab3 MIDI 20:0"}
        << QByteArrayList{"Midi Through:Midi Through Port-0 14:0",
                          "Minilab3:Minilab3 Minilab3 MIDI 20:0"}
        << miniLab << 1 << 1;
    // With both ports present, the DAW port at index 1 is chosen over the MIDI port at index 0,
    // for input and for output.
    QTest::newRow("pass A prefers the DAW port of a KeyLab mk3")
        << QByteArrayList{"KeyLab 49 mk3 MIDI", "KeyLab 49 mk3 DAW"}
        << QByteArrayList{"KeyLab 49 mk3 MIDI", "KeyLab 49 mk3 DAW"}
        << QStringLiteral("KeyLab 49 mk3") << 1 << 1;
    // When only the MIDI port exists, it is still taken at index 0.
    QTest::newRow("pass B takes a recognised port without role")
        << QByteArrayList{"KeyLab 49 mk3 MIDI"} << QByteArrayList{"KeyLab 49 mk3 MIDI"}
        << QStringLiteral("KeyLab 49 mk3") << 0 << 0;
    // DIN THRU and MCU/HUI are skipped as auxiliary, and the roleless "Minilab3 MIDI 2" ports at
    // index 1 are taken instead.
    QTest::newRow("pass B skips auxiliary ports")
        << QByteArrayList{"Minilab3 DIN THRU", "Minilab3 MIDI 2"}
        << QByteArrayList{"Minilab3 MCU/HUI", "Minilab3 MIDI 2"} << miniLab << 1 << 1;
    // A matched input with no matching output keeps the model and reports output -1.
    QTest::newRow("input without output")
        << QByteArrayList{"Minilab3 MIDI"} << QByteArrayList{"Midi Through Port-0"} << miniLab
        << 0 << -1;
    QTest::newRow("no outputs at all")
        << QByteArrayList{"Minilab3 MIDI"} << QByteArrayList{} << miniLab << 0 << -1;
    // An output alone is not enough: without a matching input, no model is reported.
    QTest::newRow("output without input") << QByteArrayList{"Midi Through Port-0"}
                                          << QByteArrayList{"Minilab3 MIDI"} << QString() << -1
                                          << -1;
    // The first matching input, KeyLab 61, fixes the model. The output is then searched for that
    // model and found at index 1, past the MiniLab output.
    QTest::newRow("two controllers: first input wins, output of the same model")
        << QByteArrayList{"KeyLab 61 MIDI", "Minilab3 MIDI"}
        << QByteArrayList{"Minilab3 MIDI", "KeyLab 61 MIDI"} << QStringLiteral("KeyLab 61") << 0
        << 1;
    // The mk3 DAW output contains the "KeyLab 49" stem but belongs to another catalogue row, so
    // the output index must be 1.
    QTest::newRow("output must be the same catalogue row, not a longer name")
        << QByteArrayList{"KeyLab 49 MIDI"} << QByteArrayList{"KeyLab 49 mk3 DAW", "KeyLab 49 MIDI"}
        << QStringLiteral("KeyLab 49") << 0 << 1;
    QTest::newRow("empty lists") << QByteArrayList{} << QByteArrayList{} << QString() << -1 << -1;
}

void TestCatalogue::findDevicePorts()
{
    QFETCH(QByteArrayList, inputs);
    QFETCH(QByteArrayList, outputs);
    QFETCH(QString, model);
    QFETCH(int, input);
    QFETCH(int, output);

    std::vector<std::string> inputNames, outputNames;
    for (const QByteArray& name : inputs)
        inputNames.push_back(name.toStdString());
    for (const QByteArray& name : outputs)
        outputNames.push_back(name.toStdString());

    const PortMatch match = qv::labsupport::findDevicePorts(inputNames, outputNames);
    QCOMPARE(testbytes::modelName(match.model), model);
    QCOMPARE(match.inputIndex, input);
    QCOMPARE(match.outputIndex, output);
    // The names copied into the match must equal the chosen list entries, and must be empty when
    // an index is -1.
    QCOMPARE(QByteArray::fromStdString(match.inputName), input >= 0 ? inputs[input] : QByteArray());
    QCOMPARE(QByteArray::fromStdString(match.outputName),
             output >= 0 ? outputs[output] : QByteArray());
}

// The request must be the universal non-real-time Identity Request addressed to all devices
// (device id 7F).
void TestCatalogue::identityRequest()
{
    const auto request = qv::labsupport::identityRequest();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(request.data()), int(request.size())),
             hex("F0 7E 7F 06 01 F7"));
}

void TestCatalogue::parseIdentityReply_data()
{
    // maker is the expected hexBytes text of the maker id, family and model the expected numbers,
    // and version the text from versionText. Invalid rows expect every field to be zero and the
    // version to be 0.0.0.0.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QByteArray>("maker");
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("version");

    // Family and model are two 7-bit bytes each, low byte first: 02 00 gives 2 and 04 04 gives 4 +
    // 128 * 4 = 516. The version bytes 01 02 03 04 read back reversed as 4.3.2.1.
    QTest::newRow("17 bytes, maker 00 20 6B")
        << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 04 01 02 03 04 F7") << true << 0x7F
        << QByteArray("00 20 6B") << 2 << 4 + 128 * 4 << QStringLiteral("4.3.2.1");
    // A maker byte other than 00 is a one-byte id, so the reply is 15 bytes. Family 10 01 gives 16
    // + 128 = 144, and model 20 03 gives 32 + 3 * 128 = 416.
    QTest::newRow("15 bytes, one-byte maker")
        << hex("F0 7E 10 06 02 41 10 01 20 03 00 01 02 7F F7") << true << 0x10
        << QByteArray("41") << 0x10 + 128 << 0x20 + 3 * 128 << QStringLiteral("127.2.1.0");

    const QString none = QStringLiteral("0.0.0.0");
    // A one-byte maker in 16 bytes and a three-byte maker in 15 bytes are both rejected, so the
    // length must match the maker id size exactly.
    QTest::newRow("16 bytes") << hex("F0 7E 10 06 02 41 10 01 20 03 00 01 02 03 00 F7") << false
                              << 0 << QByteArray() << 0 << 0 << none;
    QTest::newRow("three-byte maker in 15 bytes")
        << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 04 01 02 F7") << false << 0 << QByteArray() << 0
        << 0 << none;
    QTest::newRow("missing F7") << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 04 01 02 03 04 00")
                                << false << 0 << QByteArray() << 0 << 0 << none;
    // A data byte of 80 or above invalidates the reply, and so does a device id of 80.
    QTest::newRow("data byte 80") << hex("F0 7E 7F 06 02 00 20 6B 02 00 04 04 80 02 03 04 F7")
                                  << false << 0 << QByteArray() << 0 << 0 << none;
    QTest::newRow("device id 80") << hex("F0 7E 80 06 02 41 10 01 20 03 00 01 02 03 F7") << false
                                  << 0 << QByteArray() << 0 << 0 << none;
    // The sub-ids must be 06 02: the request's 06 01 and a reply with 07 02 are both rejected.
    QTest::newRow("sub-ids 06 01") << hex("F0 7E 7F 06 01 00 20 6B 02 00 04 04 01 02 03 04 F7")
                                   << false << 0 << QByteArray() << 0 << 0 << none;
    QTest::newRow("sub-ids 07 02") << hex("F0 7E 7F 07 02 00 20 6B 02 00 04 04 01 02 03 04 F7")
                                   << false << 0 << QByteArray() << 0 << 0 << none;
    QTest::newRow("real-time instead of non-real-time")
        << hex("F0 7F 7F 06 02 00 20 6B 02 00 04 04 01 02 03 04 F7") << false << 0 << QByteArray()
        << 0 << 0 << none;
    QTest::newRow("no F0") << hex("00 7E 7F 06 02 00 20 6B 02 00 04 04 01 02 03 04 F7") << false
                           << 0 << QByteArray() << 0 << 0 << none;
    QTest::newRow("14 bytes") << hex("F0 7E 10 06 02 41 10 01 20 03 00 01 02 F7") << false << 0
                              << QByteArray() << 0 << 0 << none;
    QTest::newRow("identity request") << hex("F0 7E 7F 06 01 F7") << false << 0 << QByteArray()
                                      << 0 << 0 << none;
    QTest::newRow("empty") << QByteArray() << false << 0 << QByteArray() << 0 << 0 << none;
}

void TestCatalogue::parseIdentityReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, valid);
    QFETCH(int, deviceId);
    QFETCH(QByteArray, maker);
    QFETCH(int, family);
    QFETCH(int, model);
    QFETCH(QString, version);

    const DeviceIdentity identity = qv::labsupport::parseIdentityReply(reply.constData(),
                                                                       std::size_t(reply.size()));
    QCOMPARE(identity.valid, valid);
    QCOMPARE(int(identity.deviceId), deviceId);
    // The maker id is printed through hexBytes over only its first makerIdLength bytes, so the
    // unused bytes of the array are not compared.
    QCOMPARE(QByteArray::fromStdString(qv::labsupport::hexBytes(
                 identity.makerId.data(), std::size_t(identity.makerIdLength))),
             maker);
    QCOMPARE(identity.family, family);
    QCOMPARE(identity.model, model);
    QCOMPARE(QString::fromStdString(versionText(identity)), version);
}

void TestCatalogue::hexBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    // hexBytes writes upper-case pairs separated by single spaces, with no trailing space, and
    // nothing for an empty input.
    QTest::newRow("identity request") << hex("F0 7E 7F 06 01 F7") << QByteArray("F0 7E 7F 06 01 F7");
    QTest::newRow("one byte") << hex("0a") << QByteArray("0A");
    QTest::newRow("lowest and highest") << hex("00 FF") << QByteArray("00 FF");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestCatalogue::hexBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(QByteArray::fromStdString(qv::labsupport::hexBytes(bytes.constData(),
                                                                std::size_t(bytes.size()))),
             text);
}

// Runs the tests without creating a QApplication. The moc include supplies the meta-object for the
// Q_OBJECT class defined in this file.
QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
