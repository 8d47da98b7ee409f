/*
 * Runs a private PipeWire stack (dbus-daemon, pipewire, wireplumber, pipewire-pulse) as child
 * processes in a temporary folder, and records what a PulseAudio sink plays. PipeWireGround's
 * constructor writes the null-sink drop-in and repoints five environment variables of this
 * process. start() launches the daemons through launch() and polls until pactl reports the null
 * sink as the default, endDaemons() stops them, and the destructor ends the bus and restores the
 * variables. SinkRecorder spawns parec on a sink's monitor with the ground's environment, and a
 * reader thread reads its raw float output from a pipe and publishes frame count and peak through
 * atomics.
 */
#include "tests/support/pipewireground.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qv::testsupport {

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 10000;

// The null sink drives the graph with its own timer, as a sound card would.
const char sinkConfig[] = R"(context.objects = [
    { factory = adapter
        args = {
            factory.name     = support.null-audio-sink
            node.name        = qvnull
            node.description = "Quavermint test sink"
            media.class      = Audio/Sink
            audio.position   = [ FL FR ]
            object.linger    = true
            priority.driver  = 20000
            node.driver      = true
        }
    }
]
)";

} // namespace

// QTemporaryDir replaces the X's with a unique suffix and by default removes the folder, logs
// included, when the ground is destroyed.
PipeWireGround::PipeWireGround()
    : dir(QDir::temp().filePath(QStringLiteral("qvpw-XXXXXX")))
    , saved{{"PULSE_SERVER", false, {}},
            {"PIPEWIRE_RUNTIME_DIR", false, {}},
            {"JACK_DEFAULT_SERVER", false, {}},
            {"JACK_NO_START_SERVER", false, {}},
            {"ALSA_CONFIG_PATH", false, {}}}
{
    runtimeDir = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtimeDir);
    QFile::setPermissions(runtimeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString dropIns = dir.filePath(QStringLiteral("config/pipewire/pipewire.conf.d"));
    QDir().mkpath(dropIns);
    QDir().mkpath(dir.filePath(QStringLiteral("state")));
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    // launch() points XDG_CONFIG_HOME at dir/config, so pipewire finds this drop-in in its
    // configuration path.
    QFile config(dropIns + QStringLiteral("/qvnull.conf"));
    if (config.open(QIODevice::WriteOnly))
        config.write(sinkConfig);

    // Saved before anything is changed, so the destructor can tell an unset variable from an empty
    // one.
    for (SavedVariable& variable : saved) {
        variable.wasSet = qEnvironmentVariableIsSet(variable.name);
        variable.value = qgetenv(variable.name);
    }
    const QProcessEnvironment own = environment();
    // Copies into this process the five variables that environment() sets, so clients created here
    // reach the ground; the names in saved must match the keys environment() inserts.
    for (const SavedVariable& variable : saved)
        qputenv(variable.name, own.value(QString::fromLatin1(variable.name)).toUtf8());
}

PipeWireGround::~PipeWireGround()
{
    // A gentle stop first; endDaemons() itself kills whatever does not exit in time.
    endDaemons(false);
    // The bus outlives stop() and kill(), so only the destructor ends it.
    if (bus) {
        bus->terminate();
        if (!bus->waitForFinished(stopTimeoutMs))
            bus->kill();
        bus->waitForFinished();
    }
    for (const SavedVariable& variable : saved) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

// Looks each program up in PATH; missing receives the absent names joined by commas, or an empty
// string when all of them are found.
bool PipeWireGround::available(QString* missing)
{
    QStringList absent;
    for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl", "parec"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            absent << QString::fromLatin1(program);
    }
    if (missing)
        *missing = absent.join(QStringLiteral(", "));
    return absent.isEmpty();
}

