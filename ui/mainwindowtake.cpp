// The take entries of the "&File" menu: the looper's take saved as a MIDI
// file, or rendered to a WAV or FLAC file with the sound in use.

#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "core/messagebox.h"
#include "instrument/instrument.h"
#include "instrument/midifile.h"
#include "instrument/takeexport.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace qv::ui {

using qv::audio::Engine;
using qv::instrument::Looper;
using qv::instrument::TakeExportOptions;

namespace {

// The user's music folder, else the home folder, with a name from the date
// and time: takes saved one after another never meet.
QString defaultTakePath(const QString& suffix)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString name = QStringLiteral("Take %1.%2")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")), suffix);
    return QDir(folder).filePath(name);
}

// What the worker and the progress dialog share. The worker writes done
// and finishes with ok and error; the GUI thread reads them once finished
// is true, and asks it to stop with cancelled.
struct ExportJob
{
    std::atomic<double> done{0.0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    bool ok = false;
    QString error;
};

constexpr int progressSteps = 1000;
constexpr int progressPollMs = 50;

} // namespace

void MainWindow::buildTakeEntries()
{
    saveMidiAction = fileMenu->addAction(QString());
    connect(saveMidiAction, &QAction::triggered, this, &MainWindow::chooseMidiFile);
    exportAudioAction = fileMenu->addAction(QString());
    connect(exportAudioAction, &QAction::triggered, this, &MainWindow::chooseAudioFile);
    fileMenu->addSeparator();
    Looper* looper = &instrument.looper();
    const auto followTake = [this, looper] {
        const bool something = !looper->take().isEmpty();
        saveMidiAction->setEnabled(something);
        exportAudioAction->setEnabled(something);
    };
    connect(looper, &Looper::takeChanged, this, followTake);
    connect(looper, &Looper::stateChanged, this, followTake);
    followTake();
}

void MainWindow::retranslateTakeEntries()
{
    saveMidiAction->setText(tr("Save take as &MIDI file..."));
    exportAudioAction->setText(tr("Export take as &audio..."));
}

void MainWindow::chooseMidiFile()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save take as MIDI file"),
                                                      defaultTakePath(QStringLiteral("mid")),
                                                      tr("MIDI files (*.mid)"));
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    saveTakeAsMidi(suffix == QLatin1String("mid") || suffix == QLatin1String("midi") ? path : path + QStringLiteral(".mid"));
}

void MainWindow::chooseAudioFile()
{
    const QString wavFilter = tr("WAV audio (*.wav)");
    const QString flacFilter = tr("FLAC audio (*.flac)");
    QString filter = wavFilter;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export take as audio"),
                                                      defaultTakePath(QStringLiteral("wav")),
                                                      wavFilter + QStringLiteral(";;") + flacFilter, &filter);
    if (path.isEmpty())
        return;
    // The suffix typed decides; without one, the type chosen in the dialog.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav") || suffix == QLatin1String("flac"))
        exportTakeAsAudio(path);
    else
        exportTakeAsAudio(path + (filter == flacFilter ? QStringLiteral(".flac") : QStringLiteral(".wav")));
}

bool MainWindow::saveTakeAsMidi(const QString& path)
{
    Looper& looper = instrument.looper();
    QString error;
    if (!qv::instrument::saveMidiFile(looper.take(), path, error)) {
        qv::core::showWarning(this, tr("Save take as MIDI file"),
                              tr("The take cannot be saved as %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    looper.markSaved();
    return true;
}

bool MainWindow::exportTakeAsAudio(const QString& path)
{
    Looper& looper = instrument.looper();
    TakeExportOptions options;
    options.bankPath = engine->bankPath();
    const QList<qv::audio::SoundEntry>& kits = engine->kits();
    if (engine->currentKit() >= 0 && engine->currentKit() < kits.size()) {
        options.kitBank = kits.at(engine->currentKit()).bank;
        options.kitProgram = kits.at(engine->currentKit()).program;
    }
    for (int level = 0; level < Engine::levelCount; ++level)
        options.levels[std::size_t(level)] = engine->level(Engine::Level(level));
    // At the take's own rate: the file sounds as the take was heard.
    options.sampleRate = looper.take().sampleRate();
    options.format = QFileInfo(path).suffix().compare(QLatin1String("flac"), Qt::CaseInsensitive) == 0
                         ? TakeExportOptions::Format::Flac
                         : TakeExportOptions::Format::Wav;

    QProgressDialog progress(tr("Exporting the take to %1...").arg(QDir::toNativeSeparators(path)), tr("Cancel"), 0,
                             progressSteps, this);
    progress.setWindowTitle(tr("Export take as audio"));
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once: the window takes no input while the export runs.
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    // The worker has copies of all it reads; the job outlives it.
    const auto job = std::make_shared<ExportJob>();
    std::thread worker([job, take = looper.take(), path, options] {
        QString error;
        job->ok = qv::instrument::exportTake(take, path, options, error, [&job](double done) {
            job->done.store(done);
            return !job->cancelled.load();
        });
        job->error = error;
        job->finished.store(true);
    });

    QEventLoop waiting;
    QTimer poll;
    poll.setInterval(progressPollMs);
    connect(&poll, &QTimer::timeout, &waiting, [&] {
        if (progress.wasCanceled())
            job->cancelled.store(true);
        if (job->finished.load()) {
            waiting.quit();
            return;
        }
        progress.setValue(int(job->done.load() * progressSteps));
    });
    poll.start();
    waiting.exec();
    // The program quitting ends every event loop: the export stops with it.
    if (!job->finished.load())
        job->cancelled.store(true);
    worker.join();
    progress.close();

    if (!job->ok) {
        // Cancelled: nothing to say, and no file was left.
        if (!job->error.isEmpty()) {
            qv::core::showWarning(this, tr("Export take as audio"),
                                  tr("The take cannot be exported to %1: %2").arg(QDir::toNativeSeparators(path), job->error));
        }
        return false;
    }
    looper.markSaved();
    return true;
}

} // namespace qv::ui
