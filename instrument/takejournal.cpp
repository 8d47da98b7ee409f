/*
 * Keeps a crash journal of a take as an append-only file of checksummed records, and reads one
 * back. update() compares the take and the layer in progress with a Mirror of what the file
 * already holds and appends only the difference as records: P, B, E, L, A, U, R and X. When the
 * difference cannot be told as records, or the file is not open, it writes the whole journal anew
 * through a QSaveFile and reopens it for appending. parse() replays the records onto a fresh Take
 * until the first cut or damaged one, then closes any unfinished layer.
 */
#include "instrument/takejournal.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace qv::instrument {

namespace {

// An 8-byte frame, then the status, data1 and data2 bytes.
constexpr int eventSize = 11;
// The type byte, the 32-bit size and the 16-bit CRC, so an empty record such as 'U' is 7 bytes.
constexpr int recordOverhead = 1 + 4 + 2;
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Bounds that no take played by hand reaches: a value past them is damage.
constexpr double maxHours = 24;

// Compares field by field; the journal uses it to find how much of what it already wrote still
// matches the take.
bool sameEvent(const TakeEvent& a, const TakeEvent& b)
{
    return a.frame == b.frame && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2;
}

bool sameEvents(const std::vector<TakeEvent>& a, const std::vector<TakeEvent>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameEvent);
}

bool sameLayer(const TakeLayer& a, const TakeLayer& b)
{
    return a.bank == b.bank && a.program == b.program && sameEvents(a.events, b.events);
}

bool sameLayers(const std::vector<TakeLayer>& a, const std::vector<TakeLayer>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLayer);
}

// Writes the value's bytes least significant first, so std::uint32_t 5 becomes 05 00 00 00 on any
// host.
template <typename T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// The double's raw bits go out as a little-endian 64-bit integer; Payload::getDouble reverses
// this.
void putDouble(QByteArray& out, double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put(out, bits);
}

void putEvents(QByteArray& out, const TakeEvent* events, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        put(out, std::int64_t(events[i].frame));
        out.append(char(events[i].status));
        out.append(char(events[i].data1));
        out.append(char(events[i].data2));
    }
}

// A record: type, payload size, payload, and a CRC-16 over all three.
void putRecord(QByteArray& out, char type, const QByteArray& payload = QByteArray())
{
    // The CRC covers only this record's type, size and payload, not the records already in `out`.
    const qsizetype start = out.size();
    out.append(type);
    put(out, std::uint32_t(payload.size()));
    out.append(payload);
    const quint16 crc = qChecksum(QByteArrayView(out.constData() + start, out.size() - start));
    put(out, crc);
}

// Two 32-bit sound fields, then the events; for example, 3 events make 8 + 33 = 41 bytes.
QByteArray layerPayload(const TakeLayer& layer)
{
    QByteArray payload;
    payload.reserve(8 + qsizetype(layer.events.size()) * eventSize);
    put(payload, std::int32_t(layer.bank));
    put(payload, std::int32_t(layer.program));
    putEvents(payload, layer.events.data(), layer.events.size());
    return payload;
}

bool syncToDisk(QFile& file)
{
    // Elsewhere than Unix, only this flush is done.
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    // fdatasync: a power loss keeps what the looper had a second ago, not
    // only a killed process; the size is data here, so it is synced too.
    return ::fdatasync(file.handle()) == 0;
#else
    return true;
#endif
}

