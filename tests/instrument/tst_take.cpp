// A take's layers and the way playback goes through them: folding onto a
// loop, notes let go at a layer's end, a channel for each sound, and the
// cursor that plays a script at its frames in blocks of any size.

#include "audio/playback.h"
#include "instrument/take.h"

#include <QTest>

#include <random>
#include <vector>

using qv::audio::PlaybackCursor;
using qv::audio::PlaybackScript;
using qv::audio::ScriptEvent;
using qv::instrument::Take;
using qv::instrument::TakeEvent;
using qv::instrument::TakeLayer;

namespace {

// One message together with the output frame at which the cursor sent it.
struct Sent
{
    // The count of frames rendered before the message was sent, measured from the start of the
    // run.
    std::int64_t frame;
    std::uint32_t message;
    bool operator==(const Sent& other) const { return frame == other.frame && message == other.message; }
};

// Runs a cursor over [0, total) in blocks of `period`, noting each message
// with the output frame at which it was sent.
std::vector<Sent> run(PlaybackCursor& cursor, const PlaybackScript& script, std::int64_t origin, std::int64_t total,
                      std::int64_t period, bool* ended = nullptr)
{
    std::vector<Sent> sent;
    std::int64_t rendered = 0;
    bool playing = true;
    // `from` is the block's offset within the run and is passed to the cursor as the block's
    // start.
    for (std::int64_t from = 0; from < total; from += period) {
        const std::int64_t frames = std::min(period, total - from);
        const std::int64_t before = rendered;
        // Once the cursor has returned false, it is not called again, and the remaining blocks are
        // counted as silence.
        if (playing) {
            // The render callback advances `rendered`, so each message is stamped with the frames
            // the cursor rendered before it within the block.
            playing = cursor.play(
                script, origin, from, frames, [&](std::uint32_t m) { sent.push_back({rendered, m}); },
                [&](std::int64_t count) { rendered += count; });
        } else {
            rendered += frames;
        }
        // Whatever way the cursor splits a block, its render calls must add up to the whole block;
        // otherwise the whole test run aborts.
        if (rendered != before + frames)
            qFatal("the cursor rendered %lld frames of a block of %lld", qlonglong(rendered - before),
                   qlonglong(frames));
    }
    if (ended)
        *ended = !playing;
    return sent;
}

// This is constexpr, so expected tables can be written with packed messages directly.
constexpr std::uint32_t msg(int status, int data1, int data2)
{
    return qv::audio::packMessage(std::uint8_t(status), std::uint8_t(data1), std::uint8_t(data2));
}

TakeLayer layerOf(std::vector<TakeEvent> events, int bank = 0, int program = 0)
{
    TakeLayer layer;
    layer.events = std::move(events);
    layer.bank = bank;
    layer.program = program;
    return layer;
}

} // namespace

// It lets a QTest column hold std::vector<TakeEvent>.
Q_DECLARE_METATYPE(std::vector<TakeEvent>)

class TakeTest : public QObject
{
    Q_OBJECT

private slots:
    void layerPlacedOnTheTake_data();
    void layerPlacedOnTheTake();
    void undoRedo();
    void soundsGetChannels();
    void scriptKeepsLayerOrder_data();
    void scriptKeepsLayerOrder();
    void cursorKeepsTime_data();
    void cursorKeepsTime();
    void seamAndOverlaps();
    void stopAndUndoLetGo();
};

