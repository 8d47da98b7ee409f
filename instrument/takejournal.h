#pragma once

#include "instrument/take.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace qv::instrument {

// The file that keeps a take being played safe from a crash or a power
// loss: what is new is appended to it (a layer once more when it closes, as
// the take keeps it), and the whole take is written only when the file
// begins, so that writing it each second costs the same at the first minute
// as at the thirtieth.
//
// Layout, little-endian: a header ("QVTAKEJ\n", a 32-bit version, the
// take's sample rate as a 64-bit float), then records, each a type byte, a
// 32-bit payload size, the payload and a CRC-16 of the three. Records:
//   P  the take's length (i64), tempo (f64) and loop (u8)
//   B  a layer in progress begins: its bank and program (i32, i32)
//   E  events of the layer in progress: frame (i64), status, data1, data2
//   L  a layer closed as the take keeps it: bank, program, then its events
//   A  the layer in progress is dropped
//   U, R, X  undo, redo, clear
// A reader keeps every whole record before the first cut or damaged one.
//
// Lives on the thread that uses it (the GUI thread, beside the looper).
class TakeJournal
{
public:
    static constexpr char magic[8] = {'Q', 'V', 'T', 'A', 'K', 'E', 'J', '\n'};
    static constexpr std::uint32_t version = 1;
    static constexpr int headerSize = 20;
    // Larger files are not read: no take played by hand comes near.
    static constexpr qint64 maxFileSize = 256 * 1024 * 1024;
    // An unfinished layer read back ends this long after its last event.
    static constexpr double unfinishedTailSeconds = 0.5;

    explicit TakeJournal(const QString& path);

    QString path() const { return filePath; }
    // True once this object wrote the file, until remove().
    bool isActive() const { return file.isOpen(); }

    // Brings the file up to the take and the layer being recorded: appends
    // what changed since the last update, or writes the file anew (in one
    // atomic step) the first time and whenever the change cannot be told as
    // records. Each update is synced to the disk (fdatasync) before it
    // returns, not only flushed: a flush survives a crash of the program,
    // a power cut needs the sync; one small sync a second costs little.
    // False, with error, when the file cannot be written; the next update
    // writes it anew.
    bool update(const Take& take, const TakeLayer* inProgress, QString& error);
    // Removes the file and forgets it.
    void remove();

    // The take a journal holds, unfinished layer closed; nullopt with the
    // reason when it is no journal. `used` gets the bytes of the whole
    // records read.
    static std::optional<Take> parse(const QByteArray& data, QString& error, qint64* used = nullptr);
    static std::optional<Take> read(const QString& path, QString& error);

private:
    struct Mirror
    {
        double rate = 0;
        std::int64_t length = 0;
        double tempo = 0;
        bool loops = true;
        std::vector<TakeLayer> layers;
        std::vector<TakeLayer> undone;
        bool pending = false;
        int pendingBank = 0;
        int pendingProgram = 0;
        std::vector<TakeEvent> pendingEvents;
    };

    bool appendChanges(const Take& take, const TakeLayer* inProgress, QByteArray& out);
    static QByteArray wholeJournal(const Take& take, const TakeLayer* inProgress, Mirror& mirror);
    static void addProperties(const Take& take, QByteArray& out, Mirror& mirror);
    static void addPending(const TakeLayer* inProgress, QByteArray& out, Mirror& mirror);
    bool rewrite(const QByteArray& data, QString& error);

    QString filePath;
    QFile file;
    Mirror mirror;
};

} // namespace qv::instrument
