#include "instrument/take.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace qv::instrument {

namespace {

constexpr std::uint8_t drumChannel = 9;
constexpr int soundChannelCount = int(std::size(Take::soundChannels));

bool isNoteOn(const TakeEvent& e)
{
    return (e.status & 0xF0) == 0x90 && e.data2 != 0;
}

bool isNoteOff(const TakeEvent& e)
{
    return (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
}

bool isProgram(const TakeEvent& e)
{
    return (e.status & 0xF0) == 0xC0;
}

// Walks a layer's events with the keys' sound in effect at each.
template <typename Visit>
void withSounds(const TakeLayer& layer, Visit&& visit)
{
    int bank = layer.bank;
    int program = layer.program;
    for (const TakeEvent& event : layer.events) {
        if (isProgram(event)) {
            bank = event.data2;
            program = event.data1;
        }
        visit(event, bank, program);
    }
}

} // namespace

int Take::bars() const
{
    if (bpm <= 0 || rate <= 0)
        return 0;
    const double beats = double(frames) / (rate * 60.0 / bpm);
    return int(std::lround(beats / 4.0));
}

std::int64_t Take::eventCount() const
{
    std::int64_t count = 0;
    for (const TakeLayer& layer : layerList)
        count += std::int64_t(layer.events.size());
    return count;
}

void Take::addLayer(TakeLayer layer, std::int64_t closedAt)
{
    undone.clear();
    if (frames <= 0)
        return;
    // In the order played: a note or pedal still down at the end is let go
    // where the layer ended, so that playback never leaves it hanging.
    std::int64_t end = closedAt;
    for (const TakeEvent& e : layer.events)
        end = std::max(end, e.frame);
    std::array<bool, 16 * 128> down{};
    std::array<bool, 16> pedal{};
    std::vector<TakeEvent> kept;
    kept.reserve(layer.events.size() + 8);
    for (TakeEvent e : layer.events) {
        const std::size_t channel = e.status & 0x0F;
        const std::size_t note = channel << 7 | (e.data1 & 0x7F);
        if (isNoteOn(e))
            down[note] = true;
        else if (isNoteOff(e))
            down[note] = false;
        else if ((e.status & 0xF0) == 0xB0 && e.data1 == 64)
            pedal[channel] = e.data2 >= 64;
        kept.push_back(e);
    }
    for (std::size_t i = 0; i < down.size(); ++i) {
        if (down[i])
            kept.push_back({end, std::uint8_t(0x80 | (i >> 7)), std::uint8_t(i & 0x7F), 0});
    }
    for (std::size_t channel = 0; channel < pedal.size(); ++channel) {
        if (pedal[channel])
            kept.push_back({end, std::uint8_t(0xB0 | channel), 64, 0});
    }
    // Onto the take's length: a loop's later passes fold onto its start;
    // a take that plays once keeps what is inside it, and lets go of its
    // notes at its last frame.
    std::vector<TakeEvent> placed;
    placed.reserve(kept.size());
    for (TakeEvent e : kept) {
        if (e.frame < 0)
            e.frame = 0;
        if (looping) {
            e.frame %= frames;
        } else if (e.frame >= frames) {
            if (!isNoteOff(e) && !((e.status & 0xF0) == 0xB0))
                continue;
            e.frame = frames - 1;
        }
        placed.push_back(e);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TakeEvent& a, const TakeEvent& b) { return a.frame < b.frame; });
    layer.events = std::move(placed);
    layerList.push_back(std::move(layer));
}

void Take::restoreLayer(TakeLayer layer)
{
    undone.clear();
    layerList.push_back(std::move(layer));
}

bool Take::undo()
{
    if (layerList.empty())
        return false;
    undone.push_back(std::move(layerList.back()));
    layerList.pop_back();
    return true;
}

bool Take::redo()
{
    if (undone.empty())
        return false;
    layerList.push_back(std::move(undone.back()));
    undone.pop_back();
    return true;
}

void Take::clear()
{
    layerList.clear();
    undone.clear();
    frames = 0;
}

