// From a step of the encoder to the new sound being playable, with a big
// General MIDI bank whose samples load only when a sound is selected.
//
// For each period the benchmark starts its own jackd (dummy driver, 48 kHz)
// and runs the program's sound engine in this process on it, with the bank.
// Then it steps through the sounds 50 times, each time to a sound not
// selected before, as the encoder does (Engine::stepSound(1) on this, the
// GUI thread), and plays a key right after each step, while the sound loads.
// The interval runs from just before the step until the engine no longer
// reports a load under way (the worker has loaded the samples and selected
// the preset): from then on a key plays the new sound in the next cycle,
// and the key played during the load sounds in that cycle too. It leaves
// out the controller's message on its way to the engine (a MIDI cycle).
//
// Before each period the bank is dropped from the page cache
// (posix_fadvise, which Linux honours for pages no one has mapped), so every
// load reads the disk, as the first use of a sound after start does; the
// share of the file still cached afterwards is printed. --keep-cache leaves
// the cache alone (a second run then loads from memory).
//
// It counts the server's xruns (the xrun callback of a client of its own)
// during a stretch as long as the switches that only plays keys, and during
// the switches, prints the engine's longest render callback during the
// switches, and the process's resident memory before and after them, and
// for reference the memory the whole bank's samples take when all load at
// once.
//
// Usage: bench_soundswitch [--bank FILE] [--switches 50] [--periods 256,64]
//                          [--keep-cache]
// Target: p99 at most 50 ms, and no xrun caused by the switches: no more
// during them than during the stretch of keys alone (where the machine
// makes none, none). Exit code 0 target met, 1 missed, 2 could not measure
// (no bank, no jackd).

#include "audio/engine.h"
#include "audio/synthesizer.h"
#include "tests/support/jackserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <fluidsynth.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using qv::audio::Engine;
using qv::testsupport::JackServer;

constexpr double targetP99Ms = 50.0;
constexpr int readyTimeoutMs = 30000;
constexpr int loadTimeoutMs = 10000;
// A key is held this long after its sound is in, then the next step comes
// after a short pause: release tails still sound at the next switch.
constexpr int holdMs = 150;
constexpr int pauseMs = 50;

struct Options
{
    QString bank = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    int switches = 50;
    QList<unsigned> periods{256, 64};
    bool keepCache = false;
};

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Runs the event loop (the engine's timers) for a while.
void pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// Drops the file's pages from the page cache, then returns the share of it
// still there (0..1), or -1 when that cannot be told.
double evictFromCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return -1.0;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    double share = -1.0;
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size > 0) {
        void* map = mmap(nullptr, std::size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident(std::size_t((size + page - 1) / page));
            if (mincore(map, std::size_t(size), resident.data()) == 0) {
                const auto in = std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; });
                share = double(in) / double(resident.size());
            }
            munmap(map, std::size_t(size));
        }
    }
    ::close(fd);
    return share;
}

struct XrunCounter
{
    jack_client_t* client = nullptr;
    std::atomic<int> count{0};

