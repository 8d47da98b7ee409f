// The program's footprint beside the fluidsynth command line's, on one
// private JACK server with the dummy driver: resident memory with a small
// and a large General MIDI bank, and CPU while idle.
//
// A virtual controller (JACK MIDI ports named like a MiniLab 3's) plays each
// player in turn. The program finds it and connects by itself; the command
// line's JACK MIDI input is connected to the controller's output by the
// benchmark, so both get the same messages. Each player's audio output is
// recorded, to make sure the notes sounded.
//
// For every bank, the program, the command line with its defaults and the
// command line with dynamic sample loading are started one after another.
// Each plays a few keys across the keyboard and four pads (notes on channel
// 10), then rests 3 s; then the benchmark reads its VmRSS, RssAnon and
// RssShmem (/proc/PID/status) and its Pss (/proc/PID/smaps_rollup). Pss is
// the better figure for comparing JACK clients: every one maps the server's
// shared memory, about 100 MiB of which shows in its RSS.
//
// With the small bank (the large one when the small one is missing), the
// program and the command line with its defaults are also measured idle:
// right after the memory reading, with the controller connected and nothing
// played, the CPU time of the whole process (utime + stime of all its
// threads, /proc/PID/stat) over the interval, as percent of one core. The
// server's own CPU over the same interval is shown beside it (it also serves
// the benchmark's clients), and the CPU of each thread (/proc/PID/task) with
// its name, for both players; with gdb installed, also what each thread runs,
// from its stack, taken once the interval is over.
//
// Usage: bench_footprint [--bank-small FILE] [--bank-large FILE]
//                        [--idle-seconds N] [--program FILE]
//                        [--fluidsynth FILE] [--period FRAMES]
// Exit code: 0 both targets met, 1 a target missed, 2 could not measure.

#include "bench/benchsupport.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <jack/jack.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#ifndef QV_PROGRAM_PATH
#define QV_PROGRAM_PATH ""
#endif

namespace {

using namespace qv::bench;
using qv::devicetest::VirtualController;
using qv::testsupport::JackServer;

constexpr unsigned sampleRate = JackServer::sampleRate;
constexpr double memoryMarginMiB = 30.0;
constexpr double idleMarginPercent = 0.5;
constexpr int settleMs = 3000;
// The program may load a large bank before it sounds.
constexpr int readyTimeoutMs = 60000;
constexpr int connectTimeoutMs = 30000;
constexpr int takeOverTimeoutMs = 5000;
// -60 dBFS: a note at any of the players' gains is far above it.
constexpr float heardLevel = 0.001f;

const QString unitName = QStringLiteral("footprintUnit");
// What the program sends when it takes the controller's display.
const QByteArray takeOverMessage = QByteArray::fromHex("f000206b7f420202406a21f7");

struct Options
{
    QString bankSmall = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    QString bankLarge = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    int idleSeconds = 60;
    QString program = QStringLiteral(QV_PROGRAM_PATH);
    QString fluidsynth;
    unsigned period = 256;
};

// Tries again every interval until done() holds: for steps that open JACK
// clients or change the graph, too heavy to repeat at once.
bool retryUntil(const std::function<bool()>& done, int timeoutMs, int intervalMs = 100)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (interrupted.load() || timer.elapsed() > timeoutMs)
            return false;
        pause(intervalMs);
    }
    return true;
}

enum class Player {
    Program,
    CommandLine,
    CommandLineDynamic,
};

QString playerName(Player player)
{
    switch (player) {
    case Player::Program: return QStringLiteral("Quavermint");
    case Player::CommandLine: return QStringLiteral("fluidsynth");
    case Player::CommandLineDynamic: return QStringLiteral("fluidsynth, dynamic loading");
    }
    return {};
}

// ---------------------------------------------------------------------------
// Figures from /proc

struct Memory
{
    // KiB; -1 when not read.
    qint64 rss = -1;
    qint64 pss = -1;
    qint64 anon = -1;
    qint64 shmem = -1;
    bool ok() const { return rss >= 0 && pss >= 0; }
};

