// What one failed open of the audio output costs when there is no audio
// server at all: the engine retries every 3 s for as long as that lasts, so
// anything an attempt leaves behind piles up over hours.
//
//     bench_outputretry [attempts]
//
// Prints the process's open file descriptors and resident memory every 25
// attempts. Target: both flat (descriptors equal, memory within 1 MB of the
// figure after the first 25 attempts, when the libraries' one-time set-up is
// done). Exit code 0 target met, 1 missed, 2 an output opened (a server is
// there, nothing to measure).

#include "audio/audiooutput.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()) - 1;
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const int attempts = argc > 1 ? std::atoi(argv[1]) : 200;
    // No JACK server of this name exists, and none may be started for us;
    // PulseAudio finds no server without one running for this user.
    setenv("JACK_DEFAULT_SERVER", "quavermint-bench-absent", 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);

    qv::audio::AudioOutput output([](float* out, std::uint32_t frames) { std::fill_n(out, frames * 2, 0.0f); },
                                  [](const QByteArray&) {});
    int baseFds = 0;
    long baseKb = 0;
    int lastFds = 0;
    long lastKb = 0;
    std::printf("attempt  fds  rss_kb\n");
    for (int i = 1; i <= attempts; ++i) {
        QByteArray error;
        if (output.open(error, 256)) {
            std::printf("an output opened on %s: a server is running, nothing to measure\n",
                        output.backendName().constData());
            return 2;
        }
        if (i == 1)
            std::printf("open fails with: %s (noDevice %d)\n", error.constData(), int(output.noDevice()));
        if (i % 25 == 0) {
            lastFds = openDescriptors();
            lastKb = residentKb();
            if (i == 25) {
                baseFds = lastFds;
                baseKb = lastKb;
            }
            std::printf("%7d  %3d  %6ld\n", i, lastFds, lastKb);
            std::fflush(stdout);
        }
    }
    const bool flat = lastFds == baseFds && lastKb - baseKb <= 1024;
    std::printf("after %d attempts: %+d descriptors, %+ld kB since attempt 25: %s\n", attempts, lastFds - baseFds,
                lastKb - baseKb, flat ? "flat (target met)" : "growing (target missed)");
    return flat ? 0 : 1;
}
