#pragma once

#include "audio/playback.h"

#include <cstdint>
#include <vector>

namespace qv::instrument {

// One message of a take as it was played: a frame from the take's start at
// the output's rate, and a channel message with the engine's channels (keys
// on 0, the pads' drum notes on 9). A change of the keys' sound is a program
// change 0xC0 with the program in data1 and the bank in data2.
struct TakeEvent
{
    std::int64_t frame = 0;
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
};

// A pass of recording over the take: the first layer sets its length, the
// others are overdubs on it.
struct TakeLayer
{
    std::vector<TakeEvent> events; // in time order, frames within [0, length)
    // The keys' sound when the layer began.
    int bank = 0;
    int program = 0;
};

// What the looper keeps: the layers recorded, their length, the tempo and
// the undone layers that redo() brings back. A plain value, safe to copy
// to another thread for saving.
class Take
{
public:
    // The channels the keys of the take's sounds play on, in playback and in
    // saved files: every channel but the live keys' (0), the drums' (9) and
    // the metronome's (15). A take with more sounds than this shares the
    // last one.
    static constexpr std::uint8_t soundChannels[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14};
    static constexpr std::uint8_t metronomeChannel = 15;

    explicit Take(double sampleRate = 48000.0)
        : rate(sampleRate)
    {
    }

    double sampleRate() const { return rate; }
    bool isEmpty() const { return layerList.empty(); }
    // Frames; 0 until the first layer is closed.
    std::int64_t length() const { return frames; }
    void setLength(std::int64_t length) { frames = length; }
    double seconds() const { return rate > 0 ? double(frames) / rate : 0.0; }
    // Beats a minute; 0 when none was set while the take was recorded.
    double tempo() const { return bpm; }
    void setTempo(double beatsPerMinute) { bpm = beatsPerMinute; }
    bool loops() const { return looping; }
    void setLoops(bool loop) { looping = loop; }
    // Whole bars of four beats at the take's tempo, or 0 without one.
    int bars() const;

    const std::vector<TakeLayer>& layers() const { return layerList; }
    int layerCount() const { return int(layerList.size()); }
    // Layers that redo() would bring back.
    int undoneCount() const { return int(undone.size()); }
    // The same layers, the one redo() brings back first last.
    const std::vector<TakeLayer>& undoneLayers() const { return undone; }
    std::int64_t eventCount() const;

    // A layer closed at frame `closedAt` (from the take's start, as played):
    // a note or pedal still down then is let go there, the events are put
    // onto the take's length (folded onto a loop, cut off a take that plays
    // once) and in time order. It forgets the undone layers.
    void addLayer(TakeLayer layer, std::int64_t closedAt);
    // A layer as addLayer() left it (on the take's length, in time order),
    // read back from a file. It forgets the undone layers too.
    void restoreLayer(TakeLayer layer);
    bool undo();
    bool redo();
    void clear();

    // The sound of each key channel, by first use in the take (the keys'
    // channel for a program change of `layer` at an event's index comes
    // from keyChannel()).
    std::vector<audio::ChannelProgram> channelPrograms() const;
    // What the engine plays: key messages on their sound's channel, drums
    // on the drum channel, program changes left out (their sound is on its
    // own channel).
    audio::PlaybackScript script() const;

private:
    double rate;
    std::int64_t frames = 0;
    double bpm = 0;
    bool looping = true;
    std::vector<TakeLayer> layerList;
    std::vector<TakeLayer> undone;
};

} // namespace qv::instrument
