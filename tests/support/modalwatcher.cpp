/*
 * Polls every 20 ms for the active application-modal dialog, records it and closes it. The main
 * timer calls look(), which notes the dialog in seen, runs the test's handler on it and rejects it
 * if it is still open. While the handler runs, overTimer calls lookOver(), which notes any other
 * modal dialog in stacked and rejects it. The handled pointer links the two: it stops look() from
 * re-entering and tells lookOver() which dialog to leave alone.
 */
#include "tests/support/modalwatcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>

namespace qv::testsupport {

ModalWatcher::ModalWatcher(QObject* parent)
    : QObject(parent)
    , timer(new QTimer(this))
    , overTimer(new QTimer(this))
{
    timer->setInterval(20);
    connect(timer, &QTimer::timeout, this, &ModalWatcher::look);
    timer->start();
    // A timer does not fire again while its own slot runs, as it does for
    // as long as a handler: a second one watches meanwhile.
    overTimer->setInterval(20);
    connect(overTimer, &QTimer::timeout, this, &ModalWatcher::lookOver);
}

ModalWatcher::Seen ModalWatcher::describe(const QDialog* dialog)
{
    Seen entry{QStringLiteral("dialog"), dialog->windowTitle(), QString()};
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog)) {
        entry.text = box->text();
        // A message box with NoIcon keeps the kind "dialog", though its text is still taken.
        switch (box->icon()) {
        case QMessageBox::Information: entry.kind = QStringLiteral("information"); break;
        case QMessageBox::Warning: entry.kind = QStringLiteral("warning"); break;
        case QMessageBox::Question: entry.kind = QStringLiteral("question"); break;
        case QMessageBox::Critical: entry.kind = QStringLiteral("critical"); break;
        case QMessageBox::NoIcon: break;
        }
    }
    return entry;
}

void ModalWatcher::lookOver()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Skips the dialog the handler is working on, so that only boxes opened over it are rejected.
    if (!dialog || dialog == handled || !dialog->isVisible() || qobject_cast<QProgressDialog*>(dialog))
        return;
    stacked << describe(dialog);
    dialog->reject();
}

void ModalWatcher::look()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || qobject_cast<QProgressDialog*>(dialog))
        return;
    // Set only while a handler runs, so a value here means look() was entered again from inside
    // that handler's event loop.
    if (handled)
        return;

    seen << describe(dialog);

    handled = dialog;
    overTimer->start();
    if (handler)
        handler(dialog);
    overTimer->stop();
    handled = nullptr;
    if (dialog->isVisible())
        dialog->reject();
}

} // namespace qv::testsupport
