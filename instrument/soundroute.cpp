/*
 * Turns the controller's raw MIDI bytes into the synthesizer's own messages, on the thread that
 * reads them. decodeControllerSound() cuts the buffer into single messages and hands each to
 * route(), which drops what should not sound and moves the rest onto the engine's channels.
 * routeControllerSound() points the sink at the engine's queue, and connectSoundRoute() installs
 * that as the device's tap, so nothing passes through the GUI thread.
 */
#include "instrument/soundroute.h"

#include "audio/engine.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"
#include "device/minilabdevice.h"

namespace qv::instrument {

namespace lab = labsupport;
using audio::Engine;

namespace {

// One message of the controller, as the instrument plays it, handed to
// play(status, data1, data2) with the synthesizer's channel.
template <typename Play>
void route(const lab::DeviceModel* model, const std::uint8_t* message, std::size_t size, Play&& play)
{
    const std::uint8_t status = message[0];
    // Running-status data bytes and system messages (0xF0 and above) never sound. A message
    // shorter than three bytes reads its missing data bytes as 0.
    if (status < 0x80 || status >= 0xF0)
        return;
    const std::uint8_t data1 = size > 1 ? message[1] : 0;
    const std::uint8_t data2 = size > 2 ? message[2] : 0;

    // The controller's own program: nothing of it is played.
    if (lab::isOtherProgramMessage(model, status, data1, data2))
        return;

    if (model) {
        // Pads need no decoder state (only the encoder's acceleration does).
        lab::DecoderState state{model};
        const lab::ControlEvent event = lab::decodeControl(state, status, data1, data2, 0);
        if (event.kind == lab::ControlKind::Pad) {
            // A pad's value is its velocity. Above 0 it strikes the pad's drum note on the
            // engine's drum channel; 0 ends that note with a note-off.
            const auto note = std::uint8_t(Engine::padNote(event.index) & 0x7F);
            if (event.value > 0)
                play(0x90 | Engine::drumChannel, note, std::uint8_t(event.value));
            else
                play(0x80 | Engine::drumChannel, note, 0);
            return;
        }
        // Any other control that the model's map recognizes makes no sound here.
        if (event.kind != lab::ControlKind::None)
            return;
    }

    // The channel is made one-based to compare with padMidiChannel. Status 0x99 gives channel 10,
    // so that note is dropped, while 0x90 is channel 1 and becomes a note on the keys channel.
    const int channel = (status & 0x0F) + 1;
    switch (status & 0xF0) {
    case 0x90:
    case 0x80:
        if (channel != padMidiChannel)
            play(std::uint8_t((status & 0xF0) | Engine::keysChannel), data1, data2);
        return;
    case 0xE0:
        play(0xE0 | Engine::keysChannel, data1, data2);
        return;
    case 0xB0:
        // Of the controllers, only modulation (1) and sustain (64) sound; all others are dropped.
        if (data1 == 1 || data1 == 64)
            play(0xB0 | Engine::keysChannel, data1, data2);
        return;
    default:
        return;
    }
}

} // namespace

void decodeControllerSound(const lab::DeviceModel* model, const std::uint8_t* message, std::size_t size,
                           SoundSink sink, void* context)
{
    // A buffer may hold several messages. messageEnd() gives where the message at start ends, and
    // each message is routed on its own.
    for (std::size_t start = 0; start < size;) {
        const std::size_t end = lab::messageEnd(message, size, start);
        route(model, message + start, end - start,
              [sink, context](std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
                  sink(context, status, data1, data2);
              });
        start = end;
    }
}

void routeControllerSound(Engine& engine, const lab::DeviceModel* model, const std::uint8_t* message,
                          std::size_t size)
{
    decodeControllerSound(model, message, size,
                          [](void* target, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
                              static_cast<Engine*>(target)->queueMessage(status, data1, data2);
                          },
                          &engine);
}

void connectSoundRoute(device::MiniLabDevice& device, Engine& engine)
{
    // The device and the engine know nothing of each other: their hooks
    // carry untyped contexts, given their types back here.
    device.setRealtimeTap(
        [](void* context, const lab::DeviceModel* model, const std::uint8_t* message, std::size_t size) {
            routeControllerSound(*static_cast<Engine*>(context), model, message, size);
        },
        &engine);
}

} // namespace qv::instrument
