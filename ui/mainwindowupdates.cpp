// The update entries of the main window's "&Help" menu and the silent check
// after start-up.

#include "ui/mainwindow.h"

#include "update/updater.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

void MainWindow::buildUpdateEntries()
{
    if (!helpMenu)
        helpMenu = menuBar()->addMenu(QString());
    // The update entries come first, above whatever else the menu holds.
    QAction* first = helpMenu->actions().value(0);
    checkUpdatesAction = new QAction(helpMenu);
    autoCheckAction = new QAction(helpMenu);
    autoCheckAction->setCheckable(true);
    autoCheckAction->setChecked(Updater::autoCheckEnabled());
    helpMenu->insertAction(first, checkUpdatesAction);
    helpMenu->insertAction(first, autoCheckAction);
    // A menu hides a separator with nothing below it.
    helpMenu->insertSeparator(first);

    connect(checkUpdatesAction, &QAction::triggered, updater, [this] { updater->check(false); });
    connect(autoCheckAction, &QAction::toggled, this, &Updater::setAutoCheckEnabled);
}

void MainWindow::retranslateUpdateEntries()
{
    helpMenu->setTitle(tr("&Help"));
    checkUpdatesAction->setText(tr("Check for &updates..."));
    autoCheckAction->setText(tr("Check for updates at start-up"));
}

void MainWindow::scheduleStartupCheck()
{
    QTimer::singleShot(3000, updater, [this] { updater->checkAtStartup(); });
}
