#include "tests/support/jackserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>
#include <QThread>

#include <jack/jack.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qv::testsupport {

namespace {

constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 10000;

// JACK keeps a small table of servers (8 entries) and reclaims the entry of
// a server that died only when a server of the same name starts again. Test
// servers therefore take their names from a small fixed pool, so that one
// killed hard (by a test, or with its crashed test process) is reclaimed by
// the next test instead of filling the table for good.
constexpr int poolSize = 4;
QMutex poolMutex;
bool poolInUse[poolSize] = {};

// Only one process at a time runs test servers: libjack's handshake socket
// is named after the client, not its server, so two test programs opening
// their "Quavermint" clients at once break each other even on different
// servers, and both would take the same pool names. The lock is held from
// the first server object until the process exits. A process with a
// /dev/shm of its own (QV_OWN_SHM, see tests/CMakeLists.txt) shares nothing
// of JACK's with the others and needs no lock.
void holdProcessLock()
{
    if (qEnvironmentVariableIntValue("QV_OWN_SHM") == 1)
        return;
    static const bool held = [] {
        const QByteArray path = QFile::encodeName(QDir::temp().filePath(QStringLiteral("quavermint-jack-tests.lock")));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        while (::flock(fd, LOCK_EX) < 0 && errno == EINTR) {
        }
        return true;  // fd stays open: the lock lasts as long as the process
    }();
    Q_UNUSED(held);
}

void quiet(const char*) {}

// libjack reports every refused connection on stderr; while we knock on a
// server that is still starting, that is noise.
class QuietJack
{
public:
    QuietJack()
        : errorCallback(jack_error_callback)
        , infoCallback(jack_info_callback)
    {
        jack_set_error_function(quiet);
        jack_set_info_function(quiet);
    }
    ~QuietJack()
    {
        jack_set_error_function(errorCallback);
        jack_set_info_function(infoCallback);
    }

private:
    void (*errorCallback)(const char*);
    void (*infoCallback)(const char*);
};

} // namespace

JackServer::JackServer(unsigned periodFrames, Mode serverMode)
    : mode(serverMode)
    , period(periodFrames)
    , saved{{"JACK_DEFAULT_SERVER", false, {}},
            {"JACK_NO_AUDIO_RESERVATION", false, {}},
            {"JACK_NO_START_SERVER", false, {}},
            {"PULSE_SERVER", false, {}},
            {"ALSA_CONFIG_PATH", false, {}}}
{
    holdProcessLock();
    {
        QMutexLocker lock(&poolMutex);
        for (int i = 0; i < poolSize && slot < 0; ++i) {
            if (!poolInUse[i]) {
                poolInUse[i] = true;
                slot = i;
            }
        }
    }
    Q_ASSERT_X(slot >= 0, "JackServer", "more test servers at once than the pool holds");
    serverName = QStringLiteral("qvtest-%1").arg(slot);
    logPath = QDir::temp().filePath(QStringLiteral("%1-%2.log").arg(serverName).arg(QCoreApplication::applicationPid()));

    for (SavedVariable& variable : saved) {
        variable.wasSet = qEnvironmentVariableIsSet(variable.name);
        variable.value = qgetenv(variable.name);
    }
    qputenv("JACK_DEFAULT_SERVER", serverName.toUtf8());
    qputenv("JACK_NO_AUDIO_RESERVATION", "1");
    qputenv("JACK_NO_START_SERVER", "1");
    // The audio output tries PulseAudio and ALSA before JACK: on a desktop
    // they would reach its own sound system instead of this server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quavermint-tests/pulse");
    qputenv("ALSA_CONFIG_PATH", "/dev/null");
}

