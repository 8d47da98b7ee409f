#pragma once

#include "realtime/spscring.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class QSocketNotifier;
class QTimer;

namespace qv::device {

// Carries the controller's messages from the MIDI library's input thread to
// the thread that owns this object (the GUI thread), in order, one queue per
// connection: closing it drops whatever of that connection is still queued.
//
// push() runs on the input thread, which with JACK is the server's real-time
// thread: it copies into a lock-free ring of fixed size and wakes the owning
// thread (an eventfd on Linux) once per burst; it never allocates, locks or
// waits. A message that does not fit is counted in overflows() and lost.
// Everything else runs on the owning thread, which hands each message to the
// handler given at construction.
//
// Messages that only need to be shown (keys the real-time path already
// sounded) need not wake the owning thread in the cycle they come: a
// woken GUI thread competes for the CPU with the threads that render that
// very note. They wait for the next frame instead, a timer armed by the
// first of them (a timerfd on Linux, so nothing runs while nothing waits),
// or go with the next message that wakes. Either way the owning thread
// takes everything queued, in order.
class InputQueue : public QObject
{
public:
    using Handler = std::function<void(const QByteArray& message)>;
    // Whether a message, by its status byte (0x80-0xEF) and first data byte,
    // may wait for the next frame. Asked for every pair at construction.
    using FrameTest = std::function<bool(std::uint8_t status, std::uint8_t data1)>;

    static constexpr std::chrono::microseconds defaultFrameInterval{16667};

    // Without a test every message wakes the owning thread.
    InputQueue(Handler handler, QObject* parent, const FrameTest& mayWaitForFrame = {});
    ~InputQueue() override;

    // Any one producer thread at a time; real-time safe.
    void push(const std::uint8_t* message, std::size_t size);
    std::uint64_t overflows() const { return lost.load(std::memory_order_relaxed); }

    // How long a message may wait for the next frame; for messages pushed
    // from now on.
    void setFrameInterval(std::chrono::microseconds interval);
    std::chrono::microseconds frameInterval() const;

    // Hands every queued message to the handler now.
    void drain();
    // Ends the connection's queue: nothing more is handed over, and the
    // object deletes itself. Only once the input that pushes is gone.
    void close();

private:
    bool waitsForFrame(const std::uint8_t* message, std::size_t size) const;
    void wake();
    void armFrame();

    Handler handler;
    bool closed = false;
    realtime::SpscMessageRing ring;
    // One bit per status byte 0x80-0xEF and first data byte: may wait.
    // Written at construction only.
    std::array<std::uint64_t, 112 * 2> frameBits{};
    bool anyWaits = false;
    std::atomic<bool> wakePending{false};
    std::atomic<bool> framePending{false};
    std::atomic<std::int64_t> frameNs{std::chrono::nanoseconds(defaultFrameInterval).count()};
    std::atomic<std::uint64_t> lost{0};
    int eventFd = -1;
    int frameFd = -1;
    QSocketNotifier* notifier = nullptr;
    QSocketNotifier* frameNotifier = nullptr;
    // Without a timerfd: drains at every frame while the queue exists.
    QTimer* framePoll = nullptr;
};

} // namespace qv::device
