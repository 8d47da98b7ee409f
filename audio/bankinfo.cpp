#include "audio/bankinfo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

namespace qv::audio {

namespace {

// The INFO list comes first in a SoundFont and holds a few short texts;
// nothing past this is read. The format limits INAM to 256 bytes.
constexpr qint64 headLimit = 64 * 1024;
constexpr qint64 nameLimit = 256;

struct ChunkHeader
{
    QByteArray id;
    qint64 size = 0;
};

// The chunk header at `at`, if the bytes hold one.
bool headerAt(const QByteArray& bytes, qint64 at, ChunkHeader& header)
{
    if (at < 0 || at + 8 > bytes.size())
        return false;
    header.id = bytes.mid(at, 4);
    header.size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    return true;
}

QString decodeName(QByteArray raw)
{
    const qsizetype end = raw.indexOf('\0');
    if (end >= 0)
        raw.truncate(end);
    // The format asks for ASCII; banks in the wild carry UTF-8 or Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        text = QString::fromLatin1(raw);
    for (QChar& c : text) {
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    return text.simplified();
}

} // namespace

QString soundFontTitle(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(headLimit);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "sfbk")
        return {};

    // Top-level chunks after "sfbk"; a size that points past what was read
    // ends the walk, and every step moves forward by at least a header.
    ChunkHeader chunk;
    for (qint64 at = 12; headerAt(head, at, chunk); at += 8 + chunk.size + (chunk.size & 1)) {
        if (chunk.id != "LIST" || head.mid(at + 8, 4) != "INFO")
            continue;
        const qint64 listEnd = std::min<qint64>(at + 8 + chunk.size, head.size());
        ChunkHeader entry;
        for (qint64 inner = at + 12; inner + 8 <= listEnd && headerAt(head, inner, entry);
             inner += 8 + entry.size + (entry.size & 1)) {
            if (entry.id != "INAM")
                continue;
            const qint64 available = std::min(listEnd, qint64(head.size())) - (inner + 8);
            return decodeName(head.mid(inner + 8, std::min({entry.size, available, nameLimit})));
        }
        return {};
    }
    return {};
}

QString bankDisplayName(const QString& path)
{
    const QString title = soundFontTitle(path);
    return title.isEmpty() ? QFileInfo(path).fileName() : title;
}

} // namespace qv::audio