JackServer::~JackServer()
{
    stop();
    QFile::remove(logPath);
    if (slot >= 0) {
        QMutexLocker lock(&poolMutex);
        poolInUse[slot] = false;
    }
    for (const SavedVariable& variable : saved) {
        if (variable.wasSet)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

bool JackServer::start()
{
    if (pid > 0 && !reapIfExited())
        return true;
    // A server of this name from a test program that just ended may still be
    // on its way out (it is killed when its parent dies, but not at once).
    QElapsedTimer timer;
    timer.start();
    while (!startOnce()) {
        if (!log().contains("already active") || timer.elapsed() > startTimeoutMs)
            return false;
        QThread::msleep(200);
    }
    return true;
}

bool JackServer::startOnce()
{
    error.clear();

    const QString jackd = QStandardPaths::findExecutable(QStringLiteral("jackd"));
    if (jackd.isEmpty()) {
        error = QStringLiteral("jackd not found (install jackd2)");
        return false;
    }

    // Everything the child needs is prepared before fork(): after it only
    // async-signal-safe calls are allowed.
    const QByteArray program = QFile::encodeName(jackd);
    const QByteArray nameArg = serverName.toUtf8();
    const QByteArray rateArg = QByteArray::number(sampleRate);
    const QByteArray periodArg = QByteArray::number(period);
    const QByteArray logFile = QFile::encodeName(logPath);
    std::vector<const char*> argv = {program.constData(), "--no-realtime", "-n", nameArg.constData()};
    if (mode == Mode::Synchronous)
        argv.push_back("-S");
    for (const char* arg : {"-d", "dummy", "-r", rateArg.constData(), "-p", periodArg.constData()})
        argv.push_back(arg);
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();

    const pid_t child = ::fork();
    if (child < 0) {
        error = QStringLiteral("fork failed: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    if (child == 0) {
        // A test that crashes must not leave its server behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        const int fd = ::open(logFile.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
        }
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (null >= 0)
            ::dup2(null, STDIN_FILENO);
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    pid = child;

    if (!waitUntilAccepting(startTimeoutMs)) {
        const QString reason = error;
        if (pid > 0)
            kill();
        error = reason + QStringLiteral("\njackd said:\n") + QString::fromLocal8Bit(log());
        return false;
    }
    return true;
}

bool JackServer::waitUntilAccepting(int timeoutMs)
{
    const QByteArray name = serverName.toUtf8();
    // Client names must be unique across processes (see the header).
    const QByteArray probeName = "qvprobe-" + QByteArray::number(::getpid());
    QuietJack quietJack;
    QElapsedTimer timer;
    timer.start();
    while (true) {
        if (reapIfExited()) {
            error = QStringLiteral("jackd exited while starting");
            return false;
        }
        jack_status_t status{};
        jack_client_t* probe = jack_client_open(probeName.constData(), JackOptions(JackNoStartServer | JackServerName),
                                                &status, name.constData());
        if (probe) {
            jack_client_close(probe);
            return true;
        }
        if (timer.elapsed() > timeoutMs) {
            error = QStringLiteral("jackd did not accept clients within %1 ms").arg(timeoutMs);
            return false;
        }
        QThread::msleep(50);
    }
}

bool JackServer::reapIfExited()
{
    if (pid <= 0)
        return true;
    int status = 0;
    const pid_t result = ::waitpid(pid, &status, WNOHANG);
    if (result == pid || (result < 0 && errno == ECHILD)) {
        pid = 0;
        return true;
    }
    return false;
}

void JackServer::stop()
{
    if (pid <= 0 || reapIfExited())
        return;
    ::kill(pid, SIGTERM);
    QElapsedTimer timer;
    timer.start();
    while (!reapIfExited()) {
        if (timer.elapsed() > stopTimeoutMs) {
            kill();
            return;
        }
        QThread::msleep(20);
    }
}

void JackServer::kill()
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = 0;
    removeLeftovers();
}

// A killed server leaves its socket and semaphores behind. They are harmless
// to a new server of the same name, but nothing else would ever remove them.
// The shared-memory segments are reclaimed by the next server that starts.
void JackServer::removeLeftovers() const
{
    QDir shm(QStringLiteral("/dev/shm"));
    const QString uid = QString::number(::getuid());
    const QStringList patterns{QStringLiteral("jack_%1_%2_*").arg(serverName, uid),
                               QStringLiteral("jack_sem.%1_%2_*").arg(uid, serverName)};
    for (const QString& file : shm.entryList(patterns, QDir::Files | QDir::System | QDir::Hidden))
        shm.remove(file);
}

QByteArray JackServer::log() const
{
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace qv::testsupport
