// The take's recovery journal: what it keeps of a take being played, read
// back whole or from a file cut anywhere, and the damaged files it refuses;
// then the looper's take kept in it, on a private JACK server, until it is
// saved or cleared, and what is left of it when the process is killed.

#include "audio/engine.h"
#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "instrument/takejournal.h"
#include "instrument/takerecovery.h"
#include "tests/support/jackserver.h"
#include "tests/support/sf2writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

#include <csignal>
#include <sys/types.h>

using qv::audio::Engine;
using qv::instrument::Instrument;
using qv::instrument::Looper;
using qv::instrument::Take;
using qv::instrument::TakeEvent;
using qv::instrument::TakeJournal;
using qv::instrument::TakeLayer;
using qv::instrument::TakeRecovery;
using qv::testsupport::JackServer;

namespace {

constexpr double rate = 48000;

// What a looper holds between two writes: the take and the layer being
// played (frames from the take's start, not yet on its length).
struct Session
{
    Take take{rate};
    TakeLayer layer;
    bool recording = false;

    const TakeLayer* inProgress() const { return recording ? &layer : nullptr; }
    void begin(int bank = 0, int program = 0)
    {
        layer = TakeLayer();
        layer.bank = bank;
        layer.program = program;
        recording = true;
    }
    // A note of `seconds` from `at` seconds.
    void note(double at, double seconds, int key)
    {
        layer.events.push_back({std::int64_t(at * rate), 0x90, std::uint8_t(key), 100});
        layer.events.push_back({std::int64_t((at + seconds) * rate), 0x80, std::uint8_t(key), 0});
    }
    void close(double at)
    {
        if (take.length() == 0)
            take.setLength(std::int64_t(at * rate));
        take.addLayer(layer, std::int64_t(at * rate));
        recording = false;
    }
    // What a reader must give back: the layer being played closed half a
    // second after its last event.
    Take expected() const
    {
        Take copy = take;
        if (recording && !layer.events.empty()) {
            const std::int64_t closedAt = layer.events.back().frame + std::int64_t(rate / 2);
            if (copy.length() == 0)
                copy.setLength(closedAt);
            copy.addLayer(layer, closedAt);
        }
        return copy;
    }
};

using Step = std::function<void(Session&)>;

QString describe(const TakeLayer& layer)
{
    QStringList events;
    for (const TakeEvent& e : layer.events)
        events << QStringLiteral("%1:%2/%3/%4").arg(e.frame).arg(e.status, 0, 16).arg(e.data1).arg(e.data2);
    return QStringLiteral("[sound %1/%2: %3]").arg(layer.bank).arg(layer.program).arg(events.join(u' '));
}

QString describe(const Take& take)
{
    QString text = QStringLiteral("rate %1 length %2 tempo %3 loops %4 layers")
                       .arg(take.sampleRate())
                       .arg(take.length())
                       .arg(take.tempo())
                       .arg(take.loops());
    for (const TakeLayer& layer : take.layers())
        text += u' ' + describe(layer);
    text += QStringLiteral(" undone");
    for (const TakeLayer& layer : take.undoneLayers())
        text += u' ' + describe(layer);
    return text;
}

// Takes compared by what they hold, the differences written out.
#define COMPARE_TAKES(actual, expected) QCOMPARE(describe(actual), describe(expected))

struct Scenario
{
    QString name;
    QList<Step> writes; // the looper between one write and the next
};

// Sessions that use every record of the journal.
QList<Scenario> scenarios()
{
    QList<Scenario> list;
    list << Scenario{QStringLiteral("first layer, still being played"),
                     {[](Session& s) {
                          s.begin(0, 5);
                          s.note(0.1, 0.2, 60);
                      },
                      [](Session& s) { s.note(0.5, 0.2, 62); },
                      [](Session& s) { s.note(1.5, 0.2, 64); }}};
    list << Scenario{QStringLiteral("first layer closed, overdub being played"),
                     {[](Session& s) {
                          s.take.setTempo(120);
                          s.begin();
                          s.note(0.1, 0.2, 60);
                      },
                      [](Session& s) {
                          s.note(1.0, 0.5, 62);
                          s.close(2.0);
                          s.begin(0, 24);
                          s.note(2.5, 0.3, 67); // folds onto 0.5
                      },
                      [](Session& s) { s.note(3.7, 0.6, 69); }}}; // held over the loop's end
    list << Scenario{QStringLiteral("undo, redo and a new layer after undo"),
                     {[](Session& s) {
                          s.begin();
                          s.note(0.1, 0.2, 60);
                          s.close(1.0);
                          s.begin();
                          s.note(1.2, 0.2, 64);
                          s.close(2.0);
                      },
                      [](Session& s) { s.take.undo(); },
                      [](Session& s) { s.take.redo(); },
                      [](Session& s) {
                          // Both undone, one back, in one second.
                          s.take.undo();
                          s.take.undo();
                          s.take.redo();
                      },
                      [](Session& s) {
                          s.begin();
                          s.note(3.3, 0.1, 72);
                          s.close(4.0);
                      }}};
    list << Scenario{QStringLiteral("layer dropped, cleared, a new take at once"),
                     {[](Session& s) {
                          s.take.setLoops(false);
                          s.begin();
                          s.note(0.0, 0.3, 48);
                          s.close(1.0);
                          s.begin();
                          s.note(1.2, 0.2, 50);
                      },
                      [](Session& s) { s.recording = false; },
                      [](Session& s) {
                          s.take.clear();
                          s.take.setLoops(true);
                          s.begin(1, 2);
                          s.note(0.3, 0.2, 55);
                          s.layer.events.push_back({std::int64_t(0.55 * rate), 0xC0, 7, 1}); // sound change
                          s.note(0.6, 0.2, 57);
                      }}};
    return list;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record as the journal writes it, for files made by hand.
QByteArray record(char type, const QByteArray& payload)
{
    QByteArray out(1, type);
    char size[4];
    qToLittleEndian(std::uint32_t(payload.size()), size);
    out.append(size, 4);
    out.append(payload);
    char crc[2];
    qToLittleEndian(qChecksum(out), crc);
    out.append(crc, 2);
    return out;
}

QByteArray header(std::uint32_t version = TakeJournal::version, double sampleRate = rate)
{
    QByteArray out(TakeJournal::magic, sizeof TakeJournal::magic);
    char bytes[8];
    qToLittleEndian(version, bytes);
    out.append(bytes, 4);
    qToLittleEndian(sampleRate, bytes);
    out.append(bytes, 8);
    return out;
}

template <typename T>
QByteArray le(T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, sizeof(T));
}

QByteArray eventBytes(std::int64_t frame, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return le(frame) + QByteArray(1, char(status)) + QByteArray(1, char(data1)) + QByteArray(1, char(data2));
}

QByteArray properties(std::int64_t length)
{
    return record('P', le(length) + le(0.0) + QByteArray(1, char(1)));
}

constexpr int timeoutMs = 30000;
const char* childVariable = "QV_TAKERECOVERY_CHILD";

bool startSound(Instrument& instrument)
{
    instrument.engine().start();
    return QTest::qWaitFor([&] { return instrument.engine().state() == Engine::State::Ready; }, timeoutMs);
}

// The note-ons of a take, by key.
QList<int> keysOf(const Take& take)
{
    QList<int> keys;
    for (const TakeLayer& layer : take.layers()) {
        for (const TakeEvent& e : layer.events) {
            if ((e.status & 0xF0) == 0x90 && e.data2 > 0)
                keys << e.data1;
        }
    }
    return keys;
}

std::optional<Take> readTake(const QString& path)
{
    QString error;
    return TakeJournal::read(path, error);
}

// The program killed mid-take, played by a copy of this test program: it
// records, then plays a new key every 100 ms and says so on its output,
// "<key> <ms since recording began>", until it is killed.
int playUntilKilled(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Instrument instrument;
    if (!startSound(instrument)) {
        std::fprintf(stdout, "no sound\n");
        return 1;
    }
    TakeRecovery recovery(instrument.looper(), qEnvironmentVariable(childVariable));
    instrument.looper().record();
    QElapsedTimer clock;
    clock.start();
    int key = 30;
    QTimer notes;
    QObject::connect(&notes, &QTimer::timeout, [&] {
        instrument.playKey(key, 100);
        QTimer::singleShot(50, [&instrument, k = key] { instrument.playKey(k, 0); });
        std::fprintf(stdout, "%d %lld\n", key, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
        key = key < 100 ? key + 1 : 30;
    });
    notes.start(100);
    return QCoreApplication::exec();
}

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TakeRecoveryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void cutAtEveryByte_data();
    void cutAtEveryByte();
    void appendsOnlyWhatIsNew();
    void takeWithUndoneLayersWrittenWhole();
    void damagedHeaderRefused_data();
    void damagedHeaderRefused();
    void damagedRecordEndsTheReading_data();
    void damagedRecordEndsTheReading();
    void looperTakeKeptUntilSavedOrCleared_data();
    void looperTakeKeptUntilSavedOrCleared();
    void earlierTakeLeftForTheOffer();
    void killedMidTake();

private:
    QTemporaryDir dir;
    std::unique_ptr<JackServer> server;
};

void TakeRecoveryTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    const QString bank = dir.filePath(QStringLiteral("test.sf2"));
    QVERIFY(qv::testsupport::Sf2Writer().addPreset(0, 0, "Test Piano").write(bank));
    qputenv("QUAVERMINT_SOUNDS", QFile::encodeName(bank));
    server = std::make_unique<JackServer>();
    QVERIFY2(server->start(), qPrintable(server->errorText()));
}

