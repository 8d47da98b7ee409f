// A burst of controller messages against the main window, once with the MIDI
// diagnostic dialog closed and once with it open: a virtual MiniLab 3 on a
// private JACK server (dummy driver) turns knobs 3-8 at a steady rate from
// its own thread, and the window (in this process, on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise) handles them as the program does:
// drawn controller, value screens on the controller's display, and with the
// dialog open one log line per message in and out.
//
// Figures per phase: messages sent and delivered by the link; with the
// dialog, the lines the log shows at the end (its cap is 5000), whether the
// incoming lines among them are exactly the latest messages the link
// delivered, in order (nothing lost), and how far the log's last line
// trailed the link (sampled every 100 ms). The GUI thread's event-loop delay is the lateness
// of a 5 ms precise timer, re-armed each time it fires: p50, p99 and max.
// For every phase also what the GUI thread spent: CPU time per message,
// wake-ups a second (voluntary context switches, the probe's 200 and the
// sampler's 10 included) and paints of the drawn controller a second.
//
// With --keys the controller plays keys instead (note-on and note-off in
// turn over two octaves, channel 1), which only need drawing: the figures
// are then delivery in order (counted through the link's note signal) and
// the GUI thread's costs, without the probe's wake-ups; the target is
// every key that reached the program delivered, in order.
//
// Usage: bench_diagnosticburst [--seconds 10] [--rate 2000] [--keys]
// Exit code: 0 target met (with the dialog open: nothing lost, the cap held,
// event-loop delay p99 under 16 ms), 1 missed, 2 could not measure.

#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "tests/device/virtualcontroller.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"
#include "ui/diagnosticdialog.h"
#include "ui/mainwindow.h"
#include "ui/surfaceview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

#include <sys/resource.h>

using qv::device::MiniLabDevice;
using qv::devicetest::VirtualController;
using qv::ui::DiagnosticDialog;
using qv::ui::MainWindow;

namespace {

constexpr double targetP99Ms = 16.0;
constexpr int probeIntervalMs = 5;
// Knobs 3-8 of the MiniLab 3 only show their value: the sound stays as it is.
constexpr int knobControllers[] = {89, 90, 110, 111, 116, 117};
constexpr int knobCount = 6;
constexpr int cycleLength = knobCount * 128;

// Message i of the burst: knob i % 6, value i / 6 % 128, so that a line
// tells its place in the sequence (modulo one cycle).
QByteArray burstMessage(long i)
{
    QByteArray message(3, '\0');
    message[0] = char(0xB0);
    message[1] = char(knobControllers[i % knobCount]);
    message[2] = char(i / knobCount % 128);
    return message;
}

// Message i of the key burst: note-on and note-off in turn over two octaves
// from C3 on channel 1, the velocity rising by one every 25 notes, so that a
// message tells its place among the next thousands.
QByteArray keyMessage(long i)
{
    QByteArray message(3, '\0');
    const bool on = i % 2 == 0;
    message[0] = char(on ? 0x90 : 0x80);
    message[1] = char(48 + i / 2 % 25);
    message[2] = char(on ? 1 + i / 50 % 127 : 0);
    return message;
}

// The most messages JACK may drop in a row (a client that misses a cycle
// loses that cycle's MIDI) before a delivered key counts as out of order.
constexpr int maxKeyGap = 64;

// Place in the cycle of a knob message, or -1 for another message.
int placeOf(int controller, int value)
{
    const int* knob = std::find(std::begin(knobControllers), std::end(knobControllers), controller);
    if (knob == std::end(knobControllers))
        return -1;
    return value * knobCount + int(knob - std::begin(knobControllers));
}

// The same for a line of the log; -1 for any other line.
int placeOf(const QString& line)
{
    static const QRegularExpression in(QStringLiteral("^\\S+  IN   B0 ([0-9A-F]{2}) ([0-9A-F]{2})   Knob "));
    const QRegularExpressionMatch match = in.match(line);
    if (!match.hasMatch())
        return -1;
    return placeOf(match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16));
}