// Reads the fields of a record's payload, each one checked against what is
// left.
class Payload
{
public:
    // Reads from the caller's buffer in place, so that buffer must outlive the Payload.
    Payload(const char* data, std::size_t size)
        : at(data)
        , left(size)
    {
    }
    std::size_t remaining() const { return left; }
    template <typename T>
    bool get(T& value)
    {
        if (left < sizeof(T))
            return false;
        value = qFromLittleEndian<T>(at);
        at += sizeof(T);
        left -= sizeof(T);
        return true;
    }
    bool getDouble(double& value)
    {
        std::uint64_t bits = 0;
        if (!get(bits))
            return false;
        std::memcpy(&value, &bits, sizeof value);
        // A NaN or infinity counts as damage, like a short field.
        return std::isfinite(value);
    }
    // Events to the end of the payload; false on a partial or impossible
    // one. The count comes from the payload's size, itself within the file.
    bool getEvents(std::vector<TakeEvent>& events, std::int64_t frameLimit)
    {
        // For example, 23 bytes left fail here, and 22 give two events.
        if (left % eventSize != 0)
            return false;
        // A closed layer at once; the layer in progress grows record by
        // record, and the vector's own growth keeps that linear.
        if (events.empty())
            events.reserve(left / eventSize);
        while (left > 0) {
            // The four reads below cannot run short, because `left` is a whole number of events.
            TakeEvent event;
            get(event.frame);
            get(event.status);
            get(event.data1);
            get(event.data2);
            // Status must be a channel message (0x80 to 0xEF) and data bytes 7-bit. Frames may be
            // negative here, because pending events are as played; 'L' layers are checked more
            // strictly in parse().
            if (event.frame < -frameLimit || event.frame > frameLimit || event.status < 0x80 || event.status >= 0xF0
                || event.data1 > 0x7F || event.data2 > 0x7F)
                return false;
            events.push_back(event);
        }
        return true;
    }
    bool getSound(int& bank, int& program)
    {
        std::int32_t b = 0;
        std::int32_t p = 0;
        // The bank must fit in 14 bits and the program in 7.
        if (!get(b) || !get(p) || b < 0 || b > 0x3FFF || p < 0 || p > 0x7F)
            return false;
        bank = b;
        program = p;
        return true;
    }

private:
    const char* at;
    std::size_t left;
};

} // namespace

TakeJournal::TakeJournal(const QString& path)
    : filePath(path)
{
}

void TakeJournal::addProperties(const Take& take, QByteArray& out, Mirror& m)
{
    // A 'P' record is written only when length, tempo or loop differ from the mirror;
    // wholeJournal() sets the mirror's length to -1 to force one.
    if (take.length() == m.length && take.tempo() == m.tempo && take.loops() == m.loops)
        return;
    QByteArray payload;
    put(payload, std::int64_t(take.length()));
    putDouble(payload, take.tempo());
    payload.append(char(take.loops() ? 1 : 0));
    putRecord(out, 'P', payload);
    m.length = take.length();
    m.tempo = take.tempo();
    m.loops = take.loops();
}

void TakeJournal::addPending(const TakeLayer* inProgress, QByteArray& out, Mirror& m)
{
    // A layer with nothing played yet has nothing to keep.
    if (!inProgress || inProgress->events.empty()) {
        // An 'A' is needed only when the file holds a pending layer that the reader would
        // otherwise close and keep.
        if (m.pending)
            putRecord(out, 'A');
        m.pending = false;
        m.pendingEvents.clear();
        return;
    }
    const std::vector<TakeEvent>& events = inProgress->events;
    const std::size_t written = m.pendingEvents.size();
    // The file's pending layer continues when the sound is the same and every event already
    // written is still a prefix of the layer. Otherwise a 'B' restarts it, and all its events are
    // written again below.
    const bool continues = m.pending && m.pendingBank == inProgress->bank && m.pendingProgram == inProgress->program
                           && written <= events.size()
                           && std::equal(m.pendingEvents.begin(), m.pendingEvents.end(), events.begin(), sameEvent);
    if (!continues) {
        QByteArray sound;
        put(sound, std::int32_t(inProgress->bank));
        put(sound, std::int32_t(inProgress->program));
        putRecord(out, 'B', sound);
        m.pending = true;
        m.pendingBank = inProgress->bank;
        m.pendingProgram = inProgress->program;
        m.pendingEvents.clear();
    }
    // Only the events past those already written go out: with 40 written and 52 played, one 'E'
    // record carries 12 events, 132 bytes.
    const std::size_t from = m.pendingEvents.size();
    if (from == events.size())
        return;
    QByteArray payload;
    payload.reserve(qsizetype(events.size() - from) * eventSize);
    putEvents(payload, events.data() + from, events.size() - from);
    putRecord(out, 'E', payload);
    m.pendingEvents.insert(m.pendingEvents.end(), events.begin() + std::ptrdiff_t(from), events.end());
}

QByteArray TakeJournal::wholeJournal(const Take& take, const TakeLayer* inProgress, Mirror& m)
{
    // Starts from an empty mirror, so whatever a failed appendChanges() left in it is discarded.
    m = Mirror();
    m.rate = take.sampleRate();
    // Forces the first properties record.
    m.length = -1;
    QByteArray out(magic, sizeof magic);
    put(out, version);
    putDouble(out, take.sampleRate());
    addProperties(take, out, m);
    for (const TakeLayer& layer : take.layers())
        putRecord(out, 'L', layerPayload(layer));
    // The undone layers as layers, then undone: the one redo() brings back
    // first is the last undone.
    const std::vector<TakeLayer>& undone = take.undoneLayers();
    // The undone layers are written in reverse, so the U records below take them off the top in
    // the right order: with undone [a, b], the file holds L b, L a, U, U.
    for (auto layer = undone.rbegin(); layer != undone.rend(); ++layer)
        putRecord(out, 'L', layerPayload(*layer));
    for (std::size_t i = 0; i < undone.size(); ++i)
        putRecord(out, 'U');
    m.layers = take.layers();
    m.undone = undone;
    addPending(inProgress, out, m);
    return out;
}

