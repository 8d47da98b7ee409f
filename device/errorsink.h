#pragma once

#include "device/problem.h"

#include <rtmidi/RtMidi.h>

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace qv::device {

// Where the error callback of the MIDI library's objects reports: once it is
// set, the library reports an error there (a failed send's included) instead
// of printing it on stderr and raising it.
//
// The callback may run on any thread: the library's own, or synchronously
// inside a call into the library (open, send). It ignores warnings, sets
// failed and posts report(text) to the thread of context (a context deleted
// first cancels the post). It touches nothing else. An object made by make()
// must go before its sink.
struct ErrorSink
{
    using Report = std::function<void(Problem kind, const QString& message)>;

    ErrorSink(QObject* context, Report report) : context(context), report(std::move(report)) {}
    ErrorSink(const ErrorSink&) = delete;
    ErrorSink& operator=(const ErrorSink&) = delete;

    // What the callback does with an error; also for a failure that a test
    // makes up.
    void fail(const std::string& text);

    // Marks the calls that open a port, on the thread that makes them.
    class Opening
    {
    public:
        explicit Opening(ErrorSink& sink)
            : sink(sink)
        {
            sink.opening.store(true);
        }
        ~Opening() { sink.opening.store(false); }
        Opening(const Opening&) = delete;
        Opening& operator=(const Opening&) = delete;

    private:
        ErrorSink& sink;
    };

    // A new object of the library reporting here; null, with the library's
    // reason in error, when the library refuses.
    template <typename Midi, typename... Args>
    std::unique_ptr<Midi> make(QString* error, Args... args)
    {
        std::unique_ptr<Midi> midi;
        try {
            midi = std::make_unique<Midi>(args...);
        } catch (const RtMidiError& e) {
            if (error)
                *error = QString::fromStdString(e.getMessage());
            return nullptr;
        }
        midi->setErrorCallback(&ErrorSink::onMidiError, this);
        return midi;
    }

    QObject* const context;
    const Report report;
    // Lets a send find out that the library reported its failure through the
    // callback instead of raising it.
    std::atomic<bool> failed{false};
    std::atomic<bool> opening{false};

private:
    static void onMidiError(RtMidiError::Type type, const std::string& text, void* userData);
};

} // namespace qv::device
