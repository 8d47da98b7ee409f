#pragma once

// Helpers for the tests of the main window's menus.

#include "ui/mainwindow.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QUrl>

// The menu of the window's menu bar with that title (mnemonic included).
inline QMenu* menuWithTitle(const MainWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Receives what a menu entry asks the desktop to open, in place of the
// browser: QDesktopServices::setUrlHandler("https", &catcher, "open").
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};
