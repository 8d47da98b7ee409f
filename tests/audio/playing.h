#pragma once

// Playing the engine as the controller does: channel messages queued on the
// real-time path, applied at the start of the next block. False when the
// engine dropped it (no output running).

#include "audio/engine.h"

#include <algorithm>
#include <cstdint>

namespace qv::audiotest {

inline bool playKey(audio::Engine& engine, int note, int velocity)
{
    const std::uint8_t status = velocity > 0 ? 0x90 : 0x80;
    return engine.queueMessage(status | audio::Engine::keysChannel, std::uint8_t(note), std::uint8_t(std::max(velocity, 0)));
}

inline bool playPad(audio::Engine& engine, int pad, int velocity)
{
    const std::uint8_t status = velocity > 0 ? 0x90 : 0x80;
    return engine.queueMessage(status | audio::Engine::drumChannel, std::uint8_t(audio::Engine::padNote(pad)),
                               std::uint8_t(std::max(velocity, 0)));
}

// value -8192..8191, 0 the centre.
inline bool pitchBend(audio::Engine& engine, int value)
{
    const int raw = std::clamp(value, -8192, 8191) + 8192;
    return engine.queueMessage(0xE0 | audio::Engine::keysChannel, std::uint8_t(raw & 0x7F), std::uint8_t(raw >> 7));
}

inline bool controlChange(audio::Engine& engine, int controller, int value)
{
    return engine.queueMessage(0xB0 | audio::Engine::keysChannel, std::uint8_t(controller), std::uint8_t(value));
}

} // namespace qv::audiotest
