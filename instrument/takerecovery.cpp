/*
 * Looper signals mark the take dirty and start a one-second timer; each tick either removes the
 * journal, when the take is cleared or saved and no layer is being played, or writes the take with
 * its layer in progress. The timer keeps running while the journal is active, so a later save is
 * noticed and the file goes; it stops once there is neither a file nor an unwritten change.
 * readOld() and discardOld() act on an earlier run's file only while this run's journal is
 * inactive.
 */
#include "instrument/takerecovery.h"

#include "instrument/looper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv::instrument {

QString TakeRecovery::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/recovery.take");
}

TakeRecovery::TakeRecovery(Looper& looper, const QString& path, QObject* parent)
    : QObject(parent)
    , looper(looper)
    , journal(path)
{
    timer.setInterval(writeIntervalMs);
    connect(&timer, &QTimer::timeout, this, &TakeRecovery::tick);
    connect(&looper, &Looper::takeChanged, this, &TakeRecovery::changed);
    connect(&looper, &Looper::layerGrew, this, &TakeRecovery::changed);
    connect(&looper, &Looper::layerClosed, this, &TakeRecovery::changed);
    connect(&looper, &Looper::stateChanged, this, &TakeRecovery::changed);
}

TakeRecovery::~TakeRecovery()
{
    if (dirty)
        tick();
}

std::optional<Take> TakeRecovery::readOld() const
{
    // An active journal is this run's own, so the file on disk is not an earlier run's to offer.
    if (journal.isActive() || !QFileInfo::exists(journal.path()))
        return std::nullopt;
    QString error;
    std::optional<Take> take = TakeJournal::read(journal.path(), error);
    // An unreadable file and a take without layers both count as nothing to offer; the read error
    // is dropped.
    if (!take || take->isEmpty())
        return std::nullopt;
    return take;
}

void TakeRecovery::discardOld()
{
    if (!journal.isActive())
        QFile::remove(journal.path());
}

void TakeRecovery::writeNow()
{
    tick();
}

void TakeRecovery::changed()
{
    dirty = true;
    // A running timer is not restarted, so a stream of changes still gets one write per interval
    // instead of pushing it further back.
    if (!timer.isActive())
        timer.start();
}

void TakeRecovery::tick()
{
    const Take& take = looper.take();
    const TakeLayer* inProgress = looper.layerInProgress();
    // A layer being played is never saved yet, even over a saved take.
    const bool playing = inProgress && !inProgress->events.empty();
    // Nothing means no layers, nothing undone that could be redone, and no events in a layer being
    // played.
    const bool nothing = take.isEmpty() && take.undoneCount() == 0 && !playing;
    if (nothing || !(looper.isModified() || playing)) {
        // Cleared or saved: nothing left to recover.
        if (journal.isActive())
            journal.remove();
        dirty = false;
        timer.stop();
        return;
    }
    if (dirty) {
        QString error;
        const bool written = journal.update(take, inProgress, error);
        // Only the first failure in a row is logged; a successful write clears failed, so a later
        // failure is logged again.
        if (!written && !failed)
            Q_EMIT logNote(QStringLiteral("The take's recovery file %1 cannot be written: %2")
                               .arg(QDir::toNativeSeparators(journal.path()), error));
        failed = !written;
        // A failed write is tried again at the next tick.
        dirty = !written;
    }
    // The timer goes on while the file exists, to see the take saved.
    if (!journal.isActive() && !dirty)
        timer.stop();
}

} // namespace qv::instrument