std::vector<audio::ChannelProgram> Take::channelPrograms() const
{
    std::vector<audio::ChannelProgram> programs;
    for (const TakeLayer& layer : layerList) {
        withSounds(layer, [&programs](const TakeEvent& event, int bank, int program) {
            if ((event.status & 0x0F) == drumChannel || !isNoteOn(event))
                return;
            const bool known = std::any_of(programs.begin(), programs.end(), [&](const audio::ChannelProgram& p) {
                return p.bank == bank && p.program == program;
            });
            if (!known && int(programs.size()) < soundChannelCount)
                programs.push_back({soundChannels[programs.size()], bank, program});
        });
    }
    return programs;
}

audio::PlaybackScript Take::script() const
{
    audio::PlaybackScript script;
    script.length = frames;
    script.loop = looping;
    script.layers = int(layerList.size());
    script.programs = channelPrograms();
    const auto channelOf = [&script](int bank, int program) {
        for (const audio::ChannelProgram& p : script.programs) {
            if (p.bank == bank && p.program == program)
                return std::uint8_t(p.channel);
        }
        return std::uint8_t(script.programs.empty() ? soundChannels[0] : script.programs.back().channel);
    };
    // A layer's walk: the keys' sound in effect, and the channel each held
    // note began on (it ends there, even if the sound changed while it was
    // held).
    struct Walk
    {
        std::size_t next = 0;
        int bank = 0;
        int program = 0;
        std::array<std::uint8_t, 128> noteChannel{};
    };
    std::vector<Walk> walks(layerList.size());
    for (std::size_t index = 0; index < layerList.size(); ++index) {
        walks[index].bank = layerList[index].bank;
        walks[index].program = layerList[index].program;
        walks[index].noteChannel.fill(0xFF);
    }
    const auto place = [&](const TakeEvent& event, Walk& walk, std::uint32_t layer) {
        if (isProgram(event)) {
            walk.bank = event.data2;
            walk.program = event.data1;
            return;
        }
        std::uint8_t channel = drumChannel;
        if ((event.status & 0x0F) != drumChannel) {
            channel = channelOf(walk.bank, walk.program);
            if (isNoteOn(event))
                walk.noteChannel[event.data1 & 0x7F] = channel;
            else if (isNoteOff(event) && walk.noteChannel[event.data1 & 0x7F] != 0xFF)
                channel = walk.noteChannel[event.data1 & 0x7F];
        }
        script.events.push_back(
            {event.frame, audio::packMessage(std::uint8_t((event.status & 0xF0) | channel), event.data1, event.data2),
             layer});
    };
    script.events.reserve(std::size_t(eventCount()));

    const auto byFrame = [](const auto& a, const auto& b) { return a.frame < b.frame; };
    const bool inOrder = std::all_of(layerList.begin(), layerList.end(), [&byFrame](const TakeLayer& layer) {
        return std::is_sorted(layer.events.begin(), layer.events.end(), byFrame);
    });
    if (!inOrder) {
        // addLayer() leaves a layer in time order; one read back from a
        // file may not be: each layer in its own order, then all sorted.
        for (std::size_t index = 0; index < layerList.size(); ++index) {
            for (const TakeEvent& event : layerList[index].events)
                place(event, walks[index], std::uint32_t(index));
        }
        std::stable_sort(script.events.begin(), script.events.end(), byFrame);
        return script;
    }

    // The layers merged as they are walked, the earliest frame first and at
    // one frame the earlier layer's: the order of a stable sort of them all,
    // without the sort's buffer of half the script, which a long take's
    // overdub would add to the memory held at its close. `next` holds each
    // layer's next frame, the largest for one that has no more.
    constexpr std::int64_t done = std::numeric_limits<std::int64_t>::max();
    std::vector<std::int64_t> next(layerList.size(), done);
    for (std::size_t index = 0; index < layerList.size(); ++index) {
        if (!layerList[index].events.empty())
            next[index] = layerList[index].events.front().frame;
    }
    for (;;) {
        // The first of the earliest: at one frame, the earlier layer.
        const auto earliest = std::min_element(next.begin(), next.end());
        if (earliest == next.end() || *earliest == done)
            break;
        const auto index = std::size_t(earliest - next.begin());
        Walk& walk = walks[index];
        const std::vector<TakeEvent>& events = layerList[index].events;
        place(events[walk.next], walk, std::uint32_t(index));
        *earliest = ++walk.next < events.size() ? events[walk.next].frame : done;
    }
    return script;
}

} // namespace qv::instrument