QString PipeWireGround::jackLibraryDir()
{
    // Computed once per process; later calls return the cached result, even when it is empty.
    static const QString found = [] {
        const QString pwJack = QStandardPaths::findExecutable(QStringLiteral("pw-jack"));
        if (pwJack.isEmpty())
            return QString();
        QProcess probe;
        // Runs a shell under pw-jack that prints LD_LIBRARY_PATH as pw-jack set it, before any
        // loader expansion.
        probe.start(pwJack, {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("printf %s \"$LD_LIBRARY_PATH\"")});
        if (!probe.waitForFinished(10000) || probe.exitCode() != 0)
            return QString();
        // pw-jack leaves "$LIB" for the dynamic loader to expand: the folder
        // the system's own libraries are in (the one libc came from).
        QString first = QString::fromLocal8Bit(probe.readAllStandardOutput()).section(QLatin1Char(':'), 0, 0);
        Dl_info libc{};
        if (dladdr(reinterpret_cast<void*>(&::getpid), &libc) && libc.dli_fname) {
            const QString lib = QFileInfo(QFile::decodeName(libc.dli_fname)).canonicalPath();
            // The loader's $LIB is the library folder relative to the root: for a libc in
            // /usr/lib/x86_64-linux-gnu this takes sections from index 2 and gives
            // lib/x86_64-linux-gnu, and for a libc in /lib64 it takes sections from index 1 and
            // gives lib64.
            const QString expansion = lib.section(QLatin1Char('/'), lib.startsWith(QLatin1String("/usr/")) ? 2 : 1);
            first.replace(QLatin1String("${LIB}"), expansion).replace(QLatin1String("$LIB"), expansion);
        }
        // The result is accepted only if libjack.so.0 is really there, so a path that was expanded
        // wrongly yields an empty string.
        return QFile::exists(first + QStringLiteral("/libjack.so.0")) ? first : QString();
    }();
    return found;
}

QProcessEnvironment PipeWireGround::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PulseAudio clients then connect to pipewire-pulse's socket under the ground's runtime
    // folder.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtimeDir + QStringLiteral("/pulse/native"));
    env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), runtimeDir);
    // A JACK library that is jackd2's must find no server at all.
    env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), QStringLiteral("qvtest-none"));
    env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
    // No ALSA device either: on a desktop it leads to the desktop's sound.
    env.insert(QStringLiteral("ALSA_CONFIG_PATH"), QStringLiteral("/dev/null"));
    return env;
}

QProcessEnvironment PipeWireGround::jackEnvironment() const
{
    QProcessEnvironment env = environment();
    // Lets PipeWire's libjack use its default server name; JACK_NO_START_SERVER from environment()
    // stays.
    env.remove(QStringLiteral("JACK_DEFAULT_SERVER"));
    const QString library = jackLibraryDir();
    const QString path = env.value(QStringLiteral("LD_LIBRARY_PATH"));
    // Prepended, so that the loader finds PipeWire's libjack before any other on the existing
    // path.
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), path.isEmpty() ? library : library + QLatin1Char(':') + path);
    return env;
}

