// A take saved as a MIDI file, read back by FluidSynth's own MIDI file
// player: every message at its tick, on its channel, in its order, after
// the sounds each track selects; and a file that cannot be written.

#include "instrument/midifile.h"
#include "instrument/take.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using qv::instrument::Take;
using qv::instrument::TakeEvent;
using qv::instrument::TakeLayer;

namespace {

constexpr std::int64_t takeLength = 96000;

// A message as it is written or as the player sends it: its tick, its
// track (1 for the first layer) and the channel message.
struct Message
{
    std::int64_t tick;
    int track;
    int type; // 0x80, 0x90, 0xB0, 0xC0, 0xE0
    int channel;
    int data1;
    int data2; // velocity, value; for a bend its 14-bit value
};

QString describe(const Message& m)
{
    return QStringLiteral("tick %1 track %2: %3 ch %4 %5 %6")
        .arg(m.tick)
        .arg(m.track)
        .arg(m.type, 2, 16)
        .arg(m.channel)
        .arg(m.data1)
        .arg(m.data2);
}

// Two layers over two seconds: the first plays a key on the first sound,
// bends, presses and lifts the pedal, changes sound while a note is held (it ends on
// the channel it began on) and strikes a drum; the second strikes the same
// key again while it sounds, a drum, and a note held over the end of the
// take.
Take twoLayers(double rate, double tempo, bool loops)
{
    Take take(rate);
    take.setLength(takeLength);
    take.setTempo(tempo);
    take.setLoops(loops);
    TakeLayer first;
    first.events = {
        {0, 0x90, 60, 100},
        {2000, 0xE0, 0x00, 0x50},
        {12000, 0x80, 60, 0},
        {16000, 0x90, 64, 90},
        {20000, 0xB0, 64, 127},
        {22000, 0xB0, 64, 0},
        {24000, 0xC0, 5, 0},
        {28000, 0x90, 67, 80},
        {32000, 0x80, 64, 0},
        {36000, 0x80, 67, 0},
        {44000, 0x99, 36, 110},
        {46000, 0x89, 36, 0},
    };
    take.addLayer(first, takeLength);
    TakeLayer second;
    second.events = {
        {6000, 0x90, 60, 70},
        {9000, 0x80, 60, 0},
        {50000, 0x99, 38, 100},
        {52000, 0x89, 38, 0},
        {80000, 0x90, 72, 100},
        {100000, 0x80, 72, 0},
    };
    take.addLayer(second, 100000);
    return take;
}

// What a reader must find, in frames; ticks follow from the tempo.
struct Expected
{
    std::int64_t frame;
    int track;
    int type;
    int channel;
    int data1;
    int data2;
};

const std::vector<Expected> expectedMessages = {
    // The sounds each track uses: the first sound on channel 2 (index 1),
    // the second on channel 3.
    {0, 1, 0xB0, 1, 0, 0},
    {0, 1, 0xB0, 1, 32, 0},
    {0, 1, 0xC0, 1, 0, 0},
    {0, 1, 0xB0, 2, 0, 0},
    {0, 1, 0xB0, 2, 32, 0},
    {0, 1, 0xC0, 2, 5, 0},
    {0, 1, 0x90, 1, 60, 100},
    {0, 2, 0xB0, 1, 0, 0},
    {0, 2, 0xB0, 1, 32, 0},
    {0, 2, 0xC0, 1, 0, 0},
    {2000, 1, 0xE0, 1, 0, 0x50 << 7},
    // Struck again while it sounds: ended first, as playback does; the
    // first layer's own note-off then finds nothing to end.
    {6000, 2, 0x80, 1, 60, 0},
    {6000, 2, 0x90, 1, 60, 70},
    {9000, 2, 0x80, 1, 60, 0},
    {16000, 1, 0x90, 1, 64, 90},
    {20000, 1, 0xB0, 1, 64, 127},
    {22000, 1, 0xB0, 1, 64, 0},
    {28000, 1, 0x90, 2, 67, 80},
    {32000, 1, 0x80, 1, 64, 0},
    {36000, 1, 0x80, 2, 67, 0},
    {44000, 1, 0x90, 9, 36, 110},
    {46000, 1, 0x80, 9, 36, 0},
    {50000, 2, 0x90, 9, 38, 100},
    {52000, 2, 0x80, 9, 38, 0},
    {80000, 2, 0x90, 1, 72, 100},
    // At the end: the first layer's pedal, wheel and bend go back to rest,
    // the note held over the end is let go.
    {takeLength, 1, 0xB0, 1, 64, 0},
    {takeLength, 1, 0xB0, 1, 1, 0},
    {takeLength, 1, 0xE0, 1, 0, 8192},
    {takeLength, 2, 0x80, 1, 72, 0},
};

struct Collected
{
    fluid_player_t* player = nullptr;
    std::vector<Message> messages;
    int track = 0;
};

int collect(void* data, fluid_midi_event_t* event)
{
    auto* collected = static_cast<Collected*>(data);
    Message m{fluid_player_get_current_tick(collected->player), 0, fluid_midi_event_get_type(event),
              fluid_midi_event_get_channel(event), 0, 0};
    switch (m.type) {
    case 0x80:
    case 0x90:
        m.data1 = fluid_midi_event_get_key(event);
        m.data2 = fluid_midi_event_get_velocity(event);
        if (m.type == 0x90 && m.data2 == 0)
            m.type = 0x80;
        break;
    case 0xB0:
        m.data1 = fluid_midi_event_get_control(event);
        m.data2 = fluid_midi_event_get_value(event);
        break;
    case 0xC0:
        m.data1 = fluid_midi_event_get_program(event);
        break;
    case 0xE0:
        m.data2 = fluid_midi_event_get_pitch(event);
        break;
    default:
        return FLUID_OK;
    }
    collected->messages.push_back(m);
    return FLUID_OK;
}

// Plays the file with FluidSynth's player driven by rendering (its clock
// is the samples rendered), collecting the messages it sends with the tick
// it is at.
std::vector<Message> playFile(const QString& path, int maxSeconds = 60)
{
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                 delete_fluid_settings);
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setnum(settings.get(), "synth.sample-rate", 48000.0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 0);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                        delete_fluid_synth);
    std::unique_ptr<fluid_player_t, decltype(&delete_fluid_player)> player(new_fluid_player(synth.get()),
                                                                           delete_fluid_player);
    Collected collected;
    collected.player = player.get();
    fluid_player_set_playback_callback(player.get(), collect, &collected);
    if (fluid_player_add(player.get(), QFile::encodeName(path).constData()) != FLUID_OK
        || fluid_player_play(player.get()) != FLUID_OK)
        return {};
    // The player's clock moves on every 64 frames FluidSynth renders,
    // whatever the length of a call.
    constexpr int frames = 4096;
    std::vector<float> left(frames), right(frames);
    for (std::int64_t block = 0;
         block < std::int64_t(maxSeconds) * 48000 / frames && fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING;
         ++block)
        fluid_synth_write_float(synth.get(), frames, left.data(), 0, 1, right.data(), 0, 1);
    return collected.messages;
}

} // namespace

class MidiFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readBack_data();
    void readBack();
    void thirtyMinutes();
    void header();
    void writeFails_data();
    void writeFails();
};

void MidiFileTest::readBack_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<bool>("loops");
    QTest::addColumn<double>("fileTempo"); // what the file states

    QTest::newRow("looping at 90 bpm") << 48000.0 << 90.0 << true << 90.0;
    QTest::newRow("once, without a tempo: 120 bpm") << 48000.0 << 0.0 << false << 120.0;
    QTest::newRow("44.1 kHz at 100 bpm") << 44100.0 << 100.0 << true << 100.0;
    QTest::newRow("fractional tempo 133.7 bpm") << 48000.0 << 133.7 << true << 133.7;
}

void MidiFileTest::readBack()
{
    QFETCH(double, rate);
    QFETCH(double, tempo);
    QFETCH(bool, loops);
    QFETCH(double, fileTempo);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    QString error;
    QVERIFY2(qv::instrument::saveMidiFile(twoLayers(rate, tempo, loops), path, error), qPrintable(error));
    QVERIFY(error.isEmpty());

    const double ticksPerFrame = qv::instrument::midiFileDivision * fileTempo / 60.0 / rate;
    std::vector<Message> expected;
    for (const Expected& e : expectedMessages)
        expected.push_back({std::llround(double(e.frame) * ticksPerFrame), e.track, e.type, e.channel, e.data1,
                            e.data2});
    // The player goes through the tracks in turn at each tick.
    std::stable_sort(expected.begin(), expected.end(), [](const Message& a, const Message& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.track < b.track;
    });

    const std::vector<Message> played = playFile(path);
    QStringList playedList, expectedList;
    for (const Message& m : played)
        playedList << describe(m);
    for (const Message& m : expected)
        expectedList << describe(m);
    QVERIFY2(played.size() == expected.size(),
             qPrintable(QStringLiteral("played:\n") + playedList.join(QLatin1Char('\n')) + QStringLiteral("\nexpected:\n")
                        + expectedList.join(QLatin1Char('\n'))));
    for (std::size_t i = 0; i < played.size(); ++i) {
        const Message& p = played[i];
        const Message& e = expected[i];
        const QString context = describe(p) + QStringLiteral(" / expected ") + describe(e);
        QVERIFY2(p.type == e.type && p.channel == e.channel && p.data1 == e.data1 && p.data2 == e.data2,
                 qPrintable(context));
        // The player reads the time in whole milliseconds.
        QVERIFY2(std::abs(p.tick - e.tick) <= 1, qPrintable(context));
    }
}

