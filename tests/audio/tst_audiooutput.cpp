#include "audio/audiooutput.h"
#include "tests/support/jackserver.h"

#include <QTest>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>

using qv::audio::AudioOutput;
using qv::audio::SoundServer;
using qv::testsupport::JackServer;
namespace jacksupport = qv::jacksupport;

namespace {

// What the output's two functions saw.
struct Probe
{
    std::atomic<std::uint64_t> frames{0};
    std::atomic<int> errors{0};
    std::mutex mutex;
    QByteArray lastError;

    AudioOutput::RenderFunction render()
    {
        return [this](float* out, std::uint32_t count) {
            for (std::uint32_t i = 0; i < count * 2; ++i)
                out[i] = 0.0f;
            frames.fetch_add(count);
        };
    }
    AudioOutput::ErrorFunction error()
    {
        return [this](const QByteArray& message) {
            std::lock_guard<std::mutex> lock(mutex);
            lastError = message;
            errors.fetch_add(1);
        };
    }
};

} // namespace

class TestAudioOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enabledBackendsAreRealOnes();
    void opensAtServerRateAndRenders();
    void requestedCloseIsNoError();
    void closeNeverCutsARender();
    void lostServerIsReportedOnce();
    void stalledServerIsReportedAndReleased();
    void noServerMeansNoDevice();
    void midiLinkCarriesBothWays_data();
    void midiLinkCarriesBothWays();

private:
    bool openOnJack(AudioOutput& output);
    JackServer server;
};

void TestAudioOutput::initTestCase()
{
    QVERIFY2(server.start(), qPrintable(server.errorText()));
}

bool TestAudioOutput::openOnJack(AudioOutput& output)
{
    QByteArray error;
    if (!output.open(error, 256)) {
        qWarning() << "open failed:" << error;
        return false;
    }
    return true;
}

void TestAudioOutput::enabledBackendsAreRealOnes()
{
    const QList<QByteArray> backends = AudioOutput::enabledBackends();
    QVERIFY(backends.contains("JACK"));
    QVERIFY(!backends.contains("Null"));
    QVERIFY(!backends.contains("Custom"));
}

void TestAudioOutput::opensAtServerRateAndRenders()
{
    Probe probe;
    AudioOutput output(probe.render(), probe.error());
    QCOMPARE(output.latencyMs(), 0.0);
    QVERIFY(openOnJack(output));
    if (output.backendName() != "JACK")
        QSKIP("another audio server answered before the test's JACK server");

    QVERIFY(output.isRunning());
    QVERIFY(!output.noDevice());
    QCOMPARE(output.sampleRate(), JackServer::sampleRate);
    QVERIFY(!output.deviceName().isEmpty());
    // One JACK period of 256 frames at 48 kHz.
    QCOMPARE(output.latencyMs(), 256 * 1000.0 / 48000);

    QTRY_VERIFY_WITH_TIMEOUT(output.stats().buffers >= 20, 10000);
    output.close();
    QVERIFY(!output.isRunning());
    QCOMPARE(output.latencyMs(), 0.0);

    // Every callback got exactly the server's period, so nothing is
    // re-blocked behind the synthesizer's back.
    const auto stats = output.stats();
    QCOMPARE(stats.lastFrames, 256u);
    QCOMPARE(probe.frames.load(), stats.buffers * 256);
    QVERIFY(stats.longestGapMs > 0.0);

    output.resetMaxima();
    const auto reset = output.stats();
    QCOMPARE(reset.longestRenderMs, 0.0);
    QCOMPARE(reset.longestGapMs, 0.0);
    QCOMPARE(reset.buffers, stats.buffers);
    QCOMPARE(reset.lastFrames, 256u);
    QCOMPARE(output.sampleRate(), JackServer::sampleRate);

    // A new open counts from zero again.
    QVERIFY(openOnJack(output));
    QVERIFY(output.stats().buffers < stats.buffers);
}

void TestAudioOutput::requestedCloseIsNoError()
{
    Probe probe;
    {
        AudioOutput output(probe.render(), probe.error());
        QVERIFY(openOnJack(output));
        QTRY_VERIFY(probe.frames.load() > 0);
        output.close();
        QVERIFY(openOnJack(output));
        QTRY_VERIFY(output.stats().buffers > 0);
    } // destroyed while running
    QTest::qWait(1000); // longer than the stop watchdog's interval
    QCOMPARE(probe.errors.load(), 0);
}

