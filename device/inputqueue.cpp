#include "device/inputqueue.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace qv::device {

namespace {

// Room for a few seconds of the densest controller traffic, and for any
// SysEx the controller may answer with.
constexpr std::size_t ringBytes = 256 * 1024;

constexpr std::size_t bitIndex(std::uint8_t status, std::uint8_t data1)
{
    return std::size_t(status - 0x80) * 128 + data1;
}

} // namespace

InputQueue::InputQueue(Handler messageHandler, QObject* parent, const FrameTest& mayWaitForFrame)
    : QObject(parent)
    , handler(std::move(messageHandler))
    , ring(ringBytes)
{
    if (mayWaitForFrame) {
        for (int status = 0x80; status < 0xF0; ++status) {
            for (int data1 = 0; data1 < 128; ++data1) {
                if (mayWaitForFrame(std::uint8_t(status), std::uint8_t(data1))) {
                    const std::size_t bit = bitIndex(std::uint8_t(status), std::uint8_t(data1));
                    frameBits[bit / 64] |= std::uint64_t(1) << (bit % 64);
                    anyWaits = true;
                }
            }
        }
    }
#ifdef Q_OS_LINUX
    eventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (eventFd >= 0) {
        notifier = new QSocketNotifier(qintptr(eventFd), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto got = ::read(eventFd, &count, sizeof count);
            drain();
        });
    }
    if (anyWaits && eventFd >= 0) {
        frameFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (frameFd >= 0) {
            frameNotifier = new QSocketNotifier(qintptr(frameFd), QSocketNotifier::Read, this);
            connect(frameNotifier, &QSocketNotifier::activated, this, [this] {
                std::uint64_t expirations = 0;
                [[maybe_unused]] const auto got = ::read(frameFd, &expirations, sizeof expirations);
                drain();
            });
        }
    }
#endif
    if (anyWaits && frameFd < 0) {
        framePoll = new QTimer(this);
        framePoll->setTimerType(Qt::PreciseTimer);
        framePoll->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(defaultFrameInterval));
        connect(framePoll, &QTimer::timeout, this, &InputQueue::drain);
        framePoll->start();
    }
}

InputQueue::~InputQueue()
{
#ifdef Q_OS_LINUX
    delete notifier;
    delete frameNotifier;
    if (eventFd >= 0)
        ::close(eventFd);
    if (frameFd >= 0)
        ::close(frameFd);
#endif
}

void InputQueue::setFrameInterval(std::chrono::microseconds interval)
{
    const auto clamped = std::max(interval, std::chrono::microseconds(1000));
    frameNs.store(std::chrono::nanoseconds(clamped).count(), std::memory_order_relaxed);
    if (framePoll)
        framePoll->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(clamped));
}

std::chrono::microseconds InputQueue::frameInterval() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::nanoseconds(frameNs.load(std::memory_order_relaxed)));
}

bool InputQueue::waitsForFrame(const std::uint8_t* message, std::size_t size) const
{
    const std::uint8_t status = message[0];
    const std::uint8_t data1 = size > 1 ? message[1] : 0;
    if (!anyWaits || status < 0x80 || status >= 0xF0 || data1 >= 0x80)
        return false;
    const std::size_t bit = bitIndex(status, data1);
    return (frameBits[bit / 64] >> (bit % 64) & 1) != 0;
}

void InputQueue::push(const std::uint8_t* message, std::size_t size)
{
    if (size == 0)
        return;
    if (size > std::numeric_limits<std::uint32_t>::max() || !ring.push(message, std::uint32_t(size))) {
        lost.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // One wake-up or one frame per burst: the owner clears the flags before
    // it drains, so a message pushed after that asks again.
    if (waitsForFrame(message, size)) {
        if (!framePending.exchange(true, std::memory_order_acq_rel))
            armFrame();
    } else if (!wakePending.exchange(true, std::memory_order_acq_rel)) {
        wake();
    }
}

void InputQueue::wake()
{
    if (eventFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(eventFd, &one, sizeof one);
        return;
    }
    // Without an eventfd (other systems) a queued call per burst.
    QMetaObject::invokeMethod(this, [this] { drain(); }, Qt::QueuedConnection);
}

void InputQueue::armFrame()
{
#ifdef Q_OS_LINUX
    if (frameFd < 0)
        return; // the frame poll takes it
    // One shot, relative: starting a kernel timer neither blocks nor wakes
    // anyone now.
    const std::int64_t ns = frameNs.load(std::memory_order_relaxed);
    itimerspec when{};
    when.it_value.tv_sec = time_t(ns / 1000000000);
    when.it_value.tv_nsec = long(ns % 1000000000);
    ::timerfd_settime(frameFd, 0, &when, nullptr);
#endif
}

void InputQueue::drain()
{
    // Exchanges, not stores: they read what the producer's exchange wrote,
    // so the messages pushed before it are seen below.
    wakePending.exchange(false, std::memory_order_acq_rel);
    framePending.exchange(false, std::memory_order_acq_rel);
    QByteArray message;
    for (long long length = ring.nextLength(); length >= 0 && !closed; length = ring.nextLength()) {
        message.resize(qsizetype(length));
        ring.pop(reinterpret_cast<std::uint8_t*>(message.data()));
        handler(message);
    }
}

void InputQueue::close()
{
    // The handler may be what ends the connection: this object may be inside
    // drain() or a notification, so it goes once the event loop is back.
    closed = true;
    deleteLater();
}

} // namespace qv::device