// Runs the event loop (sleeping between events, as the program does) until
// `condition` holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// CPU time and voluntary context switches of the calling thread.
struct ThreadUse
{
    double cpuMs = 0;
    long wakes = 0;
};

ThreadUse threadUse()
{
    rusage use{};
    ::getrusage(RUSAGE_THREAD, &use);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return {ms(use.ru_utime) + ms(use.ru_stime), use.ru_nvcsw};
}

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }
    long paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Phase
{
    long sent = 0;
    long delivered = 0;
    // Keys: the delivered notes are the sent ones in their order, save
    // `dropped` of them that never came.
    bool inOrder = true;
    long dropped = 0;
    long nextKey = 0;
    double seconds = 0;
    ThreadUse gui;
    long paints = 0;
    // Places of the delivered messages, in the order the link handed them on.
    std::vector<int> deliveredPlaces;
    std::vector<double> delaysMs;
    int maxTrail = 0;
};

// Plays the burst and keeps the event loop running meanwhile; `sample` runs
// every 100 ms on the GUI thread.
Phase playBurst(VirtualController& unit, MiniLabDevice* device, PaintCounter& painted, int seconds, int rate,
                bool keys, const std::function<void(Phase&, long delivered, int lastPlace)>& sample)
{
    Phase phase;
    int lastPlace = -1;
    QObject context;
    if (keys) {
        QObject::connect(device, &MiniLabDevice::noteChanged, &context, [&](int note, int velocity, int) {
            ++phase.delivered;
            for (int gap = 0; gap <= maxKeyGap; ++gap) {
                const QByteArray expected = keyMessage(phase.nextKey++);
                if (note == std::uint8_t(expected[1]) && velocity == std::uint8_t(expected[2])) {
                    phase.dropped += gap;
                    return;
                }
            }
            phase.inOrder = false;
        });
    } else {
        QObject::connect(device, &MiniLabDevice::midiLogged, &context,
                         [&](bool incoming, const QByteArray& bytes, const QString&) {
                             if (!incoming || bytes.size() != 3)
                                 return;
                             ++phase.delivered;
                             lastPlace = placeOf(std::uint8_t(bytes[1]), std::uint8_t(bytes[2]));
                             phase.deliveredPlaces.push_back(lastPlace);
                         });
    }
    const ThreadUse useBefore = threadUse();
    const long paintsBefore = painted.paints;

    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    QTimer probe;
    probe.setSingleShot(true);
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, &context, [&] {
        const qint64 now = clock.nsecsElapsed();
        phase.delaysMs.push_back(double(std::max<qint64>(0, now - due)) / 1e6);
        due = now + qint64(probeIntervalMs) * 1000000;
        probe.start(probeIntervalMs);
    });
    due = clock.nsecsElapsed() + qint64(probeIntervalMs) * 1000000;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &context, [&] { sample(phase, phase.delivered, lastPlace); });
    if (!keys) {
        probe.start(probeIntervalMs);
        sampler.start(100);
    }

    std::atomic<bool> done{false};
    std::atomic<long> sent{0};
    std::thread controller([&] {
        const auto start = std::chrono::steady_clock::now();
        const auto period = std::chrono::nanoseconds(1000000000L / rate);
        const long total = long(seconds) * rate;
        for (long i = 0; i < total; ++i) {
            std::this_thread::sleep_until(start + period * i);
            unit.send(keys ? keyMessage(i) : burstMessage(i));
            sent.store(i + 1);
        }
        done = true;
    });
    waitUntil([&] { return done.load(); }, seconds * 1000 + 30000);
    controller.join();
    phase.sent = sent.load();
    // What is still on its way arrives within a few JACK cycles.
    waitUntil([&] { return phase.delivered >= phase.sent; }, 2000);
    probe.stop();
    sampler.stop();
    phase.seconds = double(clock.elapsed()) / 1000.0;
    const ThreadUse useAfter = threadUse();
    phase.gui = {useAfter.cpuMs - useBefore.cpuMs, useAfter.wakes - useBefore.wakes};
    phase.paints = painted.paints - paintsBefore;
    return phase;
}

