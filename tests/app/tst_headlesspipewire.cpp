// The player without a screen on a PipeWire desktop, as a separate program
// on a private PipeWire: its MIDI link through PipeWire's JACK library (as
// under pw-jack), its sound through PipeWire's PulseAudio server, with a
// virtual controller on the same graph.

#include "tests/app/headlessrun.h"
#include "tests/support/pipewireground.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using qv::apptest::HeadlessRun;
using qv::testsupport::PipeWireGround;
using qv::testsupport::SinkRecorder;

namespace {

// Hears the ground's sink, where the player's stream is linked.
class SinkListener : public qv::apptest::Listener
{
public:
    explicit SinkListener(const PipeWireGround& ground)
        : ground(ground)
    {
    }
    bool listen() override { return recorder.isRecording() || recorder.start(ground, ground.sinkName()); }
    void restart() override { recorder.restart(); }
    float peak() const override { return recorder.peak(); }

private:
    const PipeWireGround& ground;
    SinkRecorder recorder;
};

} // namespace

class HeadlessPipeWireTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void playsAndStopsCleanly();

private:
    QTemporaryDir dir;
    QString bankPath;
    std::unique_ptr<PipeWireGround> ground;
};

void HeadlessPipeWireTest::initTestCase()
{
    if (qgetenv("QV_PIPEWIRE_JACK") != "1")
        QSKIP("not run on PipeWire's JACK library");
    QString missing;
    if (!PipeWireGround::available(&missing))
        QSKIP(qPrintable(QStringLiteral("PipeWire is not installed: ") + missing));
    QVERIFY(dir.isValid());
    bankPath = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(qv::apptest::writeHeadlessBank(bankPath));
    ground = std::make_unique<PipeWireGround>();
    QVERIFY2(ground->start(), qPrintable(ground->errorText()));
}

void HeadlessPipeWireTest::cleanupTestCase()
{
    ground.reset();
}

void HeadlessPipeWireTest::playsAndStopsCleanly()
{
    HeadlessRun run;
    run.arguments = QStringList{QStringLiteral("--headless")};
    run.environment = ground->jackEnvironment();
    run.bankPath = bankPath;
    run.configDir = dir.filePath(QStringLiteral("config"));
    run.backend = QStringLiteral("PulseAudio");
    SinkListener listener(*ground);
    qv::apptest::checkPlaysAndStopsCleanly(run, listener);
    if (QTest::currentTestFailed())
        qWarning("PipeWire's log:\n%s", ground->log().constData());
}

QTEST_GUILESS_MAIN(HeadlessPipeWireTest)
#include "tst_headlesspipewire.moc"