QProcess* PipeWireGround::launch(const QString& program, const QString& logName)
{
    // The caller owns the process; start() keeps it in a unique_ptr.
    auto* process = new QProcess;
    QProcessEnvironment env = environment();
    // The daemons keep everything in the ground's folder.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + runtimeDir + QStringLiteral("/bus"));
    // The daemons get no PULSE_SERVER and no display variables: only the test's clients are
    // pointed at the pulse socket.
    env.remove(QStringLiteral("PULSE_SERVER"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process->setProcessEnvironment(env);
    // Both streams append to one log per daemon, so after a restart the new output lands in the
    // same file that log() reads.
    process->setStandardOutputFile(dir.filePath(logName), QIODevice::Append);
    process->setStandardErrorFile(dir.filePath(logName), QIODevice::Append);
    process->setStandardInputFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    process->setChildProcessModifier([parent] {
        // A test that crashes must not leave its sound system behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test process died before prctl took effect, the child has already been reparented
        // and no death signal will come, so it exits by itself.
        if (::getppid() != parent)
            ::_exit(127);
    });
    QStringList arguments;
    // dbus-daemon listens on the socket that DBUS_SESSION_BUS_ADDRESS names; the other daemons
    // take no arguments.
    if (program == QLatin1String("dbus-daemon")) {
        arguments << QStringLiteral("--session") << QStringLiteral("--nofork") << QStringLiteral("--nopidfile")
                  << QStringLiteral("--address=unix:path=") + runtimeDir + QStringLiteral("/bus");
    }
    process->start(program, arguments);
    // On failure the process is deleted here, and error names the program and Qt's reason.
    if (!process->waitForStarted(startTimeoutMs)) {
        error = QStringLiteral("%1 did not start: %2").arg(program, process->errorString());
        delete process;
        return nullptr;
    }
    return process;
}

bool PipeWireGround::start()
{
    // A partial stack, with one daemon gone, does not count as running, and it is torn down below
    // before the daemons start again.
    if (isRunning())
        return true;
    error.clear();
    QString missing;
    if (!available(&missing)) {
        error = QStringLiteral("not installed: %1").arg(missing);
        return false;
    }
    // Clears what an earlier run left, stale sockets included, so that the waits below see only
    // the new server's files.
    endDaemons(true);

    // WirePlumber ends at once without a session bus; the bus lives as long
    // as the ground, as a desktop's outlives its sound system.
    if (!bus || bus->state() != QProcess::Running) {
        bus.reset(launch(QStringLiteral("dbus-daemon"), QStringLiteral("dbus.log")));
        if (!bus)
            return false;
        QElapsedTimer timer;
        timer.start();
        // Polls for the bus socket; after the timeout it goes on anyway, and the readiness checks
        // that follow still apply.
        while (!QFile::exists(runtimeDir + QStringLiteral("/bus")) && timer.elapsed() < startTimeoutMs)
            QThread::msleep(10);
    }
    pipewire.reset(launch(QStringLiteral("pipewire"), QStringLiteral("pipewire.log")));
    if (!pipewire)
        return false;
    QElapsedTimer timer;
    timer.start();
    // The socket file shows that pipewire listens; an early exit fails at once with the logs.
    while (!QFile::exists(runtimeDir + QStringLiteral("/pipewire-0")) && timer.elapsed() < startTimeoutMs) {
        if (pipewire->state() != QProcess::Running) {
            error = QStringLiteral("pipewire exited while starting:\n") + QString::fromLocal8Bit(log());
            return false;
        }
        QThread::msleep(10);
    }
    wireplumber.reset(launch(QStringLiteral("wireplumber"), QStringLiteral("wireplumber.log")));
    pulse.reset(launch(QStringLiteral("pipewire-pulse"), QStringLiteral("pipewire-pulse.log")));
    if (!wireplumber || !pulse)
        return false;
    // A failed wait kills everything, so a later start() begins clean.
    if (!waitUntilReady(startTimeoutMs)) {
        endDaemons(true);
        return false;
    }
    return true;
}

bool PipeWireGround::waitUntilReady(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // A daemon that has exited fails the wait at once, with the collected logs in error.
        for (const auto* process : {pipewire.get(), wireplumber.get(), pulse.get()}) {
            if (process->state() != QProcess::Running) {
                error = QStringLiteral("%1 exited while starting:\n%2")
                            .arg(process->program(), QString::fromLocal8Bit(log()));
                return false;
            }
        }
        QProcess pactl;
        pactl.setProcessEnvironment(environment());
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
        // Ready only when pipewire-pulse answers and qvnull is the default sink; pactl prints the
        // name on one line, trimmed before the comparison.
        if (pactl.waitForFinished(5000) && pactl.exitCode() == 0
            && pactl.readAllStandardOutput().trimmed() == sinkName().toUtf8())
            return true;
        QThread::msleep(50);
    }
    error = QStringLiteral("the null sink was not the default sink within %1 ms:\n%2")
                .arg(timeoutMs)
                .arg(QString::fromLocal8Bit(log()));
    return false;
}

void PipeWireGround::endDaemons(bool hard)
{
    // The clients of the server go first, as a session manager stops them.
    for (auto* process : {pulse.get(), wireplumber.get(), pipewire.get()}) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        if (hard)
            process->kill();
        else
            process->terminate();
    }
    for (auto* process : {pulse.get(), wireplumber.get(), pipewire.get()}) {
        if (!process || process->state() == QProcess::NotRunning)
            continue;
        // A daemon that ignores SIGTERM for 10 s is killed; the second wait uses QProcess's
        // default limit.
        if (!process->waitForFinished(stopTimeoutMs)) {
            process->kill();
            process->waitForFinished();
        }
    }
    pulse.reset();
    wireplumber.reset();
    pipewire.reset();
    // Killed daemons leave their sockets behind, and pipewire-pulse its
    // process-id file: a new pipewire-pulse may take the file for a running
    // instance, and the stale PipeWire socket would pass for the new server's
    // before it listens, so that the clients started then find nobody.
    if (hard) {
        // Removed only after a hard stop, since those are the runs that leave these files behind.
        QFile::remove(runtimeDir + QStringLiteral("/pipewire-0"));
        QFile::remove(runtimeDir + QStringLiteral("/pulse/pid"));
        QFile::remove(runtimeDir + QStringLiteral("/pulse/native"));
    }
}

void PipeWireGround::stop()
{
    endDaemons(false);
}

void PipeWireGround::kill()
{
    endDaemons(true);
}

bool PipeWireGround::isRunning() const
{
    for (const auto* process : {pipewire.get(), wireplumber.get(), pulse.get()}) {
        if (!process || process->state() != QProcess::Running)
            return false;
    }
    return true;
}

