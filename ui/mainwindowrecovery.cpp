// The take an earlier run left unsaved: the recovery journal keeps the take
// being played, and at start-up the window offers back what a crash or a
// power cut left in it.

#include "ui/mainwindow.h"

#include "instrument/instrument.h"
#include "instrument/looper.h"
#include "instrument/takerecovery.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace qv::ui {

using qv::instrument::TakeRecovery;

void MainWindow::startTakeRecovery()
{
    takeRecovery = new TakeRecovery(instrument.looper(), TakeRecovery::defaultPath(), this);
    connect(takeRecovery, &TakeRecovery::logNote, this, &MainWindow::appendDiagnosticNote);
    // Once the window is up, over it.
    QTimer::singleShot(0, this, &MainWindow::offerRecoveredTake);
}

void MainWindow::offerRecoveredTake()
{
    std::optional<qv::instrument::Take> take = takeRecovery->readOld();
    if (!take)
        return;
    // Over the window, without holding up its start: the keyboard plays
    // while the question waits.
    auto* box = new QMessageBox(QMessageBox::Question, QCoreApplication::translate("TakeRecovery", "Unsaved take"),
                                QCoreApplication::translate(
                                    "TakeRecovery", "Quavermint closed before your last take was saved. Restore it?"),
                                QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    QPushButton* restore = box->addButton(QCoreApplication::translate("TakeRecovery", "Restore"), QMessageBox::AcceptRole);
    QPushButton* discard = box->addButton(QCoreApplication::translate("TakeRecovery", "Discard"), QMessageBox::DestructiveRole);
    box->setDefaultButton(restore);
    // Closing the box loses nothing: the take comes back, and can be cleared.
    box->setEscapeButton(restore);
    connect(box, &QMessageBox::finished, this, [this, box, discard, recovered = std::move(*take)] {
        if (box->clickedButton() == discard) {
            takeRecovery->discardOld();
            return;
        }
        // The journal keeps it again, as this run's take, until it is saved
        // or cleared.
        instrument.looper().restore(recovered);
        takeRecovery->writeNow();
    });
    box->open();
}

} // namespace qv::ui
