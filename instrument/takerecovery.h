#pragma once

#include "instrument/takejournal.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

namespace qv::instrument {

class Looper;

// Keeps the looper's take in a journal while it is unsaved: each second in
// which something new was played, recorded, undone or cleared, the journal
// gets it; once the take is saved (the looper no longer modified, no layer
// being played) or cleared, the file goes. A journal left by an earlier run is not touched
// until the looper has a take of its own: the window offers it back first
// (readOld(), then discardOld() or Looper::restore()).
//
// Lives on the GUI thread, beside the looper.
class TakeRecovery : public QObject
{
    Q_OBJECT

public:
    static constexpr int writeIntervalMs = 1000;

    // The file in the user's application data folder.
    static QString defaultPath();

    explicit TakeRecovery(Looper& looper, const QString& path = defaultPath(), QObject* parent = nullptr);
    // Writes what is new, so that a take left unsaved at quit is offered at
    // the next start.
    ~TakeRecovery() override;

    QString path() const { return journal.path(); }
    // The take an earlier run left, when there is one with layers.
    std::optional<Take> readOld() const;
    // Removes the file an earlier run left (nothing once this run's take
    // is being kept in it).
    void discardOld();
    // Writes what is new now rather than at the next tick: a take restored
    // from the file is this run's at once, and goes with it when cleared.
    void writeNow();

    static std::optional<Take> read(const QString& path, QString& error) { return TakeJournal::read(path, error); }

Q_SIGNALS:
    // A line for the MIDI diagnostic log (English): the file cannot be
    // written.
    void logNote(const QString& text);

private:
    void changed();
    void tick();

    Looper& looper;
    TakeJournal journal;
    QTimer timer;
    bool dirty = false;
    bool failed = false;
};

} // namespace qv::instrument