void TakeTest::layerPlacedOnTheTake_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<std::vector<TakeEvent>>("played");
    QTest::addColumn<qint64>("closedAt");
    QTest::addColumn<std::vector<TakeEvent>>("kept");

    // The take is 1000 frames long.
    QTest::newRow("loop: a note over the end folds onto the start")
        << true << std::vector<TakeEvent>{{900, 0x90, 60, 100}, {1100, 0x80, 60, 0}} << qint64(1200)
        << std::vector<TakeEvent>{{100, 0x80, 60, 0}, {900, 0x90, 60, 100}};
    // The take is closed at 1500; folded onto a 1000-frame loop, that is 500, where the held note
    // gets its note-off.
    QTest::newRow("loop: a note held at the close ends there")
        << true << std::vector<TakeEvent>{{200, 0x90, 60, 100}} << qint64(1500)
        << std::vector<TakeEvent>{{200, 0x90, 60, 100}, {500, 0x80, 60, 0}};
    // The sustain pedal, still down at the close (999), gets a pedal-up event there.
    QTest::newRow("loop: a pedal held at the close comes up there")
        << true << std::vector<TakeEvent>{{10, 0xB0, 64, 127}, {20, 0x90, 62, 90}, {30, 0x80, 62, 0}}
        << qint64(999)
        << std::vector<TakeEvent>{{10, 0xB0, 64, 127}, {20, 0x90, 62, 90}, {30, 0x80, 62, 0}, {999, 0xB0, 64, 0}};
    // The note-off at 1100 is moved to 999, the last frame. The note struck at 1200 is dropped,
    // but its note-off at 1300 is still kept at 999.
    QTest::newRow("once: what starts after the end is left out, its note-offs kept at the end")
        << false << std::vector<TakeEvent>{{900, 0x90, 60, 100}, {1100, 0x80, 60, 0}, {1200, 0x90, 64, 100}, {1300, 0x80, 64, 0}}
        << qint64(1400) << std::vector<TakeEvent>{{900, 0x90, 60, 100}, {999, 0x80, 60, 0}, {999, 0x80, 64, 0}};
    // The zero-velocity note-on stays as it is, and the note isn't treated as held at the close,
    // so no note-off is added at 800.
    QTest::newRow("a note-on at velocity 0 counts as a note-off")
        << true << std::vector<TakeEvent>{{100, 0x90, 60, 100}, {200, 0x90, 60, 0}} << qint64(800)
        << std::vector<TakeEvent>{{100, 0x90, 60, 100}, {200, 0x90, 60, 0}};
}

void TakeTest::layerPlacedOnTheTake()
{
    QFETCH(bool, loop);
    QFETCH(std::vector<TakeEvent>, played);
    QFETCH(qint64, closedAt);
    QFETCH(std::vector<TakeEvent>, kept);

    Take take;
    take.setLength(1000);
    take.setLoops(loop);
    // The second argument is the frame at which recording closed; frames past the take's length
    // fold or are cut by the loop setting.
    take.addLayer(layerOf(played), closedAt);
    QCOMPARE(take.layerCount(), 1);
    const std::vector<TakeEvent>& events = take.layers().front().events;
    QCOMPARE(events.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const TakeEvent& a = events[i];
        const TakeEvent& b = kept[i];
        // The fields are compared one by one, and the first mismatch is printed with its status
        // byte in hex.
        if (a.frame != b.frame || a.status != b.status || a.data1 != b.data1 || a.data2 != b.data2)
            QFAIL(qPrintable(QStringLiteral("event %1: %2 %3 %4 %5, expected %6 %7 %8 %9")
                                 .arg(i)
                                 .arg(a.frame)
                                 .arg(a.status, 0, 16)
                                 .arg(a.data1)
                                 .arg(a.data2)
                                 .arg(b.frame)
                                 .arg(b.status, 0, 16)
                                 .arg(b.data1)
                                 .arg(b.data2)));
    }
}