bool TakeJournal::appendChanges(const Take& take, const TakeLayer* inProgress, QByteArray& out)
{
    Mirror& m = mirror;
    // A new rate cannot be told as records, only by a new header, so update() rewrites the file.
    if (take.sampleRate() != m.rate)
        return false;
    const std::vector<TakeLayer>& layers = take.layers();
    // The take was cleared. Its length is set to 0 in the mirror so that addProperties() writes a
    // 'P' if the take's length is anything else.
    if (layers.empty() && take.undoneCount() == 0 && (!m.layers.empty() || !m.undone.empty())) {
        putRecord(out, 'X');
        m.layers.clear();
        m.undone.clear();
        m.length = 0;
    }
    addProperties(take, out, m);
    // The layers kept in common, then what tells the rest: undo back to
    // them, then redo or new layers.
    std::size_t common = 0;
    while (common < m.layers.size() && common < layers.size() && sameLayer(m.layers[common], layers[common]))
        ++common;
    // Each mirrored layer past the common prefix becomes a 'U', moved onto the mirror's undone
    // stack as the reader's Take would move it.
    while (m.layers.size() > common) {
        putRecord(out, 'U');
        m.undone.push_back(std::move(m.layers.back()));
        m.layers.pop_back();
    }
    for (std::size_t i = common; i < layers.size(); ++i) {
        // If the next layer is what redo would bring back, an 'R' says so in 7 bytes. Otherwise a
        // full 'L' is written, and the undone layers are forgotten on both sides.
        if (!m.undone.empty() && sameLayer(m.undone.back(), layers[i])) {
            putRecord(out, 'R');
            m.layers.push_back(std::move(m.undone.back()));
            m.undone.pop_back();
        } else {
            putRecord(out, 'L', layerPayload(layers[i]));
            m.layers.push_back(layers[i]);
            m.undone.clear();
            // The layer in progress became this one.
            m.pending = false;
            m.pendingEvents.clear();
        }
    }
    // An undone list that replaying these records would not produce, such as one changed in some
    // other way, makes update() write the whole file.
    if (!sameLayers(m.undone, take.undoneLayers()))
        return false;
    addPending(inProgress, out, m);
    return true;
}

