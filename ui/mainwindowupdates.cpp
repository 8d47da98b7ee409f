// The update entries of the main window's "&Help" menu, the silent check
// after start-up, and the presenter that shows what the checks find.

#include "ui/mainwindow.h"

#include "ui/updatepresenter.h"
#include "update/updater.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace qv::ui {

void MainWindow::buildUpdateEntries()
{
    new UpdatePresenter(*updater, this);

    // First in the menu, above the separator buildHelpMenu() leaves there.
    QAction* first = helpMenu->actions().value(0);
    checkUpdatesAction = new QAction(helpMenu);
    autoCheckAction = new QAction(helpMenu);
    autoCheckAction->setCheckable(true);
    autoCheckAction->setChecked(qv::update::Updater::autoCheckEnabled());
    helpMenu->insertAction(first, checkUpdatesAction);
    helpMenu->insertAction(first, autoCheckAction);

    connect(checkUpdatesAction, &QAction::triggered, updater,
            [this] { updater->check(qv::update::CheckTrigger::User); });
    connect(autoCheckAction, &QAction::toggled, this, &qv::update::Updater::setAutoCheckEnabled);
}

void MainWindow::retranslateUpdateEntries()
{
    checkUpdatesAction->setText(tr("Check for &updates..."));
    autoCheckAction->setText(tr("Check for updates at start-up"));
}

void MainWindow::scheduleStartupCheck()
{
    // A user who has checked already has seen the answer.
    QTimer::singleShot(3000, updater, [this] {
        if (!updater->hasChecked())
            updater->checkAtStartup();
    });
}

} // namespace qv::ui
