/*
 * Shows modal plain-text message boxes through one helper that replaces Qt's standard buttons with
 * a single OK button taken from the program's own translations.
 */
#include "core/messagebox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace qv::core {

namespace {

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                 const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QCoreApplication::translate("Dialogs", "OK"),
                                    QMessageBox::AcceptRole);
    // The one button is both default and escape button, so Enter, Escape and closing the window
    // all end exec() the same way.
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

void showInformation(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Information, title, text);
}

void showWarning(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Warning, title, text);
}

} // namespace qv::core
