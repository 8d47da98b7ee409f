// What a player meets, over and over: the program (its release build, as a
// separate process) is played with a virtual MiniLab 3 on a sound server of
// the benchmark's own, while
//
// - the server goes away (alternately stopped and crashed) and comes back
//   after a random 0.2 to 2 s, with a key held when it goes: figures are the
//   times from the server's return until the program has taken the
//   controller's display again ("link") and until a key is heard ("sound");
// - the controller is unplugged while a key is held and plugged back after a
//   random 0.1 to 3 s, against the program's scan every 1.5 s: figures are
//   the times from the plug until the display is taken again, until the
//   whole take-over (display text and all 16 pad lights) has arrived, and
//   whether the held note went silent (no stuck note).
//
// The server is one of three grounds, as the program meets them:
// - jackd: a private JACK server with the dummy driver; MIDI and sound on it;
// - pulse: a private PipeWire (tests/support/pipewireground.h); the program
//   plays through its PulseAudio server and reaches the controller through
//   PipeWire's libjack, as under pw-jack on a desktop;
// - pw-jack: the same PipeWire, MIDI and sound both through its libjack.
// On PipeWire the benchmark itself runs on PipeWire's libjack (it starts
// itself again with that library first in LD_LIBRARY_PATH), and what is
// heard is recorded from the null sink's monitor.
//
// A key is "heard" when the output peaks above -40 dBFS; "silent" is below
// -80 dBFS for 100 ms, one second after the release (the bank's notes end at
// once; reverb and chorus are off).
//
// Usage: bench_resilience [--ground jackd|pulse|pw-jack] [--restarts N]
//                         [--replugs N] [--seed S]
// Exit code: 0 every round met its target (link within 3 s of the server's
// return, sound within 3 s on jackd and 5 s on PipeWire; after a plug the
// whole take-over within 2 s and no stuck note), 1 some round missed it,
// 2 could not measure.

#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/pipewireground.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using qv::devicetest::VirtualController;
using qv::testsupport::JackServer;
using qv::testsupport::PipeWireGround;
using qv::testsupport::SinkRecorder;
using qv::testsupport::Sf2Writer;

namespace {

constexpr int waitLimitMs = 15000;
constexpr double linkTargetMs = 3000.0;
constexpr double burstTargetMs = 2000.0;
const QByteArray connectMessage = QByteArray::fromHex("f000206b7f420202406a21f7");
const QByteArray displayPrefix = QByteArray::fromHex("f000206b7f4204026001");
const QByteArray padLightPrefix = QByteArray::fromHex("f000206b7f42020216");
const QByteArray noteOn = QByteArray::fromHex("903c64");
const QByteArray noteOff = QByteArray::fromHex("803c00");
const char* const reexecMarker = "QV_BENCH_ON_PIPEWIRE_JACK";

enum class Ground { Jackd, Pulse, PipeWireJack };

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = waitLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QString msText(double ms)
{
    return ms < 0 ? QStringLiteral("never") : QStringLiteral("%1 ms").arg(ms, 0, 'f', 0);
}

// The server the program plays on, whichever kind it is.
class Server
{
public:
    explicit Server(Ground kind) : kind(kind)
    {
        if (kind == Ground::Jackd)
            jack = std::make_unique<JackServer>(256, JackServer::Mode::Asynchronous);
        else
            pipewire = std::make_unique<PipeWireGround>();
    }
    bool start() { return jack ? jack->start() : pipewire->start(); }
    void stop() { jack ? jack->stop() : pipewire->stop(); }
    void kill() { jack ? jack->kill() : pipewire->kill(); }
    QString errorText() const { return jack ? jack->errorText() : pipewire->errorText(); }
    const PipeWireGround* ground() const { return pipewire.get(); }

    QProcessEnvironment programEnvironment() const
    {
        if (jack)
            return QProcessEnvironment::systemEnvironment();
        QProcessEnvironment environment = pipewire->jackEnvironment();
        // With no PulseAudio server to find, the output falls through to JACK.
        if (kind == Ground::PipeWireJack)
            environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/quavermint-bench"));
        return environment;
    }

private:
    Ground kind;
    std::unique_ptr<JackServer> jack;
    std::unique_ptr<PipeWireGround> pipewire;
};

// The controller and the recorder of one server's life.
struct Player
{
    const Server& server;
    std::unique_ptr<VirtualController> unit;
    std::unique_ptr<JackCapture> capture;
    std::unique_ptr<SinkRecorder> recorder;

