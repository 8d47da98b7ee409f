/*
 * Turns the MIDI library's error callback into a flag and a report queued to the context object's
 * thread.
 */
#include "device/errorsink.h"

#include <QMetaObject>

namespace qv::device {

void ErrorSink::fail(const std::string& text)
{
    failed.store(true);
    // Errors inside an Opening scope count as an unavailable port, any other as a library problem.
    const Problem kind = opening.load() ? Problem::PortUnavailable : Problem::Library;
    QMetaObject::invokeMethod(
        context, [report = report, kind, message = QString::fromStdString(text)] { report(kind, message); },
        Qt::QueuedConnection);
}

void ErrorSink::onMidiError(RtMidiError::Type type, const std::string& text, void* userData)
{
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
        return;
    static_cast<ErrorSink*>(userData)->fail(text);
}

} // namespace qv::device