// The value in kB of the line "key:  value kB" of a /proc file; -1 without it.
qint64 procValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Memory readMemory(qint64 pid)
{
    Memory memory;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!status.open(QIODevice::ReadOnly) || !rollup.open(QIODevice::ReadOnly))
        return memory;
    const QByteArray statusText = status.readAll();
    memory.rss = procValue(statusText, "VmRSS");
    memory.anon = procValue(statusText, "RssAnon");
    memory.shmem = procValue(statusText, "RssShmem");
    memory.pss = procValue(rollup.readAll(), "Pss");
    return memory;
}

struct ThreadTime
{
    QString name;
    long long ticks = 0;
};

QHash<qint64, ThreadTime> readThreads(qint64 pid)
{
    QHash<qint64, ThreadTime> threads;
    const QString folder = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QByteArray name;
        const long long ticks = cpuTicks(statFields(folder + QLatin1Char('/') + entry + QStringLiteral("/stat"), &name));
        if (ticks >= 0)
            threads.insert(entry.toLongLong(), {QString::fromUtf8(name), ticks});
    }
    return threads;
}

struct ThreadShare
{
    qint64 tid = 0;
    QString name;
    QString role;
    double percent = 0.0;
    // Started during the interval, or gone by its end (its time since the
    // start of the interval is then unknown; the process total has it).
    bool started = false;
    bool ended = false;
};

struct Idle
{
    qint64 pid = 0;
    double seconds = 0.0;
    double percent = -1.0;
    double serverPercent = -1.0;
    int controllerMessages = 0;
    std::vector<ThreadShare> threads; // busiest first
    bool ok() const { return percent >= 0.0; }
};

// What each thread of a process runs, from one look at its call stacks with
// gdb (when installed): the thread names are mostly just the program's. A
// frame of the program's own code names the thread; otherwise the first
// library below the C library's wait, and that wait (in libjack, a client's
// process thread waits for its cycles in a futex "syscall", the thread that
// takes the server's notifications in "read"). Empty without gdb.
QHash<qint64, QString> threadRoles(qint64 pid)
{
    QHash<qint64, QString> roles;
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (gdb.isEmpty() || pid <= 0)
        return roles;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DEBUGINFOD_URLS"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(gdb, {QStringLiteral("-nx"), QStringLiteral("-batch"), QStringLiteral("-iex"),
                        QStringLiteral("set debuginfod enabled off"), QStringLiteral("-p"), QString::number(pid),
                        QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(stopTimeoutMs);
        return roles;
    }

    static const QRegularExpression threadLine(QStringLiteral(R"(^Thread \d+ .*\(LWP (\d+)\))"));
    static const QRegularExpression frameLine(
        QStringLiteral(R"(^#\d+\s+(?:0x[0-9a-f]+ in )?(.*?) \(.*\)(?: (?:at|from) (\S+))?$)"));
    static const QRegularExpression ownCode(QStringLiteral(R"(qv::[A-Za-z0-9_:]+)"));
    const auto isSystem = [](const QString& function, const QString& library) {
        return library.contains(QLatin1String("libc.so")) || library.startsWith(QLatin1String("../sysdeps"))
               || library.startsWith(QLatin1String("./nptl")) || function.startsWith(QLatin1String("__"))
               || function == QLatin1String("syscall") || function == QLatin1String("start_thread")
               || function.startsWith(QLatin1String("clone"));
    };
    qint64 tid = -1;
    QString wait; // the innermost frame
    bool named = false;
    for (const QString& line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch thread = threadLine.match(line);
        if (thread.hasMatch()) {
            tid = thread.captured(1).toLongLong();
            wait.clear();
            named = false;
            continue;
        }
        const QRegularExpressionMatch frame = frameLine.match(line);
        if (tid < 0 || named || !frame.hasMatch())
            continue;
        const QString function = frame.captured(1);
        const QString library = QFileInfo(frame.captured(2)).fileName();
        if (wait.isEmpty()) {
            // "__GI___libc_read" is read, "__GI___poll" poll.
            wait = function;
            wait.remove(QRegularExpression(QStringLiteral("^(__GI_)?_*(libc_)?")));
        }
        const QRegularExpressionMatch own = ownCode.match(function);
        if (own.hasMatch()) {
            roles[tid] = own.captured(0);
            named = true;
        } else if (!roles.contains(tid) && !isSystem(function, frame.captured(2))) {
            // Kept unless a frame of the program's own code comes further out.
            if (!function.isEmpty())
                roles[tid] = function;
            else if (wait.isEmpty())
                roles[tid] = library;
            else
                roles[tid] = QStringLiteral("%1, in %2").arg(library, wait);
        }
    }
    return roles;
}

