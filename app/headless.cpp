/*
 * Runs the instrument without a window under a core application, and decides beforehand whether a
 * window could be shown at all. On X11 and Wayland the decision rests on connecting to the display
 * server's local socket, because the toolkit aborts when the display it is given cannot be
 * reached. runHeadless builds, in order, a bridge from signals to quitting, the instrument, a
 * context object that receives every status connection, crash recovery and take autosave, then
 * starts the instrument and runs the event loop. Leaving its inner block destroys them in reverse
 * order, and only then is the language released.
 */
#include "app/headless.h"

#include "audio/engine.h"
#include "core/appinfo.h"
#include "core/language.h"
#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "instrument/midifile.h"
#include "instrument/takerecovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace qv::app {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
namespace {

// Whether a local socket accepts a connection; in Linux's abstract
// namespace with abstract set.
bool socketAnswers(const QByteArray& path, bool abstract)
{
    // The address is zeroed first, so an abstract name keeps its leading NUL byte and a filesystem
    // path is terminated by the zeros that follow it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    // The name plus the leading NUL must fit strictly inside sun_path, which for a path also
    // leaves room for its terminator; an empty name never answers.
    if (path.isEmpty() || std::size_t(path.size()) + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    // An abstract address counts exactly the leading NUL and the name bytes, because such names
    // are matched by length; a path counts its terminating NUL. For example "/tmp/.X11-unix/X0"
    // (17 bytes) gives offsetof plus 18 either way.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size())
                                  + (abstract ? 0 : 1));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Only a successful connect counts; nothing is sent, and the socket is closed whatever the
    // result.
    const bool answered = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return answered;
}

// ":0", ":0.1" and "unix:0" are the local server's socket; a display on
// another host is left to the toolkit to reach.
bool x11DisplayAnswers(const QByteArray& display)
{
    // The last colon separates host from display number, so "host:0", ":0" and "unix:0" all split
    // there; a value without a colon never answers.
    const qsizetype colon = display.lastIndexOf(':');
    if (colon < 0)
        return false;
    const QByteArray host = display.left(colon);
    if (!host.isEmpty() && host != "unix")
        return true;
    QByteArray number = display.mid(colon + 1);
    // A screen suffix is cut, so "0.1" becomes "0" while "10" stays "10".
    number.truncate(number.indexOf('.') < 0 ? number.size() : number.indexOf('.'));
    bool isNumber = false;
    // A display part that is not a number, such as in ":abc" or a bare ":", ends the check with
    // false.
    number.toUInt(&isNumber);
    if (!isNumber)
        return false;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    // The server's socket is tried in the abstract namespace first, then as a file, so a server
    // listening either way is found.
    return socketAnswers(path, true) || socketAnswers(path, false);
}

// An absolute WAYLAND_DISPLAY is the socket path itself; a bare name is looked up in
// XDG_RUNTIME_DIR, and without that directory it never answers.
bool waylandDisplayAnswers(const QByteArray& name)
{
    if (name.startsWith('/'))
        return socketAnswers(name, false);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && socketAnswers(runtime + '/' + name, false);
}

} // namespace
#endif

bool canShowWindows()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The toolkit aborts the process when it cannot reach the display it is
    // given (a stale DISPLAY in an ssh session or a login service): the
    // display's socket is tried first.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    // Wayland is tried before X11 and either one answering is enough; an unset or empty variable
    // skips that server.
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!wayland.isEmpty() && waylandDisplayAnswers(wayland))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    return !display.isEmpty() && x11DisplayAnswers(display);
#else
    return true;
#endif
}

