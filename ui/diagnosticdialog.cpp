/*
 * Collects the traffic with the keyboard into a live list, a copyable log and a saved file.
 * `appendMessage` and `appendNote` feed `addLine`, which keeps each line twice: in `pendingLines`
 * as the list shows it, and in `fullLines` as it is copied and saved. A single-shot 25 ms timer
 * then moves the pending lines into the list in one edit. `reportText` builds the header, the top
 * of the clipboard text and the top of the saved file. `refreshHeader` rebuilds that header on
 * device signals, on a language change and on each one-second status tick. An identity request
 * starts a timer that the answer or a disconnect stops; if it runs out, a note is added instead.
 */
#include "ui/diagnosticdialog.h"

#include "core/appinfo.h"
#include "core/messagebox.h"
#include "device/labsupport/identity.h"
#include "device/librarymessages.h"
#include "device/minilabdevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

namespace qv::ui {

namespace {

// Long enough to gather a burst into one update of the list, short enough
// to look live.
constexpr int batchIntervalMs = 25;

// Millisecond resolution, so messages of one burst can still be ordered by eye.
QString timeStamp()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// `qsizetype` is signed; callers pass sizes taken from a `QByteArray` or a constant 1, so the
// conversion to `std::size_t` never sees a negative number.
QString hexText(const char* bytes, qsizetype size)
{
    return fromStd(qv::labsupport::hexBytes(bytes, std::size_t(size)));
}

// "IN " carries a trailing space so both directions are three characters wide and the byte columns
// line up in the fixed-width font.
QString directionText(bool incoming)
{
    return incoming ? QStringLiteral("IN ") : QStringLiteral("OUT");
}

// One message line: time, direction, the bytes as written, meaning.
QString lineOf(const QString& time, bool incoming, const QString& bytes, const QString& meaning)
{
    // Two spaces separate time, direction and bytes; the meaning follows three spaces later only
    // when there is one, so a bare message line ends with its last byte.
    QString line = QStringLiteral("%1  %2  %3").arg(time, directionText(incoming), bytes);
    if (!meaning.isEmpty())
        line += QStringLiteral("   ") + meaning;
    return line;
}

} // namespace

// Widgets are created with `this` as parent, so the dialog owns and deletes them. The status timer
// starts at once, but each tick does nothing until `setStatusSource` is called.
DiagnosticDialog::DiagnosticDialog(qv::device::MiniLabDevice* link, QWidget* parent)
    : QDialog(parent)
    , device(link)
{
    setMinimumSize(760, 480);

    headerLabel = new QLabel(this);
    headerLabel->setWordWrap(true);
    headerLabel->setTextFormat(Qt::RichText);
    headerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    log = new QPlainTextEdit(this);
    log->setReadOnly(true);
    log->setLineWrapMode(QPlainTextEdit::NoWrap);
    log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The list drops its oldest blocks past 5000 by itself; `fullLines` is trimmed separately in
    // `addLine` and `logText` to stay in step with it.
    log->setMaximumBlockCount(maximumLines);
    // Typing in the log is impossible; keep the undo history from holding
    // every line ever shown.
    log->setUndoRedoEnabled(false);

    pauseButton = new QPushButton(this);
    pauseButton->setCheckable(true);
    // Once a second, the status lines would bury the MIDI lines.
    statusCheck = new QCheckBox(this);
    statusCheck->setChecked(false);
    identityButton = new QPushButton(this);
    clearButton = new QPushButton(this);
    copyButton = new QPushButton(this);
    saveButton = new QPushButton(this);
    closeButton = new QPushButton(this);
    // Enter in the dialog must not clear or pause the log.
    for (QPushButton* button : {pauseButton, identityButton, clearButton, copyButton, saveButton, closeButton})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton);
    buttons->addWidget(identityButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(statusCheck);
    buttons->addStretch(1);
    buttons->addWidget(copyButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headerLabel, 0);
    layout->addWidget(log, 1);
    layout->addLayout(buttons);

    // Started only by `addLine` and only when idle, so the first line of a burst starts it, later
    // lines join the same batch, and the list is edited at most once per 25 ms.
    flushTimer = new QTimer(this);
    flushTimer->setSingleShot(true);
    flushTimer->setInterval(batchIntervalMs);
    connect(flushTimer, &QTimer::timeout, this, &DiagnosticDialog::flushLines);

    // All three stores are emptied together, otherwise Copy all or Save would still hold lines the
    // list no longer shows.
    connect(clearButton, &QPushButton::clicked, this, [this] {
        pendingLines.clear();
        fullLines.clear();
        log->clear();
    });
    connect(copyButton, &QPushButton::clicked, this, &DiagnosticDialog::copyAll);
    connect(saveButton, &QPushButton::clicked, this, &DiagnosticDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    identityTimer = new QTimer(this);
    identityTimer->setSingleShot(true);
    identityTimer->setInterval(identityTimeoutMs);
    // Fires only when neither the answer nor a disconnect stopped the timer within
    // `identityTimeoutMs`.
    connect(identityTimer, &QTimer::timeout, this, [this] {
        appendNote(QStringLiteral("No answer to the identity request: the keyboard may be in another mode, or its "
                                  "MIDI output may not be connected to Quavermint. Try DAW mode, or Reconnect."));
    });
    connect(identityButton, &QPushButton::clicked, this, &DiagnosticDialog::askIdentity);
    // Connections exist only for a device present at construction; the `QPointer` becomes null if
    // it is destroyed later, and every use below checks for that.
    if (device) {
        using qv::device::MiniLabDevice;
        // A disconnect ends the wait, so no "no answer" note appears for a keyboard that has left.
        connect(device, &MiniLabDevice::connectedChanged, this, [this](bool connected) {
            if (!connected)
                identityTimer->stop();
            refreshHeader();
        });
        // Connected before the header refresh, so the wait is over by the time the header shows
        // the new identity.
        connect(device, &MiniLabDevice::identityReceived, identityTimer, &QTimer::stop);
        connect(device, &MiniLabDevice::identityReceived, this, &DiagnosticDialog::refreshHeader);
        connect(device, &MiniLabDevice::wrongModeChanged, this, &DiagnosticDialog::refreshHeader);
    }

    statusTimer = new QTimer(this);
    statusTimer->setInterval(1000);
    connect(statusTimer, &QTimer::timeout, this, &DiagnosticDialog::refreshStatus);
    statusTimer->start();

    // Labels first, then the header, which is not touched by `retranslate`.
    retranslate();
    refreshHeader();
}

DiagnosticDialog::~DiagnosticDialog() = default;

void DiagnosticDialog::retranslate()
{
    setWindowTitle(tr("MIDI diagnostic"));
    pauseButton->setText(tr("Pause"));
    pauseButton->setToolTip(tr("Stops adding messages to the list (the keyboard keeps working)."));
    identityButton->setText(tr("Ask the keyboard who it is"));
    identityButton->setToolTip(
        tr("Sends the MIDI identity request: the answer shows the model and the firmware version."));
    clearButton->setText(tr("Clear"));
    statusCheck->setText(tr("Show the audio status every second"));
    statusCheck->setToolTip(
        tr("Adds the sound output's status to the list once a second. The header always shows the latest one."));
    copyButton->setText(tr("Copy all"));
    saveButton->setText(tr("Save..."));
    closeButton->setText(tr("Close"));
}

void DiagnosticDialog::changeEvent(QEvent* event)
{
    // Button texts and the header are rebuilt, and the base class still receives the event.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refreshHeader();
    }
    QDialog::changeEvent(event);
}

bool DiagnosticDialog::isPaused() const
{
    return pauseButton->isChecked();
}

QString DiagnosticDialog::messageLine(const QString& time, bool incoming, const QByteArray& bytes,
                                      const QString& meaning)
{
    // Always every byte; this is the form kept in `fullLines`.
    return lineOf(time, incoming, hexText(bytes.constData(), bytes.size()), meaning);
}

QString DiagnosticDialog::shownMessageLine(const QString& time, bool incoming, const QByteArray& bytes,
                                           const QString& meaning)
{
    // Example: a 40-byte SysEx shows its first 10 bytes (16 − 6), " ... ", its last byte and "(40
    // bytes)"; a message of 16 bytes or fewer is shown whole.
    if (bytes.size() <= shownBytes)
        return messageLine(time, incoming, bytes, meaning);
    // The list does not wrap: the head of the message (its maker and kind),
    // its last byte (F7 when the SysEx is whole) and how long it is.
    const qsizetype head = shownBytes - 6;
    const QString cut = QStringLiteral("%1 ... %2 (%3 bytes)")
                            .arg(hexText(bytes.constData(), head),
                                 hexText(bytes.constData() + bytes.size() - 1, 1))
                            .arg(bytes.size());
    return lineOf(time, incoming, cut, meaning);
}

void DiagnosticDialog::appendMessage(bool incoming, const QByteArray& bytes, const QString& meaning)
{
    if (isPaused())
        return;
    // One time stamp for both forms, so the shown and the saved line of a message agree.
    const QString time = timeStamp();
    // A long message is shown cut short; copied and saved whole.
    addLine(messageLine(time, incoming, bytes, meaning),
            bytes.size() > shownBytes ? shownMessageLine(time, incoming, bytes, meaning) : QString());
}

void DiagnosticDialog::appendNote(const QString& text)
{
    addLine(QStringLiteral("%1  ---  %2").arg(timeStamp(), text));
}

void DiagnosticDialog::addLine(const QString& line, const QString& shown)
{
    // Without a shown form, the list and the saved log get the same text.
    pendingLines.append(shown.isEmpty() ? line : shown);
    fullLines.append(line);
    // Trimmed in steps, not at every line of a burst; the list keeps its own
    // cap.
    if (fullLines.size() >= maximumLines + maximumLines / 10)
        fullLines.remove(0, fullLines.size() - maximumLines);
    // A running timer is left alone: restarting it on each line would postpone the flush for as
    // long as a burst lasts.
    if (!flushTimer->isActive())
        flushTimer->start();
}

void DiagnosticDialog::askIdentity()
{
    // Both refusals leave a note in the log rather than failing silently.
    if (!device || !device->isConnected()) {
        appendNote(QStringLiteral("Identity request not sent: no keyboard is connected."));
        return;
    }
    if (device->outputPortName().isEmpty()) {
        appendNote(QStringLiteral("Identity request not sent: Quavermint has no MIDI output to the keyboard."));
        return;
    }
    device->requestIdentity();
    // A second click while waiting restarts the full wait from now.
    identityTimer->start();
}

bool DiagnosticDialog::awaitingIdentity() const
{
    return identityTimer->isActive();
}

void DiagnosticDialog::setIdentityTimeoutForTest(int ms)
{
    identityTimer->setInterval(ms);
}

void DiagnosticDialog::flushLines()
{
    // Stopped because `logText` calls this directly too, and an empty list would make a later
    // timeout pointless.
    flushTimer->stop();
    if (pendingLines.isEmpty())
        return;
    // Lines the cap would drop at once need not be laid out first.
    if (pendingLines.size() > maximumLines)
        pendingLines.remove(0, pendingLines.size() - maximumLines);
    // One edit for the whole batch; the list follows the new lines only when
    // it was showing the end, so a user reading back is not pulled away.
    log->appendPlainText(pendingLines.join(QLatin1Char('\n')));
    pendingLines.clear();
}

QString DiagnosticDialog::logText()
{
    // Flushes first, so the pending lines are included. Between trims `fullLines` can hold up to
    // 5499 lines; cutting it to 5000 here matches the list's cap.
    flushLines();
    if (fullLines.size() > maximumLines)
        fullLines.remove(0, fullLines.size() - maximumLines);
    return fullLines.join(QLatin1Char('\n'));
}

void DiagnosticDialog::setStatusSource(StatusSource source)
{
    statusSource = std::move(source);
}

void DiagnosticDialog::refreshStatus()
{
    // Without a source there is no status line in the header or the log.
    if (!statusSource)
        return;
    statusText = statusSource();
    // The header is refreshed on every tick, even while paused or with the check box off.
    refreshHeader();
    // An empty status (the engine already gone) says nothing worth a line.
    if (!isPaused() && statusCheck->isChecked() && !statusText.isEmpty())
        appendNote(statusText);
}

QString DiagnosticDialog::reportText() const
{
    QString text = QStringLiteral("Quavermint %1 (%2) - %3 %4\n")
                       .arg(qv::displayVersion(), qv::applicationVersion(), QSysInfo::prettyProductName(),
                            QSysInfo::currentCpuArchitecture());
    // Lists the MIDI services this build can use, not the one in use.
    text += QStringLiteral("MIDI: %1\n")
                .arg(qv::device::MiniLabDevice::compiledMidiApis().join(QStringLiteral(", ")));
    // What JACK or ALSA last complained about, which they would otherwise
    // have printed where nobody looks.
    const QString libraryError = qv::device::lastLibraryMessage().trimmed();
    if (!libraryError.isEmpty())
        text += QStringLiteral("Last library error: %1\n").arg(libraryError);
    if (!statusText.isEmpty())
        text += statusText + QLatin1Char('\n');
    // A destroyed device reads as null through the `QPointer`, which reports "none" just as a
    // disconnected one does.
    if (device && device->isConnected()) {
        const QString output = device->outputPortName();
        text += QStringLiteral("Device: %1, in \"%2\", out \"%3\"%4%5\n")
                    .arg(device->modelName(), device->inputPortName(),
                         output.isEmpty() ? QStringLiteral("-") : output,
                         device->sharesAudioClient() ? QStringLiteral(", on the sound output's JACK client")
                                                     : QString(),
                         device->isWrongMode() ? QStringLiteral(" (not in DAW mode)") : QString());
        const qv::labsupport::DeviceIdentity identity = device->identity();
        // Without a valid identity the line is left out rather than showing empty fields.
        if (identity.valid) {
            text += QStringLiteral("Identity: maker %1, family %2, model %3, version bytes %4\n")
                        .arg(fromStd(qv::labsupport::hexBytes(identity.makerId.data(),
                                                              std::size_t(identity.makerIdLength))))
                        .arg(identity.family)
                        .arg(identity.model)
                        .arg(fromStd(qv::labsupport::versionText(identity)));
        }
    } else {
        text += QStringLiteral("Device: none\n");
    }
    // The empty line that ends the report also separates it from the log in copied and saved text.
    text += QLatin1Char('\n');
    return text;
}

void DiagnosticDialog::refreshHeader()
{
    // The label shows rich text, so the report is HTML-escaped; a port name with '<' or '&' then
    // appears literally. Trimming drops the report's closing empty line.
    headerLabel->setText(reportText().trimmed().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
}

void DiagnosticDialog::copyAll()
{
    // The report is built fresh here, not taken from the header, so it reflects the state at the
    // moment of copying.
    QApplication::clipboard()->setText(reportText() + logText());
    // After the copy, so that the note is not in it.
    appendNote(tr("Copied to the clipboard"));
}

QString DiagnosticDialog::proposedFileName(const QDateTime& when)
{
    // Names are to the second, so two saves within one second propose the same file name.
    return QStringLiteral("quavermint-midi-%1.txt").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString DiagnosticDialog::saveFolder()
{
    // The platform may name a download folder that was never created.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // An empty location also falls back to the home folder.
    if (!downloads.isEmpty() && QDir(downloads).exists())
        return downloads;
    return QDir::homePath();
}

void DiagnosticDialog::save()
{
    const QString proposed = QDir(saveFolder()).filePath(proposedFileName(QDateTime::currentDateTime()));
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save the MIDI diagnostic"), proposed, tr("Text files (*.txt)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    saveTo(path);
}

bool DiagnosticDialog::saveTo(const QString& path)
{
    // The trailing newline ends the last log line; in Text mode the newlines are written as the
    // platform's line endings.
    const QByteArray content = (reportText() + logText() + QLatin1Char('\n')).toUtf8();
    // The text goes to a temporary file that replaces the old one only when
    // complete: a full disk or a read-only folder leaves an existing file as
    // it was.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    // Each step runs only if the previous one succeeded, so `errorString` describes the first
    // failure.
    written = written && file.write(content) == content.size();
    written = written && file.commit();
    if (!written) {
        // Read before `cancelWriting`, so the cause of the failure is kept for the warning.
        const QString error = file.errorString();
        file.cancelWriting();
        qv::core::showWarning(this, tr("MIDI diagnostic"),
                              tr("Could not write %1: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // Added after the write, so the note is not in the saved file itself.
    appendNote(tr("Saved to %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

} // namespace qv::ui
