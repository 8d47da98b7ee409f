#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::labsupport {
struct DeviceModel;
}
namespace qv::audio {
class Engine;
}
namespace qv::device {
class MiniLabDevice;
}

namespace qv::instrument {

// The MIDI channel (1-16) on which the controller sends its pads' notes;
// they arrive as pad events, not as keys.
constexpr int padMidiChannel = 10;

// The sound's path from the controller to the synthesizer, beside the GUI
// thread's: what sounds (keys, pads as drum notes of the current kit, pitch
// bend, modulation, sustain) goes straight to the engine from the thread
// that read it. No allocation, no lock, no Qt: pure decoding with the device
// kit's functions for the connected model (null: no control map).
//
// sink gets each sounding message with the synthesizer's channel (keys on
// the engine's keys channel, pads as drum notes on its drum channel).
using SoundSink = void (*)(void* context, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
void decodeControllerSound(const labsupport::DeviceModel* model, const std::uint8_t* message, std::size_t size,
                           SoundSink sink, void* context);

// On the thread that reads the controller (the MIDI library's input thread,
// or the output's device thread when the link's ports are on its JACK
// client, just before that cycle renders): queues what sounds into the
// engine, which applies it at the start of its next block.
void routeControllerSound(audio::Engine& engine, const labsupport::DeviceModel* model, const std::uint8_t* message,
                          std::size_t size);

// Installs the route as the controller link's input tap.
void connectSoundRoute(device::MiniLabDevice& device, audio::Engine& engine);

} // namespace qv::instrument
