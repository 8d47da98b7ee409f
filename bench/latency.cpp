// Note-on to sound latency of the program against the fluidsynth
// command-line program, on a private JACK server with the dummy driver.
//
// For each period the benchmark starts its own jackd, then plays the
// controller itself: a JACK client with a MIDI output named like the
// MiniLab 3's port ("Minilab3 MIDI"), which the program finds and opens as
// its keyboard, and a MIDI input of the same name, which it takes as the
// controller's display. A third client records the player's audio output.
// Every note-on is written at the first frame of a JACK cycle; its latency is
// the number of frames from that frame to the first output sample above the
// threshold, in JACK's frame time (jack_last_frame_time of the cycle plus the
// offset in the buffer), so scheduling noise of the benchmark itself does not
// enter the figures. Before each note the output has been silent for a while,
// well below the threshold (a decaying tail wavers around any one level), so
// the first loud sample is the note's.
//
// Runs per period: fluidsynth, then the program, each once with nothing else
// going on ("quiet") and once while the controller also sends encoder turns
// (one step right and one left, so the sound stays the same), a fader and a
// knob at a high rate ("busy"), from 300 ms before each note until its
// note-off: the program's window then redraws the sound
// panel and the drawn controller and rewrites the display all the time,
// while fluidsynth gets the same messages and ignores them.
//
// JACK drops a cycle's MIDI for a client that misses the cycle (an xrun), so
// a note-off can be lost on the way to either player; a note still sounding
// 2 s after its note-off is released again. Each row counts the server's
// xruns and these second releases.
//
// For the program each row also gives what its GUI thread did per note:
// CPU time and wake-ups (voluntary context switches), read from /proc.
//
// With --idle SECONDS nothing is played: each player, connected to the
// controller, is left alone that long and its CPU share is read from /proc,
// per thread for the program. Target: the program at most 0.5 % of one core
// above fluidsynth.
//
// Usage: bench_latency [--notes N] [--periods 256,64] [--bank FILE]
//                      [--program FILE] [--fluidsynth FILE]
//                      [--busy-interval FRAMES] [--threshold-db DB] [--note N]
//                      [--only fluidsynth|quavermint] [--quick] [--idle SECONDS]
// Exit code: 0 target met, 1 target missed, 2 could not measure.

#include "bench/benchsupport.h"
#include "tests/support/jackcapture.h"
#include "tests/support/jackserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

#ifndef QV_PROGRAM_PATH
#define QV_PROGRAM_PATH ""
#endif

namespace {

using namespace qv::bench;

// ---------------------------------------------------------------------------
// Settings

struct Options
{
    QString bank = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    QString program = QStringLiteral(QV_PROGRAM_PATH);
    QString fluidsynth;
    QList<unsigned> periods{256, 64};
    int notes = 200;
    int warmUp = 5;
    unsigned busyInterval = 256;
    double thresholdDb = -80.0;
    int note = 60;
    bool runReference = true;
    bool runProgram = true;
    int idleSeconds = 0;
};

constexpr unsigned sampleRate = qv::testsupport::JackServer::sampleRate;
constexpr double targetMs = 0.5;
// With each player's attack taken off (its shortest latency at the period):
// the share of notes that sound in the cycle they were played in, the p99's
// distance from the reference's, and the server's xruns against the
// reference's.
constexpr double ownCycleShareSmall = 98.0;  // percent, periods below 256
constexpr double attackOffTargetMs = 0.3;
constexpr double xrunRatioTarget = 1.5;
// Idle: percent of one core above the reference.
constexpr double idleTargetPercent = 0.5;
constexpr int velocity = 100;
// The program's master level of 90 gives a gain of 90 * 0.9 / 127; the
// reference plays at the same gain.
constexpr double referenceGain = 90.0 * 0.9 / 127.0;
// Silence needed before a note, and how long a note is held.
constexpr unsigned quietFrames = sampleRate / 20;
// How far below the threshold "silent" lies.
constexpr double silenceMarginDb = 20.0;
constexpr int holdMs = 30;
// How long the busy burst runs before each note.
constexpr int busyLeadMs = 300;

constexpr int readyTimeoutMs = 30000;
constexpr int connectTimeoutMs = 30000;
constexpr int noteTimeoutMs = 5000;
constexpr int silenceTimeoutMs = 10000;
// A note still sounding this long after its note-off lost the note-off on
// the way (JACK drops a cycle's MIDI for a client that misses the cycle): it
// is released again, and counted.
constexpr int releaseAgainMs = 2000;
constexpr int maxMissedNotes = 10;

// ---------------------------------------------------------------------------
// What a process's threads have used, from /proc.

struct ThreadUse
{
    QString name;
    double cpuSeconds = 0.0;
    long long wakes = 0; // voluntary context switches: the thread slept and was woken
};

ThreadUse threadUse(qint64 pid, qint64 tid)
{
    const QString task = QStringLiteral("/proc/%1/task/%2/").arg(pid).arg(tid);
    ThreadUse use;
    QByteArray name;
    const long long ticks = cpuTicks(statFields(task + QStringLiteral("stat"), &name));
    use.name = QString::fromUtf8(name);
    use.cpuSeconds = ticks < 0 ? 0.0 : double(ticks) / ticksPerSecond();
    QFile status(task + QStringLiteral("status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                use.wakes = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return use;
}

// Every thread of the process, by thread id.
std::map<qint64, ThreadUse> threadUses(qint64 pid)
{
    std::map<qint64, ThreadUse> uses;
    const QStringList tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks)
        uses[task.toLongLong()] = threadUse(pid, task.toLongLong());
    return uses;
}

// ---------------------------------------------------------------------------
// The benchmark's JACK clients: the controller's keys, its display and the
// recorder. Their callbacks talk to the main thread through atomics only.

std::uint32_t packed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return std::uint32_t(status) << 16 | std::uint32_t(data1) << 8 | data2;
}

class Rig
{
public:
    ~Rig() { close(); }