void TakeTest::undoRedo()
{
    Take take;
    take.setLength(100);
    take.addLayer(layerOf({{1, 0x90, 60, 1}, {2, 0x80, 60, 0}}), 50);
    take.addLayer(layerOf({{3, 0x90, 62, 1}, {4, 0x80, 62, 0}}), 50);
    // Undo removes the last layer added.
    QVERIFY(take.undo());
    QCOMPARE(take.layerCount(), 1);
    QCOMPARE(take.undoneCount(), 1);
    // The script is built from the remaining layers only.
    QCOMPARE(take.script().layers, 1);
    QVERIFY(take.redo());
    QCOMPARE(take.layerCount(), 2);
    // Redo fails once nothing is left undone.
    QVERIFY(!take.redo());
    // A new layer forgets what was undone.
    QVERIFY(take.undo());
    // Even an empty layer clears what was undone.
    take.addLayer(layerOf({}), 50);
    QCOMPARE(take.undoneCount(), 0);
    QCOMPARE(take.layerCount(), 2);
    take.clear();
    QVERIFY(take.isEmpty());
    // After clear there is nothing to undo.
    QVERIFY(!take.undo());
}

void TakeTest::soundsGetChannels()
{
    Take take;
    take.setLength(1000);
    // Piano (0, 0), then a change to strings (0, 48) while a key is held;
    // the second layer plays strings again, and drums.
    take.addLayer(layerOf({{0, 0x90, 60, 100}, {10, 0xC0, 48, 0}, {20, 0x80, 60, 0}, {30, 0x90, 62, 100}, {40, 0xB0, 64, 127}, {50, 0x80, 62, 0}, {60, 0xB0, 64, 0}},
                          0, 0),
                  100);
    // The second layer was recorded on bank 0, program 48, the same sound the first layer changes
    // to.
    take.addLayer(layerOf({{5, 0x99, 36, 100}, {6, 0x89, 36, 0}, {7, 0x90, 64, 80}, {8, 0x80, 64, 0}}, 0, 48), 100);

    const PlaybackScript script = take.script();
    // There is one entry per sound channel: piano on channel 1 and strings on channel 2, even
    // though two layers use strings.
    QCOMPARE(script.programs.size(), std::size_t(2));
    QCOMPARE(script.programs[0].channel, 1);
    QCOMPARE(script.programs[0].program, 0);
    QCOMPARE(script.programs[1].channel, 2);
    QCOMPARE(script.programs[1].program, 48);

    std::vector<std::pair<std::int64_t, std::uint32_t>> events;
    for (const ScriptEvent& e : script.events)
        events.push_back({e.frame, e.message});
    // The program change at frame 10 is not among the script's events. Key notes move to their
    // sound's channel (0x9n), and drums stay on channel 10 (0x99, 0x89).
    const std::vector<std::pair<std::int64_t, std::uint32_t>> expected{
        {0, msg(0x91, 60, 100)},
        {5, msg(0x99, 36, 100)},
        {6, msg(0x89, 36, 0)},
        {7, msg(0x92, 64, 80)},
        {8, msg(0x82, 64, 0)},
        // The held piano note ends on the piano's channel.
        {20, msg(0x81, 60, 0)},
        {30, msg(0x92, 62, 100)},
        {40, msg(0xB2, 64, 127)},
        {50, msg(0x82, 62, 0)},
        {60, msg(0xB2, 64, 0)},
    };
    // Both layers' events are merged by frame; for example, frames 5 to 8 of the second layer come
    // before frame 10.
    QCOMPARE(events, expected);
}

void TakeTest::scriptKeepsLayerOrder_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<bool>("lastReadBackUnsorted");
    QTest::newRow("one layer") << 1 << false;
    QTest::newRow("two layers") << 2 << false;
    QTest::newRow("five layers") << 5 << false;
    // The last layer goes in through restoreLayer, with its events in random order; the script
    // must still order them.
    QTest::newRow("a layer read back out of time order") << 3 << true;
}