    bool open()
    {
        jack_status_t status;
        client = jack_client_open("qv-bench-xruns", JackNoStartServer, &status);
        if (!client)
            return false;
        jack_set_xrun_callback(
            client,
            [](void* arg) {
                static_cast<XrunCounter*>(arg)->count.fetch_add(1);
                return 0;
            },
            this);
        return jack_activate(client) == 0;
    }
    ~XrunCounter()
    {
        if (client)
            jack_client_close(client);
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

// A key on channel 0 as the MIDI thread queues it (this thread is the only
// producer).
void key(Engine& engine, int note, bool down)
{
    engine.queueMessage(down ? 0x90 : 0x80, std::uint8_t(note), down ? 100 : 0);
}

// Polled every millisecond, as often as the event loop runs in pump(), so
// that this thread takes no more of the CPU from the audio threads during
// the switches than during the keys alone.
bool waitForLoad(Engine& engine)
{
    QElapsedTimer timer;
    timer.start();
    while (engine.soundLoading()) {
        if (timer.elapsed() > loadTimeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

struct Result
{
    bool measured = false;
    std::vector<double> ms;
    int quietXruns = 0;
    int switchXruns = 0;
};

Result runPeriod(const Options& options, unsigned period)
{
    Result result;
    JackServer server(period, JackServer::Mode::Asynchronous);
    if (!server.start()) {
        std::printf("period %u: jackd did not start: %s\n", period, qPrintable(server.errorText()));
        return result;
    }
    XrunCounter xruns;
    if (!xruns.open()) {
        std::printf("period %u: no JACK client for the xrun count\n", period);
        return result;
    }

    const double cached = options.keepCache ? -1.0 : evictFromCache(options.bank);
    const long withoutEngine = residentKb();
    QSettings().clear();
    auto engine = std::make_unique<Engine>();
    engine->start();
    QElapsedTimer timer;
    timer.start();
    while (engine->state() != Engine::State::Ready && timer.elapsed() < readyTimeoutMs)
        pump(10);
    if (engine->state() != Engine::State::Ready || engine->backendName() != QLatin1String("JACK")) {
        std::printf("period %u: engine not ready on JACK (%s)\n", period, qPrintable(engine->stateDetail()));
        return result;
    }
    if (engine->sounds().size() <= options.switches) {
        std::printf("period %u: the bank has only %d sounds\n", period, int(engine->sounds().size()));
        return result;
    }
    if (!waitForLoad(*engine))
        return result;
    pump(500);
    const long before = residentKb();

    // The same keys without a switch, for the xruns the machine makes anyway.
    engine->resetStatusMaxima();
    xruns.count.store(0);
    for (int i = 0; i < options.switches; ++i) {
        key(*engine, 60 + i % 12, true);
        pump(holdMs);
        key(*engine, 60 + i % 12, false);
        pump(pauseMs);
    }
    result.quietXruns = xruns.count.load();
    const QString quietStatus = engine->statusLine();

    engine->resetStatusMaxima();
    xruns.count.store(0);
    for (int i = 0; i < options.switches; ++i) {
        QElapsedTimer step;
        step.start();
        engine->stepSound(1);
        key(*engine, 60 + i % 12, true);
        if (!waitForLoad(*engine)) {
            std::printf("period %u: switch %d did not finish loading\n", period, i + 1);
            return result;
        }
        result.ms.push_back(double(step.nsecsElapsed()) / 1e6);
        pump(holdMs);
        key(*engine, 60 + i % 12, false);
        pump(pauseMs);
    }
    result.switchXruns = xruns.count.load();
    const QString status = engine->statusLine();
    // Release tails end and the worker lets go of the presets left behind.
    pump(3000);
    const long after = residentKb();

    if (options.keepCache)
        std::printf("period %u: %d switches (sound 1 to %d), page cache left alone\n", period, options.switches,
                    options.switches);
    else
        std::printf("period %u: %d switches (sound 1 to %d), bank %.0f%% cached after the drop\n", period,
                    options.switches, options.switches, cached < 0 ? -1.0 : cached * 100.0);
    std::printf("  step to playable: p50 %.1f ms, p99 %.1f ms, max %.1f ms\n", percentile(result.ms, 0.5),
                percentile(result.ms, 0.99), *std::max_element(result.ms.begin(), result.ms.end()));
    const auto longest = [](const QString& line) {
        return line.mid(line.indexOf(QLatin1String("longest render"))).toUtf8();
    };
    std::printf("  keys only:      %d xruns, %s\n", result.quietXruns, longest(quietStatus).constData());
    std::printf("  with switches:  %d xruns, %s\n", result.switchXruns, longest(status).constData());
    std::printf("  resident memory: %.1f MB before the engine starts, %.1f MB before the switches, "
                "%.1f MB after\n",
                double(withoutEngine) / 1024.0, double(before) / 1024.0, double(after) / 1024.0);
    std::fflush(stdout);
    result.measured = true;
    return result;
}

// The whole bank's samples loaded at once, as without dynamic loading.
void wholeBankReference(const QString& bank)
{
    fluid_settings_t* settings = new_fluid_settings();
    qv::audio::Synthesizer::applySettings(settings, 48000.0);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    const long before = residentKb();
    const int id = fluid_synth_sfload(synth, QFile::encodeName(bank).constData(), 1);
    const long after = residentKb();
    if (id != FLUID_FAILED)
        std::printf("reference: the whole bank loaded at once adds %.1f MB of resident memory\n",
                    double(after - before) / 1024.0);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("QuavermintBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_soundswitch"));
    QStandardPaths::setTestModeEnabled(true);

    Options options;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); i += 2) {
        const QString& name = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (name == QLatin1String("--keep-cache")) {
            options.keepCache = true;
            --i;
        } else if (name == QLatin1String("--bank") && !value.isEmpty()) {
            options.bank = value;
        } else if (name == QLatin1String("--switches") && !value.isEmpty()) {
            options.switches = std::max(1, value.toInt());
        } else if (name == QLatin1String("--periods") && !value.isEmpty()) {
            options.periods.clear();
            for (const QString& p : value.split(QLatin1Char(',')))
                options.periods << p.toUInt();
        } else {
            std::printf("usage: bench_soundswitch [--bank FILE] [--switches 50] [--periods 256,64] "
                        "[--keep-cache]\n");
            return 2;
        }
    }
    if (!QFileInfo(options.bank).isFile()) {
        std::printf("no bank at %s: nothing to measure\n", qPrintable(options.bank));
        return 2;
    }
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(options.bank));
    std::printf("bank %s (%.0f MB)\n", qPrintable(options.bank), double(QFileInfo(options.bank).size()) / 1048576.0);

    bool met = true;
    for (unsigned period : options.periods) {
        const Result result = runPeriod(options, period);
        if (!result.measured)
            return 2;
        met = met && percentile(result.ms, 0.99) <= targetP99Ms && result.switchXruns <= result.quietXruns;
    }
    wholeBankReference(options.bank);
    std::printf("target (p99 at most %.0f ms, no xrun caused by the switches): %s\n", targetP99Ms,
                met ? "met" : "missed");
    return met ? 0 : 1;
}
