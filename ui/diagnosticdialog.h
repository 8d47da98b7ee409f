#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QByteArray;
class QCheckBox;
class QDateTime;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qv::device {
class MiniLabDevice;
}

namespace qv::ui {

// The program's live log while it is open: every MIDI message exchanged with
// the controller with its meaning, time-stamped notes (problems, connection
// changes, the audio status every second), and a report on the program, the
// MIDI service, the audio and the connected device. It can pause the list,
// ask the controller for its identity, copy everything and save it to a file.
//
// Lines are gathered and added to the list in batches on a short timer, so a
// controller sending thousands of messages a second costs one update of the
// list per batch instead of one per message. GUI thread only.
class DiagnosticDialog : public QDialog
{
    Q_OBJECT

public:
    using StatusSource = std::function<QString()>;

    static constexpr int maximumLines = 5000;
    // A message longer than this is shown cut short in the list, so that
    // its meaning stays in view; Copy all and Save... keep every byte.
    static constexpr int shownBytes = 16;
    // How long the keyboard has to answer the identity request.
    static constexpr int identityTimeoutMs = 2000;

    // `device` may be null; the dialog copes with it going away first.
    explicit DiagnosticDialog(qv::device::MiniLabDevice* device, QWidget* parent = nullptr);
    ~DiagnosticDialog() override;

    void appendMessage(bool incoming, const QByteArray& bytes, const QString& meaning);
    // Added even while paused.
    void appendNote(const QString& text);
    // Called every second for the status line; it must cope with whatever
    // it reads from having gone.
    void setStatusSource(StatusSource source);

    // The report that heads the header, Copy all and the saved file; every
    // line ends with a newline, and an empty line ends the report.
    QString reportText() const;
    // The whole log as copied and saved, lines still waiting for the next
    // batch included; long messages keep all their bytes here.
    QString logText();
    // The line of a message as saved, and as the list shows it.
    static QString messageLine(const QString& time, bool incoming, const QByteArray& bytes, const QString& meaning);
    static QString shownMessageLine(const QString& time, bool incoming, const QByteArray& bytes,
                                    const QString& meaning);
    // Writes the report and the log to `path`, replacing it only once the
    // whole text is on disk; a warning box tells of a failure.
    bool saveTo(const QString& path);

    // "quavermint-midi-yyyyMMdd-HHmmss.txt" for `when`.
    static QString proposedFileName(const QDateTime& when);
    // The user's download folder, or the home folder when there is none.
    static QString saveFolder();

    // An identity request was sent and neither its answer nor the note
    // that it did not come is there yet.
    bool awaitingIdentity() const;
    // Test seam: a shorter wait for the identity reply.
    void setIdentityTimeoutForTest(int ms);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void refreshHeader();
    void refreshStatus();
    void addLine(const QString& line, const QString& shown = QString());
    void askIdentity();
    void flushLines();
    void copyAll();
    void save();
    bool isPaused() const;

    QPointer<qv::device::MiniLabDevice> device;
    StatusSource statusSource;
    QString statusText;

    QLabel* headerLabel = nullptr;
    QPlainTextEdit* log = nullptr;
    QPushButton* pauseButton = nullptr;
    QPushButton* identityButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
    // Off: the status goes to the header only, not into the list every second.
    QCheckBox* statusCheck = nullptr;
    QTimer* statusTimer = nullptr;
    // Runs from an identity request until its answer.
    QTimer* identityTimer = nullptr;
    // Lines waiting for the next batch as the list shows them, and the timer
    // that adds them.
    QStringList pendingLines;
    QTimer* flushTimer = nullptr;
    // Every line of the list as copied and saved, in step with the list.
    QStringList fullLines;
};

} // namespace qv::ui