// ---------------------------------------------------------------------------
// The benchmark's own JACK client, for looking at and changing the graph.

class Graph
{
public:
    ~Graph()
    {
        if (client)
            jack_client_close(client);
    }

    bool open()
    {
        const QByteArray name = "qvfootprint-" + QByteArray::number(::getpid());
        client = jack_client_open(name.constData(), JackNoStartServer, nullptr);
        return client && jack_activate(client) == 0;
    }

    QStringList ports(const QString& pattern, const char* type, unsigned long flags) const
    {
        QStringList names = takeJackNames(jack_get_ports(client, pattern.toUtf8().constData(), type, flags));
        names.sort();
        return names;
    }

    bool connect(const QString& source, const QString& destination)
    {
        const int result = jack_connect(client, source.toUtf8().constData(), destination.toUtf8().constData());
        return result == 0 || result == EEXIST;
    }

    bool connectedTo(const QString& port, const QString& peerSuffix) const
    {
        jack_port_t* handle = jack_port_by_name(client, port.toUtf8().constData());
        if (!handle)
            return false;
        const QStringList peers = takeJackNames(jack_port_get_all_connections(client, handle));
        return std::any_of(peers.begin(), peers.end(), [&](const QString& peer) { return peer.endsWith(peerSuffix); });
    }

private:
    jack_client_t* client = nullptr;
};

// ---------------------------------------------------------------------------
// One player's run

struct Run
{
    QString bank;
    Player player = Player::Program;
    Memory memory;
    Idle idle;
    QString error;
};

struct Rig
{
    const Options& options;
    JackServer& server;
    VirtualController& unit;
    Graph& graph;
    QTemporaryDir& work;

    QString unitOutput() const
    {
        return graph.ports(QStringLiteral("^%1[^:]*:").arg(unitName), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)
            .value(0);
    }

    void send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
    {
        const char bytes[] = {char(status), char(data1), char(data2)};
        unit.send(QByteArray(bytes, 3));
    }

    // A key until one is heard (the player may still be loading its bank),
    // then a few keys across the keyboard, a chord and four pads. False when
    // nothing was heard.
    bool play(JackCapture& capture, Child& player)
    {
        bool heard = false;
        QElapsedTimer waited;
        waited.start();
        while (!heard && waited.elapsed() < readyTimeoutMs && !interrupted.load() && player.isRunning()) {
            capture.restart();
            send(0x90, 60, 100);
            heard = waitUntil([&] { return std::max(capture.peak(0), capture.peak(1)) > heardLevel; }, 500);
            send(0x80, 60, 0);
            pause(200);
        }
        if (!heard)
            return false;

        capture.restart();
        for (std::uint8_t note : {36, 48, 60, 72, 84, 96}) {
            send(0x90, note, 100);
            pause(150);
            send(0x80, note, 0);
        }
        const std::uint8_t chord[] = {48, 55, 60, 64, 67};
        for (std::uint8_t note : chord)
            send(0x90, note, 90);
        pause(500);
        for (std::uint8_t note : chord)
            send(0x80, note, 0);
        for (std::uint8_t pad = 36; pad < 40; ++pad) {
            send(0x99, pad, 110);
            pause(150);
            send(0x89, pad, 0);
        }
        return std::max(capture.peak(0), capture.peak(1)) > heardLevel;
    }

