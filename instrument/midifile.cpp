#include "instrument/midifile.h"

#include "audio/playback.h"

#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv::instrument {

namespace {

constexpr std::uint8_t drumChannel = 9;

// A message of a layer's track at its frame.
struct Placed
{
    std::int64_t frame;
    std::uint32_t message;
};

void putBig(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.append(char(value >> shift & 0xFF));
}

// A delta time: seven bits a byte, the first bytes with their top bit set.
// Four bytes reach 0x0FFFFFFF ticks, days of music at any tempo.
void putVariable(QByteArray& out, std::int64_t value)
{
    std::uint32_t v = std::uint32_t(std::clamp<std::int64_t>(value, 0, 0x0FFFFFFF));
    char bytes[4];
    int count = 0;
    do {
        bytes[count++] = char(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (count > 1)
        out.append(char(bytes[--count] | 0x80));
    out.append(bytes[0]);
}

void putMeta(QByteArray& out, std::uint8_t type, const QByteArray& data)
{
    putVariable(out, 0);
    out.append(char(0xFF));
    out.append(char(type));
    putVariable(out, data.size());
    out.append(data);
}

void putChannelMessage(QByteArray& out, std::uint32_t message)
{
    const std::uint8_t status = std::uint8_t(message >> 16);
    out.append(char(status));
    out.append(char(message >> 8 & 0x7F));
    // Program change and channel pressure carry one data byte.
    if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0)
        out.append(char(message & 0x7F));
}

QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray out(type, 4);
    putBig(out, std::uint32_t(data.size()), 4);
    out.append(data);
    return out;
}

QByteArray endOfTrack(QByteArray track, std::int64_t delta)
{
    putVariable(track, delta);
    track.append("\xFF\x2F\x00", 3);
    return chunk("MTrk", track);
}

} // namespace

bool saveMidiFile(const Take& take, const QString& path, QString& error)
{
    // Ticks from frames with the tempo as the file states it (a whole number
    // of microseconds a quarter note), so that a reader finds every event
    // at its frame.
    const double bpm = take.tempo() > 0 ? take.tempo() : 120.0;
    const std::int64_t microsPerQuarter = std::clamp<std::int64_t>(std::llround(60e6 / bpm), 1, 0xFFFFFF);
    const double ticksPerFrame = take.sampleRate() > 0 ? double(midiFileDivision) * 1e6 / (take.sampleRate() * double(microsPerQuarter)) : 0.0;
    const auto tickOf = [ticksPerFrame](std::int64_t frame) {
        return std::int64_t(std::llround(double(frame) * ticksPerFrame));
    };

    // The messages as playback sends them: each event goes through a
    // playback cursor of its own, which ends a note struck again while it
    // sounds (where overdubs overlap) and drops a note-off with nothing to
    // end (a loop's note held over its seam), and whatever it still holds
    // at the end is let go there, as when the take plays once.
    const audio::PlaybackScript script = take.script();
    std::vector<std::vector<Placed>> layers(std::size_t(take.layerCount()));
    audio::PlaybackCursor cursor;
    audio::PlaybackScript single;
    single.length = 1;
    single.loop = true;
    single.events.resize(1);
    for (const audio::ScriptEvent& event : script.events) {
        if (event.layer >= layers.size())
            continue;
        single.events[0] = {0, event.message, event.layer};
        std::vector<Placed>& track = layers[event.layer];
        cursor.play(
            single, 0, 0, 1, [&track, &event](std::uint32_t m) { track.push_back({event.frame, m}); },
            [](std::int64_t) {});
    }
    for (int layer = take.layerCount() - 1; layer >= 0; --layer) {
        std::vector<Placed>& track = layers[std::size_t(layer)];
        cursor.releaseLayersFrom(layer, [&track, &take](std::uint32_t m) { track.push_back({take.length(), m}); });
    }
    const std::int64_t lengthTicks = tickOf(take.length());

    QByteArray file("MThd", 4);
    putBig(file, 6, 4);
    putBig(file, 1, 2); // several tracks played together
    putBig(file, std::uint32_t(1 + layers.size()), 2);
    putBig(file, midiFileDivision, 2);

    QByteArray tempoTrack;
    putMeta(tempoTrack, 0x03, QByteArrayLiteral("Quavermint take"));
    // 4/4, a click every quarter note, eight 32nds a quarter.
    putMeta(tempoTrack, 0x58, QByteArray("\x04\x02\x18\x08", 4));
    QByteArray tempo;
    putBig(tempo, std::uint32_t(microsPerQuarter), 3);
    putMeta(tempoTrack, 0x51, tempo);
    file.append(endOfTrack(tempoTrack, lengthTicks));

    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        QByteArray track;
        putMeta(track, 0x03, "Layer " + QByteArray::number(qulonglong(layer + 1)));
        // The sounds first, as playback selects them before it starts.
        for (const audio::ChannelProgram& sound : script.programs) {
            const bool used = std::any_of(layers[layer].begin(), layers[layer].end(), [&sound](const Placed& p) {
                return int(p.message >> 16 & 0x0F) == sound.channel;
            });
            if (!used || sound.channel == drumChannel)
                continue;
            const auto channel = std::uint8_t(sound.channel & 0x0F);
            for (std::uint32_t message :
                 {audio::packMessage(0xB0 | channel, 0, std::uint8_t(std::clamp(sound.bank, 0, 127))),
                  audio::packMessage(0xB0 | channel, 32, 0),
                  audio::packMessage(0xC0 | channel, std::uint8_t(std::clamp(sound.program, 0, 127)), 0)}) {
                putVariable(track, 0);
                putChannelMessage(track, message);
            }
        }
        std::int64_t at = 0;
        for (const Placed& placed : layers[layer]) {
            const std::int64_t tick = std::max(at, tickOf(placed.frame));
            putVariable(track, tick - at);
            putChannelMessage(track, placed.message);
            at = tick;
        }
        file.append(endOfTrack(track, std::max<std::int64_t>(0, lengthTicks - at)));
    }

    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        error = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace qv::instrument
