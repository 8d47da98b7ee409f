#include "device/librarymessages.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#ifdef QV_HAVE_JACK
#include <jack/jack.h>
#endif
#ifdef QV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace qv::device {

namespace {

// Written from any thread, JACK's real-time threads included: no allocation
// and no lock, only a flag that a second writer at the same moment finds set
// (its message is dropped).
struct LastMessage
{
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    char text[512] = {};
};

LastMessage last;

void keep(const char* text)
{
    if (!text || last.busy.test_and_set(std::memory_order_acquire))
        return;
    std::snprintf(last.text, sizeof last.text, "%s", text);
    last.busy.clear(std::memory_order_release);
}

#ifdef QV_HAVE_JACK
void onJackError(const char* text)
{
    keep(text);
}

void onJackInfo(const char*) {}
#endif

#ifdef QV_HAVE_ALSA
void onAlsaError(const char* file, int line, const char* function, int err, const char* format, ...)
{
    char text[sizeof last.text];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    (void)file;
    (void)line;
    (void)function;
    if (err != 0) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, sizeof text - used, ": %s", snd_strerror(err));
    }
    keep(text);
}
#endif

} // namespace

void takeLibraryMessages()
{
#ifdef QV_HAVE_JACK
    jack_set_error_function(&onJackError);
    jack_set_info_function(&onJackInfo);
#endif
#ifdef QV_HAVE_ALSA
    snd_lib_error_set_handler(&onAlsaError);
#endif
}

QString lastLibraryMessage()
{
    // The GUI thread reads rarely; if a writer is busy right now, the
    // previous text is as good.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!last.busy.test_and_set(std::memory_order_acquire)) {
            const QString text = QString::fromLocal8Bit(last.text);
            last.busy.clear(std::memory_order_release);
            return text;
        }
    }
    return {};
}

} // namespace qv::device
