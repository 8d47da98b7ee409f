// The "&Help" menu of the main window and the About box.

#include "ui/mainwindow.h"

#include "audio/engine.h"
#include "core/appinfo.h"
#include "core/links.h"

#include <QAction>
#include <QDesktopServices>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace qv::ui {

namespace {

// Turns the Latin-1 address into a URL and hands it to the desktop; what openUrl returns is not
// checked.
void openAddress(const char* address)
{
    // Nothing to report when no browser opens: the address is public.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(address)));
}

} // namespace

// Every entry starts with an empty text, so retranslateHelpMenu must run before the menu is seen;
// retranslate() calls it. buildMenus calls buildUpdateEntries after this, and those entries land
// above the separator.
void MainWindow::buildHelpMenu()
{
    helpMenu = menuBar()->addMenu(QString());
    // The update entries go first, above this separator
    // (buildUpdateEntries()).
    helpMenu->addSeparator();
    reportProblemAction = helpMenu->addAction(QString());
    connect(reportProblemAction, &QAction::triggered, this, [] { openAddress(qv::core::issuesAddress); });
    aboutAction = helpMenu->addAction(QString());
    // With this role, Qt may move the entry to the platform's application menu (as on macOS),
    // where it still calls showAbout.
    aboutAction->setMenuRole(QAction::AboutRole);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::retranslateHelpMenu()
{
    helpMenu->setTitle(tr("&Help"));
    reportProblemAction->setText(tr("&Report a problem..."));
    aboutAction->setText(tr("&About Quavermint"));
}

// Modal through exec(): returns only when the box closes. The text is rich: a version heading,
// then the credits with the home page link for %1 and the bank's name for %2.
void MainWindow::showAbout()
{
    QMessageBox box(this);
    box.setWindowTitle(tr("About Quavermint"));
    box.setIconPixmap(QIcon(qv::iconResource()).pixmap(96, 96));
    box.setTextFormat(Qt::RichText);
    box.setTextInteractionFlags(Qt::TextBrowserInteraction);
    const QString home = QString::fromLatin1(qv::core::homePageAddress);
    const QString credits = tr("<p>Free software for the Arturia MiniLab 3: sounds, looper and recording.</p>"
                               "<p>Source code, downloads and help: %1</p>"
                               "<p>Uses Qt (LGPL), FluidSynth (LGPL), labsupport (BSD-2-Clause) by the Quavermint developers, "
                               "RtMidi (MIT-like licence) by Gary P. Scavone, miniaudio (public domain) by David Reid "
                               "and libsndfile (LGPL) by Erik de Castro Lopo. "
                               "Sound bank: %2. MiniLab is a trademark of Arturia; Quavermint is not affiliated with Arturia.</p>");
    // The bank is the user's choice, and its name is the bank's own text.
    const QString bankName = engine->bankName().isEmpty() ? tr("none loaded") : engine->bankName();
    // The home address is both the link's target and its visible text. The bank name is
    // HTML-escaped, so a name holding "<" or "&" shows as written rather than as markup.
    box.setText(QStringLiteral("<h3>Quavermint %1</h3>").arg(qv::displayVersion())
                + credits.arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(home), bankName.toHtmlEscaped()));
    // Default and escape button at once, so both Enter and Escape close the box.
    QPushButton* close = box.addButton(tr("Close"), QMessageBox::AcceptRole);
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
}

} // namespace qv::ui