bool TakeJournal::rewrite(const QByteArray& data, QString& error)
{
    // The append handle is closed first so it does not point at the file being replaced.
    file.close();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // A whole new file replaces the old one at once: a crash while it is
    // written leaves the old one.
    QSaveFile whole(filePath);
    // Owner-only permissions are set before any byte is written.
    if (!whole.open(QIODevice::WriteOnly) || !whole.setPermissions(ownerOnly) || whole.write(data) != data.size()
        || !whole.commit()) {
        error = whole.errorString();
        return false;
    }
    // Reopened for appending, so later updates land after the whole journal.
    file.setFileName(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool TakeJournal::update(const Take& take, const TakeLayer* inProgress, QString& error)
{
    QByteArray out;
    // When appendChanges() fails, `out` may hold some records; they are dropped, and
    // wholeJournal() writes everything instead.
    if (file.isOpen() && appendChanges(take, inProgress, out)) {
        // Nothing changed, so there is no write and no sync.
        if (out.isEmpty())
            return true;
        if (file.write(out) == out.size() && syncToDisk(file))
            return true;
        error = file.errorString();
        // A record cut short here would hide all that follows it.
        file.close();
        return false;
    }
    return rewrite(wholeJournal(take, inProgress, mirror), error);
}

void TakeJournal::remove()
{
    file.close();
    QFile::remove(filePath);
    // With the file closed and the mirror reset, the next update() writes a whole journal.
    mirror = Mirror();
}

std::optional<Take> TakeJournal::parse(const QByteArray& data, QString& error, qint64* used)
{
    if (used)
        *used = 0;
    // The header is 20 bytes: 8 of magic, 4 of version and 8 of rate.
    if (data.size() < headerSize || std::memcmp(data.constData(), magic, sizeof magic) != 0) {
        error = QStringLiteral("not a take recovery file");
        return std::nullopt;
    }
    Payload header(data.constData() + sizeof magic, headerSize - sizeof magic);
    std::uint32_t fileVersion = 0;
    double rate = 0;
    // This read cannot fail, because the header payload holds 12 bytes.
    header.get(fileVersion);
    if (fileVersion != version) {
        error = QStringLiteral("a take recovery file of another version (%1)").arg(fileVersion);
        return std::nullopt;
    }
    if (!header.getDouble(rate) || rate < 1000 || rate > 1e6) {
        error = QStringLiteral("a take recovery file with an impossible sample rate");
        return std::nullopt;
    }
    // At 48000 Hz this is 48000 × 3600 × 24 = 4,147,200,000 frames.
    const auto frameLimit = std::int64_t(rate * 3600 * maxHours);

    Take take(rate);
    TakeLayer pending;
    bool inProgress = false;
    qint64 at = headerSize;
    // Record by record; the first cut or damaged one ends the reading.
    while (data.size() - at >= recordOverhead) {
        const char* record = data.constData() + at;
        const char type = record[0];
        const auto size = qFromLittleEndian<std::uint32_t>(record + 1);
        // The size is compared as a 64-bit value, so a damaged huge size cannot overflow the sum
        // and read past the data.
        if (size > std::uint64_t(data.size() - at - recordOverhead))
            break;
        const auto crc = qFromLittleEndian<quint16>(record + 5 + size);
        if (crc != qChecksum(QByteArrayView(record, 5 + qsizetype(size))))
            break;
        Payload payload(record + 5, size);
        bool valid = true;
        switch (type) {
        case 'P': {
            std::int64_t length = 0;
            double tempo = 0;
            std::uint8_t loops = 0;
            valid = payload.get(length) && payload.getDouble(tempo) && payload.get(loops) && payload.remaining() == 0
                    && length >= 0 && length <= frameLimit && tempo >= 0 && tempo <= 1000 && loops <= 1;
            if (valid) {
                take.setLength(length);
                take.setTempo(tempo);
                take.setLoops(loops != 0);
            }
            break;
        }
        case 'B':
            pending = TakeLayer();
            valid = payload.getSound(pending.bank, pending.program) && payload.remaining() == 0;
            inProgress = valid;
            break;
        case 'E':
            valid = inProgress && payload.getEvents(pending.events, frameLimit);
            break;
        case 'L': {
            TakeLayer layer;
            // An 'L' needs a length, so a 'P' setting one must come before it.
            valid = take.length() > 0 && payload.getSound(layer.bank, layer.program)
                    && payload.getEvents(layer.events, frameLimit);
            // What the take plays: on its length, in time order.
            for (std::size_t i = 0; valid && i < layer.events.size(); ++i) {
                const std::int64_t frame = layer.events[i].frame;
                valid = frame >= 0 && frame < take.length() && (i == 0 || layer.events[i - 1].frame <= frame);
            }
            if (valid) {
                take.restoreLayer(std::move(layer));
                inProgress = false;
                pending = TakeLayer();
            }
            break;
        }
        case 'A':
            valid = size == 0;
            inProgress = false;
            pending = TakeLayer();
            break;
        case 'U':
            // undo() or redo() with nothing to act on means the records do not match the take, and
            // reading stops there.
            valid = size == 0 && take.undo();
            break;
        case 'R':
            valid = size == 0 && take.redo();
            break;
        case 'X':
            valid = size == 0;
            take.clear();
            break;
        default:
            valid = false;
        }
        // `at` is not moved past a bad record, so `used` counts only the records before it.
        if (!valid)
            break;
        at += recordOverhead + size;
    }
    if (used)
        *used = at;

    // The layer that was being played: it ends a little after its last
    // event, and the first one sets the take's length there.
    if (inProgress && !pending.events.empty()) {
        std::int64_t last = 0;
        for (const TakeEvent& event : pending.events)
            last = std::max(last, event.frame);
        // For example, at 48000 Hz with the last event at frame 96000, closedAt is 120000; a take
        // with no length yet becomes 2.5 s long.
        const std::int64_t closedAt = last + std::int64_t(unfinishedTailSeconds * rate);
        if (take.length() <= 0)
            take.setLength(closedAt);
        take.addLayer(std::move(pending), closedAt);
    }
    return take;
}

std::optional<Take> TakeJournal::read(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    // Checked before reading, and the read is capped as well, so the file cannot grow past the
    // limit between the two steps.
    if (file.size() > maxFileSize) {
        error = QStringLiteral("too large for a take recovery file");
        return std::nullopt;
    }
    return parse(file.read(maxFileSize), error);
}

} // namespace qv::instrument
