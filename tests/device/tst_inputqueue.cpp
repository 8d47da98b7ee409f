#include "device/inputqueue.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"

#include <QCoreApplication>
#include <QTest>

#include <chrono>
#include <thread>

using qv::device::InputQueue;
using namespace std::chrono_literals;

namespace {

const qv::labsupport::DeviceModel* miniLab3()
{
    for (const auto* model = qv::labsupport::catalogue(); model->name != nullptr; ++model) {
        if (QByteArray(model->name) == "MiniLab 3")
            return model;
    }
    return nullptr;
}

// The queue as the link makes it: what a player plays waits for the frame.
class Fixture
{
public:
    explicit Fixture(std::chrono::microseconds frame)
        : queue(new InputQueue([this](const QByteArray& message) { received << message.toHex(' '); }, nullptr,
                               [](std::uint8_t status, std::uint8_t data1) {
                                   return qv::labsupport::isPerformanceMessage(miniLab3(), status, data1);
                               }))
    {
        queue->setFrameInterval(frame);
    }
    ~Fixture() { delete queue; }

    // Pushed from a thread of their own, as the MIDI library's input thread
    // does; back once all are in the queue.
    void push(const QStringList& messages)
    {
        std::thread producer([&] {
            for (const QString& text : messages) {
                const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
                queue->push(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            }
        });
        producer.join();
    }

    InputQueue* queue;
    QStringList received;
};

// Gives pending wake-ups every chance to be delivered.
void handleEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

class InputQueueTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playedMessagesWaitForTheFrame_data();
    void playedMessagesWaitForTheFrame();
    void nothingLostAcrossFrames_data();
    void nothingLostAcrossFrames();
};

void InputQueueTest::playedMessagesWaitForTheFrame_data()
{
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QString>("control"); // wakes, and takes the played along

    const QStringList keys{"90 3c 64", "e0 00 50", "b0 01 20", "b0 40 7f", "d0 30", "80 3c 00"};
    QTest::newRow("encoder after keys") << keys << QStringLiteral("b0 1c 41");
    QTest::newRow("pad after keys") << keys << QStringLiteral("99 24 64");
    QTest::newRow("knob after keys") << keys << QStringLiteral("b0 56 10");
    QTest::newRow("identity reply after keys") << keys << QStringLiteral("f0 7e 7f 06 02 00 20 6b f7");
}

// With a frame far away, keys stay queued until a control wakes the owning
// thread; then all come out, in the order they were played.
void InputQueueTest::playedMessagesWaitForTheFrame()
{
    QFETCH(QStringList, played);
    QFETCH(QString, control);

    Fixture fixture(1h);
    fixture.push(played);
    handleEvents();
    QVERIFY2(fixture.received.isEmpty(), qPrintable(fixture.received.join(QStringLiteral(", "))));

    fixture.push({control});
    QTRY_COMPARE(fixture.received, played + QStringList{control});
}

void InputQueueTest::nothingLostAcrossFrames_data()
{
    QTest::addColumn<int>("controlEvery"); // 0: keys only

    QTest::newRow("keys only") << 0;
    QTest::newRow("a knob now and then") << 37;
}

// Many bursts, some straddling a frame, some a wake-up, with the owning
// thread draining meanwhile: every message arrives once, in order.
void InputQueueTest::nothingLostAcrossFrames()
{
    QFETCH(int, controlEvery);

    Fixture fixture(2ms);
    QStringList sent;
    for (int i = 0; i < 3000; ++i) {
        if (controlEvery > 0 && i % controlEvery == 0)
            sent << QStringLiteral("b0 56 %1").arg(i % 128, 2, 16, QLatin1Char('0'));
        else
            sent << QStringLiteral("%1 %2 %3")
                        .arg(i % 2 == 0 ? "90" : "80")
                        .arg(36 + i % 48, 2, 16, QLatin1Char('0'))
                        .arg(i % 2 == 0 ? "64" : "00");
    }
    std::thread producer([&] {
        for (int i = 0; i < sent.size(); ++i) {
            const QByteArray bytes = QByteArray::fromHex(sent[i].toLatin1());
            fixture.queue->push(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            // Bursts of different lengths, with pauses around a frame.
            if (i % 23 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300 * (i % 11)));
        }
    });
    QTRY_COMPARE_WITH_TIMEOUT(fixture.received.size(), sent.size(), 20000);
    producer.join();
    handleEvents();
    QCOMPARE(fixture.received, sent);
    QCOMPARE(fixture.queue->overflows(), std::uint64_t(0));
}

QTEST_GUILESS_MAIN(InputQueueTest)
#include "tst_inputqueue.moc"
