/*
 * Turns the controller's raw MIDI bytes into the messages that make sound on the synthesizer.
 * decodeControllerSound splits a buffer at the boundaries lab::messageEnd reports and passes each
 * message to route. route drops data and system bytes and the controller's own program messages.
 * It also turns decoded pad events into drum notes on channel 10 and moves notes, pitch bend,
 * modulation and sustain to channel 1. routeControllerSound sends the result to the engine through
 * Engine::queueMessage, unless the engine hears the controller directly. playControllerSound sends
 * it through Engine::playNow.
 */
#include "ui/soundroute.h"

#include "audio/engine.h"
#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"

namespace lab = qv::labsupport;
using qv::audio::Engine;

namespace {

// These are zero-based channel nibbles that get ORed into status bytes: 0 is MIDI channel 1, and 9
// is channel 10, the General MIDI drum channel.
constexpr std::uint8_t keysChannel = 0;
constexpr std::uint8_t drumChannel = 9;

// One message of the controller, as the window's handlers would play it,
// handed to play(status, data1, data2) with the synthesizer's channel.
template <typename Play>
void route(const lab::DeviceModel* model, const std::uint8_t* message, std::size_t size, Play&& play)
{
    // Only channel voice messages go on. A byte below 0x80 is a data byte, and 0xF0 and above are
    // system messages.
    const std::uint8_t status = message[0];
    if (status < 0x80 || status >= 0xF0)
        return;
    // A missing data byte reads as 0, so a short message still routes. For example, a two-byte
    // message gets data2 = 0.
    const std::uint8_t data1 = size > 1 ? message[1] : 0;
    const std::uint8_t data2 = size > 2 ? message[2] : 0;

    // The controller's own program: the window plays nothing of it either.
    if (lab::isOtherProgramMessage(model, status, data1, data2))
        return;

    if (model) {
        // Pads need no decoder state (only the encoder's acceleration does).
        lab::DecoderState state{model};
        const lab::ControlEvent event = lab::decodeControl(state, status, data1, data2, 0);
        // A pad becomes a note-on with the pad's value as velocity, or a note-off when the value
        // is 0. The note is masked to 7 bits so it stays a valid data byte.
        if (event.kind == lab::ControlKind::Pad) {
            const auto note = std::uint8_t(Engine::padNote(event.index) & 0x7F);
            if (event.value > 0)
                play(0x90 | drumChannel, note, std::uint8_t(event.value));
            else
                play(0x80 | drumChannel, note, 0);
            return;
        }
        // Any other decoded control kind makes no sound here. Only messages that decode to None go
        // on to the channel switch.
        if (event.kind != lab::ControlKind::None)
            return;
    }

    const int channel = (status & 0x0F) + 1;
    switch (status & 0xF0) {
    // Notes on any channel but 10 keep their note-on or note-off nibble and move to keysChannel.
    // For example, 0x93 becomes 0x90.
    case 0x90:
    case 0x80:
        // Channel 10 carries the pads, which arrive as pad events.
        if (channel != 10)
            play(std::uint8_t((status & 0xF0) | keysChannel), data1, data2);
        return;
    case 0xE0:
        play(0xE0 | keysChannel, data1, data2);
        return;
    // Only controllers 1 (modulation wheel) and 64 (sustain pedal) sound; every other control
    // change is dropped.
    case 0xB0:
        if (data1 == 1 || data1 == 64)
            play(0xB0 | keysChannel, data1, data2);
        return;
    default:
        return;
    }
}

} // namespace

void decodeControllerSound(const lab::DeviceModel* model, const std::uint8_t* message, std::size_t size,
                           SoundSink sink, void* context)
{
    // Each pass handles the bytes from start to the end that messageEnd reports. The loop moves
    // forward only because that end lies past start.
    for (std::size_t start = 0; start < size;) {
        const std::size_t end = lab::messageEnd(message, size, start);
        route(model, message + start, end - start,
              [sink, context](std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
                  sink(context, status, data1, data2);
              });
        start = end;
    }
}

void routeControllerSound(void* engine, const lab::DeviceModel* model, const std::uint8_t* message,
                          std::size_t size)
{
    // The output's own JACK client already reads these messages.
    if (static_cast<Engine*>(engine)->hearsControllerDirectly())
        return;
    // The engine pointer also serves as the sink's context. The lambda captures nothing, so it
    // converts to the SoundSink function pointer and casts the context back.
    decodeControllerSound(model, message, size,
                          [](void* target, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
                              static_cast<Engine*>(target)->queueMessage(status, data1, data2);
                          },
                          engine);
}

void playControllerSound(const void* model, const std::uint8_t* message, std::size_t size, Engine& engine)
{
    // The model arrives untyped and is cast back here. The sink plays each message through playNow
    // instead of queueing it.
    decodeControllerSound(static_cast<const lab::DeviceModel*>(model), message, size,
                          [](void* target, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
                              static_cast<Engine*>(target)->playNow(status, data1, data2);
                          },
                          &engine);
}
