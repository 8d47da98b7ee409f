#pragma once

#include "realtime/spscring.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::jacksupport {

// What the controller link asks of a JACK client that carries its MIDI ports:
// the ports to connect to, and where the ports' traffic goes in each cycle.
struct MidiLink
{
    // Real-time (the host's process callback): each event of the input port,
    // in the cycle it arrives, before that cycle's audio is rendered. No
    // allocation, no lock, no Qt, nothing that waits.
    using Receiver = void (*)(void* context, const std::uint8_t* message, std::size_t size);

    std::string source; // full name of the port the input reads (the controller's output)
    std::string sink; // full name of the port the output writes to; empty for none
    Receiver receive = nullptr;
    void* context = nullptr;
    // Filled by the link (one producer), emptied into the output port at the
    // start of each cycle; what does not fit waits for the next one.
    realtime::SpscMessageRing* outgoing = nullptr;
};

// A JACK client that is woken in every cycle anyway (the sound output's),
// offering MIDI ports for the controller link. Each active JACK client is one
// more process the server wakes and waits for in every cycle, a chance more
// to miss it; with the link's ports on the sound's own client there is one,
// as with a synthesizer that reads MIDI and plays audio in one client. The
// ports are named like the MIDI library's, "Quavermint in" and
// "Quavermint out", so a patchbay's connections hold whichever carries them.
//
// Every operation runs on the thread that owns the host (the GUI thread).
class MidiPortHost
{
public:
    static constexpr const char* inputPortName = "Quavermint in";
    static constexpr const char* outputPortName = "Quavermint out";

    virtual ~MidiPortHost() = default;

    // Connects the host's input to link.source and its output to link.sink,
    // replacing an earlier link. False, with no link, when the host runs on
    // no JACK client now, when a port is missing or will not connect, or
    // when the source is fed by the host's own sound (a patchbay loop: JACK
    // could not run the source before the host).
    virtual bool attachLink(const MidiLink& link) = 0;
    // Ends the link: once it returns, no callback reaches the link's receiver
    // or ring. With serverGone the JACK client is not called at all (its
    // server died; see jacksupport::retire).
    virtual void detachLink(bool serverGone) = 0;
    // Whether the link is in place; the host loses it when its client closes.
    virtual bool hasLink() const = 0;
};

} // namespace qv::jacksupport
