#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace qv::audio {

// One channel message of a recorded take, at its frame from the take's
// start (at the output's rate), and the layer it belongs to.
struct ScriptEvent
{
    std::int64_t frame = 0;
    std::uint32_t message = 0; // status << 16 | data1 << 8 | data2
    std::uint32_t layer = 0;
};

// A sound the script's events expect on a channel (selected before it plays).
struct ChannelProgram
{
    int channel = 0;
    int bank = 0;
    int program = 0;
};

// What the engine plays back: events in time order within [0, length).
// A looping script starts again at `length` without a gap; one that does not
// loop ends there. Built on the GUI thread; while the audio thread plays it,
// nobody changes it.
struct PlaybackScript
{
    std::vector<ScriptEvent> events;
    std::vector<ChannelProgram> programs;
    std::int64_t length = 0;
    bool loop = false;
    // Layers 0..layers-1 have events here.
    int layers = 0;
};

constexpr std::uint32_t packMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return std::uint32_t(status) << 16 | std::uint32_t(data1) << 8 | data2;
}

// The audio thread's way through a script, shared by the live output and the
// offline export so that both play a take alike. It splits each block at the
// events' frames: the part before an event is rendered, then the event is
// sent, so an event sounds at FluidSynth's next 64-frame step after its
// frame whatever the output's period. It remembers the notes it started, so
// that none is left hanging when playback stops, a layer goes, or a note is
// struck again before it was let go (at a loop's seam, or where overdubs
// overlap). Allocates nothing and locks nothing.
class PlaybackCursor
{
public:
    // Plays the frames [from, from + frames) of the output's clock, on which
    // the take's frame 0 is `origin`: render(count) renders the next count
    // frames, send(message) plays one. Returns false once a script that does
    // not loop has ended (its notes are let go then).
    template <typename Send, typename Render>
    bool play(const PlaybackScript& script, std::int64_t origin, std::int64_t from, std::int64_t frames, Send&& send,
              Render&& render)
    {
        std::int64_t done = 0;
        bool more = script.length > 0;
        while (done < frames && more) {
            const std::int64_t now = from + done;
            if (now < origin) {
                const std::int64_t wait = std::min(frames - done, origin - now);
                render(wait);
                done += wait;
                continue;
            }
            std::int64_t position = now - origin;
            if (script.loop)
                position %= script.length;
            else if (position >= script.length) {
                releaseAll(send);
                more = false;
                break;
            }
            // Up to the end of the take, or of the block.
            const std::int64_t span = std::min(frames - done, script.length - position);
            auto event = std::lower_bound(script.events.begin(), script.events.end(), position,
                                          [](const ScriptEvent& e, std::int64_t frame) { return e.frame < frame; });
            std::int64_t at = 0;
            for (; event != script.events.end() && event->frame < position + span; ++event) {
                const std::int64_t offset = event->frame - position;
                if (offset > at) {
                    render(offset - at);
                    at = offset;
                }
                perform(*event, send);
            }
            if (span > at)
                render(span - at);
            done += span;
            if (!script.loop && position + span >= script.length) {
                releaseAll(send);
                more = false;
            }
        }
        if (done < frames)
            render(frames - done);
        return more;
    }

    // Lets go of every note the script started, and of its pedals and bends.
    template <typename Send>
    void releaseAll(Send&& send)
    {
        releaseLayersFrom(0, send);
    }

    // The same for the notes of layers `first` and after (an undone layer).
    template <typename Send>
    void releaseLayersFrom(int first, Send&& send)
    {
        for (std::size_t i = 0; i < sounding.size(); ++i) {
            if (sounding[i] != 0 && sounding[i] - 1 >= first) {
                sounding[i] = 0;
                send(packMessage(std::uint8_t(0x80 | (i >> 7)), std::uint8_t(i & 0x7F), 0));
            }
        }
        for (int channel = 0; channel < 16; ++channel) {
            if (layerOfControls[std::size_t(channel)] != 0 && layerOfControls[std::size_t(channel)] - 1 >= first) {
                layerOfControls[std::size_t(channel)] = 0;
                send(packMessage(std::uint8_t(0xB0 | channel), 64, 0));
                send(packMessage(std::uint8_t(0xB0 | channel), 1, 0));
                send(packMessage(std::uint8_t(0xE0 | channel), 0, 64));
            }
        }
    }

    // Notes the script has sounding now.
    int soundingCount() const
    {
        return int(std::count_if(sounding.begin(), sounding.end(), [](std::uint16_t layer) { return layer != 0; }));
    }

private:
    template <typename Send>
    void perform(const ScriptEvent& event, Send&& send)
    {
        const std::uint8_t status = std::uint8_t(event.message >> 16);
        const std::size_t channel = status & 0x0F;
        const std::size_t note = channel << 7 | (event.message >> 8 & 0x7F);
        const bool on = (status & 0xF0) == 0x90 && (event.message & 0x7F) != 0;
        const bool off = (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && !on);
        const auto tag = std::uint16_t(std::min<std::uint32_t>(event.layer, 0xFFFE) + 1);
        if (on) {
            // Struck again while it sounds: end it first, or FluidSynth
            // stacks a second voice that the one note-off would not end.
            if (sounding[note] != 0)
                send(packMessage(std::uint8_t(0x80 | channel), std::uint8_t(note & 0x7F), 0));
            sounding[note] = tag;
        } else if (off) {
            // A note-off whose note-on was before playback began, or in the
            // part of a loop not played yet, has nothing to end.
            if (sounding[note] == 0)
                return;
            sounding[note] = 0;
        } else {
            layerOfControls[channel] = tag;
        }
        send(event.message);
    }

    // Per channel and note: 1 + the layer of the note sounding, or 0.
    std::array<std::uint16_t, 16 * 128> sounding{};
    // Per channel: 1 + the layer that last moved a pedal, wheel or bend.
    std::array<std::uint16_t, 16> layerOfControls{};
};

} // namespace qv::audio
