#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <jack/jack.h>

#include <atomic>
#include <cstdint>

// The names of a list that JACK returned (jack_get_ports and the like),
// which it frees; an absent list is empty.
QStringList takeJackNames(const char** names);

// A JACK client that listens to another client's audio outputs, as a
// patchbay would: what it measures is what the server carries.
class JackCapture
{
public:
    JackCapture();
    ~JackCapture();

    JackCapture(const JackCapture&) = delete;
    JackCapture& operator=(const JackCapture&) = delete;

    // Opens the capture client on the current default server and connects
    // the source client's output ports, in order, to its two inputs.
    bool connectTo(const QByteArray& sourceClient);
    // The source ports found by the last connectTo().
    QStringList sourcePorts() const { return sources; }

    // Starts a new measurement: peaks and frame count from zero.
    void restart();
    // Frames captured since the last restart() (0 until the audio thread
    // has taken the restart up).
    std::uint64_t frames() const;
    float peak(int channel) const;
    // Where sound began after a silence, in frames since the last restart():
    // the first frame louder than `loud` after at least `quietFrames` frames
    // below `quiet`. At most maxOnsets are kept.
    static constexpr int maxOnsets = 4096;
    static constexpr float loud = 0.01f;
    static constexpr float quiet = 0.001f;
    static constexpr std::uint64_t quietFrames = 240;
    QList<std::uint64_t> onsets() const;

private:
    static int process(jack_nframes_t frames, void* self);
    void close();

    jack_client_t* client = nullptr;
    jack_port_t* inputs[2] = {nullptr, nullptr};
    QStringList sources;
    std::atomic<int> requested{0};
    std::atomic<int> handled{0};
    std::atomic<std::uint64_t> captured{0};
    std::atomic<float> peaks[2] = {0.0f, 0.0f};
    // The process callback's own, but for the count.
    std::uint64_t onsetFrames[maxOnsets] = {};
    std::atomic<int> onsetCount{0};
    std::uint64_t quietRun = 0;
    bool armed = false;
};
