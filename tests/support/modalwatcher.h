#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QDialog;
class QTimer;

namespace qv::testsupport {

// Finds the application-modal dialogs and message boxes a test provokes,
// notes them and closes them, so no test waits on a box nobody sees.
// Progress dialogs are left alone: the test drives them itself.
//
//     ModalWatcher watcher;
//     watcher.setHandler([](QDialog* dialog) { ... inspect, click ... });
//     ... provoke the box ...
//     QTRY_COMPARE(watcher.seen.size(), 1);
//
// The handler runs inside the dialog's own event loop; whatever it leaves
// open is rejected afterwards. A dialog that opens over the one being
// handled is noted in stacked and rejected at once, so that a test sees it
// rather than hangs on it.
class ModalWatcher : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString kind; // "information", "warning", "question", "critical" or "dialog"
        QString title;
        QString text; // a message box's text; empty for other dialogs
    };

    explicit ModalWatcher(QObject* parent = nullptr);

    void setHandler(std::function<void(QDialog*)> handler) { this->handler = std::move(handler); }

    QList<Seen> seen;
    QList<Seen> stacked;

private:
    static Seen describe(const QDialog* dialog);
    void look();
    void lookOver();

    QTimer* timer = nullptr;
    QTimer* overTimer = nullptr;
    std::function<void(QDialog*)> handler;
    QDialog* handled = nullptr;
};

} // namespace qv::testsupport
