#pragma once

#include "jacksupport/jacklibrary.h"

#include <memory>
#include <string>
#include <vector>

struct _jack_client;

namespace qv::device {

// A JACK client of our own that owns no ports and processes nothing: it
// tells whether the server the link's JACK MIDI objects belong to is still
// the one running, lists the server's MIDI ports and shows their
// connections.
//
// It is activated, without a process callback, only to hear of the server's
// death: PipeWire's libjack tells inactive clients nothing (no
// jack_on_info_shutdown, no jack_on_shutdown), and such a client goes on
// listing a dead server's ports forever. jackd2 puts an active client without
// a process callback in no graph, so there it costs nothing per cycle;
// PipeWire's libjack wakes its thread once a cycle, which does nothing then.
//
// Why it exists: when a JACK server dies, the next client that anything in
// the process opens makes libjack close and delete every client left from
// the dead server. An RtMidi object of that server can then neither be
// closed nor destroyed (both call into its freed client), and until then it
// goes on listing the dead server's ports. So the link opens a watch before
// its JACK objects, and once the watch has seen the server go, those objects
// are retired untouched (see retire()) instead of being destroyed.
//
// All of it runs on the thread that owns the link, except the shutdown
// notifications, which libjack calls on its own thread: they only store a
// flag in state that outlives the client.
class JackWatch
{
public:
    // Null when no JACK server runs (nothing is left behind then).
    static std::unique_ptr<JackWatch> open(const char* clientName);
    ~JackWatch();

    JackWatch(const JackWatch&) = delete;
    JackWatch& operator=(const JackWatch&) = delete;

    // The server went away (stopped, crashed, or dropped this client).
    bool serverDied() const;

    // Whether the port of that full name exists and is connected to a port
    // whose short name (after the client's "name:") is portShortName. A
    // controller that was unplugged and plugged back between two looks has
    // ports of the same names, but none of the link's connections.
    bool isConnectedTo(const std::string& portName, const std::string& portShortName) const;

    // The server's MIDI ports, in the server's order: with sources true the
    // ones that send (a controller's output, listed as inputs to open), else
    // the ones that receive. The same lists and order the MIDI library's
    // JACK objects give, without their active clients: every active client
    // must be woken in every cycle, and each one more is a chance for the
    // server to miss a cycle, our sound's included.
    std::vector<std::string> midiPorts(bool sources) const;

    // Whether the JACK library makes connections in the background, as
    // PipeWire's does: jack_connect returns, and both ends already list the
    // connection, a few cycles before data passes over it (what is written
    // meanwhile is lost). jackd2's connections carry data once made.
    static bool connectionsSettleLater();
    // One period of the server, in milliseconds (at least 1).
    int cycleMs() const;

    // Gives up the client without closing it: for a server that died.
    void abandon();

    struct State;  // what the shutdown notification writes

private:
    JackWatch() = default;
    ::_jack_client* client = nullptr;
    State* state = nullptr;
};

using jacksupport::retire;

} // namespace qv::device
