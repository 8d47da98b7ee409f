// What a player meets, over and over: the program (its release build, as a
// separate process) is played with a virtual MiniLab 3 on a private JACK
// server with the dummy driver, while
//
// - the JACK server goes away (alternately stopped and crashed) and comes
//   back after a random 0.2 to 2 s, with a key held when it goes: figures are
//   the times from the server's return until the program has taken the
//   controller's display again ("link") and until a key is heard ("sound");
// - the controller is unplugged while a key is held and plugged back after a
//   random 0.1 to 3 s, against the program's scan every 1.5 s: figures are
//   the times from the plug until the display is taken again, and whether
//   the held note went silent (no stuck note).
//
// A second a key is "heard" when the program's output peaks above -40 dBFS;
// "silent" is below -80 dBFS for 100 ms, one second after the release (the
// bank's notes end at once; reverb and chorus are off).
//
// Usage: bench_resilience [--restarts N] [--replugs N] [--seed S]
// Exit code: 0 every round met its target (link and sound within 3 s of the
// server's return; link within two scans of the plug and no stuck note),
// 1 some round missed it, 2 could not measure.

#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

using qv::devicetest::VirtualController;
using qv::testsupport::JackServer;
using qv::testsupport::Sf2Writer;

namespace {

constexpr int waitLimitMs = 15000;
constexpr double targetMs = 3000.0;
const QByteArray connectMessage = QByteArray::fromHex("f000206b7f420202406a21f7");
const QByteArray noteOn = QByteArray::fromHex("903c64");
const QByteArray noteOff = QByteArray::fromHex("803c00");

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

// The controller and the recorder of one server's life.
struct Player
{
    std::unique_ptr<VirtualController> unit;
    std::unique_ptr<JackCapture> capture;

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
    bool listen()
    {
        capture = std::make_unique<JackCapture>();
        // Whichever of the program's clients came first is "Quavermint";
        // the audio output may be "Quavermint-01".
        return capture->connectTo("Quavermint[^:]*");
    }
    float peak() const { return capture ? std::max(capture->peak(0), capture->peak(1)) : 0.0f; }
    bool heard(int timeoutMs = waitLimitMs)
    {
        capture->restart();
        return waitUntil([this] { return peak() > 0.01f; }, timeoutMs);
    }
    bool silentAfter(int waitMs)
    {
        QThread::msleep(waitMs);
        capture->restart();
        return waitUntil([this] { return capture->frames() >= 4800; }) && peak() < 1e-4f;
    }
    // When the server is gone: the clients of the dead server must be closed
    // before anything in the process opens a new one.
    void drop()
    {
        capture.reset();
        unit.reset();
    }
};

struct Figures
{
    std::vector<double> values;
    void add(double value) { values.push_back(value); }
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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

    JackServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_resilience: %s\n", qPrintable(server.errorText()));
        return 2;
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bank);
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

    Player player;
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
        const bool met = link >= 0 && sound >= 0 && link <= targetMs && sound <= targetMs;
        restartsMet += met ? 1 : 0;
        missed += met ? 0 : 1;
        if (link >= 0)
            linkAfterServer.add(link);
        if (sound >= 0)
            soundAfterServer.add(sound);
        std::printf("restart %2d (%s): link %s, sound %s%s\n", round + 1, crash ? "crash" : "stop ",
                    link < 0 ? "never" : qPrintable(QStringLiteral("%1 ms").arg(link, 0, 'f', 0)),
                    sound < 0 ? "never" : qPrintable(QStringLiteral("%1 ms").arg(sound, 0, 'f', 0)),
                    met ? "" : "  MISSED");
        std::fflush(stdout);
    }

    Figures linkAfterPlug;
    int replugsMet = 0, stuck = 0;
    for (int round = 0; round < replugs && running(); ++round) {
        player.unit->clearReceived();
        player.unit->send(noteOn);
        const bool sounding = player.heard(2000);
        const int gapMs = 100 + int(random.bounded(2900));
        player.unit->unplug();
        QThread::msleep(gapMs);
        QElapsedTimer plugged;
        plugged.start();
        if (!player.unit->plug())
            return 2;
        double link = -1;
        if (waitUntil([&] { return player.displayTaken() || !running(); }) && running())
            link = elapsedMs(plugged);
        const bool silent = player.silentAfter(1000);
        stuck += silent ? 0 : 1;
        const bool met = sounding && link >= 0 && link <= targetMs && silent;
        replugsMet += met ? 1 : 0;
        missed += met ? 0 : 1;
        if (link >= 0)
            linkAfterPlug.add(link);
        std::printf("replug %2d after %4d ms: link %s, %s%s\n", round + 1, gapMs,
                    link < 0 ? "never" : qPrintable(QStringLiteral("%1 ms").arg(link, 0, 'f', 0)),
                    silent ? "silent" : "NOTE STILL SOUNDING", met ? "" : "  MISSED");
        std::fflush(stdout);
    }

    const bool survived = running();
    std::printf("\nserver restarts: %d of %d met (link and sound within 3 s of the server's return)\n", restartsMet,
                restarts);
    std::printf("  link after the server's return:  %s\n", qPrintable(linkAfterServer.text()));
    std::printf("  sound after the server's return: %s\n", qPrintable(soundAfterServer.text()));
    std::printf("replugs: %d of %d met (link within two scans, no stuck note); stuck notes: %d\n", replugsMet,
                replugs, stuck);
    std::printf("  link after the plug: %s\n", qPrintable(linkAfterPlug.text()));
    std::printf("program %s\n", survived ? "still running" : "ENDED");
    player.drop();
    program.terminate();
    program.waitForFinished(10000);
    return survived && missed == 0 ? 0 : 1;
}
