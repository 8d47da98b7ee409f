#pragma once

#include "realtime/spscring.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace qv::device {

// Carries the controller's messages from the MIDI library's input thread to
// the thread that owns this object (the GUI thread), in order, one queue per
// connection: closing it drops whatever of that connection is still queued.
//
// push() runs on the input thread, which with JACK is the server's real-time
// thread: it copies into a lock-free ring of fixed size and, once per burst,
// wakes the owning thread (an eventfd on Linux); it never allocates, locks or
// waits. A message that does not fit is counted in overflows() and lost.
// Everything else runs on the owning thread, which hands each message to the
// handler given at construction.
class InputQueue : public QObject
{
public:
    using Handler = std::function<void(const QByteArray& message)>;

    InputQueue(Handler handler, QObject* parent);
    ~InputQueue() override;

    void push(const std::uint8_t* message, std::size_t size);
    std::uint64_t overflows() const { return lost.load(std::memory_order_relaxed); }

    // Hands every queued message to the handler now.
    void drain();
    // Ends the connection's queue: nothing more is handed over, and the
    // object deletes itself. Only once the input that pushes is gone.
    void close();

private:
    void wake();

    Handler handler;
    bool closed = false;
    realtime::SpscMessageRing ring;
    std::atomic<bool> wakePending{false};
    std::atomic<std::uint64_t> lost{0};
    int eventFd = -1;
    QSocketNotifier* notifier = nullptr;
};

} // namespace qv::device
