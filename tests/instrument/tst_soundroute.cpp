// What of the controller's bytes sounds, and on which synthesizer channel:
// the decoding both real-time paths (the MIDI thread's queue and the
// engine's own JACK client) share, as a table.

#include "audio/engine.h"
#include "device/labsupport/catalogue.h"
#include "instrument/soundroute.h"

#include <QTest>

#include <cstring>

using qv::audio::Engine;

namespace {

const qv::labsupport::DeviceModel* modelNamed(const char* name)
{
    // The catalogue is walked until an entry with a null name, so the table must end with such an
    // entry; a name that matches nothing returns nullptr.
    for (const qv::labsupport::DeviceModel* model = qv::labsupport::catalogue(); model->name; ++model) {
        if (std::strcmp(model->name, name) == 0)
            return model;
    }
    return nullptr;
}

} // namespace

class SoundRouteTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decode_data();
    void decode();
};

void SoundRouteTest::decode_data()
{
    // An empty model passes a null row, which tests decoding with no control map at all.
    QTest::addColumn<QString>("model"); // empty: no control map
    QTest::addColumn<QByteArray>("bytes");
    // Each sounded message is three bytes, so several messages are simply laid end to end.
    QTest::addColumn<QByteArray>("sounded"); // what reaches the synthesizer, joined

    const QString miniLab = QStringLiteral("MiniLab 3");
    const auto hex = [](const char* text) { return QByteArray::fromHex(text); };
    QTest::newRow("key on channel 1") << miniLab << hex("903c64") << hex("903c64");
    QTest::newRow("key off by note off") << miniLab << hex("803c40") << hex("803c40");
    // Status 0x91 comes out as 0x90: keys from any channel are moved onto the keys' channel.
    QTest::newRow("key on channel 2 plays the keys' channel") << miniLab << hex("913c64") << hex("903c64");
    QTest::newRow("pad 1 is the kit's kick on the drum channel") << miniLab << hex("992464") << hex("992464");
    // The pad's note 0x2c is rewritten to 0x25 on the drum channel, while its velocity 0x50 is
    // kept.
    QTest::newRow("pad 9 is the side stick") << miniLab << hex("992c50") << hex("992550");
    // A note-on at velocity 0 comes out as a note-off (0x99 becomes 0x89), with velocity 0.
    QTest::newRow("pad released by velocity 0") << miniLab << hex("992400") << hex("892400");
    // The note-off's own velocity 0x40 is dropped to 0.
    QTest::newRow("pad released by note off") << miniLab << hex("892440") << hex("892400");
    // Note 0x34 on channel 10 has no pad in the map, so nothing sounds.
    QTest::newRow("note on the pads' channel that is no pad") << miniLab << hex("993464") << QByteArray();
    QTest::newRow("pitch bend") << miniLab << hex("e00050") << hex("e00050");
    QTest::newRow("modulation") << miniLab << hex("b00140") << hex("b00140");
    QTest::newRow("sustain") << miniLab << hex("b0407f") << hex("b0407f");
    QTest::newRow("other controller") << miniLab << hex("b00764") << QByteArray();
    QTest::newRow("knob 1 sets a level, sounds nothing") << miniLab << hex("b05664") << QByteArray();
    QTest::newRow("fader 4") << miniLab << hex("b01f20") << QByteArray();
    QTest::newRow("encoder") << miniLab << hex("b01c41") << QByteArray();
    QTest::newRow("Play button") << miniLab << hex("b06b7f") << QByteArray();
    QTest::newRow("the controller's own program") << miniLab << hex("b00905") << QByteArray();
    QTest::newRow("program change") << miniLab << hex("c005") << QByteArray();
    QTest::newRow("pad pressure") << miniLab << hex("a92432") << QByteArray();
    QTest::newRow("channel pressure") << miniLab << hex("d040") << QByteArray();
    QTest::newRow("SysEx") << miniLab << hex("f07e7f0601f7") << QByteArray();
    QTest::newRow("data bytes without a status") << miniLab << hex("3c64") << QByteArray();
    QTest::newRow("key on and off joined in one read") << miniLab << hex("903c64803c00") << hex("903c64803c00");
    // The SysEx is skipped up to its 0xf7, and decoding picks up again at the key that follows it.
    QTest::newRow("a key after a SysEx joined to it") << miniLab << hex("f07e7f0601f7903c64") << hex("903c64");
    // With no map, the channel-10 note is dropped while the key and the modulation wheel still
    // pass.
    QTest::newRow("unknown model: keys only, channel 10 silent")
        << QString() << hex("903c64992464b00140") << hex("903c64b00140");
}

void SoundRouteTest::decode()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, sounded);

    const qv::labsupport::DeviceModel* row = model.isEmpty() ? nullptr : modelNamed(qPrintable(model));
    // An unknown name fails here, so a misspelt model can't quietly fall back to the no-map path.
    QVERIFY(model.isEmpty() || row);
    QByteArray got;
    // The callback gets &got as its context and appends each decoded message to it as three bytes.
    qv::instrument::decodeControllerSound(
        row, reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()),
        [](void* context, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
            const char message[] = {char(status), char(data1), char(data2)};
            static_cast<QByteArray*>(context)->append(message, 3);
        },
        &got);
    // Comparing as hex makes a failure print readable bytes.
    QCOMPARE(got.toHex(), sounded.toHex());
    for (int i = 0; i < got.size(); i += 3) {
        // The low nibble of each status byte is its channel; every sounded message must land on
        // the engine's keys or drum channel.
        const int channel = got.at(i) & 0x0F;
        QVERIFY(channel == Engine::keysChannel || channel == Engine::drumChannel);
    }
}

QTEST_APPLESS_MAIN(SoundRouteTest)
#include "tst_soundroute.moc"