// Frames times ticks a quarter note pass 32 bits within a minute: a long
// take keeps its late notes at their ticks.
void MidiFileTest::thirtyMinutes()
{
    const std::int64_t length = 30 * 60 * 48000;
    Take take(48000.0);
    take.setLength(length);
    take.setTempo(120);
    take.setLoops(false);
    TakeLayer layer;
    layer.events = {{0, 0x90, 60, 100},
                    {48000, 0x80, 60, 0},
                    {length - 96000, 0x90, 62, 100},
                    {length - 48000, 0x80, 62, 0}};
    take.addLayer(layer, length);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.mid"));
    QString error;
    QVERIFY2(qv::instrument::saveMidiFile(take, path, error), qPrintable(error));

    std::vector<Message> notes;
    for (const Message& m : playFile(path, 31 * 60)) {
        if (m.type == 0x80 || m.type == 0x90)
            notes.push_back(m);
    }
    // Two beats a second at 480 ticks a beat.
    const std::int64_t ticks[] = {0, 960, (length - 96000) / 48000 * 960, (length - 48000) / 48000 * 960};
    QCOMPARE(notes.size(), std::size(ticks));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        QCOMPARE(notes[i].type, i % 2 == 0 ? 0x90 : 0x80);
        QCOMPARE(notes[i].data1, i < 2 ? 60 : 62);
        QVERIFY2(std::abs(notes[i].tick - ticks[i]) <= 1, qPrintable(describe(notes[i])));
    }
}

// What the player does not show: the file's layout, its track names, the
// tempo and the time signature.
void MidiFileTest::header()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    QString error;
    QVERIFY(qv::instrument::saveMidiFile(twoLayers(48000.0, 90.0, true), path, error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();

    QCOMPARE(data.left(14), QByteArray("MThd\0\0\0\x06\0\x01\0\x03\x01\xE0", 14));
    // Three whole tracks, nothing after them.
    qsizetype at = 14;
    QStringList names;
    for (int track = 0; track < 3; ++track) {
        QCOMPARE(data.mid(at, 4), QByteArray("MTrk"));
        const auto length = qsizetype(quint8(data[at + 4])) << 24 | qsizetype(quint8(data[at + 5])) << 16
                            | qsizetype(quint8(data[at + 6])) << 8 | qsizetype(quint8(data[at + 7]));
        const QByteArray body = data.mid(at + 8, length);
        QCOMPARE(body.size(), length);
        QVERIFY(body.endsWith(QByteArray("\xFF\x2F\x00", 3)));
        // Each track opens with its name.
        QCOMPARE(body.left(3), QByteArray("\x00\xFF\x03", 3));
        names << QString::fromLatin1(body.mid(4, quint8(body[3])));
        if (track == 0) {
            // 666667 microseconds a quarter note, 4/4.
            QVERIFY(body.contains(QByteArray("\xFF\x51\x03\x0A\x2C\x2B", 6)));
            QVERIFY(body.contains(QByteArray("\xFF\x58\x04\x04\x02\x18\x08", 7)));
        }
        at += 8 + length;
    }
    QCOMPARE(at, data.size());
    QCOMPARE(names, QStringList({"Quavermint take", "Layer 1", "Layer 2"}));
}

void MidiFileTest::writeFails_data()
{
    QTest::addColumn<QString>("relative");

    QTest::newRow("folder missing") << QStringLiteral("missing/take.mid");
    QTest::newRow("path is a folder") << QStringLiteral("folder");
}

void MidiFileTest::writeFails()
{
    QFETCH(QString, relative);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString path = dir.filePath(relative);
    QString error;
    QVERIFY(!qv::instrument::saveMidiFile(twoLayers(48000.0, 120.0, true), path, error));
    QVERIFY(!error.isEmpty());
    // Nothing left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"folder"});
    QVERIFY(!QFileInfo(path).isFile());
}

QTEST_GUILESS_MAIN(MidiFileTest)
#include "tst_midifile.moc"
