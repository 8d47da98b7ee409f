/*
 * Listens to another JACK client's two audio outputs through a private client with two inputs and
 * measures them in the realtime process callback: frames since restart, the absolute peak of each
 * channel and onset frames. The control thread and the audio thread coordinate through two
 * counters. restart() bumps requested, and the callback zeroes its measurements when handled
 * differs, then catches up. The readers report zero or an empty list until handled equals
 * requested. Onset frames are written only by the callback and published through onsetCount with a
 * release store and an acquire load.
 */
#include "jackcapture.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

QStringList takeJackNames(const char** names)
{
    QStringList list;
    if (!names)
        return list;
    // The list ends with a null pointer and is freed with jack_free.
    for (const char** name = names; *name; ++name)
        list << QString::fromUtf8(*name);
    jack_free(names);
    return list;
}

JackCapture::JackCapture() = default;

JackCapture::~JackCapture()
{
    close();
}

void JackCapture::close()
{
    if (client)
        jack_client_close(client);
    client = nullptr;
    inputs[0] = inputs[1] = nullptr;
}

bool JackCapture::connectTo(const QByteArray& sourceClient)
{
    close();
    sources.clear();
    jack_status_t status{};
    // The process id makes the name unique per process; with JackUseExactName a clash makes the
    // open fail instead of renaming the client.
    const QByteArray name = "qvcapture-" + QByteArray::number(QCoreApplication::applicationPid());
    client = jack_client_open(name.constData(), JackOptions(JackNoStartServer | JackUseExactName), &status);
    if (!client)
        return false;
    inputs[0] = jack_port_register(client, "left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    inputs[1] = jack_port_register(client, "right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    if (!inputs[0] || !inputs[1])
        return false;
    jack_set_process_callback(client, &JackCapture::process, this);
    if (jack_activate(client) != 0)
        return false;

    // A regular expression: "^synth:" matches the ports of client synth but not those of synth2.
    const QByteArray pattern = "^" + sourceClient + ":";
    sources = takeJackNames(jack_get_ports(client, pattern.constData(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput));
    // Exactly two outputs are required; jack_get_ports' order decides which one feeds left and
    // which right.
    if (sources.size() != 2)
        return false;
    for (int i = 0; i < 2; ++i) {
        if (jack_connect(client, sources[i].toUtf8().constData(), jack_port_name(inputs[i])) != 0)
            return false;
    }
    restart();
    return true;
}

void JackCapture::restart()
{
    // Only signals the request; the reset itself happens in process(), so fields without atomics
    // are written by the audio thread alone.
    requested.fetch_add(1);
}

std::uint64_t JackCapture::frames() const
{
    return handled.load() == requested.load() ? captured.load() : 0;
}

float JackCapture::peak(int channel) const
{
    return handled.load() == requested.load() ? peaks[channel].load() : 0.0f;
}

QList<std::uint64_t> JackCapture::onsets() const
{
    QList<std::uint64_t> found;
    if (handled.load() != requested.load())
        return found;
    const int count = onsetCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        found << onsetFrames[i];
    return found;
}

// The callback decides quietRun and armed per frame, from the louder of the two channels, so a
// frame that the quiet-run count has armed counts as an onset as soon as it passes loud. With
// frames 0 to 239 below quiet and frame 240 at 0.2, the onset is 240. Levels between quiet and
// loud reset the quiet run without triggering an onset.
int JackCapture::process(jack_nframes_t frames, void* arg)
{
    auto* self = static_cast<JackCapture*>(arg);
    const int wanted = self->requested.load();
    if (self->handled.load() != wanted) {
        self->peaks[0].store(0.0f);
        self->peaks[1].store(0.0f);
        self->captured.store(0);
        self->onsetCount.store(0);
        self->quietRun = 0;
        self->armed = false;
        self->handled.store(wanted);
    }
    const auto* left = static_cast<const float*>(jack_port_get_buffer(self->inputs[0], frames));
    const auto* right = static_cast<const float*>(jack_port_get_buffer(self->inputs[1], frames));
    const std::uint64_t start = self->captured.load();
    for (jack_nframes_t i = 0; i < frames; ++i) {
        const float level = std::max(std::fabs(left[i]), std::fabs(right[i]));
        // A note's first frames rise through the levels between.
        if (self->quietRun >= quietFrames)
            self->armed = true;
        if (level > loud && self->armed) {
            self->armed = false;
            // Only this thread changes the count, so a relaxed load is enough; the release store
            // makes the frame value visible before the new count.
            const int count = self->onsetCount.load(std::memory_order_relaxed);
            if (count < maxOnsets) {
                self->onsetFrames[count] = start + i;
                self->onsetCount.store(count + 1, std::memory_order_release);
            }
        }
        self->quietRun = level < quiet ? self->quietRun + 1 : 0;
    }
    for (int channel = 0; channel < 2; ++channel) {
        const auto* samples = static_cast<const float*>(jack_port_get_buffer(self->inputs[channel], frames));
        float peak = self->peaks[channel].load();
        for (jack_nframes_t i = 0; i < frames; ++i)
            peak = std::max(peak, std::fabs(samples[i]));
        self->peaks[channel].store(peak);
    }
    // Added after the cycle, so the next cycle's onset positions continue from here.
    self->captured.fetch_add(frames);
    return 0;
}