// jackd2's libjack cancels the process thread of a client it deactivates,
// wherever that thread is. A render cut off midway leaves the synthesizer
// (and the OpenMP runtime it calls) torn, so closing must wait for a render
// in progress and start no new one: every render that starts also returns.
void TestAudioOutput::closeNeverCutsARender()
{
    std::atomic<int> entered{0};
    std::atomic<int> returned{0};
    AudioOutput output(
        [&](float* out, std::uint32_t count) {
            entered.fetch_add(1);
            // A render that takes most of the period: a close is likely to
            // fall inside one.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(4);
            while (std::chrono::steady_clock::now() < until) {
            }
            std::fill_n(out, std::size_t(count) * 2, 0.0f);
            returned.fetch_add(1);
        },
        [](const QByteArray&) {});
    for (int round = 0; round < 10; ++round) {
        QVERIFY(openOnJack(output));
        QTRY_VERIFY(entered.load() > 0);
        QTest::qWait(round * 3);
        output.close();
        QCOMPARE(returned.load(), entered.load());
    }
}

void TestAudioOutput::lostServerIsReportedOnce()
{
    Probe probe;
    AudioOutput output(probe.render(), probe.error());
    QVERIFY(openOnJack(output));
    if (output.backendName() != "JACK")
        QSKIP("another audio server answered before the test's JACK server");
    QTRY_VERIFY(probe.frames.load() > 0);

    server.kill();
    QTRY_COMPARE_WITH_TIMEOUT(probe.errors.load(), 1, 10000);
    QCOMPARE(probe.lastError, QByteArray("The sound output stopped (device unplugged or taken by another program)"));
    QTest::qWait(1000);
    QCOMPARE(probe.errors.load(), 1);
    output.close();

    // The owner opens again once a server is back.
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    QVERIFY(openOnJack(output));
    const std::uint64_t before = probe.frames.load();
    QTRY_VERIFY(probe.frames.load() > before);
    QCOMPARE(probe.errors.load(), 1);
}

// A server that stops calling for a while (here: frozen with SIGSTOP) looks
// lost to the output, which says so; but the server is still there, so the
// owner's close must release the client instead of leaving it running.
void TestAudioOutput::stalledServerIsReportedAndReleased()
{
    Probe probe;
    AudioOutput output(probe.render(), probe.error());
    QVERIFY(openOnJack(output));
    QTRY_VERIFY(probe.frames.load() > 0);

    ::kill(server.processId(), SIGSTOP);
    QTRY_COMPARE_WITH_TIMEOUT(probe.errors.load(), 1, 10000);
    ::kill(server.processId(), SIGCONT);
    QCOMPARE(probe.lastError, QByteArray("The sound output stopped (device unplugged or taken by another program)"));
    output.close();

    jack_client_t* observer = jack_client_open("tst_audiooutput-observer", JackNoStartServer, nullptr);
    QVERIFY(observer);
    const char** ports = jack_get_ports(observer, "^Quavermint", nullptr, 0);
    const bool left = ports != nullptr;
    jack_free(ports);
    jack_client_close(observer);
    QVERIFY2(!left, "the output's client is still on the server");

    QVERIFY(openOnJack(output));
    const std::uint64_t before = probe.frames.load();
    QTRY_VERIFY(probe.frames.load() > before);
}

void TestAudioOutput::noServerMeansNoDevice()
{
    JackServer absent; // points the process at a server that never starts
    Probe probe;
    AudioOutput output(probe.render(), probe.error());
    QByteArray error;
    if (output.open(error, 256))
        QSKIP("another audio server answered: this machine has a real output");
    QCOMPARE(error, QByteArray("No audio output device"));
    QVERIFY(output.noDevice());
    // The test's environment points PulseAudio nowhere, and libjack at a
    // server that is not there: the user is to start one, not plug one in.
    QCOMPARE(output.silentServers(), (QList<SoundServer>{SoundServer::PulseAudio, SoundServer::Jack}));
    QVERIFY(!output.isRunning());
    QCOMPARE(output.latencyMs(), 0.0);
    QCOMPARE(probe.errors.load(), 0);

    // Once the server runs, the next open finds it and blames nobody.
    QVERIFY2(absent.start(), qPrintable(absent.errorText()));
    QVERIFY(openOnJack(output));
    QVERIFY(output.silentServers().isEmpty());
}


namespace {

// A JACK client like a controller: a MIDI output that writes three note-ons
// whenever asked, a MIDI input that keeps what it receives (the display),
// and an audio input that can close a loop through the output under test.
struct MidiSource
{
    jack_client_t* client = nullptr;
    jack_port_t* keys = nullptr;
    jack_port_t* display = nullptr;
    jack_port_t* in = nullptr;
    std::atomic<int> requested{0};
    // What the display received, one message after another; process
    // thread only until the test reads it after detaching.
    std::array<std::uint8_t, 4096> received{};
    std::atomic<std::size_t> receivedBytes{0};
    std::atomic<int> receivedMessages{0};

