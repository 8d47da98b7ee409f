#pragma once

// What the controller's incoming messages mean: controls through the
// profile's control map, the Arturia program and pad-bank status messages,
// and MIDI Machine Control transport commands. Pure functions; the only state
// is the caller's DecoderState, one per connection.

#include "device/labsupport/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::labsupport {

struct ControlEvent {
    ControlKind kind = ControlKind::None;
    int index = 0;
    int value = 0;
    int delta = 0;
};

// Reset at every connection: DecoderState{model}.
struct DecoderState {
    const DeviceModel* model = nullptr;
    int lastDirection = 0;
    std::int64_t lastTime = -1000000000;  // milliseconds of the last encoder tick
    int accumulator = 0;
};

// Encoder ticks closer together than this count as one burst.
constexpr std::int64_t encoderBurstMs = 70;
// In a burst, one step per this much accumulated offset.
constexpr int encoderUnitsPerStep = 5;

// A channel message through the connected model's control map. nowMs is a
// monotonic clock in milliseconds (the time base of the encoder
// acceleration). Kind None when nothing matches or no model is set.
ControlEvent decodeControl(DecoderState& state, std::uint8_t status, std::uint8_t data1,
                           std::uint8_t data2, std::int64_t nowMs);

// A channel message that comes from the controller's own program rather
// than its DAW program: the profile's foreign controls, and controller 9 on
// channel 1 on every model. False without a model.
bool isOtherProgramMessage(const DeviceModel* model, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

// Whether a channel message, told by its status byte and first data byte
// alone, is what a player plays rather than one of the model's controls:
// note on or off, key or channel pressure, pitch bend, modulation
// (controller 1) or sustain (controller 64), on a note or controller
// number that no row of the model's control map takes and that the unit's
// own program does not send. False for anything else (other controllers,
// program changes, system messages) and without a model.
bool isPerformanceMessage(const DeviceModel* model, std::uint8_t status, std::uint8_t data1);

// End (one past the last byte) of the message that starts at start, in a
// buffer that may hold several: a status byte other than F7 or a real-time
// byte (F8-FF) starts the next one. RtMidi's JACK input joins every event
// that follows a SysEx without its F7 onto it, up to the next F7; this gives
// the notes in between back.
std::size_t messageEnd(const std::uint8_t* bytes, std::size_t size, std::size_t start);

enum class DeviceStatusKind { None, Program, PadBank };

struct DeviceStatus {
    DeviceStatusKind kind = DeviceStatusKind::None;
    int value = 0;
};

// F0 00 20 6B 7F 42 02 00 40 t v F7: t 0x62 is the selected program (2 = DAW),
// t 0x63 the pad bank (0 = A).
DeviceStatus decodeDeviceStatus(const std::uint8_t* bytes, std::size_t size);
inline DeviceStatus decodeDeviceStatus(const char* bytes, std::size_t size)
{
    return decodeDeviceStatus(reinterpret_cast<const std::uint8_t*>(bytes), size);
}

// The Program status value of the DAW program: only there do the controls
// send what the control maps expect (0 is the unit's own program, 1 User).
constexpr int programDaw = 2;

// Button identifiers.
constexpr int buttonPlay = 25;
constexpr int buttonStop = 26;
constexpr int buttonRecord = 27;
constexpr int buttonLoop = 28;
constexpr int buttonRewind = 29;
constexpr int buttonForward = 30;
constexpr int buttonTapTempo = 33;

// F0 7F d 06 c F7 from a model whose profile has the transport flag: the
// button identifier of command c, or 0 when there is none.
int decodeTransport(const DeviceModel* model, const std::uint8_t* bytes, std::size_t size);
inline int decodeTransport(const DeviceModel* model, const char* bytes, std::size_t size)
{
    return decodeTransport(model, reinterpret_cast<const std::uint8_t*>(bytes), size);
}

// Polyphonic pressure on a pad: the pad (0 on) for a key-pressure message on
// channel 10 whose note is one of the model's pads counted from note 36 (16
// pads without a model); -1 for anything else.
int padOfPressure(const DeviceModel* model, std::uint8_t status, std::uint8_t data1);

// A pitch-bend message's value, -8192 to 8191, 0 at rest.
int pitchBendValue(std::uint8_t data1, std::uint8_t data2);

// "C4" for note 60, "C-1" for note 0.
std::string noteName(int note);
// "Play", "Stop", ... or "Button 12" for identifiers without a name.
std::string buttonName(int button);

}  // namespace qv::labsupport