    bool plugIn(QString& error)
    {
        unit = std::make_unique<VirtualController>(QStringLiteral("benchUnit"), QStringLiteral("Minilab3 MIDI"));
        if (!unit->isPlugged()) {
            error = unit->errorText();
            return false;
        }
        return true;
    }
    bool displayTaken() const { return unit && unit->received().contains(connectMessage); }
    // The display text and all 16 pad lights since the last clearReceived().
    bool takeOverComplete() const
    {
        if (!unit)
            return false;
        bool display = false;
        QSet<char> lights;
        for (const QByteArray& message : unit->received()) {
            display = display || message.startsWith(displayPrefix);
            if (message.startsWith(padLightPrefix) && message.size() > padLightPrefix.size())
                lights.insert(message[padLightPrefix.size()]);
        }
        return display && lights.size() == 16;
    }
    bool listen()
    {
        if (const PipeWireGround* ground = server.ground()) {
            recorder = std::make_unique<SinkRecorder>();
            return recorder->start(*ground, ground->sinkName())
                && waitUntil([this] { return recorder->frames() > 0; }, 5000);
        }
        capture = std::make_unique<JackCapture>();
        return capture->connectTo("Quavermint");
    }
    void restartMeasure()
    {
        if (recorder)
            recorder->restart();
        if (capture)
            capture->restart();
    }
    std::uint64_t frames() const
    {
        return recorder ? recorder->frames() : capture ? capture->frames() : 0;
    }
    float peak() const
    {
        if (recorder)
            return recorder->peak();
        return capture ? std::max(capture->peak(0), capture->peak(1)) : 0.0f;
    }
    bool heard(int timeoutMs = waitLimitMs)
    {
        restartMeasure();
        return waitUntil([this] { return peak() > 0.01f; }, timeoutMs);
    }
    bool silentAfter(int waitMs)
    {
        QThread::msleep(waitMs);
        restartMeasure();
        return waitUntil([this] { return frames() >= 4800; }) && peak() < 1e-4f;
    }
    // When the server is gone: the clients of the dead server must be closed
    // before anything in the process opens a new one.
    void drop()
    {
        capture.reset();
        recorder.reset();
        unit.reset();
    }
};

struct Figures
{
    std::vector<double> values;
    void add(double value)
    {
        if (value >= 0)
            values.push_back(value);
    }
    QString text() const
    {
        if (values.empty())
            return QStringLiteral("-");
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return QStringLiteral("median %1 ms, max %2 ms")
            .arg(sorted[sorted.size() / 2], 0, 'f', 0)
            .arg(sorted.back(), 0, 'f', 0);
    }
};

// PipeWire's libjack must be the one this process loads, before anything
// loads jackd2's: the benchmark starts itself again with it.
void runOnPipeWireJack(char** argv)
{
    if (qEnvironmentVariableIsSet(reexecMarker))
        return;
    const QString library = PipeWireGround::jackLibraryDir();
    if (library.isEmpty()) {
        std::fprintf(stderr, "bench_resilience: PipeWire's libjack is not installed (pipewire-jack)\n");
        std::exit(2);
    }
    const QByteArray path = qgetenv("LD_LIBRARY_PATH");
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(library) + (path.isEmpty() ? QByteArray() : ":" + path));
    qputenv(reexecMarker, "1");
    ::execv("/proc/self/exe", argv);
    std::fprintf(stderr, "bench_resilience: cannot start again: %s\n", std::strerror(errno));
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    Ground kind = Ground::Jackd;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--ground") != 0)
            continue;
        if (std::strcmp(argv[i + 1], "pulse") == 0)
            kind = Ground::Pulse;
        else if (std::strcmp(argv[i + 1], "pw-jack") == 0)
            kind = Ground::PipeWireJack;
        else if (std::strcmp(argv[i + 1], "jackd") != 0) {
            std::fprintf(stderr, "bench_resilience: --ground is jackd, pulse or pw-jack\n");
            return 2;
        }
    }
    QCoreApplication app(argc, argv);
    if (kind != Ground::Jackd)
        runOnPipeWireJack(argv);

    int restarts = 20;
    int replugs = 50;
    quint32 seed = 1;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QStringLiteral("--restarts"))
            restarts = arguments[i + 1].toInt();
        else if (arguments[i] == QStringLiteral("--replugs"))
            replugs = arguments[i + 1].toInt();
        else if (arguments[i] == QStringLiteral("--seed"))
            seed = arguments[i + 1].toUInt();
    }
    QRandomGenerator random(seed);
    // PipeWire needs longer than jackd to bring a stream back: the output
    // notices the loss by itself there and retries every 3 s.
    const double soundTargetMs = kind == Ground::Jackd ? 3000.0 : 5000.0;

    QTemporaryDir work;
    const QString bank = work.filePath(QStringLiteral("bench.sf2"));
    Sf2Writer writer;
    writer.addPreset(0, 0, "Bench Piano").addPreset(128, 0, "Bench Kit");
    const QString config = work.filePath(QStringLiteral("config"));
    QDir().mkpath(config + QStringLiteral("/Quavermint"));
    QFile settings(config + QStringLiteral("/Quavermint/Quavermint.conf"));
    if (!work.isValid() || !writer.write(bank) || !settings.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "bench_resilience: cannot prepare %s\n", qPrintable(work.path()));
        return 2;
    }
    settings.write("[sound]\nreverb=0\nchorus=0\n\n[update]\nautoCheck=false\n");
    settings.close();

    Server server(kind);
    if (!server.start()) {
        std::fprintf(stderr, "bench_resilience: %s\n", qPrintable(server.errorText()));
        return 2;
    }

    QProcess program;
    QProcessEnvironment environment = server.programEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bank);
    environment.remove(QString::fromLatin1(reexecMarker));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(work.filePath(QStringLiteral("quavermint.log")));
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program.start(QStringLiteral(QV_PROGRAM_PATH), {QStringLiteral("--no-splash")});
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "bench_resilience: the program did not start\n");
        return 2;
    }
    const auto running = [&program] { return program.state() == QProcess::Running; };

    Player player{server, {}, {}, {}};
    QString error;
    if (!player.plugIn(error) || !waitUntil([&] { return player.displayTaken(); })
        || !waitUntil([&] { return player.listen(); })) {
        std::fprintf(stderr, "bench_resilience: the program never played (%s)\n", qPrintable(error));
        return 2;
    }

    int missed = 0;
    Figures linkAfterServer, soundAfterServer;
    int restartsMet = 0;
    for (int round = 0; round < restarts && running(); ++round) {
        const bool crash = round % 2 == 1;
        player.unit->send(noteOn);
        player.heard(2000);
        if (crash)
            server.kill();
        else
            server.stop();
        player.drop();
        QThread::msleep(200 + random.bounded(1800));
        if (!server.start()) {
            std::fprintf(stderr, "bench_resilience: %s\n", qPrintable(server.errorText()));
            return 2;
        }
        QElapsedTimer back;
        back.start();
        double link = -1, sound = -1;
        if (player.plugIn(error) && waitUntil([&] { return player.displayTaken() || !running(); }) && running()) {
            link = elapsedMs(back);
            if (waitUntil([&] { return player.listen() || !running(); }) && running()) {
                // Keys until one is heard: the output may come back later than the link.
                while (sound < 0 && back.elapsed() < waitLimitMs && running()) {
                    player.unit->send(noteOn);
                    if (player.heard(150))
                        sound = elapsedMs(back);
                    player.unit->send(noteOff);
                }
            }
        }
        if (!player.unit || !player.unit->isPlugged()) {
            std::fprintf(stderr, "bench_resilience: the controller cannot come back (%s)\n", qPrintable(error));
            return 2;
        }
        const bool met = link >= 0 && sound >= 0 && link <= linkTargetMs && sound <= soundTargetMs;
        restartsMet += met ? 1 : 0;
        missed += met ? 0 : 1;
        linkAfterServer.add(link);
        soundAfterServer.add(sound);
        std::printf("restart %2d (%s): link %s, sound %s%s\n", round + 1, crash ? "crash" : "stop ",
                    qPrintable(msText(link)), qPrintable(msText(sound)), met ? "" : "  MISSED");
        std::fflush(stdout);
    }

    Figures linkAfterPlug, takeOverAfterPlug;
    int replugsMet = 0, stuck = 0;
    for (int round = 0; round < replugs && running(); ++round) {
        player.unit->send(noteOn);
        const bool sounding = player.heard(2000);
        const int gapMs = 100 + int(random.bounded(2900));
        player.unit->unplug();
        player.unit->clearReceived();
        QThread::msleep(gapMs);
        QElapsedTimer plugged;
        plugged.start();
        if (!player.unit->plug())
            return 2;
        double link = -1, takeOver = -1;
        if (waitUntil([&] { return player.displayTaken() || !running(); }) && running()) {
            link = elapsedMs(plugged);
            if (waitUntil([&] { return player.takeOverComplete() || !running(); }) && running())
                takeOver = elapsedMs(plugged);
        }
        const bool silent = player.silentAfter(1000);
        stuck += silent ? 0 : 1;
        const bool met = sounding && takeOver >= 0 && takeOver <= burstTargetMs && silent;
        replugsMet += met ? 1 : 0;
        missed += met ? 0 : 1;
        linkAfterPlug.add(link);
        takeOverAfterPlug.add(takeOver);
        std::printf("replug %2d after %4d ms: link %s, display and lights %s, %s%s\n", round + 1, gapMs,
                    qPrintable(msText(link)), qPrintable(msText(takeOver)),
                    silent ? "silent" : "NOTE STILL SOUNDING", met ? "" : "  MISSED");
        std::fflush(stdout);
    }

    const bool survived = running();
    std::printf("\nserver restarts: %d of %d met (link within 3 s and sound within %.0f s of the server's return)\n",
                restartsMet, restarts, soundTargetMs / 1000);
    std::printf("  link after the server's return:  %s\n", qPrintable(linkAfterServer.text()));
    std::printf("  sound after the server's return: %s\n", qPrintable(soundAfterServer.text()));
    std::printf("replugs: %d of %d met (display and 16 pad lights within 2 s, no stuck note); stuck notes: %d\n",
                replugsMet, replugs, stuck);
    std::printf("  link after the plug:                %s\n", qPrintable(linkAfterPlug.text()));
    std::printf("  display and lights after the plug:  %s\n", qPrintable(takeOverAfterPlug.text()));
    std::printf("program %s\n", survived ? "still running" : "ENDED");
    player.drop();
    program.terminate();
    program.waitForFinished(10000);
    return survived && missed == 0 ? 0 : 1;
}
