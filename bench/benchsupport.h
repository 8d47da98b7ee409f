#pragma once

// Pieces the benchmarks that run the program and the fluidsynth command line
// as separate processes share: Ctrl-C handling, polling, the child processes
// and the settings and arguments the two players are started with.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <functional>

#include <sys/prctl.h>
#include <unistd.h>

namespace qv::bench {

// The program's JACK clients all start with its name; its MIDI input port
// (the one that reads the controller) ends with this suffix.
inline const QString programClientPattern = QStringLiteral("Quavermint[^:]*");
inline const QString programMidiInSuffix = QStringLiteral(":Quavermint in");

constexpr int stopTimeoutMs = 5000;

// Set by SIGINT, SIGTERM and SIGHUP, so that a stopped benchmark still ends
// its players and its JACK server.
inline std::atomic<bool> interrupted{false};

inline void catchStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = [](int) { interrupted.store(true); };
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Polls until done() holds; false on timeout or Ctrl-C.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (interrupted.load() || timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Sleeps, but returns early on Ctrl-C.
inline void pause(int ms)
{
    waitUntil([] { return false; }, ms);
}

// The fields of a /proc/.../stat line after the command name, which is in
// parentheses and may hold blanks: the first is the state (field 3), utime
// is [11] and stime [12]. Empty when the file cannot be read.
inline QList<QByteArray> statFields(const QString& path, QByteArray* name = nullptr)
{
    QFile stat(path);
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return {};
    if (name)
        *name = text.mid(open + 1, close - open - 1);
    const QList<QByteArray> fields = text.mid(close + 2).trimmed().split(' ');
    return fields.size() < 13 ? QList<QByteArray>() : fields;
}

// CPU time (user and system, clock ticks) of the fields above.
inline long long cpuTicks(const QList<QByteArray>& fields)
{
    return fields.size() < 13 ? -1 : fields[11].toLongLong() + fields[12].toLongLong();
}

inline double ticksPerSecond()
{
    return double(::sysconf(_SC_CLK_TCK));
}

// CPU seconds a process has used so far, all its threads together (those
// that already ended included); 0 when it is gone.
inline double cpuSeconds(qint64 pid)
{
    if (pid <= 0)
        return 0.0;
    const long long ticks = cpuTicks(statFields(QStringLiteral("/proc/%1/stat").arg(pid)));
    return ticks < 0 ? 0.0 : double(ticks) / ticksPerSecond();
}

// A program the benchmark starts: output to a log file, killed with the
// benchmark if the benchmark dies, stopped within bounded time.
class Child
{
public:
    Child(QString label, QString logPath)
        : name(std::move(label))
        , log(std::move(logPath))
    {
    }
    ~Child() { stop(); }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool start(const QString& executable, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        process.setProgram(executable);
        process.setArguments(arguments);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(log);
        // stdin stays an open pipe: fluidsynth's shell waits on it.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start();
        return process.waitForStarted(stopTimeoutMs);
    }

    bool isRunning()
    {
        return process.state() != QProcess::NotRunning && !process.waitForFinished(0);
    }

    qint64 pid() const { return process.processId(); }

    double cpuSeconds() const { return bench::cpuSeconds(pid()); }

    QString logTail(int lines = 15) const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList all = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
        while (!all.isEmpty() && all.last().trimmed().isEmpty())
            all.removeLast();
        return all.mid(std::max<qsizetype>(0, all.size() - lines)).join(QLatin1Char('\n'));
    }

    QString exitText()
    {
        if (isRunning())
            return QStringLiteral("%1 is running").arg(name);
        return QStringLiteral("%1 ended (exit code %2)").arg(name).arg(process.exitCode());
    }

    void stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.closeWriteChannel();
        if (process.waitForFinished(500))
            return;
        process.terminate();
        if (process.waitForFinished(stopTimeoutMs))
            return;
        process.kill();
        process.waitForFinished(stopTimeoutMs);
    }

private:
    QString name;
    QString log;
    QProcess process;
};

// The environment the program runs in: offscreen, with the given bank,
// settings of the benchmark's own in configDir (the "[section]" text given,
// to which the update check's "off" is added) and no way to reach the
// network.
inline QProcessEnvironment programEnvironment(const QString& configDir, const QString& bank,
                                              const QByteArray& settings = {})
{
    QDir().mkpath(configDir + QStringLiteral("/Quavermint"));
    QFile file(configDir + QStringLiteral("/Quavermint/Quavermint.conf"));
    if (file.open(QIODevice::WriteOnly))
        file.write(settings + "[update]\nautoCheck=false\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUAVERMINT_SOUNDS"), bank);
    environment.insert(QStringLiteral("QUAVERMINT_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9/"));
    return environment;
}

inline QStringList programArguments()
{
    return {QStringLiteral("--no-splash")};
}

// The fluidsynth command line on the current JACK server, audio and MIDI
// both in one client of the given name, with the extra arguments (options
// such as "-g", "-o name=value") before the bank.
inline QStringList fluidsynthArguments(const QString& clientName, const QStringList& extra, const QString& bank)
{
    QStringList arguments{QStringLiteral("-a"),
                          QStringLiteral("jack"),
                          QStringLiteral("-m"),
                          QStringLiteral("jack"),
                          QStringLiteral("-o"),
                          QStringLiteral("audio.jack.id=") + clientName,
                          QStringLiteral("-o"),
                          QStringLiteral("midi.jack.id=") + clientName};
    arguments << extra << bank;
    return arguments;
}

} // namespace qv::bench