// Writes clock.force-quantum into PipeWire's settings metadata for object 0; success means
// pw-metadata exited normally with code 0.
bool PipeWireGround::forceQuantum(unsigned frames)
{
    QProcess metadata;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    metadata.setProcessEnvironment(env);
    metadata.start(QStringLiteral("pw-metadata"), {QStringLiteral("-n"), QStringLiteral("settings"), QStringLiteral("0"),
                                                   QStringLiteral("clock.force-quantum"), QString::number(frames)});
    return metadata.waitForFinished(5000) && metadata.exitStatus() == QProcess::NormalExit && metadata.exitCode() == 0;
}

QByteArray PipeWireGround::log() const
{
    QByteArray text;
    for (const char* name : {"pipewire", "wireplumber", "pipewire-pulse", "dbus"}) {
        QFile file(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".log")));
        if (file.open(QIODevice::ReadOnly) && file.size() > 0)
            text += QByteArray(name) + ":\n" + file.readAll().right(4000) + '\n';
    }
    return text;
}

// ---------------------------------------------------------------------------

SinkRecorder::~SinkRecorder()
{
    // Ends parec and joins the reader before the atomics it uses are destroyed.
    stop();
}

bool SinkRecorder::start(const PipeWireGround& ground, const QString& sink)
{
    // One parec per recorder: a running one is stopped first.
    stop();
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (parec.isEmpty())
        return false;
    int fds[2];
    // O_CLOEXEC keeps both ends out of other children; the dup2 below gives parec its stdout
    // without the flag.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;

    // Everything the child needs is made before the spawn.
    const QByteArray program = QFile::encodeName(parec);
    // PulseAudio names a sink's monitor source <sink>.monitor; for qvnull this gives
    // --device=qvnull.monitor.
    const QByteArray device = "--device=" + sink.toUtf8() + ".monitor";
    const QByteArray rate = "--rate=" + QByteArray::number(PipeWireGround::sampleRate);
    const char* argv[] = {program.constData(), device.constData(), "--format=float32le", rate.constData(),
                          "--channels=2", "--raw", "--latency-msec=10", nullptr};
    QList<QByteArray> variables;
    const QProcessEnvironment env = ground.environment();
    for (const QString& key : env.keys())
        variables << (key + QLatin1Char('=') + env.value(key)).toLocal8Bit();
    std::vector<char*> envp;
    for (QByteArray& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return false;
    }
    pid = child;
    // Zeroes the figures before the reader starts, so frames() counts only this recording.
    restart();
    running.store(true);
    // The thread takes the read end and closes it when it is done.
    reader = std::thread([this, fd = fds[0]] { readLoop(fd); });
    return true;
}

void SinkRecorder::readLoop(int fd)
{
    // 8192 bytes per read, holding interleaved stereo floats, two per frame.
    float samples[2048];
    std::size_t carried = 0;  // bytes of a sample cut at the end of a read
    auto* bytes = reinterpret_cast<char*>(samples);
    while (true) {
        // A read may end inside a float; the carried bytes stay at the front, and the next read
        // appends after them.
        const ssize_t got = ::read(fd, bytes + carried, sizeof samples - carried);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const std::size_t total = carried + std::size_t(got);
        const std::size_t count = total / sizeof(float);
        // A restart() from another thread is also applied here, on the thread that accumulates, so
        // counts read before it cannot land on the cleared figures.
        if (reset.exchange(false)) {
            captured.store(0);
            peakValue.store(0.0f);
        }
        float peak = peakValue.load();
        for (std::size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        peakValue.store(peak);
        // Example: with nothing carried, 4098 bytes give 1024 floats, 512 frames, and 2 bytes
        // carried into the next read.
        captured.fetch_add(count / 2);
        carried = total - count * sizeof(float);
        std::memmove(bytes, bytes + count * sizeof(float), carried);
    }
    ::close(fd);
    running.store(false);
}

// SIGTERM ends parec, its pipe then reaches end of file and the reader leaves its loop, which is
// why join() below returns.
void SinkRecorder::stop()
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        // Reaps the child, retrying when a signal interrupts the wait.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = 0;
    }
    if (reader.joinable())
        reader.join();
    running.store(false);
}

bool SinkRecorder::isRecording() const
{
    return running.load();
}

void SinkRecorder::restart()
{
    // Sets the flag for the reader and also resets the figures at once, so frames() and peak()
    // read zero right away.
    reset.store(true);
    captured.store(0);
    peakValue.store(0.0f);
}

} // namespace qv::testsupport