    Idle measureIdle(Child& player)
    {
        Idle idle;
        idle.pid = player.pid();
        const QHash<qint64, ThreadTime> before = readThreads(player.pid());
        const double processBefore = player.cpuSeconds();
        const double serverBefore = cpuSeconds(server.processId());
        const int messagesBefore = int(unit.received().size());
        QElapsedTimer timer;
        timer.start();
        waitUntil([&] { return !player.isRunning(); }, options.idleSeconds * 1000);
        const QHash<qint64, ThreadTime> after = readThreads(player.pid());
        const double processAfter = player.cpuSeconds();
        const double serverAfter = cpuSeconds(server.processId());
        idle.seconds = double(timer.nsecsElapsed()) / 1e9;
        idle.controllerMessages = int(unit.received().size()) - messagesBefore;
        if (interrupted.load() || !player.isRunning() || after.isEmpty())
            return idle;
        idle.percent = 100.0 * (processAfter - processBefore) / idle.seconds;
        idle.serverPercent = 100.0 * (serverAfter - serverBefore) / idle.seconds;
        for (auto it = after.begin(); it != after.end(); ++it) {
            const auto then = before.constFind(it.key());
            const long long ticks = it->ticks - (then == before.constEnd() ? 0 : then->ticks);
            idle.threads.push_back({it.key(), it->name, {}, 100.0 * double(ticks) / ticksPerSecond() / idle.seconds, then == before.constEnd(), false});
        }
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!after.contains(it.key()))
                idle.threads.push_back({it.key(), it->name, {}, 0.0, false, true});
        }
        // After the interval: gdb stops the process for a moment.
        const QHash<qint64, QString> roles = threadRoles(player.pid());
        for (ThreadShare& thread : idle.threads)
            thread.role = roles.value(thread.tid);
        std::sort(idle.threads.begin(), idle.threads.end(), [](const ThreadShare& a, const ThreadShare& b) {
            return a.percent != b.percent ? a.percent > b.percent : a.tid < b.tid;
        });
        return idle;
    }

    Run run(const QString& bank, Player kind, bool withIdle)
    {
        Run result;
        result.bank = bank;
        result.player = kind;
        const QString label = playerName(kind);
        std::fprintf(stderr, "%s, %s: ", qPrintable(QFileInfo(bank).fileName()), qPrintable(label));

        const int index = int(kind) + (bank == options.bankSmall ? 0 : 3);
        Child player(label, work.filePath(QStringLiteral("player-%1.log").arg(index)));
        const QString clientName = QStringLiteral("qvfootprint-ref-%1").arg(::getpid());
        const QString clientPattern = kind == Player::Program ? programClientPattern : QRegularExpression::escape(clientName);
        bool started = false;
        if (kind == Player::Program) {
            unit.clearReceived();
            const QString config = work.filePath(QStringLiteral("config-%1").arg(index));
            started = player.start(options.program, programArguments(), programEnvironment(config, bank));
        } else {
            QStringList extra{QStringLiteral("-r"), QString::number(sampleRate)};
            if (kind == Player::CommandLineDynamic)
                extra << QStringLiteral("-o") << QStringLiteral("synth.dynamic-sample-loading=1");
            started = player.start(options.fluidsynth, fluidsynthArguments(clientName, extra, bank),
                                   QProcessEnvironment::systemEnvironment());
        }

        const QString portPattern = QStringLiteral("^%1:").arg(clientPattern);
        const QString keys = unitOutput();
        JackCapture capture;
        QString& error = result.error;
        if (!started) {
            error = QStringLiteral("did not start");
        } else if (!waitUntil(
                       [&] {
                           return graph.ports(portPattern, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput).size() >= 2
                                  || !player.isRunning();
                       },
                       readyTimeoutMs)
                   || !player.isRunning()) {
            error = QStringLiteral("no audio output appeared (%1)").arg(player.exitText());
        } else if (!retryUntil([&] { return capture.connectTo(clientPattern.toUtf8()) || !player.isRunning(); },
                               connectTimeoutMs)
                   || !player.isRunning()) {
            error = QStringLiteral("cannot record its audio output (%1)").arg(player.exitText());
        } else if (kind == Player::Program) {
            // It finds the controller by itself, at its next scan, and then
            // takes the display. The take-over is only waited for a while:
            // a message sent in the first cycles of a new connection can be
            // lost, and the keys are what matters here.
            if (!waitUntil([&] { return graph.connectedTo(keys, programMidiInSuffix) || !player.isRunning(); },
                           connectTimeoutMs)
                || !player.isRunning())
                error = QStringLiteral("did not connect to the controller's keys (%1)").arg(player.exitText());
            else if (!waitUntil([&] { return unit.received().contains(takeOverMessage); }, takeOverTimeoutMs))
                std::fprintf(stderr, "(took no display within %d s) ", takeOverTimeoutMs / 1000);
        } else {
            const QString input = graph.ports(portPattern, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput).value(0);
            const QString suffix = input.mid(input.indexOf(QLatin1Char(':')));
            if (input.isEmpty()
                || !retryUntil([&] { return graph.connect(keys, input) && graph.connectedTo(keys, suffix); },
                               connectTimeoutMs))
                error = QStringLiteral("its MIDI input cannot be connected to the controller");
        }

        if (error.isEmpty()) {
            // Connections carry messages a few cycles after they show.
            pause(1000);
            if (!play(capture, player))
                error = QStringLiteral("no note was heard (%1)").arg(player.exitText());
        }
        if (error.isEmpty()) {
            pause(settleMs);
            if (player.isRunning())
                result.memory = readMemory(player.pid());
            if (!result.memory.ok())
                error = QStringLiteral("cannot read its memory (%1)").arg(player.exitText());
        }
        if (error.isEmpty() && withIdle) {
            std::fprintf(stderr, "idle for %d s... ", options.idleSeconds);
            result.idle = measureIdle(player);
            if (!result.idle.ok())
                error = QStringLiteral("idle CPU not measured (%1)").arg(player.exitText());
        }
        if (interrupted.load())
            error = QStringLiteral("interrupted");
        std::fprintf(stderr, "%s\n", error.isEmpty() ? "done" : qPrintable(error));
        if (!error.isEmpty()) {
            const QString tail = player.logTail();
            if (!tail.isEmpty())
                std::fprintf(stderr, "  last lines of its output:\n%s\n", qPrintable(tail));
        }

        player.stop();
        // The next player starts in a clean graph.
        waitUntil([&] { return graph.ports(portPattern, nullptr, 0).isEmpty(); }, stopTimeoutMs);
        return result;
    }
};