namespace {

// Writes one line to standard error in the local 8-bit encoding and flushes it, so no status line
// is held back in a buffer.
void say(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// SIGINT and SIGTERM end the event loop; the program then stops as after a
// quit. The handler only writes to a pipe that the loop watches.
class StopOnSignals
{
public:
    // If the pipe cannot be made nothing is installed, and the signals keep their default action.
    StopOnSignals()
    {
#ifdef Q_OS_UNIX
        if (::pipe(fds) != 0)
            return;
        for (int fd : fds)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
        // The write end is non-blocking, so the handler cannot stall on a full pipe, and it is
        // published only once the pipe is ready; while it is -1 the handler ignores the signal.
        writeEnd = fds[1];
        notifier = std::make_unique<QSocketNotifier>(fds[0], QSocketNotifier::Read);
        // Runs on the event loop's thread, where quitting is allowed; one byte is read per
        // notification and any byte read is enough to quit.
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] {
            char byte;
            if (::read(fds[0], &byte, 1) > 0)
                QCoreApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = &StopOnSignals::onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART resumes system calls the signal interrupts instead of letting them fail with
        // EINTR.
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
#elif defined(Q_OS_WIN)
        // On Windows a console control event such as Ctrl+C reaches the callback below instead of
        // a pipe.
        SetConsoleCtrlHandler(&StopOnSignals::onConsoleEvent, TRUE);
#endif
    }
    ~StopOnSignals()
    {
#ifdef Q_OS_UNIX
        // A constructor that could not make the pipe installed nothing, so there is nothing to
        // undo.
        if (!notifier)
            return;
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        // Default handling is restored and writeEnd cleared before the pipe closes, so a late
        // signal cannot write to a closed or reused descriptor; the notifier also goes before its
        // read end closes.
        writeEnd = -1;
        notifier.reset();
        ::close(fds[0]);
        ::close(fds[1]);
#elif defined(Q_OS_WIN)
        SetConsoleCtrlHandler(&StopOnSignals::onConsoleEvent, FALSE);
#endif
    }

private:
#ifdef Q_OS_UNIX
    // Runs in signal context, so it only reads the static descriptor and calls write, which is
    // async-signal-safe.
    static void onSignal(int)
    {
        if (writeEnd < 0)
            return;
        const char byte = 1;
        const ssize_t written = ::write(writeEnd, &byte, 1);
        (void)written; // a full pipe already holds a stop request
    }
    // Static because a signal handler gets no object; volatile sig_atomic_t so the handler always
    // reads the whole value.
    static inline volatile sig_atomic_t writeEnd = -1;
    int fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
#elif defined(Q_OS_WIN)
    static BOOL WINAPI onConsoleEvent(DWORD)
    {
        // The quit is queued to the application's thread instead of being called from the thread
        // Windows runs this callback on; returning TRUE marks the event handled, so the process is
        // not ended by default handling.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return TRUE;
    }
#endif
};

// Off gives an empty string, which the status connection in report prints nothing for.
QString stateLine(const audio::Engine& engine)
{
    using State = audio::Engine::State;
    switch (engine.state()) {
    case State::Off:
        return QString();
    case State::NoBank:
        return QStringLiteral("Sound: no sound bank found (see QUAVERMINT_SOUNDS in quavermint --help)");
    case State::BankError:
        return QStringLiteral("Sound: the sound bank %1 does not load: %2").arg(engine.bankPath(), engine.stateDetail());
    case State::NoDevice:
        return QStringLiteral("Sound: no audio output device; trying again every 3 s");
    case State::DeviceError:
        return QStringLiteral("Sound: the audio output failed (%1); trying again every 3 s").arg(engine.stateDetail());
    case State::Ready:
        return QStringLiteral("Sound: playing on %1 (%2), %3 sounds from %4")
            .arg(engine.deviceName(), engine.backendName())
            .arg(engine.sounds().size())
            .arg(engine.bankPath());
    }
    return QString();
}

// Library problems fall through to the plain detail text.
QString problemLine(device::Problem kind, const QString& detail)
{
    switch (kind) {
    case device::Problem::NoMidiSystem:
        return QStringLiteral("Keyboard: no MIDI system is available (%1)").arg(detail);
    case device::Problem::PortUnavailable:
        return QStringLiteral("Keyboard: its port does not open; another program may be using it (%1)").arg(detail);
    case device::Problem::Library:
        break;
    }
    return QStringLiteral("Keyboard: %1").arg(detail);
}

// What a user at a terminal or in the system journal wants to know.
void report(instrument::Instrument& played, QObject* context)
{
    // Every connection has context as receiver, so all of them end when context is destroyed; the
    // lambdas hold references to the device, the engine and played, which must therefore outlive
    // context.
    device::MiniLabDevice& device = played.device();
    audio::Engine& engine = played.engine();
    QObject::connect(&device, &device::MiniLabDevice::connectedChanged, context, [&device](bool connected) {
        say(connected ? QStringLiteral("Keyboard: %1 connected (%2)").arg(device.modelName(), device.inputPortName())
                      : QStringLiteral("Keyboard: disconnected; looking for it"));
    });
    // Only entering the wrong mode is reported; leaving it prints nothing.
    QObject::connect(&device, &device::MiniLabDevice::wrongModeChanged, context, [&device](bool wrongMode) {
        if (wrongMode)
            say(QStringLiteral("Keyboard: the %1 is not in DAW mode: press Shift + Pad 3 until its display shows DAW")
                    .arg(device.modelName()));
    });
    QObject::connect(&device, &device::MiniLabDevice::problem, context,
                     [](device::Problem kind, const QString& detail) { say(problemLine(kind, detail)); });
    QObject::connect(&engine, &audio::Engine::stateChanged, context, [&engine] {
        const QString line = stateLine(engine);
        if (!line.isEmpty())
            say(line);
    });
    QObject::connect(&engine, &audio::Engine::bankSkipped, context, [](const QString& path, const QString& reason) {
        say(QStringLiteral("Sound: the sound bank %1 does not load (%2); trying the next one").arg(path, reason));
    });
    QObject::connect(&engine, &audio::Engine::soundChanged, context, [&played] {
        say(QStringLiteral("Sound chosen: %1 / %2").arg(played.displayLine1(), played.displayLine2()));
    });
}

// Nobody is there to save a take: each time a layer closes, the take is
// written as a MIDI file in the user's music folder, under the time it
// began; its later layers replace the same file.
class TakeAutosave
{
public:
    TakeAutosave(instrument::Looper& looper, QObject* context)
        : looper(looper)
    {
        using instrument::Looper;
        // The first state change away from Empty stamps the start of the take; a return to Empty
        // forgets both the time and the file, so the next take gets a file of its own.
        QObject::connect(&looper, &Looper::stateChanged, context, [this](Looper::State state) {
            if (state == Looper::State::Empty) {
                started = QDateTime();
                path.clear();
            } else if (!started.isValid()) {
                started = QDateTime::currentDateTime();
            }
        });
        // Each closed layer rewrites the whole take into the same file.
        QObject::connect(&looper, &Looper::layerClosed, context, [this] { save(); });
    }

    static QString folder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::MusicLocation) + QStringLiteral("/Quavermint");
    }

private:
    void save()
    {
        // A file name is chosen once per take; later layers reuse path.
        if (path.isEmpty()) {
            QDir().mkpath(folder());
            // A take whose start was never stamped is named after its first save; the time uses
            // dashes, since colons are not allowed in Windows file names.
            const QString name = QStringLiteral("Take %1")
                                     .arg((started.isValid() ? started : QDateTime::currentDateTime())
                                              .toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")));
            // Two takes begun in the same second keep a file each.
            path = folder() + QLatin1Char('/') + name + QStringLiteral(".mid");
            // Numbering starts at 2: with "Take T.mid" present the next try is "Take T (2).mid",
            // then " (3)", until a free name is found.
            for (int n = 2; QFileInfo::exists(path); ++n)
                path = folder() + QLatin1Char('/') + name + QStringLiteral(" (%1).mid").arg(n);
        }
        const instrument::Take& take = looper.take();
        QString error;
        // On failure path is kept, so the next closed layer tries the same file again, and the
        // take is not marked saved.
        if (!instrument::saveMidiFile(take, path, error)) {
            say(QStringLiteral("Take: it cannot be saved as %1 (%2)").arg(QDir::toNativeSeparators(path), error));
            return;
        }
        looper.markSaved();
        // For example 3 layers lasting 12.34 s are reported as "(3 layers, 12.3 s)".
        const QString layers = take.layerCount() == 1 ? QStringLiteral("1 layer")
                                                      : QStringLiteral("%1 layers").arg(take.layerCount());
        say(QStringLiteral("Take: saved as %1 (%2, %3 s)")
                .arg(QDir::toNativeSeparators(path), layers)
                .arg(take.seconds(), 0, 'f', 1));
    }

    instrument::Looper& looper;
    QDateTime started;
    QString path;
};

} // namespace