// Many events on the same frames: the script has them in time order, at one
// frame the earlier layer's first, and each layer's in its own order.
void TakeTest::scriptKeepsLayerOrder()
{
    QFETCH(int, layers);
    QFETCH(bool, lastReadBackUnsorted);

    Take take;
    take.setLength(50);
    // A fixed seed makes every run pick the same frames.
    std::mt19937 random(5);
    // Frames stay inside the 50-frame take, so nothing folds.
    std::uniform_int_distribution<std::int64_t> frame(0, 49);
    std::vector<std::vector<int>> order; // each layer's events (their index) as it keeps them
    for (int layer = 0; layer < layers; ++layer) {
        std::vector<TakeEvent> events;
        for (int i = 0; i < 100; ++i)
            events.push_back({frame(random), 0xB0, 1, std::uint8_t(i)});
        const bool unsorted = lastReadBackUnsorted && layer == layers - 1;
        if (unsorted)
            take.restoreLayer(layerOf(events));
        else
            take.addLayer(layerOf(events), 10);
        std::vector<TakeEvent> kept = take.layers().back().events;
        // A stable sort by frame gives the order the script must keep: within one frame, the
        // layer's own order.
        std::stable_sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
        order.emplace_back();
        for (const TakeEvent& e : kept)
            order.back().push_back(e.data2);
    }

    const PlaybackScript script = take.script();
    QCOMPARE(script.events.size(), std::size_t(layers * 100));
    std::vector<std::vector<int>> played(static_cast<std::size_t>(layers));
    for (std::size_t i = 0; i < script.events.size(); ++i) {
        const ScriptEvent& e = script.events[i];
        if (i > 0) {
            const ScriptEvent& before = script.events[i - 1];
            // Frames must not go backwards, and within one frame, lower layers come first.
            QVERIFY2(before.frame < e.frame || (before.frame == e.frame && before.layer <= e.layer),
                     qPrintable(QStringLiteral("event %1: frame %2 of layer %3 after frame %4 of layer %5")
                                    .arg(i)
                                    .arg(e.frame)
                                    .arg(e.layer)
                                    .arg(before.frame)
                                    .arg(before.layer)));
        }
        played[e.layer].push_back(int(e.message & 0x7F));
    }
    // Each layer's events must reach the script in the order worked out above.
    QVERIFY(played == order);
}

void TakeTest::cursorKeepsTime_data()
{
    QTest::addColumn<qint64>("period");
    QTest::addColumn<bool>("loop");
    // The periods run from small blocks up to one longer than the mean gap (48 frames) between the
    // 1000 events.
    for (const qint64 period : {64, 256, 1000, 4096}) {
        QTest::addRow("loop, period %lld", period) << period << true;
        QTest::addRow("once, period %lld", period) << period << false;
    }
}

// Every event at its own frame, on every pass of a loop: the cursor splits
// blocks at the events, so nothing depends on the period.
void TakeTest::cursorKeepsTime()
{
    QFETCH(qint64, period);
    QFETCH(bool, loop);

    PlaybackScript script;
    script.length = 48000;
    script.loop = loop;
    script.layers = 1;
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> frame(0, script.length - 1);
    std::uniform_int_distribution<int> controller(0, 127);
    for (int i = 0; i < 1000; ++i)
        script.events.push_back({frame(random), msg(0xB1, 1, controller(random)), 0});
    // The script is expected in frame order, and a stable sort keeps same-frame events in the
    // order they were drawn.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });

    const std::int64_t origin = 1234;
    const int passes = 3;
    PlaybackCursor cursor;
    bool ended = false;
    // The run starts 1234 frames before the take's origin and lasts three passes after it, so the
    // first 1234 frames must stay silent.
    const std::vector<Sent> sent = run(cursor, script, origin, origin + passes * script.length, period, &ended);

    std::vector<Sent> expected;
    // A take played once plays only its first pass, then ends.
    for (int pass = 0; pass < (loop ? passes : 1); ++pass) {
        for (const ScriptEvent& e : script.events)
            expected.push_back({origin + pass * script.length + e.frame, e.message});
    }
    // Once played, a take's pedals and wheels are put back at its end.
    std::vector<Sent> played = sent;
    // Playing once, any messages after the script's own are resets, all sent at the take's end
    // (origin + 48000), and they are cut off before comparing.
    if (!loop) {
        QVERIFY(ended);
        QVERIFY(played.size() >= expected.size());
        for (std::size_t i = expected.size(); i < played.size(); ++i)
            QCOMPARE(played[i].frame, origin + script.length);
        played.resize(expected.size());
    }
    QCOMPARE(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!(played[i] == expected[i]))
            QFAIL(qPrintable(QStringLiteral("event %1 at %2, expected at %3")
                                 .arg(i)
                                 .arg(played[i].frame)
                                 .arg(expected[i].frame)));
    }
}