void TakeRecoveryTest::roundTrip_data()
{
    QTest::addColumn<Scenario>("scenario");
    for (const Scenario& scenario : scenarios())
        QTest::newRow(qPrintable(scenario.name)) << scenario;
}

// After each write, the file reads back as the take stands.
void TakeRecoveryTest::roundTrip()
{
    QFETCH(Scenario, scenario);
    const QString path = dir.filePath(QStringLiteral("round/%1.take").arg(QTest::currentDataTag()));
    TakeJournal journal(path);
    Session session;
    for (qsizetype i = 0; i < scenario.writes.size(); ++i) {
        scenario.writes[i](session);
        QString error;
        QVERIFY2(journal.update(session.take, session.inProgress(), error), qPrintable(error));
        std::optional<Take> read = TakeJournal::read(path, error);
        QVERIFY2(read, qPrintable(error));
        COMPARE_TAKES(*read, session.expected());
    }
    // Only its owner reads what was played.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                            | QFileDevice::WriteOther;
    QVERIFY(!(QFileInfo(path).permissions() & others));
    journal.remove();
    QVERIFY(!QFileInfo::exists(path));
}

void TakeRecoveryTest::cutAtEveryByte_data()
{
    roundTrip_data();
}

// A power loss can end the file anywhere: every whole record before the
// cut is kept, what follows it is not read, and a cut at the end of a write
// gives back the take of that write.
void TakeRecoveryTest::cutAtEveryByte()
{
    QFETCH(Scenario, scenario);
    const QString path = dir.filePath(QStringLiteral("cut.take"));
    TakeJournal journal(path);
    Session session;
    QMap<qint64, QString> takeAtSize;
    for (const Step& write : scenario.writes) {
        write(session);
        QString error;
        QVERIFY2(journal.update(session.take, session.inProgress(), error), qPrintable(error));
        takeAtSize[QFileInfo(path).size()] = describe(session.expected());
    }
    const QByteArray data = readAll(path);
    journal.remove();

    for (qint64 cut = 0; cut <= data.size(); ++cut) {
        const QByteArray kept = data.left(cut);
        QString error;
        qint64 used = -1;
        const std::optional<Take> read = TakeJournal::parse(kept, error, &used);
        if (cut < TakeJournal::headerSize) {
            QVERIFY2(!read && !error.isEmpty(), qPrintable(QString::number(cut)));
            continue;
        }
        QVERIFY2(read, qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(error)));
        QVERIFY(used >= TakeJournal::headerSize && used <= cut);
        // What lies past the last whole record changes nothing.
        const std::optional<Take> whole = TakeJournal::parse(kept.left(used), error);
        QVERIFY(whole);
        QCOMPARE(describe(*read), describe(*whole));
        if (takeAtSize.contains(cut)) {
            QCOMPARE(used, cut);
            QCOMPARE(describe(*read), takeAtSize[cut]);
        }
    }
}

