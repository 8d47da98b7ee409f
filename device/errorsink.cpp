#include "device/errorsink.h"

#include <QMetaObject>

namespace qv::device {

void ErrorSink::fail(const std::string& text)
{
    failed.store(true);
    QMetaObject::invokeMethod(
        context, [report = report, message = QString::fromStdString(text)] { report(message); },
        Qt::QueuedConnection);
}

void ErrorSink::onMidiError(RtMidiError::Type type, const std::string& text, void* userData)
{
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING)
        return;
    static_cast<ErrorSink*>(userData)->fail(text);
}

} // namespace qv::device
