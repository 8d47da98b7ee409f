// The sound-bank entries of the "&File" menu: choosing a bank file, which
// the engine loads at once and remembers, and opening the user's own sound
// folder.

#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "core/messagebox.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace qv::ui {

using qv::audio::Engine;

namespace {

// FluidSynth reads .sf3 banks (Ogg Vorbis samples) when it is built with
// libsndfile, as Debian's is.
const QString bankPatterns = QStringLiteral("*.sf2 *.SF2 *.sf3 *.SF3");

} // namespace

void MainWindow::buildBankEntries()
{
    soundBankAction = fileMenu->addAction(QString());
    connect(soundBankAction, &QAction::triggered, this, &MainWindow::chooseSoundBank);
    soundFolderAction = fileMenu->addAction(QString());
    connect(soundFolderAction, &QAction::triggered, this, &MainWindow::openSoundFolder);
    fileMenu->addSeparator();
}

void MainWindow::retranslateBankEntries()
{
    soundBankAction->setText(tr("Sound &bank..."));
    soundFolderAction->setText(tr("Open sound &folder"));
}

void MainWindow::chooseSoundBank()
{
    // Where the bank in use is, else the user's own folder once it exists.
    QString start = QFileInfo(engine->bankPath()).absolutePath();
    if (engine->bankPath().isEmpty()) {
        start = QFileInfo::exists(Engine::userSoundFolder()) ? Engine::userSoundFolder() : QDir::homePath();
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Choose a sound bank"), start,
                                                      tr("SoundFont banks (%1)").arg(bankPatterns));
    if (!path.isEmpty())
        loadSoundBank(path);
}

bool MainWindow::loadSoundBank(const QString& path)
{
    QString error;
    if (engine->chooseBank(path, error))
        return true;
    QString text = tr("The sound bank %1 cannot be loaded: %2").arg(QDir::toNativeSeparators(path), error);
    if (!engine->bankName().isEmpty())
        text += QLatin1Char('\n') + tr("Quavermint keeps playing %1.").arg(engine->bankName());
    qv::core::showWarning(this, tr("Sound bank"), text);
    return false;
}

void MainWindow::openSoundFolder()
{
    const QString folder = Engine::userSoundFolder();
    // Nothing to report when no file manager opens: the folder is there
    // either way, and the README names it.
    QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace qv::ui
