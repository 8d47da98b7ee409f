#pragma once

#include <cstddef>
#include <cstdint>

namespace qv::labsupport {
struct DeviceModel;
}
namespace qv::audio {
class Engine;
}

// The sound's path from the controller to the synthesizer, beside the
// window's: the controller link calls this on the MIDI library's input
// thread (a real-time thread) for every message, with the connected model,
// and unless the engine reads the controller's port itself (below) it queues
// what sounds (keys, pads as drum notes of the current kit,
// pitch bend, modulation, sustain) straight into the engine, which applies
// it at the start of its next block. The window still draws, lights and
// displays these events when they reach the GUI thread, but does not play
// them a second time. No allocation, no lock, no Qt: pure decoding with the
// device kit's functions for the model.
//
// The decoding both paths share: sink gets each sounding message with the
// synthesizer's channel (keys on channel 1, pads as drum notes on 10).
using SoundSink = void (*)(void* context, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
void decodeControllerSound(const qv::labsupport::DeviceModel* model, const std::uint8_t* message, std::size_t size,
                           SoundSink sink, void* context);

// engine is the qv::audio::Engine to play on.
void routeControllerSound(void* engine, const qv::labsupport::DeviceModel* model, const std::uint8_t* message,
                          std::size_t size);

// The same decoding for the engine's own JACK client, which reads the
// controller's port when the output runs on JACK: called on the device
// thread inside the render callback, it plays each message at once, in the
// cycle it arrived. model is the connected qv::labsupport::DeviceModel.
void playControllerSound(const void* model, const std::uint8_t* message, std::size_t size,
                         qv::audio::Engine& engine);