void TakeTest::seamAndOverlaps()
{
    // A note struck before the seam and let go after it; the same note
    // struck by a second layer while it still sounds.
    PlaybackScript script;
    script.length = 1000;
    script.loop = true;
    script.layers = 2;
    // The note-off at 100 belongs to the note struck at 900 on the previous pass, and layer 1
    // strikes the same key at 950.
    script.events = {{100, msg(0x81, 60, 0), 0}, {900, msg(0x91, 60, 100), 0}, {950, msg(0x91, 60, 90), 1}};

    PlaybackCursor cursor;
    // Two passes are played in blocks of 256, from origin 0.
    const std::vector<Sent> sent = run(cursor, script, 0, 2000, 256);
    const std::vector<Sent> expected{
        // The first pass has nothing to let go at 100.
        {900, msg(0x91, 60, 100)},
        // Struck again: ended first, so that one note-off ends it.
        {950, msg(0x81, 60, 0)},
        {950, msg(0x91, 60, 90)},
        // Across the seam, its note-off.
        {1100, msg(0x81, 60, 0)},
        {1900, msg(0x91, 60, 100)},
        {1950, msg(0x81, 60, 0)},
        {1950, msg(0x91, 60, 90)},
    };
    QCOMPARE(sent.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(sent[i] == expected[i], qPrintable(QStringLiteral("message %1").arg(i)));
    // The note struck at 950 on the second pass is still sounding when the run ends.
    QCOMPARE(cursor.soundingCount(), 1);
}

void TakeTest::stopAndUndoLetGo()
{
    PlaybackScript script;
    script.length = 1000;
    script.loop = true;
    script.layers = 2;
    // Layer 0 plays a key and the pedal on channel 2, and layer 1 plays a key on channel 3.
    script.events = {{10, msg(0x91, 60, 100), 0}, {20, msg(0xB1, 64, 127), 0}, {30, msg(0x92, 64, 100), 1}};
    PlaybackCursor cursor;
    // All three events fall within the first 100 frames; the count of 2 covers the two notes and
    // not the pedal.
    run(cursor, script, 0, 100, 64);
    QCOMPARE(cursor.soundingCount(), 2);

    // The second layer undone: only its note ends.
    std::vector<std::uint32_t> sent;
    // Releasing from layer 1 on ends that layer's note on channel 3 and nothing of layer 0.
    cursor.releaseLayersFrom(1, [&](std::uint32_t m) { sent.push_back(m); });
    QCOMPARE(sent, std::vector<std::uint32_t>{msg(0x82, 64, 0)});
    QCOMPARE(cursor.soundingCount(), 1);

    // Stopped: the note, then the pedal, wheel and bend of its channel.
    sent.clear();
    cursor.releaseAll([&](std::uint32_t m) { sent.push_back(m); });
    // The resets go to channel 2 only: pedal up, modulation 0, and pitch bend centred at (0, 64).
    QCOMPARE(sent, (std::vector<std::uint32_t>{msg(0x81, 60, 0), msg(0xB1, 64, 0), msg(0xB1, 1, 0),
                                               msg(0xE1, 0, 64)}));
    QCOMPARE(cursor.soundingCount(), 0);
}

QTEST_APPLESS_MAIN(TakeTest)
#include "tst_take.moc"