    bool open(QString& error, double thresholdDb, unsigned interval)
    {
        threshold = float(std::pow(10.0, thresholdDb / 20.0));
        silence = float(std::pow(10.0, (thresholdDb - silenceMarginDb) / 20.0));
        busyInterval = interval;
        const QByteArray suffix = "-" + QByteArray::number(::getpid());
        keys = jack_client_open(("qvbench-keys" + suffix).constData(), JackNoStartServer, nullptr);
        display = jack_client_open(("qvbench-display" + suffix).constData(), JackNoStartServer, nullptr);
        recorder = jack_client_open(("qvbench-rec" + suffix).constData(), JackNoStartServer, nullptr);
        if (!keys || !display || !recorder) {
            error = QStringLiteral("cannot open the benchmark's JACK clients");
            return false;
        }
        keysOut = jack_port_register(keys, "Minilab3 MIDI", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        displayIn = jack_port_register(display, "Minilab3 MIDI", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        recordIn[0] = jack_port_register(recorder, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        recordIn[1] = jack_port_register(recorder, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        if (!keysOut || !displayIn || !recordIn[0] || !recordIn[1]) {
            error = QStringLiteral("cannot register the benchmark's JACK ports");
            return false;
        }
        jack_set_process_callback(keys, &Rig::keysCycle, this);
        jack_set_process_callback(display, &Rig::displayCycle, this);
        jack_set_process_callback(recorder, &Rig::recorderCycle, this);
        jack_set_xrun_callback(
            recorder,
            [](void* arg) {
                static_cast<Rig*>(arg)->xrunCount.fetch_add(1);
                return 0;
            },
            this);
        if (jack_activate(keys) || jack_activate(display) || jack_activate(recorder)) {
            error = QStringLiteral("cannot activate the benchmark's JACK clients");
            return false;
        }
        return waitCycles(4);
    }

    void close()
    {
        for (jack_client_t** client : {&keys, &display, &recorder}) {
            if (*client)
                jack_client_close(*client);
            *client = nullptr;
        }
    }

    QString keysPortName() const { return QString::fromUtf8(jack_port_name(keysOut)); }
    QStringList recorderPortNames() const
    {
        return {QString::fromUtf8(jack_port_name(recordIn[0])), QString::fromUtf8(jack_port_name(recordIn[1]))};
    }

    QStringList ports(const QString& pattern, const char* type, unsigned long flags) const
    {
        QStringList names = takeJackNames(jack_get_ports(recorder, pattern.toUtf8().constData(), type, flags));
        names.sort();
        return names;
    }

    bool connect(const QString& source, const QString& destination)
    {
        const int result =
            jack_connect(recorder, source.toUtf8().constData(), destination.toUtf8().constData());
        return result == 0 || result == EEXIST;
    }

    // Whether the keys' output feeds a port whose name ends with the suffix.
    bool keysConnectedTo(const QString& suffix) const
    {
        const QStringList peers = takeJackNames(jack_port_get_all_connections(keys, keysOut));
        return std::any_of(peers.begin(), peers.end(), [&](const QString& peer) { return peer.endsWith(suffix); });
    }

    bool recorderConnectedTo(const QStringList& sources) const
    {
        for (int i = 0; i < 2; ++i) {
            if (!jack_port_connected_to(recordIn[i], sources.value(i).toUtf8().constData()))
                return false;
        }
        return true;
    }

    bool waitCycles(int count, int timeoutMs = 5000)
    {
        const unsigned long target = cycles.load() + unsigned(count);
        return waitUntil([&] { return cycles.load() >= target; }, timeoutMs);
    }

    // A message to send once, at the start of the next cycle.
    void sendOnce(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
    {
        waitUntil([this] { return extraMessage.load() == 0; }, noteTimeoutMs);
        extraMessage.store(packed(status, data1, data2) | 1u << 24);
    }

    void setBusy(bool on)
    {
        busyRow = on;
        busy.store(on);
    }

    // Plays one note and returns its latency in frames: -1 when it never
    // sounded, -2 when the output did not fall silent first or the server
    // stopped cycling.
    int playNote(int note)
    {
        // Silence is sure only after a whole cycle that began quiet.
        // The busy burst pauses while the output falls silent (under it the
        // program's output keeps a faint residue above the silence level)
        // and runs again for a while before the note, so the window is
        // loaded when the note comes.
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            busy.store(false);
            if (!waitUntil([this] { return !loud.load(); }, releaseAgainMs)) {
                releasedAgain.fetch_add(1);
                offRequest.store(note);
                waitUntil([&] { return offRequest.load() < 0; }, noteTimeoutMs);
                if (!waitUntil([this] { return !loud.load(); }, silenceTimeoutMs))
                    return -2;
            }
            const unsigned long seen = cycles.load();
            if (!waitUntil([&] { return cycles.load() >= seen + 2; }, noteTimeoutMs))
                return -2;
            if (busyRow) {
                busy.store(true);
                pause(busyLeadMs);
            }
            if (!loud.load())
                break;
            if (waited.elapsed() > silenceTimeoutMs)
                return -2;
        }
        const unsigned onsetsBefore = onsets.load();
        const unsigned writtenBefore = notesWritten.load();
        noteRequest.store(note);
        if (!waitUntil([&] { return notesWritten.load() != writtenBefore; }, noteTimeoutMs))
            return -2;
        const bool sounded = waitUntil([&] { return onsets.load() != onsetsBefore; }, noteTimeoutMs);
        if (sounded)
            pause(holdMs);
        offRequest.store(note);
        waitUntil([&] { return offRequest.load() < 0; }, noteTimeoutMs);
        if (!sounded)
            return -1;
        const auto latency = std::int32_t(onsetFrame.load() - noteFrame.load());
        return latency < 0 ? -1 : int(latency);
    }

    unsigned displayMessages() const { return displayCount.load(); }
    unsigned xruns() const { return xrunCount.load(); }
    unsigned notesReleasedAgain() const { return releasedAgain.load(); }
    double levelDb() const { return 20.0 * std::log10(std::max(1e-12f, lastPeak.load())); }

private:
    static int keysCycle(jack_nframes_t frames, void* arg)
    {
        auto* self = static_cast<Rig*>(arg);
        void* buffer = jack_port_get_buffer(self->keysOut, frames);
        jack_midi_clear_buffer(buffer);
        const jack_nframes_t start = jack_last_frame_time(self->keys);

        const std::uint32_t extra = self->extraMessage.exchange(0);
        if (extra) {
            const jack_midi_data_t bytes[] = {jack_midi_data_t(extra >> 16), jack_midi_data_t(extra >> 8),
                                              jack_midi_data_t(extra)};
            jack_midi_event_write(buffer, 0, bytes, 3);
        }
        const int off = self->offRequest.load();
        if (off >= 0) {
            const jack_midi_data_t bytes[] = {0x80, jack_midi_data_t(off), 0};
            jack_midi_event_write(buffer, 0, bytes, 3);
            self->offRequest.store(-1);
        }
        const int on = self->noteRequest.exchange(-1);
        if (on >= 0) {
            const jack_midi_data_t bytes[] = {0x90, jack_midi_data_t(on), velocity};
            jack_midi_event_write(buffer, 0, bytes, 3);
            self->noteFrame.store(start);
            self->notesWritten.fetch_add(1);
        }
        if (self->busy.load()) {
            // A burst on every multiple of the interval in frame time: the
            // encoder one step right and one left (a pair, so the sound at
            // the next note is the same), fader 4 (drums level, silent here)
            // and knob 3 (shown only), the last two sweeping 0-127-0.
            const jack_nframes_t interval = self->busyInterval;
            for (jack_nframes_t offset = (interval - start % interval) % interval; offset < frames;
                 offset += interval) {
                const int phase = int(self->sweep++ % 254);
                const auto value = jack_midi_data_t(phase < 127 ? phase : 254 - phase);
                const jack_midi_data_t burst[4][3] = {
                    {0xB0, 28, 65}, {0xB0, 28, 63}, {0xB0, 31, value}, {0xB0, 89, value}};
                for (const auto& message : burst)
                    jack_midi_event_write(buffer, offset, message, 3);
            }
        }
        return 0;
    }

    static int displayCycle(jack_nframes_t frames, void* arg)
    {
        auto* self = static_cast<Rig*>(arg);
        void* buffer = jack_port_get_buffer(self->displayIn, frames);
        self->displayCount.fetch_add(jack_midi_get_event_count(buffer));
        return 0;
    }

    static int recorderCycle(jack_nframes_t frames, void* arg)
    {
        auto* self = static_cast<Rig*>(arg);
        const auto* left = static_cast<const float*>(jack_port_get_buffer(self->recordIn[0], frames));
        const auto* right = static_cast<const float*>(jack_port_get_buffer(self->recordIn[1], frames));
        const jack_nframes_t start = jack_last_frame_time(self->recorder);
        float peak = 0.0f;
        for (jack_nframes_t i = 0; i < frames; ++i) {
            const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
            peak = std::max(peak, level);
            if (level <= self->silence)
                continue;
            self->lastLoudFrame = start + i;
            if (level <= self->threshold)
                continue;
            if (!self->isLoud) {
                self->isLoud = true;
                self->onsetFrame.store(start + i);
                self->onsets.fetch_add(1);
                self->loud.store(true);
            }
        }
        if (self->isLoud && std::int32_t(start + frames - self->lastLoudFrame) >= std::int32_t(quietFrames)) {
            self->isLoud = false;
            self->loud.store(false);
        }
        self->lastPeak.store(peak);
        self->cycles.fetch_add(1);
        return 0;
    }

    jack_client_t* keys = nullptr;
    jack_client_t* display = nullptr;
    jack_client_t* recorder = nullptr;
    jack_port_t* keysOut = nullptr;
    jack_port_t* displayIn = nullptr;
    jack_port_t* recordIn[2] = {nullptr, nullptr};
    float threshold = 1e-4f;
    float silence = 1e-5f;
    jack_nframes_t busyInterval = 256;

    std::atomic<int> noteRequest{-1};
    std::atomic<int> offRequest{-1};
    std::atomic<std::uint32_t> extraMessage{0};
    std::atomic<bool> busy{false};
    bool busyRow = false;  // main thread only
    std::atomic<jack_nframes_t> noteFrame{0};
    std::atomic<unsigned> notesWritten{0};
    unsigned sweep = 0;  // keys thread only

    bool isLoud = true;  // recorder thread only; nothing counts until a first silence
    jack_nframes_t lastLoudFrame = 0;
    std::atomic<bool> loud{true};
    std::atomic<jack_nframes_t> onsetFrame{0};
    std::atomic<unsigned> onsets{0};
    std::atomic<unsigned long> cycles{0};
    std::atomic<unsigned> displayCount{0};
    std::atomic<unsigned> xrunCount{0};
    std::atomic<unsigned> releasedAgain{0};
    std::atomic<float> lastPeak{0.0f};
};

// ---------------------------------------------------------------------------
// Runs and figures

struct Row
{
    unsigned period = 0;
    bool busy = false;
    bool reference = false;
    std::vector<int> frames;  // sorted
    int missed = 0;
    double cpuPercent = -1.0;
    unsigned displayMessages = 0;
    unsigned xruns = 0;
    unsigned releasedAgain = 0;
    // The program's GUI thread over the row, per note played.
    double guiCpuMsPerNote = -1.0;
    double guiWakesPerNote = -1.0;
    QString error;

    bool ok() const { return error.isEmpty() && !frames.empty(); }
    // Nearest rank: a value that was actually measured.
    int percentile(double p) const
    {
        const auto n = frames.size();
        std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(n)));
        rank = std::clamp<std::size_t>(rank, 1, n);
        return frames[rank - 1];
    }
};

double toMs(double frames)
{
    return frames * 1000.0 / sampleRate;
}

void measure(Rig& rig, Child& player, Row& row, const Options& options)
{
    rig.setBusy(row.busy);
    const double cpuBefore = player.cpuSeconds();
    const ThreadUse guiBefore = threadUse(player.pid(), player.pid());
    int played = 0;
    QElapsedTimer wall;
    wall.start();
    const unsigned displayBefore = rig.displayMessages();
    const unsigned xrunsBefore = rig.xruns();
    const unsigned releasedBefore = rig.notesReleasedAgain();

    for (int i = 0; i < options.warmUp + options.notes && !interrupted.load(); ++i) {
        if (!player.isRunning()) {
            row.error = player.exitText();
            break;
        }
        const int latency = rig.playNote(options.note);
        ++played;
        if (latency == -2) {
            row.error = QStringLiteral("the output did not fall silent before a note (it stays at %1 dBFS)")
                            .arg(rig.levelDb(), 0, 'f', 1);
            break;
        }
        if (latency < 0) {
            if (++row.missed > maxMissedNotes) {
                row.error = QStringLiteral("%1 notes never sounded").arg(row.missed);
                break;
            }
            continue;
        }
        if (i >= options.warmUp)
            row.frames.push_back(latency);
        if ((i + 1) % 50 == 0)
            std::fprintf(stderr, ".");
    }
    rig.setBusy(false);
    if (interrupted.load())
        row.error = QStringLiteral("interrupted");
    const double seconds = double(wall.elapsed()) / 1000.0;
    if (seconds > 0.0)
        row.cpuPercent = 100.0 * (player.cpuSeconds() - cpuBefore) / seconds;
    if (!row.reference && played > 0) {
        const ThreadUse guiAfter = threadUse(player.pid(), player.pid());
        row.guiCpuMsPerNote = 1000.0 * (guiAfter.cpuSeconds - guiBefore.cpuSeconds) / played;
        row.guiWakesPerNote = double(guiAfter.wakes - guiBefore.wakes) / played;
    }
    row.displayMessages = rig.displayMessages() - displayBefore;
    row.xruns = rig.xruns() - xrunsBefore;
    row.releasedAgain = rig.notesReleasedAgain() - releasedBefore;
    std::sort(row.frames.begin(), row.frames.end());
    std::fprintf(stderr, " %s\n", row.ok() ? "done" : qPrintable(row.error));
}

// A player left alone, connected to the controller.
struct IdleRow
{
    unsigned period = 0;
    bool reference = false;
    double seconds = 0.0;
    double cpuPercent = -1.0;
    // Per thread (id and name): percent of one core and wake-ups a second.
    // A JACK client's process thread wakes once a cycle.
    struct Thread
    {
        QString name;
        double cpuPercent = 0.0;
        double wakesPerSecond = 0.0;
    };
    std::vector<Thread> threads;
    QString error;
};

void measureIdle(Child& player, IdleRow& row, int seconds)
{
    const std::map<qint64, ThreadUse> before = threadUses(player.pid());
    const double cpuBefore = player.cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < qint64(seconds) * 1000 && !interrupted.load() && player.isRunning())
        QThread::msleep(100);
    const std::map<qint64, ThreadUse> after = threadUses(player.pid());
    row.seconds = double(wall.elapsed()) / 1000.0;
    row.cpuPercent = 100.0 * (player.cpuSeconds() - cpuBefore) / row.seconds;
    if (interrupted.load())
        row.error = QStringLiteral("interrupted");
    else if (!player.isRunning())
        row.error = player.exitText();
    for (const auto& [tid, use] : after) {
        const auto earlier = before.find(tid);
        const double cpu = use.cpuSeconds - (earlier != before.end() ? earlier->second.cpuSeconds : 0.0);
        const long long wakes = use.wakes - (earlier != before.end() ? earlier->second.wakes : 0);
        const QString name = QStringLiteral("%1 %2%3")
                                 .arg(tid)
                                 .arg(use.name)
                                 .arg(tid == player.pid() ? QStringLiteral(" (main)") : QString());
        row.threads.push_back(IdleRow::Thread{name, 100.0 * cpu / row.seconds, double(wakes) / row.seconds});
    }
    std::sort(row.threads.begin(), row.threads.end(),
              [](const IdleRow::Thread& a, const IdleRow::Thread& b) { return a.cpuPercent > b.cpuPercent; });
    std::fprintf(stderr, " %s\n", row.error.isEmpty() ? "done" : qPrintable(row.error));
}

QString describeRun(const Row& row)
{
    return QStringLiteral("period %1, %2, %3")
        .arg(row.period)
        .arg(row.reference ? QStringLiteral("fluidsynth") : QStringLiteral("Quavermint"))
        .arg(row.busy ? QStringLiteral("busy") : QStringLiteral("quiet"));
}

// Both runs of one player at one period; the player is started by `launch`.
void runPlayer(Rig& rig, unsigned period, bool reference, const Options& options, QTemporaryDir& work,
               std::vector<Row>& rows, std::vector<IdleRow>& idleRows)
{
    Row quiet;
    quiet.period = period;
    quiet.reference = reference;
    Row busy = quiet;
    busy.busy = true;

    const QString label = reference ? QStringLiteral("fluidsynth") : QStringLiteral("Quavermint");
    Child player(label, work.filePath(QStringLiteral("%1-%2.log").arg(label).arg(period)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString clientName = QStringLiteral("qvbench-ref-%1").arg(::getpid());
    QString audioPattern;
    QString midiSuffix;
    bool started = false;

    if (reference) {
        const QString gain = QString::number(referenceGain, 'f', 4);
        started = player.start(options.fluidsynth,
                               fluidsynthArguments(clientName,
                                                   {QStringLiteral("-r"), QString::number(sampleRate),
                                                    QStringLiteral("-z"), QString::number(period),
                                                    QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-g"),
                                                    gain, QStringLiteral("-o"), QStringLiteral("synth.polyphony=256")},
                                                   options.bank),
                               environment);
        audioPattern = QStringLiteral("^%1[^:]*:").arg(clientName);
        midiSuffix = QString();
    } else {
        // Settings of its own: reverb off, so that notes end in true silence
        // (the reference gets reverb and chorus sends of 0 too), and no
        // update check.
        environment = programEnvironment(work.filePath(QStringLiteral("config-%1").arg(period)), options.bank,
                                         "[sound]\nreverb=0\nchorus=0\n\n");
        started = player.start(options.program, programArguments(), environment);
        audioPattern = QStringLiteral("^%1:").arg(programClientPattern);
        midiSuffix = programMidiInSuffix;
    }

    QString error;
    QStringList outputs;
    if (!started) {
        error = QStringLiteral("%1 did not start").arg(label);
    } else if (!waitUntil(
                   [&] {
                       outputs = rig.ports(audioPattern, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
                       return outputs.size() >= 2 || !player.isRunning();
                   },
                   readyTimeoutMs)
               || outputs.size() < 2) {
        error = QStringLiteral("no audio output ports of %1 appeared (%2)").arg(label, player.exitText());
    } else {
        const QStringList inputs = rig.recorderPortNames();
        outputs = outputs.mid(0, 2);
        if (reference) {
            const QStringList midi = rig.ports(QStringLiteral("^%1[^:]*:").arg(clientName), JACK_DEFAULT_MIDI_TYPE,
                                               JackPortIsInput);
            if (midi.isEmpty()) {
                error = QStringLiteral("fluidsynth has no MIDI input port");
            } else {
                midiSuffix = midi.first().mid(midi.first().indexOf(QLatin1Char(':')));
                rig.connect(rig.keysPortName(), midi.first());
                if (midi.first().section(QLatin1Char(':'), 0, 0) != outputs[0].section(QLatin1Char(':'), 0, 0))
                    std::fprintf(stderr, "note: fluidsynth's MIDI input and audio are in different JACK clients\n");
            }
        }
        // The program finds the keys itself, at its next scan of the ports.
        // A client's ports take connections only once it is active, which
        // may come a little after they show up: so the recorder's are made
        // again until they hold.
        int polls = 0;
        if (error.isEmpty()
            && !waitUntil(
                [&] {
                    if (polls++ % 50 != 0)
                        return false;
                    if (!rig.recorderConnectedTo(outputs)) {
                        rig.connect(outputs[0], inputs[0]);
                        rig.connect(outputs[1], inputs[1]);
                        return false;
                    }
                    return rig.keysConnectedTo(midiSuffix) || !player.isRunning();
                },
                connectTimeoutMs))
            error = QStringLiteral("%1 did not connect to the benchmark's ports (%2)").arg(label, player.exitText());
        if (error.isEmpty() && !player.isRunning())
            error = player.exitText();
    }

    if (error.isEmpty()) {
        // Connections are live a few cycles after they show; the program
        // also takes the display when it connects.
        rig.waitCycles(8);
        pause(reference ? 200 : 1000);
        if (reference) {
            rig.sendOnce(0xB0, 91, 0);
            rig.sendOnce(0xB0, 93, 0);
        }
        if (options.idleSeconds > 0) {
            IdleRow idle;
            idle.period = period;
            idle.reference = reference;
            std::fprintf(stderr, "  period %u, %s, idle for %d s ", period, qPrintable(label), options.idleSeconds);
            measureIdle(player, idle, options.idleSeconds);
            idleRows.push_back(idle);
        } else {
            for (Row* row : {&quiet, &busy}) {
                std::fprintf(stderr, "  %s ", qPrintable(describeRun(*row)));
                measure(rig, player, *row, options);
                if (!row->error.isEmpty())
                    break;
            }
        }
    }
    if (options.idleSeconds > 0) {
        if (!error.isEmpty()) {
            std::fprintf(stderr, "  %s: %s\n", qPrintable(label), qPrintable(error));
            IdleRow idle;
            idle.period = period;
            idle.reference = reference;
            idle.error = error;
            idleRows.push_back(idle);
        }
        player.stop();
        waitUntil([&] { return rig.ports(audioPattern, nullptr, 0).isEmpty(); }, stopTimeoutMs);
        return;
    }
    if (!error.isEmpty() || !quiet.ok() || !busy.ok()) {
        if (!error.isEmpty())
            std::fprintf(stderr, "  %s: %s\n", qPrintable(label), qPrintable(error));
        const QString tail = player.logTail();
        if (!tail.isEmpty())
            std::fprintf(stderr, "  last lines of %s's output:\n%s\n", qPrintable(label), qPrintable(tail));
    }
    if (!error.isEmpty()) {
        quiet.error = error;
        busy.error = error;
    }
    player.stop();
    // Wait until its ports are gone, so the next player starts in a clean graph.
    waitUntil([&] { return rig.ports(audioPattern, nullptr, 0).isEmpty(); }, stopTimeoutMs);
    rows.push_back(quiet);
    rows.push_back(busy);
}

QString figure(int frames)
{
    return QStringLiteral("%1 / %2").arg(frames, 5).arg(toMs(frames), 6, 'f', 2);
}

const Row* findRow(const std::vector<Row>& rows, unsigned period, bool busy, bool reference)
{
    for (const Row& row : rows) {
        if (row.period == period && row.busy == busy && row.reference == reference)
            return &row;
    }
    return nullptr;
}

// A player's attack at a period: its shortest latency in any of its rows
// there. What comes on top of it is lateness: whole cycles when the note was
// rendered in a later cycle than the one it was played in.
int attackOf(const std::vector<Row>& rows, unsigned period, bool reference)
{
    int attack = -1;
    for (const Row& row : rows) {
        if (row.period == period && row.reference == reference && row.ok())
            attack = attack < 0 ? row.frames.front() : std::min(attack, row.frames.front());
    }
    return attack;
}

struct Lateness
{
    int ownCycle = 0;
    int oneLate = 0;
    int moreLate = 0;
    double p99Ms = 0.0;  // attack off
};

Lateness latenessOf(const Row& row, int attack)
{
    Lateness result;
    for (int frames : row.frames) {
        const int cycles = (frames - attack) / int(row.period);
        (cycles == 0 ? result.ownCycle : cycles == 1 ? result.oneLate : result.moreLate)++;
    }
    result.p99Ms = toMs(row.percentile(99) - attack);
    return result;
}

// The table by cycles and its targets; true when all are met.
bool reportCycles(const std::vector<Row>& rows, const Options& options)
{
    std::printf("\nBy cycles, each player's attack (its shortest latency at the period) taken off\n\n");
    std::printf("%-6s  %-5s  %-10s  %-8s  %-9s  %-6s  %-6s  %-12s  %s\n", "period", "load", "player", "attack",
                "own cycle", "1 late", "2+", "p99 late", "server xruns");
    for (const Row& row : rows) {
        const int attack = attackOf(rows, row.period, row.reference);
        std::printf("%-6u  %-5s  %-10s  ", row.period, row.busy ? "busy" : "quiet",
                    row.reference ? "fluidsynth" : "Quavermint");
        if (!row.ok() || attack < 0) {
            std::printf("not measured\n");
            continue;
        }
        const Lateness late = latenessOf(row, attack);
        std::printf("%-8s  %4d/%-4zu  %-6d  %-6d  %-12s  %u\n",
                    qPrintable(QStringLiteral("%1 ms").arg(toMs(attack), 0, 'f', 2)), late.ownCycle,
                    row.frames.size(), late.oneLate, late.moreLate,
                    qPrintable(QStringLiteral("%1 ms").arg(late.p99Ms, 0, 'f', 2)), row.xruns);
    }

    std::printf("\nTargets: notes in their own cycle at least %.0f %% at periods below 256, all of them at 256 "
                "and above;\np99 late at most %.1f ms above fluidsynth's; server xruns at most %.1f times "
                "fluidsynth's\n\n",
                ownCycleShareSmall, attackOffTargetMs, xrunRatioTarget);
    std::printf("%-6s  %-5s  %-16s  %-22s  %-18s  %s\n", "period", "load", "own cycle", "p99 late (fluidsynth)",
                "xruns (fluidsynth)", "targets");
    bool allMet = true;
    for (unsigned period : options.periods) {
        for (bool busy : {false, true}) {
            const Row* program = findRow(rows, period, busy, false);
            const Row* reference = findRow(rows, period, busy, true);
            std::printf("%-6u  %-5s  ", period, busy ? "busy" : "quiet");
            const int programAttack = attackOf(rows, period, false);
            const int referenceAttack = attackOf(rows, period, true);
            if (!program || !reference || !program->ok() || !reference->ok() || programAttack < 0
                || referenceAttack < 0) {
                std::printf("not measured\n");
                allMet = false;
                continue;
            }
            const Lateness ours = latenessOf(*program, programAttack);
            const Lateness theirs = latenessOf(*reference, referenceAttack);
            const double share = 100.0 * ours.ownCycle / double(program->frames.size());
            const bool cycleMet = period >= 256 ? ours.ownCycle == int(program->frames.size())
                                                : share >= ownCycleShareSmall;
            const bool lateMet = ours.p99Ms - theirs.p99Ms <= attackOffTargetMs;
            const bool xrunsMet = double(program->xruns) <= xrunRatioTarget * double(reference->xruns);
            allMet = allMet && cycleMet && lateMet && xrunsMet;
            std::printf("%-16s  %-22s  %-18s  %s %s %s\n",
                        qPrintable(QStringLiteral("%1 %").arg(share, 0, 'f', 1)),
                        qPrintable(QStringLiteral("%1 (%2) ms").arg(ours.p99Ms, 0, 'f', 2).arg(theirs.p99Ms, 0, 'f', 2)),
                        qPrintable(QStringLiteral("%1 (%2)").arg(program->xruns).arg(reference->xruns)),
                        cycleMet ? "cycle met," : "cycle MISSED,", lateMet ? "p99 met," : "p99 MISSED,",
                        xrunsMet ? "xruns met" : "xruns MISSED");
        }
    }
    std::printf("\nTargets by cycles %s\n", allMet ? "met at every period" : "MISSED");
    return allMet;
}

// Prints the tables; returns the exit code.
int report(const std::vector<Row>& rows, const Options& options)
{
    std::printf("\nNote-on to sound: %d notes per row after %d unmeasured, %u Hz, threshold %.0f dBFS\n",
                options.notes, options.warmUp, sampleRate, options.thresholdDb);
    std::printf("bank %s\n", qPrintable(options.bank));
    std::printf("figures are frames / ms from the note-on's frame to the first loud output sample\n\n");
    std::printf("%-6s  %-5s  %-10s  %-14s  %-14s  %-14s  %-14s  %6s  %6s  %6s  %8s  %12s  %s\n", "period", "load",
                "player", "min", "median", "p99", "max", "missed", "CPU %", "xruns", "released", "display msgs",
                "GUI thread per note");
    for (const Row& row : rows) {
        const char* player = row.reference ? "fluidsynth" : "Quavermint";
        std::printf("%-6u  %-5s  %-10s  ", row.period, row.busy ? "busy" : "quiet", player);
        if (!row.ok()) {
            std::printf("not measured: %s\n", qPrintable(row.error));
            continue;
        }
        std::printf("%-14s  %-14s  %-14s  %-14s  %6d  %6.1f  %6u  %8u  ", qPrintable(figure(row.frames.front())),
                    qPrintable(figure(row.percentile(50))), qPrintable(figure(row.percentile(99))),
                    qPrintable(figure(row.frames.back())), row.missed, row.cpuPercent, row.xruns,
                    row.releasedAgain);
        if (row.reference)
            std::printf("%12s  -\n", "-");
        else
            std::printf("%12u  %.3f ms CPU, %.2f wake-ups\n", row.displayMessages, row.guiCpuMsPerNote,
                        row.guiWakesPerNote);
    }

    std::printf("\nTarget: Quavermint's p99 at most %.1f ms above fluidsynth's, at every period, busy included\n\n",
                targetMs);
    std::printf("%-6s  %-5s  %-14s  %-14s  %-10s  %-11s  %-13s  %s\n", "period", "load", "p99 Quavermint",
                "p99 fluidsynth", "difference", "ratio p99", "ratio median", "target");
    bool allMet = true;
    bool allMeasured = true;
    for (unsigned period : options.periods) {
        for (bool busy : {false, true}) {
            const Row* program = findRow(rows, period, busy, false);
            const Row* reference = findRow(rows, period, busy, true);
            std::printf("%-6u  %-5s  ", period, busy ? "busy" : "quiet");
            if (!program || !reference || !program->ok() || !reference->ok()) {
                std::printf("not measured\n");
                allMeasured = false;
                continue;
            }
            const double programMs = toMs(program->percentile(99));
            const double referenceMs = toMs(reference->percentile(99));
            const double difference = programMs - referenceMs;
            const bool met = difference <= targetMs;
            allMet = allMet && met;
            const auto ratio = [](double a, double b) {
                return b > 0.0 ? QStringLiteral("%1x").arg(a / b, 0, 'f', 2) : QStringLiteral("-");
            };
            std::printf("%-14s  %-14s  %-10s  %-11s  %-13s  %s\n",
                        qPrintable(QStringLiteral("%1 ms").arg(programMs, 0, 'f', 2)),
                        qPrintable(QStringLiteral("%1 ms").arg(referenceMs, 0, 'f', 2)),
                        qPrintable(QStringLiteral("%1%2 ms").arg(difference >= 0 ? "+" : "").arg(difference, 0, 'f', 2)),
                        qPrintable(ratio(program->percentile(99), reference->percentile(99))),
                        qPrintable(ratio(program->percentile(50), reference->percentile(50))),
                        met ? "met" : "MISSED");
        }
    }
    if (!allMeasured) {
        std::printf("\nTarget: not decided (some rows were not measured)\n");
        return 2;
    }
    std::printf("\nTarget %s\n", allMet ? "met at every period" : "MISSED");
    const bool cyclesMet = reportCycles(rows, options);
    return allMet && cyclesMet ? 0 : 1;
}

// Prints the idle table; returns the exit code.
int reportIdle(const std::vector<IdleRow>& rows, const Options& options)
{
    std::printf("\nIdle: connected to the controller, nothing played, %d s per player\n", options.idleSeconds);
    bool allMeasured = true;
    bool allMet = true;
    for (unsigned period : options.periods) {
        const IdleRow* program = nullptr;
        const IdleRow* reference = nullptr;
        for (const IdleRow& row : rows) {
            if (row.period == period)
                (row.reference ? reference : program) = &row;
        }
        for (const IdleRow* row : {reference, program}) {
            if (!row)
                continue;
            const char* player = row->reference ? "fluidsynth" : "Quavermint";
            if (!row->error.isEmpty()) {
                std::printf("\nperiod %u, %s: not measured: %s\n", period, player, qPrintable(row->error));
                continue;
            }
            std::printf("\nperiod %u, %s: %.2f %% of one core\n", period, player, row->cpuPercent);
            std::printf("  %-28s  %7s  %9s\n", "thread", "CPU %", "wakes/s");
            for (const IdleRow::Thread& thread : row->threads)
                std::printf("  %-28s  %7.3f  %9.1f\n", qPrintable(thread.name), thread.cpuPercent,
                            thread.wakesPerSecond);
        }
        if (!program || !reference || !program->error.isEmpty() || !reference->error.isEmpty()) {
            allMeasured = false;
            continue;
        }
        const double difference = program->cpuPercent - reference->cpuPercent;
        const bool met = difference <= idleTargetPercent;
        allMet = allMet && met;
        std::printf("\nperiod %u: Quavermint %+.2f %% of one core against fluidsynth: %s (target at most %+.1f)\n",
                    period, difference, met ? "met" : "MISSED", idleTargetPercent);
    }
    if (!allMeasured) {
        std::printf("\nTarget: not decided (some players were not measured)\n");
        return 2;
    }
    std::printf("\nTarget %s\n", allMet ? "met at every period" : "MISSED");
    return allMet ? 0 : 1;
}

bool parse(const QStringList& arguments, Options& options, QString& error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("%1 needs a value").arg(argument);
                return {};
            }
            return arguments[++i];
        };
        bool ok = true;
        if (argument == QLatin1String("--notes")) {
            options.notes = value().toInt(&ok);
            ok = ok && options.notes > 0;
        } else if (argument == QLatin1String("--periods")) {
            options.periods.clear();
            for (const QString& part : value().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const unsigned period = part.toUInt(&ok);
                if (!ok || period < 16 || period > 8192 || (period & (period - 1)) != 0) {
                    ok = false;
                    break;
                }
                options.periods.append(period);
            }
            ok = ok && !options.periods.isEmpty();
        } else if (argument == QLatin1String("--bank")) {
            options.bank = QFileInfo(value()).absoluteFilePath();
        } else if (argument == QLatin1String("--program")) {
            options.program = QFileInfo(value()).absoluteFilePath();
        } else if (argument == QLatin1String("--fluidsynth")) {
            options.fluidsynth = value();
        } else if (argument == QLatin1String("--busy-interval")) {
            options.busyInterval = value().toUInt(&ok);
            ok = ok && options.busyInterval >= 16;
        } else if (argument == QLatin1String("--threshold-db")) {
            options.thresholdDb = value().toDouble(&ok);
            ok = ok && options.thresholdDb < 0.0;
        } else if (argument == QLatin1String("--note")) {
            options.note = value().toInt(&ok);
            ok = ok && options.note >= 0 && options.note < 128;
        } else if (argument == QLatin1String("--only")) {
            const QString which = value();
            options.runReference = which == QLatin1String("fluidsynth");
            options.runProgram = which == QLatin1String("quavermint");
            ok = options.runReference || options.runProgram;
        } else if (argument == QLatin1String("--idle")) {
            options.idleSeconds = value().toInt(&ok);
            ok = ok && options.idleSeconds > 0;
        } else if (argument == QLatin1String("--quick")) {
            options.notes = 20;
            options.warmUp = 2;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            error = QStringLiteral("usage");
            return false;
        } else {
            error = QStringLiteral("unknown option %1").arg(argument);
            return false;
        }
        if (!error.isEmpty())
            return false;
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
            std::fprintf(stderr, "bench_latency: %s\n", qPrintable(error));
        std::fprintf(stderr,
                     "usage: bench_latency [--notes N] [--periods 256,64] [--bank FILE] [--program FILE]\n"
                     "                     [--fluidsynth FILE] [--busy-interval FRAMES] [--threshold-db DB]\n"
                     "                     [--note N] [--only fluidsynth|quavermint] [--quick]\n"
                     "                     [--idle SECONDS]\n");
        return 2;
    }
    if (options.fluidsynth.isEmpty())
        options.fluidsynth = QStandardPaths::findExecutable(QStringLiteral("fluidsynth"));
    if (options.fluidsynth.isEmpty()) {
        std::fprintf(stderr, "bench_latency: the fluidsynth program is missing (scripts/install-deps installs it)\n");
        return 2;
    }
    if (!QFileInfo(options.program).isExecutable()) {
        std::fprintf(stderr, "bench_latency: no program at '%s' (build quavermint, or name it with --program)\n",
                     qPrintable(options.program));
        return 2;
    }
    if (!QFileInfo(options.bank).isFile()) {
        std::fprintf(stderr, "bench_latency: no sound bank at '%s'\n", qPrintable(options.bank));
        return 2;
    }
    if (options.notes < 200 && options.idleSeconds == 0)
        std::fprintf(stderr, "note: %d notes per row; p99 needs at least 200 to mean anything\n", options.notes);

    catchStopSignals();

    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("qvbench-XXXXXX")));
    if (!work.isValid()) {
        std::fprintf(stderr, "bench_latency: cannot make a temporary folder\n");
        return 2;
    }