    bool open()
    {
        client = jack_client_open("qvtest-source", JackNoStartServer, nullptr);
        if (!client)
            return false;
        keys = jack_port_register(client, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        display = jack_port_register(client, "display", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        in = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client, &MidiSource::cycle, this);
        return keys && display && in && jack_activate(client) == 0;
    }
    ~MidiSource()
    {
        if (client)
            jack_client_close(client);
    }
    QByteArray receivedSoFar() const
    {
        return QByteArray(reinterpret_cast<const char*>(received.data()), qsizetype(receivedBytes.load()));
    }
    static int cycle(jack_nframes_t frames, void* self)
    {
        auto* source = static_cast<MidiSource*>(self);
        void* buffer = jack_port_get_buffer(source->keys, frames);
        jack_midi_clear_buffer(buffer);
        if (source->requested.load() > 0) {
            // Three notes in one cycle: they arrive together or, in a cycle
            // a slow (sanitizer) build misses, not at all.
            for (jack_midi_data_t key : {60, 64, 67}) {
                const jack_midi_data_t noteOn[] = {0x90, key, 100};
                jack_midi_event_write(buffer, key - 60, noteOn, sizeof noteOn);
            }
            source->requested.fetch_sub(1);
        }
        void* shown = jack_port_get_buffer(source->display, frames);
        const std::uint32_t count = jack_midi_get_event_count(shown);
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            const std::size_t at = source->receivedBytes.load();
            if (jack_midi_event_get(&event, shown, i) != 0 || at + event.size > source->received.size())
                continue;
            std::memcpy(source->received.data() + at, event.buffer, event.size);
            source->receivedBytes.store(at + event.size);
            source->receivedMessages.fetch_add(1);
        }
        return 0;
    }
};

void countNoteOn(void* context, const std::uint8_t* message, std::size_t size)
{
    if (size == 3 && message[0] == 0x90)
        static_cast<std::atomic<int>*>(context)->fetch_add(1);
}

} // namespace

void TestAudioOutput::midiLinkCarriesBothWays_data()
{
    QTest::addColumn<bool>("loop");
    QTest::newRow("source upstream of the output") << false;
    QTest::newRow("source fed by the output's sound") << true;
}

void TestAudioOutput::midiLinkCarriesBothWays()
{
    QFETCH(bool, loop);
    Probe probe;
    AudioOutput output(probe.render(), probe.error());
    QVERIFY(openOnJack(output));
    if (output.backendName() != "JACK")
        QSKIP("another audio server answered before the test's JACK server");
    MidiSource source;
    QVERIFY(source.open());
    if (loop) {
        const char** ours = jack_get_ports(source.client, "^Quavermint[^:]*:", JACK_DEFAULT_AUDIO_TYPE,
                                           JackPortIsOutput);
        QVERIFY(ours && ours[0]);
        QCOMPARE(jack_connect(source.client, ours[0], jack_port_name(source.in)), 0);
        jack_free(ours);
    }

    std::atomic<int> notes{0};
    qv::realtime::SpscMessageRing outgoing(1024);
    jacksupport::MidiLink link{"qvtest-source:nothing", jack_port_name(source.display), &countNoteOn, &notes,
                               &outgoing};
    QVERIFY(!output.attachLink(link));
    link.source = jack_port_name(source.keys);
    QCOMPARE(output.attachLink(link), !loop);
    QCOMPARE(output.hasLink(), !loop);
    if (loop)
        return;

    // Each message of a cycle once. JACK drops a cycle's MIDI for a client
    // that misses the cycle, so a burst that went nowhere is written again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        source.requested = 1;
        if (QTest::qWaitFor([&] { return notes.load() != 0; }, 1000))
            break;
    }
    QTest::qWait(50);
    QCOMPARE(notes.load(), 3);

    // Out to the controller, in order, each once: the output port's buffer
    // is cleared in every cycle.
    const QByteArray sysex = QByteArray::fromHex("f000206b7f420400f7");
    const QByteArray light = QByteArray::fromHex("b0107f");
    for (const QByteArray& message : {sysex, light})
        QVERIFY(outgoing.push(reinterpret_cast<const std::uint8_t*>(message.constData()), message.size()));
    QTRY_COMPARE(source.receivedMessages.load(), 2);
    QTest::qWait(50);
    QCOMPARE(source.receivedMessages.load(), 2);
    QCOMPARE(source.receivedSoFar(), sysex + light);

    output.detachLink(false);
    QVERIFY(!output.hasLink());
    source.requested = 1;
    QTRY_COMPARE(source.requested.load(), 0);
    QVERIFY(outgoing.push(reinterpret_cast<const std::uint8_t*>(light.constData()), light.size()));
    QTest::qWait(50);
    QCOMPARE(notes.load(), 3);
    QCOMPARE(source.receivedMessages.load(), 2);

    // Closing the output takes the link with it.
    QVERIFY(output.attachLink(link));
    output.close();
    QVERIFY(!output.hasLink());
}

QTEST_GUILESS_MAIN(TestAudioOutput)
#include "tst_audiooutput.moc"
