#pragma once

namespace qv::audio {

// The sound servers the audio output reaches on Linux, as a user knows them.
enum class SoundServer {
    // A PulseAudio server: PulseAudio's own, or PipeWire's (pipewire-pulse),
    // which most desktops run now; a client cannot tell them apart unless
    // one answers.
    PulseAudio,
    // A JACK server, through jackd's libjack.
    Jack,
    // PipeWire, through its own libjack (pw-jack).
    PipeWireJack,
};

} // namespace qv::audio
