#pragma once

// Helpers for the tests of the main window.

#include "device/minilabdevice.h"
#include "instrument/instrument.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>

// The menu of the window's menu bar with that title (mnemonic included).
inline QMenu* menuWithTitle(const qv::ui::MainWindow& window, const QString& title)
{
    for (QAction* action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The instrument's controller link, looking only at the test's JACK server.
inline qv::device::MiniLabDevice* linkOf(qv::instrument::Instrument& instrument)
{
    qv::device::MiniLabDevice* device = &instrument.device();
    device->setMidiApisForTest({QStringLiteral("Jack")});
    return device;
}
