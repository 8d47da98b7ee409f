#include "device/inputqueue.h"

#include <QMetaObject>
#include <QSocketNotifier>

#include <limits>

#ifdef Q_OS_LINUX
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace qv::device {

namespace {

// Room for a few seconds of the densest controller traffic, and for any
// SysEx the controller may answer with.
constexpr std::size_t ringBytes = 256 * 1024;

} // namespace

InputQueue::InputQueue(Handler messageHandler, QObject* parent)
    : QObject(parent)
    , handler(std::move(messageHandler))
    , ring(ringBytes)
{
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
#endif
}

InputQueue::~InputQueue()
{
#ifdef Q_OS_LINUX
    delete notifier;
    if (eventFd >= 0)
        ::close(eventFd);
#endif
}

void InputQueue::push(const std::uint8_t* message, std::size_t size)
{
    if (size == 0)
        return;
    if (size > std::numeric_limits<std::uint32_t>::max() || !ring.push(message, std::uint32_t(size))) {
        lost.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // One wake-up per burst: the owner clears the flag before it drains, so
    // a message pushed after that wakes it again.
    if (!wakePending.exchange(true, std::memory_order_acq_rel))
        wake();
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

void InputQueue::drain()
{
    wakePending.store(false, std::memory_order_release);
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