// ---------------------------------------------------------------------------
// Report

QString mib(qint64 kib)
{
    return kib < 0 ? QStringLiteral("-") : QString::number(double(kib) / 1024.0, 'f', 1);
}

const Run* findRun(const std::vector<Run>& runs, const QString& bank, Player player)
{
    for (const Run& run : runs) {
        if (run.bank == bank && run.player == player)
            return &run;
    }
    return nullptr;
}

void printThreads(const Run& run)
{
    std::printf("\n%s threads over the idle interval (percent of one core):\n", qPrintable(playerName(run.player)));
    std::printf("  %8s  %-16s  %6s  %s\n", "TID", "name", "CPU %", "runs (from gdb, after the interval)");
    for (const ThreadShare& thread : run.idle.threads) {
        QString role = thread.role;
        if (thread.tid == run.idle.pid)
            role = QStringLiteral("main thread") + (role.isEmpty() ? QString() : QStringLiteral(": ") + role);
        if (thread.ended)
            role = QStringLiteral("ended during the interval");
        else if (thread.started)
            role = QStringLiteral("started during the interval") + (role.isEmpty() ? QString() : QStringLiteral("; ") + role);
        std::printf("  %8lld  %-16s  ", thread.tid, qPrintable(thread.name));
        if (thread.ended)
            std::printf("%6s  %s\n", "-", qPrintable(role));
        else
            std::printf("%6.2f  %s\n", thread.percent, qPrintable(role));
    }
}