    std::vector<Row> rows;
    std::vector<IdleRow> idleRows;
    for (unsigned period : options.periods) {
        if (interrupted.load())
            break;
        std::fprintf(stderr, "period %u: starting a private JACK server\n", period);
        qv::testsupport::JackServer server(period, qv::testsupport::JackServer::Mode::Asynchronous);
        if (!server.start()) {
            std::fprintf(stderr, "bench_latency: %s\n", qPrintable(server.errorText()));
            for (bool reference : {true, false}) {
                for (bool busy : {false, true}) {
                    Row row;
                    row.period = period;
                    row.reference = reference;
                    row.busy = busy;
                    row.error = QStringLiteral("no JACK server");
                    rows.push_back(row);
                }
            }
            continue;
        }
        Rig rig;
        if (!rig.open(error, options.thresholdDb, options.busyInterval)) {
            std::fprintf(stderr, "bench_latency: %s\n", qPrintable(error));
            return 2;
        }
        if (options.runReference)
            runPlayer(rig, period, true, options, work, rows, idleRows);
        if (options.runProgram && !interrupted.load())
            runPlayer(rig, period, false, options, work, rows, idleRows);
        rig.close();
    }
    if (interrupted.load()) {
        std::fprintf(stderr, "bench_latency: interrupted\n");
        return 2;
    }
    if (options.idleSeconds > 0)
        return reportIdle(idleRows, options);
    return report(rows, options);
}