// A long layer costs each second only what was played in it.
void TakeRecoveryTest::appendsOnlyWhatIsNew()
{
    const QString path = dir.filePath(QStringLiteral("append.take"));
    TakeJournal journal(path);
    Session session;
    session.begin();
    QByteArray before;
    for (int second = 0; second < 30; ++second) {
        for (int i = 0; i < 4; ++i)
            session.note(second + i * 0.25, 0.2, 60 + i);
        QString error;
        QVERIFY2(journal.update(session.take, session.inProgress(), error), qPrintable(error));
        const QByteArray now = readAll(path);
        QVERIFY(now.startsWith(before));
        if (second > 0) // 8 events and a record's frame
            QCOMPARE(now.size() - before.size(), 8 * 11 + 7);
        before = now;
    }
    // Closing it writes the layer once more, as the take keeps it.
    session.close(30.0);
    QString error;
    QVERIFY(journal.update(session.take, session.inProgress(), error));
    QVERIFY(readAll(path).startsWith(before));
    QVERIFY(journal.update(session.take, session.inProgress(), error));
    const std::optional<Take> read = TakeJournal::read(path, error);
    QVERIFY(read);
    COMPARE_TAKES(*read, session.take);
}

// A take restored from a file, with layers to redo, and a take at another
// rate: the journal starts anew with all of it.
void TakeRecoveryTest::takeWithUndoneLayersWrittenWhole()
{
    const QString path = dir.filePath(QStringLiteral("whole.take"));
    TakeJournal journal(path);
    Session first;
    for (int layer = 0; layer < 4; ++layer) {
        first.begin(0, layer);
        first.note(layer * 0.5, 0.1, 60 + layer);
        first.close(layer == 0 ? 2.0 : 2.0 + layer);
    }
    first.take.undo();
    first.take.undo();
    QString error;
    QVERIFY(journal.update(first.take, nullptr, error));
    std::optional<Take> read = TakeJournal::read(path, error);
    QVERIFY(read);
    COMPARE_TAKES(*read, first.take);
    QVERIFY(read->redo() && read->redo() && !read->redo());

    Take other(44100);
    TakeLayer layer;
    layer.events.push_back({10, 0x99, 36, 90});
    other.setLength(44100);
    other.addLayer(layer, 44100);
    QVERIFY(journal.update(other, nullptr, error));
    read = TakeJournal::read(path, error);
    QVERIFY(read);
    COMPARE_TAKES(*read, other);
}