int runHeadless(int& argc, char** argv)
{
    // A core application loads no GUI platform plugin.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(applicationName());
    QCoreApplication::setOrganizationName(organisationName());
    QCoreApplication::setApplicationVersion(applicationVersion());
    core::applyLanguage(core::effectiveLanguage(core::languageSetting()));

    int code = 0;
    {
        // Declared first, so it outlives every other object of the block and its handlers are
        // reset last.
        StopOnSignals stop;
        instrument::Instrument played;
        // Declared after the instrument, so it is destroyed before it and cuts every status
        // connection before the objects they refer to go away.
        QObject context;
        report(played, &context);
        // A take being played survives a crash in the recovery journal,
        // which the window offers back; each closed layer is saved at once.
        instrument::TakeRecovery recovery(played.looper());
        QObject::connect(&recovery, &instrument::TakeRecovery::logNote, &context, &say);
        TakeAutosave autosave(played.looper(), &context);
        say(QStringLiteral("Quavermint %1 plays without a window; Ctrl+C or SIGTERM stops it.").arg(displayVersion()));
        // Started only after every connection is in place, so its first changes are already
        // reported.
        played.start();
        // The hint is printed once; the connection report follows when the keyboard appears.
        if (!played.device().isConnected())
            say(QStringLiteral("Keyboard: looking for a MiniLab 3; plug it in with its USB cable"));
        code = QCoreApplication::exec();
        // The controller gets its display back, then the sound stops and
        // the settings are written.
    }
    // Printed after the block, once the controller and the sound have been released.
    say(QStringLiteral("Stopped."));
    core::releaseLanguage();
    return code;
}

} // namespace qv::app
