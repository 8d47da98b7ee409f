/*
 * Tests PipeWireGround, a private PipeWire setup with a null sink. A SinkRecorder on the sink's
 * monitor must first hear silence, then the square wave that pacat plays through the ground's
 * environment; after kill() the recording stops, and start() brings the same sink back, twice
 * over. A second test runs jack_lsp under jackEnvironment() and expects the sink's playback port
 * through PipeWire's JACK library. initTestCase skips the whole case when available() reports
 * something missing.
 */
#include "tests/support/pipewireground.h"

#include <QProcess>
#include <QTest>

#include <cmath>
#include <vector>

using qv::testsupport::PipeWireGround;
using qv::testsupport::SinkRecorder;

class TestPipeWireGround : public QObject
{
    Q_OBJECT

private:
    // One second of a full-scale square wave through the PulseAudio server.
    static bool play(const PipeWireGround& ground)
    {
        std::vector<float> samples(48000 * 2);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = (i / 2 / 50) % 2 ? 0.5f : -0.5f;
        QProcess pacat;
        pacat.setProcessEnvironment(ground.environment());
        pacat.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--format=float32le"),
                                              QStringLiteral("--rate=48000"), QStringLiteral("--channels=2")});
        if (!pacat.waitForStarted())
            return false;
        pacat.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(float)));
        // Closing stdin gives pacat its end of stream, so it drains and exits; without this,
        // waitForFinished would run into its 10 s limit.
        pacat.closeWriteChannel();
        return pacat.waitForFinished(10000) && pacat.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString missing;
        if (!PipeWireGround::available(&missing))
            QSKIP(qPrintable(QStringLiteral("PipeWire is not installed: ") + missing));
    }

    // What a stream plays reaches the null sink's monitor, and the ground
    // comes back after a crash with the same sink.
    void playsOnTheNullSinkAndComesBack()
    {
        PipeWireGround ground;
        QVERIFY2(ground.start(), qPrintable(ground.errorText()));
        for (int round = 0; round < 2; ++round) {
            SinkRecorder recorder;
            QVERIFY(recorder.start(ground, ground.sinkName()));
            // More than 4800 frames (0.1 s at 48 kHz) must be recorded before the silence check,
            // so the peak comes from real data and not from an empty recording.
            QTRY_VERIFY(recorder.frames() > 4800);
            QCOMPARE_LT(recorder.peak(), 0.001f);
            QVERIFY(play(ground));
            // 0.4 lies below the 0.5 the wave was written at, and far above the 0.001 silence
            // bound.
            QTRY_VERIFY(recorder.peak() > 0.4f);
            ground.kill();
            QVERIFY(!ground.isRunning());
            // The recorder loses its stream with the server, so each round makes a new recorder
            // against the restarted ground.
            QTRY_VERIFY(!recorder.isRecording());
            QVERIFY2(ground.start(), qPrintable(ground.errorText()));
        }
    }

    void jackClientsReachItThroughPipeWiresLibrary()
    {
        if (PipeWireGround::jackLibraryDir().isEmpty())
            QSKIP("PipeWire's JACK library is not installed");
        PipeWireGround ground;
        QVERIFY2(ground.start(), qPrintable(ground.errorText()));
        QProcess lsp;
        lsp.setProcessEnvironment(ground.jackEnvironment());
        lsp.start(QStringLiteral("jack_lsp"));
        QVERIFY(lsp.waitForFinished(10000));
        QVERIFY2(lsp.readAllStandardOutput().contains("Quavermint test sink:playback_FL"), lsp.readAllStandardError());
    }
};

QTEST_GUILESS_MAIN(TestPipeWireGround)
#include "tst_pipewireground.moc"
