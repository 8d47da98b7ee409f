/*
 * Exercises two single-producer, single-consumer rings: SpscRing of fixed-size items and
 * SpscMessageRing of variable-length byte messages. Each is first checked alone for order, refusal
 * when full, and wrap-around past the end of its storage. Each is then run with a producer thread
 * against the test thread as consumer, where both sides spin, retrying a failed push or pop. For
 * messages, nextLength gives the size of the waiting message or -1 when there is none, and pop
 * copies that message into the caller's buffer.
 */
#include "realtime/spscring.h"

#include <QTest>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

using qv::realtime::SpscMessageRing;
using qv::realtime::SpscRing;

class SpscRingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemsFillUpAndKeepTheirOrder();
    void itemsAcrossThreads();
    void messagesWrapAroundTheEnd_data();
    void messagesWrapAroundTheEnd();
    void messageThatDoesNotFitIsRefusedWhole();
    void messagesAcrossThreads();
};

void SpscRingTest::itemsFillUpAndKeepTheirOrder()
{
    // A capacity of 5 is rounded up to the next power of two, 8.
    SpscRing<std::uint32_t> ring(5);  // rounded up to 8
    QCOMPARE(ring.capacity(), std::size_t(8));
    for (std::uint32_t i = 0; i < 8; ++i)
        QVERIFY(ring.push(i));
    // A full ring refuses the item instead of overwriting the oldest one.
    QVERIFY(!ring.push(99));
    std::uint32_t item = 0;
    for (std::uint32_t i = 0; i < 8; ++i) {
        QVERIFY(ring.pop(item));
        QCOMPARE(item, i);
    }
    QVERIFY(!ring.pop(item));
}

void SpscRingTest::itemsAcrossThreads()
{
    constexpr std::uint32_t count = 1000000;
    SpscRing<std::uint32_t> ring(64);
    // The producer retries each push until it is accepted. With only 64 slots, a million items
    // wrap the ring many times.
    std::thread producer([&ring] {
        for (std::uint32_t i = 0; i < count;) {
            if (ring.push(i))
                ++i;
        }
    });
    std::uint32_t expected = 0;
    bool inOrder = true;
    while (expected < count) {
        std::uint32_t item = 0;
        if (ring.pop(item)) {
            // The result is collected rather than checked here, because an early return would
            // destroy the joinable producer thread, and std::thread then terminates the program.
            inOrder = inOrder && item == expected;
            ++expected;
        }
    }
    producer.join();
    QVERIFY(inOrder);
}

void SpscRingTest::messagesWrapAroundTheEnd_data()
{
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("length");
    // Lengths that put the length field, and the bytes, across the end.
    QTest::newRow("3-byte messages in 64 bytes") << 64 << 3;
    QTest::newRow("10-byte messages in 61 bytes") << 61 << 10;
    QTest::newRow("messages as long as the room") << 24 << 20;
}

void SpscRingTest::messagesWrapAroundTheEnd()
{
    QFETCH(int, capacity);
    QFETCH(int, length);
    SpscMessageRing ring{std::size_t(capacity)};
    std::vector<std::uint8_t> in(static_cast<std::size_t>(length));
    std::vector<std::uint8_t> out;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < length; ++i)
            in[std::size_t(i)] = std::uint8_t(round * 7 + i);
        QVERIFY(ring.push(in.data(), std::uint32_t(length)));
        QCOMPARE(ring.nextLength(), (long long)length);
        out.assign(std::size_t(length), 0);
        ring.pop(out.data());
        QCOMPARE(out, in);
        // Each pop must leave the ring empty.
        QCOMPARE(ring.nextLength(), -1LL);
    }
}

void SpscRingTest::messageThatDoesNotFitIsRefusedWhole()
{
    SpscMessageRing ring{32};
    // Only the first byte is set and the rest are zero. At 40 bytes, the message exceeds the whole
    // 32-byte ring.
    const std::uint8_t sysex[40] = {0xF0};
    QVERIFY(!ring.push(sysex, sizeof sysex));
    QCOMPARE(ring.nextLength(), -1LL);
    const std::uint8_t note[3] = {0x90, 60, 100};
    QVERIFY(ring.push(note, 3));
    QVERIFY(ring.push(note, 3));
    QVERIFY(!ring.push(sysex, 20));  // 14 bytes used, 18 free: refused, nothing half written
    std::uint8_t out[3] = {};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(ring.nextLength(), 3LL);
        ring.pop(out);
        QCOMPARE(out[1], std::uint8_t(60));
    }
    QCOMPARE(ring.nextLength(), -1LL);
}

void SpscRingTest::messagesAcrossThreads()
{
    constexpr int count = 200000;
    SpscMessageRing ring{1000};
    std::thread producer([&ring] {
        std::uint8_t message[17];
        for (int i = 0; i < count;) {
            // Lengths cycle from 1 to 17, the size of the message buffer.
            const std::uint32_t length = 1 + std::uint32_t(i % 17);
            for (std::uint32_t b = 0; b < length; ++b)
                message[b] = std::uint8_t(i + int(b));
            if (ring.push(message, length))
                ++i;
        }
    });
    bool intact = true;
    std::uint8_t message[17];
    for (int i = 0; i < count;) {
        const long long length = ring.nextLength();
        // Spins until a message is waiting.
        if (length < 0)
            continue;
        ring.pop(message);
        // The consumer recomputes each message's expected length and bytes from its own count i.
        intact = intact && length == 1 + i % 17;
        for (long long b = 0; b < length; ++b)
            intact = intact && message[b] == std::uint8_t(i + int(b));
        ++i;
    }
    producer.join();
    QVERIFY(intact);
}

QTEST_APPLESS_MAIN(SpscRingTest)
#include "tst_spscring.moc"