int report(const std::vector<Run>& runs, const Options& options, const QString& idleBank)
{
    std::printf("\nFootprint on a private JACK server: dummy driver, %u Hz, period %u\n", sampleRate, options.period);
    std::printf("program %s\nfluidsynth %s\n", qPrintable(options.program), qPrintable(options.fluidsynth));

    std::printf("\nMemory (MiB) after a few notes and %d s at rest\n", settleMs / 1000);
    std::printf("%-14s  %-28s  %8s  %8s  %8s  %8s\n", "bank", "player", "RSS", "Pss", "RssAnon", "RssShmem");
    for (const QString& bank : {options.bankSmall, options.bankLarge}) {
        for (Player player : {Player::Program, Player::CommandLine, Player::CommandLineDynamic}) {
            std::printf("%-14s  %-28s  ", qPrintable(QFileInfo(bank).completeBaseName()),
                        qPrintable(playerName(player)));
            const Run* run = findRun(runs, bank, player);
            if (!run || !run->memory.ok()) {
                std::printf("not measured: %s\n", run ? qPrintable(run->error) : "not run");
                continue;
            }
            const Memory& m = run->memory;
            std::printf("%8s  %8s  %8s  %8s\n", qPrintable(mib(m.rss)), qPrintable(mib(m.pss)),
                        qPrintable(mib(m.anon)), qPrintable(mib(m.shmem)));
        }
    }

    const Run* idleProgram = findRun(runs, idleBank, Player::Program);
    const Run* idleReference = findRun(runs, idleBank, Player::CommandLine);
    const bool idleOk = idleProgram && idleProgram->idle.ok() && idleReference && idleReference->idle.ok();
    std::printf("\nIdle CPU (percent of one core), controller connected, nothing played, %s\n",
                qPrintable(QFileInfo(idleBank).completeBaseName()));
    std::printf("%-28s  %8s  %8s  %8s  %s\n", "player", "seconds", "process", "jackd", "messages to the controller");
    for (const Run* run : {idleProgram, idleReference}) {
        if (!run)
            continue;
        std::printf("%-28s  ", qPrintable(playerName(run->player)));
        if (!run->idle.ok()) {
            std::printf("not measured: %s\n", qPrintable(run->error));
            continue;
        }
        std::printf("%8.1f  %8.2f  %8.2f  ", run->idle.seconds, run->idle.percent, run->idle.serverPercent);
        if (run->player == Player::Program)
            std::printf("%d\n", run->idle.controllerMessages);
        else
            std::printf("-\n");
    }
    std::printf("(jackd's figure is the whole server's, which also runs the benchmark's own clients)\n");
    for (const Run* run : {idleProgram, idleReference}) {
        if (run && run->idle.ok())
            printThreads(*run);
    }

    bool measured = true;
    bool met = true;
    std::printf("\nTargets\n");
    const Run* program = findRun(runs, options.bankLarge, Player::Program);
    const Run* dynamic = findRun(runs, options.bankLarge, Player::CommandLineDynamic);
    if (program && program->memory.ok() && dynamic && dynamic->memory.ok()) {
        const double programMiB = double(program->memory.rss) / 1024.0;
        const double limitMiB = double(dynamic->memory.rss) / 1024.0 + memoryMarginMiB;
        const bool ok = programMiB <= limitMiB;
        met = met && ok;
        std::printf("memory:   Quavermint's RSS with %s %.1f MiB, at most fluidsynth's with dynamic loading + %.0f MiB "
                    "= %.1f MiB: %s (by %+.1f MiB)\n",
                    qPrintable(QFileInfo(options.bankLarge).completeBaseName()), programMiB, memoryMarginMiB, limitMiB,
                    ok ? "met" : "MISSED", programMiB - limitMiB);
    } else {
        measured = false;
        std::printf("memory:   not decided (the %s rows were not measured)\n",
                    qPrintable(QFileInfo(options.bankLarge).completeBaseName()));
    }
    if (idleOk) {
        const double limit = idleReference->idle.percent + idleMarginPercent;
        const bool ok = idleProgram->idle.percent <= limit;
        met = met && ok;
        std::printf("idle CPU: Quavermint %.2f %%, at most fluidsynth's + %.1f = %.2f %% of one core: %s (by %+.2f)\n",
                    idleProgram->idle.percent, idleMarginPercent, limit, ok ? "met" : "MISSED",
                    idleProgram->idle.percent - limit);
    } else {
        measured = false;
        std::printf("idle CPU: not decided (not measured)\n");
    }
    if (!measured)
        return 2;
    return met ? 0 : 1;
}

// ---------------------------------------------------------------------------