void TakeRecoveryTest::damagedHeaderRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty file") << QByteArray() << "not a take recovery file";
    QTest::newRow("header cut short") << header().left(12) << "not a take recovery file";
    QTest::newRow("another file") << QByteArray("MThd\0\0\0\6\0\1\0\2\1\xE0\0\0\0\0\0\0", 20)
                                  << "not a take recovery file";
    QTest::newRow("a later version") << header(2) << "of another version (2)";
    QTest::newRow("no sample rate") << header(1, 0) << "impossible sample rate";
    QTest::newRow("sample rate not a number") << header(1, std::nan("")) << "impossible sample rate";
}

void TakeRecoveryTest::damagedHeaderRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);
    const QString path = dir.filePath(QStringLiteral("damaged.take"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    file.close();
    QString error;
    QVERIFY(!TakeJournal::read(path, error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TakeRecoveryTest::damagedRecordEndsTheReading_data()
{
    QTest::addColumn<QByteArray>("damaged");
    // The whole records at the start of `damaged` that are read.
    QTest::addColumn<int>("kept");
    const QByteArray layer = le(std::int32_t(0)) + le(std::int32_t(0));
    QByteArray badCrc = record('U', {});
    badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 1);
    QByteArray hugeSize = record('E', eventBytes(0, 0x90, 60, 1));
    qToLittleEndian(std::uint32_t(0xFFFFFFFF), hugeSize.data() + 1);

    QTest::newRow("size past the end of the file") << hugeSize << 0;
    QTest::newRow("checksum wrong") << badCrc << 0;
    QTest::newRow("unknown record") << record('Z', {}) << 0;
    QTest::newRow("events before a layer begins") << record('E', eventBytes(0, 0x90, 60, 100)) << 0;
    // The layer's beginning is read, the events are not.
    const QByteArray begin = record('B', layer);
    QTest::newRow("event cut inside its record")
        << begin + record('E', eventBytes(0, 0x90, 60, 1).left(7)) << int(begin.size());
    QTest::newRow("not a channel message") << begin + record('E', eventBytes(0, 0xF0, 1, 2)) << int(begin.size());
    QTest::newRow("data byte over 127") << begin + record('E', eventBytes(0, 0x90, 200, 2)) << int(begin.size());
    QTest::newRow("frame a day away")
        << begin + record('E', eventBytes(std::int64_t(rate * 3600 * 25), 0x90, 60, 1)) << int(begin.size());
    QTest::newRow("layer off the take's length") << record('L', layer + eventBytes(96000, 0x90, 60, 1)) << 0;
    QTest::newRow("layer out of time order")
        << record('L', layer + eventBytes(500, 0x90, 60, 1) + eventBytes(100, 0x80, 60, 0)) << 0;
    QTest::newRow("program past 127") << record('B', le(std::int32_t(0)) + le(std::int32_t(128))) << 0;
    QTest::newRow("redo with nothing undone") << record('R', {}) << 0;
    QTest::newRow("negative length") << properties(-5) << 0;
    QTest::newRow("undo with a payload") << record('U', QByteArray(1000, 'x')) << 0;
}

// A record that is cut, damaged or impossible ends the reading: what came
// before it is the take.
void TakeRecoveryTest::damagedRecordEndsTheReading()
{
    QFETCH(QByteArray, damaged);
    QFETCH(int, kept);
    const QByteArray good = header() + properties(96000)
                            + record('L', le(std::int32_t(0)) + le(std::int32_t(3)) + eventBytes(0, 0x90, 60, 100) + eventBytes(4800, 0x80, 60, 0));
    QString error;
    qint64 used = 0;
    const std::optional<Take> expected = TakeJournal::parse(good, error, &used);
    QVERIFY2(expected, qPrintable(error));
    QCOMPARE(used, good.size());
    QCOMPARE(expected->layerCount(), 1);

    const std::optional<Take> read = TakeJournal::parse(good + damaged + properties(48000), error, &used);
    QVERIFY(read);
    QCOMPARE(used, good.size() + kept);
    COMPARE_TAKES(*read, *expected);
}

void TakeRecoveryTest::looperTakeKeptUntilSavedOrCleared_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("cleared") << false;
}

// The first layer is kept while it is played, the take once it plays; the
// file goes when the take is saved or cleared.
void TakeRecoveryTest::looperTakeKeptUntilSavedOrCleared()
{
    QFETCH(bool, save);
    Instrument instrument;
    QVERIFY(startSound(instrument));
    Looper& looper = instrument.looper();
    const QString path = dir.filePath(QStringLiteral("looper.take"));
    QFile::remove(path);
    TakeRecovery recovery(looper, path);

    looper.record();
    QTRY_COMPARE_WITH_TIMEOUT(looper.state(), Looper::State::Recording, timeoutMs);
    instrument.playKey(60, 100);
    instrument.playKey(60, 0);
    instrument.playKey(64, 90);
    // Within a second of being played, before any layer is closed.
    // Read back, the held key is let go where the layer is closed.
    QTRY_COMPARE_WITH_TIMEOUT(readTake(path).value_or(Take()).eventCount(), 4, 2500);
    QCOMPARE(keysOf(*readTake(path)), (QList<int>{60, 64}));

    instrument.playKey(64, 0);
    looper.record();
    QCOMPARE(looper.take().layerCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(describe(readTake(path).value_or(Take())), describe(looper.take()), 2500);

    if (save)
        looper.markSaved();
    else
        looper.clear();
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), 2500);
}

// A file an earlier run left stays as it is until the window has offered
// it; restored, it is this run's take, kept until cleared.
void TakeRecoveryTest::earlierTakeLeftForTheOffer()
{
    const QString path = dir.filePath(QStringLiteral("earlier.take"));
    Session earlier;
    earlier.begin();
    earlier.note(0.2, 0.3, 67);
    earlier.close(2.0);
    {
        TakeJournal journal(path);
        QString error;
        QVERIFY(journal.update(earlier.take, nullptr, error));
    }
    const QByteArray left = readAll(path);

    Instrument instrument;
    QVERIFY(startSound(instrument));
    TakeRecovery recovery(instrument.looper(), path);
    QTest::qWait(TakeRecovery::writeIntervalMs + 500);
    QCOMPARE(readAll(path), left);
    const std::optional<Take> offered = recovery.readOld();
    QVERIFY(offered);
    QCOMPARE(describe(*offered), describe(earlier.take));

    instrument.looper().restore(*offered);
    QCOMPARE(instrument.looper().state(), Looper::State::Stopped);
    // Written again as this run's, it is no longer "old".
    recovery.writeNow();
    QVERIFY(!recovery.readOld());
    QCOMPARE(describe(*readTake(path)), describe(earlier.take));
    recovery.discardOld();
    QVERIFY(QFileInfo::exists(path));
    instrument.looper().clear();
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(path), 2500);

    // Offered and discarded (with no take of this run in the file).
    {
        TakeJournal journal(path);
        QString error;
        QVERIFY(journal.update(earlier.take, nullptr, error));
    }
    recovery.discardOld();
    QVERIFY(!QFileInfo::exists(path));
}

