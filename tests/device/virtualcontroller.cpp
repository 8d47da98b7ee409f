/*
 * Builds a fake MIDI unit on the JACK server out of up to three clients: a watcher that lists
 * ports and counts process cycles, an RtMidi JACK output that acts as the source, and a plain JACK
 * client with one MIDI input port that acts as the sink. Every graph change (plug, unplug,
 * addSink, a link's connection) is followed by polling the port lists until the change shows, then
 * by waiting out a few counted cycles. The sink's callback appends each incoming event to a
 * mutex-guarded list that the test thread copies. A server shutdown seen by the watcher sets
 * serverGone, after which teardown no longer deactivates clients or waits on the graph.
 */
#include "tests/device/virtualcontroller.h"

#include "device/minilabdevice.h"
#include "tests/support/jackcapture.h"

#include <rtmidi/RtMidi.h>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

namespace qv::devicetest {

VirtualController::VirtualController(const QString& clientName, const QString& portName, Ports ports)
    : client(clientName)
    , port(portName)
    , kind(ports)
    , context(std::make_unique<QObject>())
{
    // A client of its own that only watches the graph and counts cycles.
    const QByteArray watcherName = (client + QStringLiteral(" watch")).toUtf8();
    // JackNoStartServer never starts a server: with none running, watcher stays null and plug()
    // fails with an error text.
    watcher = jack_client_open(watcherName.constData(), JackNoStartServer, nullptr);
    if (watcher) {
        // Only active clients are told of the server's death, which is why the watcher is
        // activated even though it owns no ports.
        jack_on_shutdown(
            watcher, [](void* self) { static_cast<VirtualController*>(self)->serverGone.store(true); }, this);
        jack_set_process_callback(watcher, &VirtualController::onCycle, this);
        jack_activate(watcher);
    }
    plug();
}

VirtualController::~VirtualController()
{
    unplug();
    if (watcher)
        jack_client_close(watcher);
}

// Runs on JACK's thread once per process cycle; this counter is the only clock waitForCycles()
// measures.
int VirtualController::onCycle(unsigned, void* userData)
{
    static_cast<VirtualController*>(userData)->cycles.fetch_add(1);
    return 0;
}

// Polls on the calling thread every 1 ms without processing Qt events, and returns false once more
// than timeoutMs (10000 by default) has passed.
bool VirtualController::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(1);
    }
    return true;
}

bool VirtualController::waitForCycles(int count)
{
    // Counts from now: with cycles at 100 and count 4, it waits until the counter reaches 104.
    const long target = cycles.load() + count;
    return waitFor([this, target] { return cycles.load() >= target; });
}

QStringList VirtualController::unitPorts(bool isInput) const
{
    QStringList names;
    if (!watcher)
        return names;
    const QStringList all = takeJackNames(jack_get_ports(watcher, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                                     isInput ? JackPortIsInput : JackPortIsOutput));
    // JACK may append "-01" to a second client of the same name; PipeWire's
    // JACK appends "-<id>" to the client's name or to the port's.
    const auto sameOrSuffixed = [](const QString& name, const QString& base) {
        // With base "unitA", both "unitA" and "unitA-01" match, but "unitAB" does not.
        return name == base || name.startsWith(base + QLatin1Char('-'));
    };
    for (const QString& name : all) {
        const QString owner = name.section(QLatin1Char(':'), 0, 0);
        const QString shortName = name.section(QLatin1Char(':'), 1);
        // Owner and port must both match, so another unit's port of the same name is left out as
        // long as client names differ.
        if (sameOrSuffixed(shortName, port) && sameOrSuffixed(owner, client))
            names << name;
    }
    return names;
}

bool VirtualController::connectedToProgram(bool sinkSide) const
{
    const QStringList ours = unitPorts(sinkSide);
    // No port, or more than one, counts as not connected.
    if (ours.size() != 1)
        return false;
    jack_port_t* unitPort = jack_port_by_name(watcher, ours.first().toUtf8().constData());
    if (!unitPort)
        return false;
    // Matched by suffix, so a suffixed program client name still counts.
    const QString programPort = sinkSide ? QStringLiteral(":Quavermint out") : QStringLiteral(":Quavermint in");
    const QStringList peers = takeJackNames(jack_port_get_all_connections(watcher, unitPort));
    for (const QString& peer : peers) {
        if (peer.endsWith(programPort))
            return true;
    }
    return false;
}

void VirtualController::settleWhenConnected(qv::device::MiniLabDevice* link)
{
    // The context object ends this connection when the unit is destroyed, so the lambda never runs
    // on a dead unit.
    QObject::connect(link, &qv::device::MiniLabDevice::connectedChanged, context.get(), [this, link](bool connected) {
        if (!connected || !isPlugged())
            return;
        // The sink side is awaited only when the link has an output port; a timed-out wait is
        // ignored and the handler simply returns.
        const bool withSink = kind == SourceAndSink && !link->outputPortName().isEmpty();
        waitFor([this, withSink] { return connectedToProgram(false) && (!withSink || connectedToProgram(true)); })
            && waitForCycles(4);
    });
}

