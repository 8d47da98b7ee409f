#pragma once

// Lock-free queues from one producer thread to one consumer thread, for
// hand-overs out of real-time callbacks (JACK's MIDI and audio threads):
// fixed capacity, allocated up front; push and pop never allocate, lock or
// block. Any other use (two producers, a reset while a producer runs) is a
// data race.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace qv::realtime {

// Trivially copyable items.
template <typename T>
class SpscRing
{
public:
    // Capacity is rounded up to a power of two.
    explicit SpscRing(std::size_t capacity)
        : size(roundUp(capacity))
        , items(new T[size])
    {
    }

    // Producer. False when full: the item is not queued.
    bool push(const T& item)
    {
        const std::size_t write = writeIndex.load(std::memory_order_relaxed);
        if (write - readIndex.load(std::memory_order_acquire) == size)
            return false;
        items[write & (size - 1)] = item;
        writeIndex.store(write + 1, std::memory_order_release);
        return true;
    }

    // Consumer. False when empty.
    bool pop(T& item)
    {
        const std::size_t read = readIndex.load(std::memory_order_relaxed);
        if (read == writeIndex.load(std::memory_order_acquire))
            return false;
        item = items[read & (size - 1)];
        readIndex.store(read + 1, std::memory_order_release);
        return true;
    }

    std::size_t capacity() const { return size; }

private:
    static std::size_t roundUp(std::size_t n)
    {
        std::size_t p = 1;
        while (p < n)
            p <<= 1;
        return p;
    }

    const std::size_t size;
    std::unique_ptr<T[]> items;
    alignas(64) std::atomic<std::size_t> writeIndex{0};
    alignas(64) std::atomic<std::size_t> readIndex{0};
};

// Messages of any length up to the capacity, each stored as its length and
// its bytes.
class SpscMessageRing
{
public:
    explicit SpscMessageRing(std::size_t capacityBytes)
        : bytes(capacityBytes)
    {
    }

    // Producer. False when the message does not fit: nothing is queued.
    bool push(const std::uint8_t* message, std::uint32_t length)
    {
        const std::size_t write = writeIndex.load(std::memory_order_relaxed);
        const std::size_t used = write - readIndex.load(std::memory_order_acquire);
        if (std::size_t(length) + sizeof length > bytes.capacity() - used)
            return false;
        copyIn(write, reinterpret_cast<const std::uint8_t*>(&length), sizeof length);
        copyIn(write + sizeof length, message, length);
        writeIndex.store(write + sizeof length + length, std::memory_order_release);
        return true;
    }

    // Consumer: the next message's length, or -1 when the queue is empty.
    long long nextLength() const
    {
        const std::size_t read = readIndex.load(std::memory_order_relaxed);
        if (read == writeIndex.load(std::memory_order_acquire))
            return -1;
        std::uint32_t length = 0;
        copyOut(read, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
        return length;
    }

    // Consumer: takes the next message into out, which has room for
    // nextLength() bytes.
    void pop(std::uint8_t* out)
    {
        const std::size_t read = readIndex.load(std::memory_order_relaxed);
        std::uint32_t length = 0;
        copyOut(read, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
        copyOut(read + sizeof length, out, length);
        readIndex.store(read + sizeof length + length, std::memory_order_release);
    }

    // Consumer: throws the next message away (one that can never be
    // delivered must not hold back the ones behind it).
    void drop()
    {
        const std::size_t read = readIndex.load(std::memory_order_relaxed);
        std::uint32_t length = 0;
        copyOut(read, reinterpret_cast<std::uint8_t*>(&length), sizeof length);
        readIndex.store(read + sizeof length + length, std::memory_order_release);
    }

    // Either side: whether the consumer has taken everything pushed so far.
    bool empty() const
    {
        return readIndex.load(std::memory_order_acquire) == writeIndex.load(std::memory_order_acquire);
    }

private:
    // Byte storage whose indexes wrap at the capacity.
    struct Bytes
    {
        explicit Bytes(std::size_t n)
            : size(n)
            , data(new std::uint8_t[n])
        {
        }
        std::size_t capacity() const { return size; }
        const std::size_t size;
        std::unique_ptr<std::uint8_t[]> data;
    };

    void copyIn(std::size_t at, const std::uint8_t* from, std::size_t count)
    {
        const std::size_t start = at % bytes.size;
        const std::size_t first = count < bytes.size - start ? count : bytes.size - start;
        std::memcpy(bytes.data.get() + start, from, first);
        std::memcpy(bytes.data.get(), from + first, count - first);
    }
    void copyOut(std::size_t at, std::uint8_t* to, std::size_t count) const
    {
        const std::size_t start = at % bytes.size;
        const std::size_t first = count < bytes.size - start ? count : bytes.size - start;
        std::memcpy(to, bytes.data.get() + start, first);
        std::memcpy(to + first, bytes.data.get(), count - first);
    }

    Bytes bytes;
    alignas(64) std::atomic<std::size_t> writeIndex{0};
    alignas(64) std::atomic<std::size_t> readIndex{0};
};

} // namespace qv::realtime