// Killed while a take is played, the program leaves everything played up to
// a second before.
void TakeRecoveryTest::killedMidTake()
{
    const QString path = dir.filePath(QStringLiteral("killed.take"));
    QFile::remove(path);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), path);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());

    // Keys and when they were played, until 2.5 s of playing.
    QList<QPair<int, qint64>> played;
    QByteArray output;
    QElapsedTimer waited;
    waited.start();
    while ((played.isEmpty() || played.last().second < 2500) && waited.elapsed() < timeoutMs) {
        if (!child.waitForReadyRead(1000) && child.state() != QProcess::Running)
            break;
        output += child.readAllStandardOutput();
        while (output.contains('\n')) {
            const QByteArray line = output.left(output.indexOf('\n'));
            output.remove(0, line.size() + 1);
            const QList<QByteArray> fields = line.split(' ');
            QVERIFY2(fields.size() == 2, line.constData());
            played.append({fields[0].toInt(), fields[1].toLongLong()});
        }
    }
    QVERIFY2(!played.isEmpty() && played.last().second >= 2500, output.constData());
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(timeoutMs));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const std::optional<Take> take = readTake(path);
    QVERIFY2(take, qPrintable(path));
    const QList<int> kept = keysOf(*take);
    const qint64 killedAfter = played.last().second;
    // Each key played more than a second (and a write) before the kill.
    for (const auto& [key, at] : played) {
        if (at < killedAfter - 1300)
            QVERIFY2(kept.contains(key), qPrintable(QStringLiteral("key %1 at %2 ms").arg(key).arg(at)));
    }
    QVERIFY(!kept.isEmpty());
    // Played in order, kept in order.
    for (qsizetype i = 0; i < qMin(kept.size(), played.size()); ++i)
        QCOMPARE(kept[i], played[i].first);
    // Once read, the layer that was being played is a whole take.
    QCOMPARE(take->layerCount(), 1);
    QVERIFY(take->length() > 0);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return playUntilKilled(argc, argv);
    QCoreApplication app(argc, argv);
    TakeRecoveryTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_takerecovery.moc"