bool VirtualController::plug()
{
    // A second plug() on a plugged unit does nothing.
    if (isPlugged())
        return true;
    error.clear();
    if (!watcher) {
        error = QStringLiteral("no JACK server to plug into");
        return false;
    }
    const std::string clientText = client.toStdString();
    const std::string portText = port.toStdString();
    // The sink opens before the source, so a failed source also closes it.
    if (kind == SourceAndSink && !openSink())
        return false;
    try {
        auto out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, clientText);
        // Virtual ports report failures by raising.
        out->openVirtualPort(portText);
        source = std::move(out);
    } catch (const RtMidiError& e) {
        error = QString::fromStdString(e.getMessage());
        closeSink();
        return false;
    }
    // Expects exactly one source port (listed as an output) and either one sink port or none.
    const int sinks = kind == SourceAndSink ? 1 : 0;
    if (!waitFor([this, sinks] { return unitPorts(false).size() == 1 && unitPorts(true).size() == sinks; })
        || !waitForCycles(2)) {
        error = QStringLiteral("the unit's ports did not show up in the JACK graph");
        return false;
    }
    return true;
}

void VirtualController::unplug()
{
    // The sink goes first, so no sink callback runs while the source is torn down.
    closeSink();
    // The MIDI library's JACK output frees the buffer its process callback
    // reads before it closes its client: its port goes first, and the
    // object once no callback can still be reading.
    if (source && watcher && !serverGone.load()) {
        source->closePort();
        waitForCycles(3);
    }
    source.reset();
    // Waits until both port lists are empty, then for two cycles; it skips this once the server is
    // gone, because its graph no longer changes.
    if (watcher && !serverGone.load())
        waitFor([this] { return unitPorts(false).isEmpty() && unitPorts(true).isEmpty(); }) && waitForCycles(2);
}

bool VirtualController::addSink()
{
    if (!source || sink) {
        error = QStringLiteral("addSink() needs a plugged unit without a sink");
        return false;
    }
    if (!openSink())
        return false;
    // Changing kind makes later plug() and settleWhenConnected() include the sink.
    kind = SourceAndSink;
    if (!waitFor([this] { return unitPorts(true).size() == 1; }) || !waitForCycles(2)) {
        error = QStringLiteral("the unit's sink did not show up in the JACK graph");
        return false;
    }
    return true;
}

void VirtualController::send(const QByteArray& message)
{
    // Silently does nothing while the unit is unplugged.
    if (source)
        source->sendMessage(reinterpret_cast<const unsigned char*>(message.constData()), std::size_t(message.size()));
}

QList<QByteArray> VirtualController::received() const
{
    std::lock_guard<std::mutex> guard(lock);
    return messages;
}

void VirtualController::clearReceived()
{
    std::lock_guard<std::mutex> guard(lock);
    messages.clear();
}

bool VirtualController::openSink()
{
    const QByteArray name = client.toUtf8();
    // The sink takes the same client name as RtMidi's source client, so the server may suffix one
    // of them; unitPorts() allows for that.
    sink = jack_client_open(name.constData(), JackNoStartServer, nullptr);
    if (sink) {
        sinkPort = jack_port_register(sink, port.toUtf8().constData(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        if (sinkPort && jack_set_process_callback(sink, &VirtualController::onSinkCycle, this) == 0
            && jack_activate(sink) == 0)
            return true;
    }
    error = QStringLiteral("the unit's sink could not be made on the JACK server");
    // Also releases a client that opened but failed to register or activate.
    closeSink();
    return false;
}

void VirtualController::closeSink()
{
    if (!sink)
        return;
    // Out of the graph first, so that no notification of it runs while its
    // port goes.
    if (!serverGone.load())
        jack_deactivate(sink);
    // The client is still closed after the server dies, so libjack can free it.
    jack_client_close(sink);
    sink = nullptr;
    sinkPort = nullptr;
}

// A test's own client on JACK's thread: it may take the lock that the
// test's thread holds only to copy the list.
int VirtualController::onSinkCycle(unsigned frames, void* userData)
{
    // On JACK's thread: an event that cannot be read is skipped, and the lock is held only while
    // one message is appended.
    auto* self = static_cast<VirtualController*>(userData);
    void* buffer = jack_port_get_buffer(self->sinkPort, frames);
    const std::uint32_t count = jack_midi_get_event_count(buffer);
    for (std::uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0)
            continue;
        const QByteArray bytes(reinterpret_cast<const char*>(event.buffer), qsizetype(event.size));
        std::lock_guard<std::mutex> guard(self->lock);
        self->messages.append(bytes);
    }
    return 0;
}

} // namespace qv::devicetest
