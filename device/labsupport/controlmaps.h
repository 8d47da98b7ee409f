/*
 * Builds each profile's control map at compile time from short row helpers. note and cc fill a
 * seven-byte ControlMapping, turning the tables' 1-16 channels into the 0-15 of a MIDI status byte
 * and keeping the any marker as it is. The tables are inline constexpr, so every file that
 * includes this header shares one definition; catalogue.cpp takes their lengths with rowCount and
 * points its profiles at them. Within a table the rows keep their match order, and base is the
 * control index of a row's first note or controller, counting up through count numbers.
 */
#pragma once

// The control maps of the six profiles: which note or controller of which
// channel is which control, rows in match order. Channels are written 1-16
// as on the devices' own documentation.

#include "device/labsupport/catalogue.h"

namespace qv::labsupport {

namespace rows {

// toChannel keeps this value as 0xFF instead of shifting it, so a row built with it holds
// ControlMapping::anyChannel.
constexpr std::uint8_t any = ControlMapping::anyChannel;

// Channel 1-16 or `any`.
constexpr std::uint8_t toChannel(int channel)
{
    // Example: channel 10, where most pad rows sit, becomes 9, and channel 1 becomes 0. Callers
    // pass 1-16 or any, which is 255 once compared as an int.
    return channel == any ? any : static_cast<std::uint8_t>(channel - 1);
}

// Example: note(10, 36, 16, Pad, 0) gives {0x90, 9, 36, 16, Pad, 0, 0}, which are notes 36 to 51
// on channel index 9 as pads 0 to 15.
constexpr ControlMapping note(int channel, int first, int count, ControlKind kind, int base)
{
    // The status byte carries no channel; the channel is kept in its own field. Note rows take no
    // flags, so the last byte is always 0.
    return {0x90, toChannel(channel), std::uint8_t(first), std::uint8_t(count), kind,
            std::uint8_t(base), 0};
}

// Every number is narrowed to a byte without a check, so it must already be in MIDI range.
// Example: cc(1, 86, 2, Knob, 0) makes controllers 86 and 87 knobs 0 and 1, and cc(1, 89, 2, Knob,
// 2) makes 89 and 90 knobs 2 and 3.
constexpr ControlMapping cc(int channel, int first, int count, ControlKind kind, int base,
                            int flags = 0)
{
    // flags is the only field cc sets beyond what note sets: cc(1, 30, 9, Button, 16, Packed)
    // stores 1, and the Relative knob rows of profile 6 store 2.
    return {0xB0, toChannel(channel), std::uint8_t(first), std::uint8_t(count), kind,
            std::uint8_t(base), std::uint8_t(flags)};
}

// Short names, so each table row fits on one line and reads like its neighbours.
constexpr auto Control = ControlKind::Control;
constexpr auto Pad = ControlKind::Pad;
constexpr auto Knob = ControlKind::Knob;
constexpr auto Fader = ControlKind::Fader;
constexpr auto Encoder = ControlKind::Encoder;
constexpr auto EncoderClick = ControlKind::EncoderClick;
constexpr auto Button = ControlKind::Button;
// Plain int, so these pass as cc's int flags argument; cc narrows them back to a byte.
constexpr int Packed = ControlMapping::Packed;
constexpr int Relative = ControlMapping::Relative;

}  // namespace rows

// MiniLab 3. Pads 0-7 are bank A (notes 36-43), 8-15 bank B (notes 44-51).
inline constexpr ControlMapping profile1ControlMap[] = {
    rows::note(10, 36, 16, rows::Pad, 0),
    rows::cc(1, 28, 1, rows::Encoder, 0),
    rows::cc(1, 118, 1, rows::EncoderClick, 0),
    rows::cc(1, 86, 2, rows::Knob, 0),
    rows::cc(1, 89, 2, rows::Knob, 2),
    rows::cc(1, 110, 2, rows::Knob, 4),
    rows::cc(1, 116, 2, rows::Knob, 6),
    rows::cc(1, 14, 2, rows::Fader, 0),
    rows::cc(1, 30, 2, rows::Fader, 2),
    rows::cc(1, 27, 1, rows::Control, 0),
    rows::cc(1, 105, 1, rows::Button, 28),  // Loop
    rows::cc(1, 106, 1, rows::Button, 26),  // Stop
    rows::cc(1, 107, 1, rows::Button, 25),  // Play
    rows::cc(1, 108, 1, rows::Button, 27),  // Record
    rows::cc(1, 109, 1, rows::Button, 33),  // Tap tempo
};

// KeyLab 25/49/61/88: controls answer on whatever channel the unit is set to.
inline constexpr ControlMapping profile2ControlMap[] = {
    rows::note(10, 36, 16, rows::Pad, 0),
    rows::cc(rows::any, 112, 1, rows::Encoder, 0),
    rows::cc(rows::any, 113, 1, rows::EncoderClick, 0),
    rows::cc(rows::any, 114, 1, rows::Encoder, 0),
    rows::cc(rows::any, 115, 1, rows::EncoderClick, 0),
    rows::cc(rows::any, 74, 1, rows::Knob, 0),
    rows::cc(rows::any, 71, 1, rows::Knob, 1),
    rows::cc(rows::any, 76, 2, rows::Knob, 2),
    rows::cc(rows::any, 93, 1, rows::Knob, 4),
    rows::cc(rows::any, 18, 2, rows::Knob, 5),
    rows::cc(rows::any, 16, 2, rows::Knob, 7),
    rows::cc(rows::any, 91, 1, rows::Knob, 9),
    rows::cc(rows::any, 73, 1, rows::Fader, 0),
    rows::cc(rows::any, 75, 1, rows::Fader, 1),
    rows::cc(rows::any, 79, 1, rows::Fader, 2),
    rows::cc(rows::any, 72, 1, rows::Fader, 3),
    rows::cc(rows::any, 80, 4, rows::Fader, 4),
    rows::cc(rows::any, 85, 1, rows::Fader, 8),
};

// KeyLab Essential 49/61/88.
inline constexpr ControlMapping profile3ControlMap[] = {
    rows::cc(1, 112, 1, rows::Encoder, 0),
    rows::cc(1, 113, 1, rows::EncoderClick, 0),
    rows::cc(1, 114, 1, rows::Encoder, 0),
    rows::cc(1, 115, 1, rows::EncoderClick, 0),
    rows::cc(1, 116, 1, rows::Button, 3),
    rows::cc(1, 117, 1, rows::Button, 4),
    rows::cc(1, 28, 1, rows::Button, 1),
    rows::cc(1, 29, 1, rows::Button, 2),
    rows::cc(1, 22, 1, rows::Button, 5),
    rows::cc(1, 23, 1, rows::Button, 6),
    rows::cc(1, 24, 1, rows::Button, 7),
    rows::cc(1, 74, 1, rows::Knob, 0),
    rows::cc(1, 71, 1, rows::Knob, 1),
    rows::cc(1, 76, 2, rows::Knob, 2),
    rows::cc(1, 93, 1, rows::Knob, 4),
    rows::cc(1, 18, 2, rows::Knob, 5),
    rows::cc(1, 16, 2, rows::Knob, 7),
    rows::cc(1, 73, 1, rows::Fader, 0),
    rows::cc(1, 75, 1, rows::Fader, 1),
    rows::cc(1, 79, 1, rows::Fader, 2),
    rows::cc(1, 72, 1, rows::Fader, 3),
    rows::cc(1, 80, 4, rows::Fader, 4),
    rows::cc(1, 85, 1, rows::Fader, 8),
    rows::note(10, 36, 8, rows::Pad, 0),
};

// KeyLab mkII 49/61/88. Controller 30 carries nine buttons: value / 2 picks
// the button, the low bit is down or up.
inline constexpr ControlMapping profile4ControlMap[] = {
    rows::note(10, 36, 16, rows::Pad, 0),
    rows::cc(1, 112, 1, rows::Encoder, 0),
    rows::cc(1, 113, 1, rows::EncoderClick, 0),
    rows::cc(1, 114, 1, rows::Encoder, 0),
    rows::cc(1, 115, 1, rows::EncoderClick, 0),
    rows::cc(1, 116, 1, rows::Button, 3),
    rows::cc(1, 117, 1, rows::Button, 4),
    rows::cc(1, 28, 1, rows::Button, 1),
    rows::cc(1, 29, 1, rows::Button, 2),
    rows::cc(1, 22, 1, rows::Button, 5),
    rows::cc(1, 23, 1, rows::Button, 6),
    rows::cc(1, 24, 1, rows::Button, 7),
    rows::cc(1, 30, 9, rows::Button, 16, rows::Packed),
    rows::cc(1, 74, 1, rows::Knob, 0),
    rows::cc(1, 71, 1, rows::Knob, 1),
    rows::cc(1, 76, 2, rows::Knob, 2),
    rows::cc(1, 93, 1, rows::Knob, 4),
    rows::cc(1, 18, 2, rows::Knob, 5),
    rows::cc(1, 16, 2, rows::Knob, 7),
    rows::cc(1, 73, 1, rows::Fader, 0),
    rows::cc(1, 75, 1, rows::Fader, 1),
    rows::cc(1, 79, 1, rows::Fader, 2),
    rows::cc(1, 72, 1, rows::Fader, 3),
    rows::cc(1, 80, 4, rows::Fader, 4),
    rows::cc(1, 85, 1, rows::Fader, 8),
    rows::cc(1, 26, 2, rows::Control, 0),
    rows::cc(1, 118, 1, rows::Control, 0),
};

// KeyLab Essential mk3. The pad notes run in two rows of four, top row first.
inline constexpr ControlMapping profile5ControlMap[] = {
    rows::note(11, 40, 4, rows::Pad, 0),
    rows::note(11, 36, 4, rows::Pad, 4),
    rows::note(11, 48, 4, rows::Pad, 8),
    rows::note(11, 44, 4, rows::Pad, 12),
    rows::cc(1, 116, 1, rows::Encoder, 0),
    rows::cc(1, 117, 1, rows::EncoderClick, 0),
    rows::cc(1, 44, 4, rows::Button, 8),
    rows::cc(1, 20, 1, rows::Button, 26),  // Stop
    rows::cc(1, 21, 1, rows::Button, 25),  // Play
    rows::cc(1, 22, 1, rows::Button, 27),  // Record
    rows::cc(1, 24, 1, rows::Button, 28),  // Loop
    rows::cc(1, 25, 1, rows::Button, 29),  // Rewind
    rows::cc(1, 26, 1, rows::Button, 30),  // Forward
    rows::cc(1, 96, 9, rows::Knob, 0),
    rows::cc(1, 105, 9, rows::Fader, 0),
    rows::cc(1, 23, 1, rows::Control, 0),
    rows::cc(1, 27, 1, rows::Control, 0),
    rows::cc(1, 40, 4, rows::Control, 0),
    rows::cc(1, 118, 2, rows::Control, 0),
};

// KeyLab 49/61/88 mk3: endless knobs send offsets from 64.
inline constexpr ControlMapping profile6ControlMap[] = {
    rows::note(10, 0, 12, rows::Pad, 0),
    rows::cc(1, 116, 1, rows::Encoder, 0),
    rows::cc(1, 117, 1, rows::EncoderClick, 0),
    rows::cc(1, 91, 2, rows::Knob, 0, rows::Relative),
    rows::cc(1, 94, 4, rows::Knob, 2, rows::Relative),
    rows::cc(1, 102, 3, rows::Knob, 6, rows::Relative),
    rows::cc(1, 105, 9, rows::Fader, 0),
    rows::cc(1, 20, 1, rows::Button, 26),  // Stop
    rows::cc(1, 21, 1, rows::Button, 25),  // Play
    rows::cc(1, 22, 1, rows::Button, 27),  // Record
    rows::cc(1, 24, 1, rows::Button, 28),  // Loop
    rows::cc(1, 25, 1, rows::Button, 29),  // Rewind
    rows::cc(1, 26, 1, rows::Button, 30),  // Forward
    rows::cc(1, 40, 1, rows::Button, 31),
    rows::cc(1, 45, 8, rows::Button, 8),
};

}  // namespace qv::labsupport