bool parse(const QStringList& arguments, Options& options, QString& error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            error = QStringLiteral("usage");
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("%1 needs a value").arg(argument);
            return false;
        }
        const QString value = arguments[++i];
        bool ok = true;
        if (argument == QLatin1String("--bank-small")) {
            options.bankSmall = QFileInfo(value).absoluteFilePath();
        } else if (argument == QLatin1String("--bank-large")) {
            options.bankLarge = QFileInfo(value).absoluteFilePath();
        } else if (argument == QLatin1String("--idle-seconds")) {
            options.idleSeconds = value.toInt(&ok);
            ok = ok && options.idleSeconds > 0 && options.idleSeconds <= 3600;
        } else if (argument == QLatin1String("--program")) {
            options.program = QFileInfo(value).absoluteFilePath();
        } else if (argument == QLatin1String("--fluidsynth")) {
            options.fluidsynth = value;
        } else if (argument == QLatin1String("--period")) {
            options.period = value.toUInt(&ok);
            ok = ok && options.period >= 16 && options.period <= 8192 && (options.period & (options.period - 1)) == 0;
        } else {
            error = QStringLiteral("unknown option %1").arg(argument);
            return false;
        }
        if (!ok) {
            error = QStringLiteral("bad value for %1").arg(argument);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Options options;
    QString error;
    if (!parse(app.arguments(), options, error)) {
        if (error != QLatin1String("usage"))
            std::fprintf(stderr, "bench_footprint: %s\n", qPrintable(error));
        std::fprintf(stderr,
                     "usage: bench_footprint [--bank-small FILE] [--bank-large FILE] [--idle-seconds N]\n"
                     "                       [--program FILE] [--fluidsynth FILE] [--period FRAMES]\n");
        return 2;
    }
    if (options.fluidsynth.isEmpty())
        options.fluidsynth = QStandardPaths::findExecutable(QStringLiteral("fluidsynth"));
    if (options.fluidsynth.isEmpty()) {
        std::fprintf(stderr, "bench_footprint: the fluidsynth program is missing (scripts/install-deps installs it)\n");
        return 2;
    }
    if (!QFileInfo(options.program).isExecutable()) {
        std::fprintf(stderr, "bench_footprint: no program at '%s' (build quavermint, or name it with --program)\n",
                     qPrintable(options.program));
        return 2;
    }
    if (options.idleSeconds < 20)
        std::fprintf(stderr, "note: %d idle seconds; the CPU figures are counted in 10 ms ticks\n",
                     options.idleSeconds);
    catchStopSignals();

    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("qvfootprint-XXXXXX")));
    if (!work.isValid()) {
        std::fprintf(stderr, "bench_footprint: cannot make a temporary folder\n");
        return 2;
    }

    // Idle is measured with one bank only: the small one unless it is missing.
    const QString idleBank = QFileInfo(options.bankSmall).isFile() ? options.bankSmall : options.bankLarge;
    std::vector<Run> runs;
    {
        JackServer server(options.period, JackServer::Mode::Asynchronous);
        if (!server.start()) {
            std::fprintf(stderr, "bench_footprint: %s\n", qPrintable(server.errorText()));
            return 2;
        }
        VirtualController unit(unitName, QStringLiteral("Minilab3 MIDI"));
        Graph graph;
        if (!unit.isPlugged() || !graph.open()) {
            std::fprintf(stderr, "bench_footprint: cannot open the benchmark's JACK clients (%s)\n",
                         qPrintable(unit.errorText()));
            return 2;
        }
        Rig rig{options, server, unit, graph, work};
        for (const QString& bank : {options.bankSmall, options.bankLarge}) {
            for (Player player : {Player::Program, Player::CommandLine, Player::CommandLineDynamic}) {
                if (interrupted.load())
                    break;
                if (!QFileInfo(bank).isFile()) {
                    Run missing;
                    missing.bank = bank;
                    missing.player = player;
                    missing.error = QStringLiteral("no bank at %1").arg(bank);
                    runs.push_back(missing);
                    continue;
                }
                runs.push_back(rig.run(bank, player, bank == idleBank && player != Player::CommandLineDynamic));
            }
        }
    }
    if (interrupted.load()) {
        std::fprintf(stderr, "bench_footprint: interrupted\n");
        return 2;
    }
    return report(runs, options, idleBank);
}
