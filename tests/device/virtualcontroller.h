#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class RtMidiOut;
struct _jack_client;
struct _jack_port;

namespace qv::device {
class MiniLabDevice;
}

namespace qv::devicetest {

// A stand-in for a controller on the JACK server the process points at:
// virtual JACK MIDI ports named like the real unit's ("Minilab3 MIDI"), a
// source that plays messages to the program and a sink that records what the
// program sends.
//
//     VirtualController unit("unitA", "Minilab3 MIDI");
//     QVERIFY2(unit.isPlugged(), qPrintable(unit.errorText()));
//     unit.settleWhenConnected(&device);
//     unit.send(QByteArray::fromHex("b0566a"));
//     QTRY_COMPARE(unit.received().size(), 3);
//     unit.unplug();   // both ports vanish, as when the cable is pulled
//
// JACK applies new ports and connections at the start of a later process
// cycle: until then port lists do not show them, and the first cycles over a
// new connection may still run the clients in the old order, so what is sent
// then is lost. plug() and unplug() return only once the change is visible
// and a few cycles have passed; settleWhenConnected() does the same for the
// program's connection to the unit.
//
// Client names must be unique among the units of a test (JACK may append
// "-01" to a second client of the same name, PipeWire's JACK "-<id>" to a
// client's or a port's name; the lookups allow for both).
// The sink's callback runs on JACK's thread; received() takes a copy under a
// lock. Everything else is for the test's thread.
//
// When the server dies, destroy the unit before anything in the process
// opens a JACK client again: libjack deletes the clients of a dead server
// at the next open, after which they can no longer be closed.
class VirtualController
{
public:
    enum Ports { SourceAndSink, SourceOnly };

    VirtualController(const QString& clientName, const QString& portName, Ports ports = SourceAndSink);
    ~VirtualController();

    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    bool plug();
    void unplug();
    // Gives a SourceOnly unit its sink, as a controller whose output port
    // shows up after its input.
    bool addSink();
    bool isPlugged() const { return source != nullptr; }
    QString errorText() const { return error; }

    // One complete message.
    void send(const QByteArray& message);

    QList<QByteArray> received() const;
    void clearReceived();

    // Whenever the link reports a connection (it does so between opening its
    // ports and sending its first messages), waits until its ports are
    // connected to this unit's and the graph has settled, so that nothing
    // either side sends from then on is lost.
    void settleWhenConnected(qv::device::MiniLabDevice* link);

private:
    static int onSinkCycle(unsigned frames, void* userData);
    bool openSink();
    void closeSink();
    static int onCycle(unsigned frames, void* userData);
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
    bool waitForCycles(int count);
    // Full names of this unit's JACK ports: isInput picks the sink.
    QStringList unitPorts(bool isInput) const;
    // Whether the unit's sink (or source) is connected to the program's
    // output (or input).
    bool connectedToProgram(bool sinkSide) const;

    QString client;
    QString port;
    Ports kind;
    QString error;
    std::unique_ptr<RtMidiOut> source;
    // The sink is a plain JACK client: closed whole, its port goes with the
    // client after it has left the graph, never while its notifications
    // still run (the MIDI library's input unregisters the port first).
    _jack_client* sink = nullptr;
    _jack_port* sinkPort = nullptr;
    mutable std::mutex lock;
    QList<QByteArray> messages;
    // Context of the connections to links: they end with the unit.
    std::unique_ptr<QObject> context;
    _jack_client* watcher = nullptr;
    std::atomic<long> cycles{0};
    // The server went away: nothing will change in its graph any more.
    std::atomic<bool> serverGone{false};
};

} // namespace qv::devicetest
