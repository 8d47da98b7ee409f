#pragma once

#include <QString>

class QWidget;

namespace qv::core {

// Modal message boxes with a single "OK" button translated by the program's
// own translations (context "Dialogs"), so the button speaks the interface
// language whatever Qt's own translations hold. The text is shown as plain
// text: markup in it is shown as written.
void showInformation(QWidget* parent, const QString& title, const QString& text);
void showWarning(QWidget* parent, const QString& title, const QString& text);

} // namespace qv::core