void printGuiThread(const Phase& phase)
{
    std::printf("  GUI thread: %.1f us CPU per message, %.0f wake-ups/s, %.0f paints/s of the drawn controller\n",
                phase.delivered > 0 ? 1000.0 * phase.gui.cpuMs / double(phase.delivered) : 0.0,
                double(phase.gui.wakes) / phase.seconds, double(phase.paints) / phase.seconds);
}

void printDelays(const Phase& phase)
{
    std::printf("  event-loop delay: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu probes)\n",
                percentile(phase.delaysMs, 0.5), percentile(phase.delaysMs, 0.99),
                phase.delaysMs.empty() ? 0.0 : *std::max_element(phase.delaysMs.begin(), phase.delaysMs.end()),
                phase.delaysMs.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int seconds = 10;
    int rate = 2000;
    bool keys = false;
    const QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--keys"))
            keys = true;
        else if (arguments[i] == QStringLiteral("--seconds") && i + 1 < arguments.size())
            seconds = std::max(1, arguments[++i].toInt());
        else if (arguments[i] == QStringLiteral("--rate") && i + 1 < arguments.size())
            rate = std::max(1, arguments[++i].toInt());
    }

    // Nothing of the user's settings, and a small bank of its own.
    QTemporaryDir work;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work.filePath(QStringLiteral("settings")));
    const QString bank = work.filePath(QStringLiteral("bench.sf2"));
    if (!work.isValid() || !qv::testsupport::Sf2Writer().addPreset(0, 0, "Bench Piano").write(bank)) {
        std::fprintf(stderr, "bench_diagnosticburst: cannot prepare %s\n", qPrintable(work.path()));
        return 2;
    }
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));

    qv::testsupport::JackServer server(256, qv::testsupport::JackServer::Mode::Asynchronous);
    if (!server.start()) {
        std::fprintf(stderr, "bench_diagnosticburst: %s\n", qPrintable(server.errorText()));
        return 2;
    }

    qv::instrument::Instrument instrument;
    MainWindow window(instrument);
    MiniLabDevice* device = &instrument.device();
    device->setMidiApisForTest({QStringLiteral("Jack")});
    VirtualController unit(QStringLiteral("benchBurst"), QStringLiteral("Minilab3 MIDI"));
    if (!unit.isPlugged()) {
        std::fprintf(stderr, "bench_diagnosticburst: %s\n", qPrintable(unit.errorText()));
        return 2;
    }
    unit.settleWhenConnected(device);
    window.show();
    window.startUp();
    if (!waitUntil([&] { return device->isConnected(); }, 20000)) {
        std::fprintf(stderr, "bench_diagnosticburst: the window never took the controller\n");
        return 2;
    }
    waitUntil([] { return false; }, 1000);

    std::printf("%d %s a second for %d s, platform %s\n", rate, keys ? "key messages" : "messages", seconds,
                qPrintable(QGuiApplication::platformName()));

    PaintCounter painted(window.findChild<qv::ui::SurfaceView*>());
    const auto nothing = [](Phase&, long, int) {};
    const Phase closed = playBurst(unit, device, painted, seconds, rate, keys, nothing);
    std::printf("dialog closed: %ld sent, %ld delivered%s\n", closed.sent, closed.delivered,
                keys ? (closed.inOrder ? ", in order" : ", OUT OF ORDER") : "");
    if (keys && closed.dropped > 0)
        std::printf("  %ld dropped on the way (JACK drops the MIDI of a cycle a client missed)\n", closed.dropped);
    if (!keys)
        printDelays(closed);
    printGuiThread(closed);

    window.openDiagnostic();
    auto* dialog = window.findChild<DiagnosticDialog*>();
    auto* log = dialog ? dialog->findChild<QPlainTextEdit*>() : nullptr;
    if (!log) {
        std::fprintf(stderr, "bench_diagnosticburst: no diagnostic dialog\n");
        return 2;
    }
    waitUntil([] { return false; }, 1000);
    // Starts the burst's log clean, without the opening lines.
    dialog->logText();
    log->clear();

    // How many messages the log's last shown line trails the link's latest.
    const auto trail = [log](Phase& phase, long delivered, int lastPlace) {
        if (delivered == 0 || lastPlace < 0)
            return;
        for (QTextBlock block = log->document()->lastBlock(); block.isValid(); block = block.previous()) {
            const int shown = placeOf(block.text());
            if (shown >= 0) {
                phase.maxTrail = std::max(phase.maxTrail, (lastPlace - shown + cycleLength) % cycleLength);
                return;
            }
        }
    };
    const Phase open = playBurst(unit, device, painted, seconds, rate, keys, trail);
    const QStringList lines = dialog->logText().split(QLatin1Char('\n'));
    if (keys) {
        std::printf("dialog open: %ld sent, %ld delivered%s; %lld lines shown\n", open.sent, open.delivered,
                    open.inOrder ? ", in order" : ", OUT OF ORDER", static_cast<long long>(lines.size()));
        if (open.dropped > 0)
            std::printf("  %ld dropped on the way (JACK drops the MIDI of a cycle a client missed)\n", open.dropped);
        printGuiThread(open);
        // What JACK dropped never reached the program; the rest must all
        // come, in order.
        const bool met = closed.inOrder && open.inOrder && closed.delivered + closed.dropped == closed.sent
                         && open.delivered + open.dropped == open.sent;
        std::printf("%s: every key that arrived delivered in order %s\n", met ? "target met" : "TARGET MISSED",
                    met ? "yes" : "NO");
        return met ? 0 : 1;
    }

    // The incoming lines left in the log must be exactly the latest messages
    // the link delivered, in order: all of them, or as many as the cap leaves.
    std::vector<int> shown;
    for (const QString& line : lines) {
        const int place = placeOf(line);
        if (place >= 0)
            shown.push_back(place);
    }
    const std::vector<int>& delivered = open.deliveredPlaces;
    const bool tailMatches = shown.size() <= delivered.size()
        && std::equal(shown.begin(), shown.end(), delivered.end() - std::ptrdiff_t(shown.size()));
    const bool atCap = lines.size() == DiagnosticDialog::maximumLines;
    const bool lost = !tailMatches || (!atCap && shown.size() != delivered.size());
    const bool capHeld = lines.size() <= DiagnosticDialog::maximumLines
        && (open.delivered < DiagnosticDialog::maximumLines || atCap);

    std::printf("dialog open: %ld sent, %ld delivered; %lld lines shown, %zu of them incoming: %s\n", open.sent,
                open.delivered, static_cast<long long>(lines.size()), shown.size(),
                lost ? "LINES MISSING" : "the latest delivered, none missing");
    std::printf("  log behind the link: at most %d messages (%.1f ms at this rate)\n", open.maxTrail,
                1000.0 * open.maxTrail / rate);
    printDelays(open);
    printGuiThread(open);
    std::printf("input queue overflows: %llu\n", static_cast<unsigned long long>(device->inputOverflowCount()));

    const double p99 = percentile(open.delaysMs, 0.99);
    const bool met = !lost && capHeld && p99 < targetP99Ms;
    std::printf("%s: nothing lost %s, cap %s, p99 %.2f ms %s %.0f ms\n", met ? "target met" : "TARGET MISSED",
                lost ? "NO" : "yes", capHeld ? "held" : "BROKEN", p99, p99 < targetP99Ms ? "<" : ">=",
                targetP99Ms);
    return met ? 0 : 1;
}
