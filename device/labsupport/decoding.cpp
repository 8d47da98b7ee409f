/*
 * Turns what the controller sends into meanings. decodeControl finds the first row of the
 * connected model's control map that takes a channel message and builds a ControlEvent from it. It
 * hands main-encoder ticks to acceleratedEncoder when the profile asks for acceleration, and that
 * helper keeps its burst in the caller's DecoderState, so calls for one connection must use the
 * same state in arrival order. isOtherProgramMessage and isPerformanceMessage sort out messages,
 * messageEnd splits joined input, decodeDeviceStatus and decodeTransport read two fixed System
 * Exclusive shapes, and the rest turn values into numbers and names.
 */
#include "device/labsupport/decoding.h"

namespace qv::labsupport {

namespace {

// The MiniLab 3 encoder sends 64 plus the turn. Single ticks give one step
// each; in a fast burst the offsets add up, so a quick spin moves about one
// step per five units instead of one step per message.
ControlEvent acceleratedEncoder(DecoderState& state, int value, std::int64_t nowMs)
{
    // decodeControl answers 64 itself before calling here, so value is never 64: anything above is
    // +1 and anything below is -1.
    const int direction = value > 64 ? 1 : -1;
    // Unsigned difference: no overflow whatever the clock values; a clock that
    // went backwards counts as within the burst.
    const bool inBurst = direction == state.lastDirection
                         && (nowMs < state.lastTime
                             || static_cast<std::uint64_t>(nowMs)
                                        - static_cast<std::uint64_t>(state.lastTime)
                                    < static_cast<std::uint64_t>(encoderBurstMs));
    // A burst needs the same direction as the last tick and less than encoderBurstMs since it. A
    // reversal or a longer gap falls to the reset below.
    if (inBurst) {
        state.lastTime = nowMs;
        // The size of the offset is added whichever way the knob turns: 67 and 61 both add 3.
        state.accumulator += value > 64 ? value - 64 : 64 - value;
        // Worked example: the accumulator holds 3 and 67 arrives, so it becomes 6, steps is 1, and
        // 1 is carried into the next tick.
        const int steps = state.accumulator / encoderUnitsPerStep;
        // The tick is used up but makes no step yet. Kind Control with delta 0 tells the caller
        // that nothing moved.
        if (steps == 0)
            return {ControlKind::Control, 0, value, 0};
        // Only whole steps are removed, so the remainder below encoderUnitsPerStep is kept for
        // later ticks in the burst.
        state.accumulator -= encoderUnitsPerStep * steps;
        return {ControlKind::Encoder, 0, value, steps * direction};
    }
    // The first tick of a burst always moves exactly one step, however large its offset. That
    // offset is not accumulated: ticks 65, 65 within 70 ms give +1 and then no step.
    state.lastTime = nowMs;
    state.lastDirection = direction;
    state.accumulator = 0;
    return {ControlKind::Encoder, 0, value, direction};
}

}  // namespace

// Returns at the first matching row, so the order of rows in controlMap decides which row wins
// when rows overlap.
ControlEvent decodeControl(DecoderState& state, std::uint8_t status, std::uint8_t data1,
                           std::uint8_t data2, std::int64_t nowMs)
{
    const DeviceProfile* profile = profileOf(state.model);
    if (profile == nullptr)
        return {};

    // s is the message type (high nibble) and c the channel (low nibble, 0-15).
    int s = status & 0xF0;
    const int c = status & 0x0F;
    // A note-on with velocity 0 is taken as a release, the same as a note-off.
    const bool release = s == 0x80 || (s == 0x90 && data2 == 0);
    // Note-offs are turned into note-ons so that one row written for 0x90 takes both. release
    // still records which one it was.
    if (s == 0x80)
        s = 0x90;

    for (int i = 0; i < profile->controlCount; ++i) {
        const ControlMapping& row = profile->controlMap[i];
        // A packed row takes a single data1 number. data2 carries both which control it is (data2
        // / 2) and its state (low bit): data2 = 7 gives index base + 3, value 1.
        const bool packed = (row.flags & ControlMapping::Packed) != 0;
        const int n = packed ? 1 : row.count;
        if (row.status != s || (row.channel != ControlMapping::anyChannel && row.channel != c)
            || data1 < row.first || data1 >= row.first + n)
            continue;

        if (packed) {
            // An index past the row's count skips to the next row. It does not end the search.
            if (data2 / 2 >= row.count)
                continue;
            return {row.kind, row.base + data2 / 2, data2 & 1, 0};
        }

        // The index is the offset of data1 within the row: first 36, base 0, data1 38 gives 2.
        const int m = row.base + (data1 - row.first);
        switch (row.kind) {
        case ControlKind::Control:
            // Index is always 0 for this kind, whatever the row's base.
            return {ControlKind::Control, 0, data2, 0};
        case ControlKind::Pad:
            // A release always gives value 0, which describeControl reads as "released".
            return {ControlKind::Pad, m, release ? 0 : data2, 0};
        case ControlKind::Knob:
            if ((row.flags & ControlMapping::Relative) == 0)
                return {ControlKind::Knob, m, data2, 0};
            // On a relative knob, 64 means no motion and becomes Control, keeping the knob's
            // index. Otherwise delta is data2 - 64: 66 gives +2, 62 gives -2.
            if (data2 == 64)
                return {ControlKind::Control, m, 64, 0};
            return {ControlKind::Knob, m, data2, data2 - 64};
        case ControlKind::Fader:
            return {ControlKind::Fader, m, data2, 0};
        case ControlKind::Encoder:
            // Answered before acceleration, so a 64 never changes DecoderState.
            if (data2 == 64)
                return {ControlKind::Control, 0, 64, 0};
            if (profile->encoderMode == DeviceProfile::EncoderAccelerated)
                return acceleratedEncoder(state, data2, nowMs);
            return {ControlKind::Encoder, 0, data2, data2 - 64};
        case ControlKind::EncoderClick:
        case ControlKind::Button: {
            // Note rows are down unless released. Controller rows count any nonzero value as down.
            const int down = s == 0x90 ? (release ? 0 : 1) : (data2 != 0 ? 1 : 0);
            return {row.kind, m, down, 0};
        }
        case ControlKind::None:
            return {};
        }
    }
    return {};
}

// The fixed check for controller 9 on channel 1 ignores data2 and holds even when profileOf gives
// no profile, provided a model is set.
bool isOtherProgramMessage(const DeviceModel* model, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    if (!model)
        return false;
    const DeviceProfile* profile = profileOf(model);
    return (profile && profile->isForeignControl && profile->isForeignControl(status, data1, data2))
        || (status == 0xB0 && data1 == 9);
}

bool isPerformanceMessage(const DeviceModel* model, std::uint8_t status, std::uint8_t data1)
{
    const DeviceProfile* profile = profileOf(model);
    // Only channel messages with a 7-bit first data byte qualify.
    if (profile == nullptr || status < 0x80 || status >= 0xF0 || data1 >= 0x80)
        return false;
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    switch (kind) {
    case 0x80:
    case 0x90:
    case 0xA0:
    case 0xD0:
    case 0xE0:
        break;
    case 0xB0:
        // Of the controllers, only modulation (1) and sustain (64) count as playing.
        if (data1 != 1 && data1 != 64)
            return false;
        break;
    default:
        return false;
    }
    // A control whatever its value: the rows match note-offs as notes.
    const int mapped = kind == 0x80 ? 0x90 : kind;
    // The same matching as decodeControl, but without the packed data2 check, so any row that
    // names this number rules the message out whatever data2 would be.
    for (int i = 0; i < profile->controlCount; ++i) {
        const ControlMapping& row = profile->controlMap[i];
        const int count = (row.flags & ControlMapping::Packed) != 0 ? 1 : row.count;
        if (row.status == mapped && (row.channel == ControlMapping::anyChannel || row.channel == channel)
            && data1 >= row.first && data1 < row.first + count)
            return false;
    }
    // data2 is unknown here, so every possible value is tried. One that the unit's own program
    // would send is enough to rule the message out.
    for (int value = 0; value < 128; ++value) {
        if (isOtherProgramMessage(model, status, data1, std::uint8_t(value)))
            return false;
    }
    return true;
}

std::size_t messageEnd(const std::uint8_t* bytes, std::size_t size, std::size_t start)
{
    std::size_t end = start + 1;
    // Stops at the next status byte below 0xF8 other than F7. Data bytes, F7 and real-time bytes
    // stay in the current message: F0 01 F7 90 3C 40 from 0 ends at 3.
    while (end < size && !(bytes[end] >= 0x80 && bytes[end] != 0xF7 && bytes[end] < 0xF8))
        ++end;
    // Never past size, even when start is at or beyond it.
    return end < size ? end : size;
}

DeviceStatus decodeDeviceStatus(const std::uint8_t* bytes, std::size_t size)
{
    static const std::uint8_t prefix[] = {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42, 0x02, 0x00, 0x40};
    // Exactly 12 bytes, ending in F7, with a 7-bit value byte; anything else gives kind None.
    if (bytes == nullptr || size != 12 || bytes[11] != 0xF7 || bytes[10] >= 0x80)
        return {};
    for (std::size_t i = 0; i < sizeof prefix; ++i) {
        if (bytes[i] != prefix[i])
            return {};
    }
    // Byte 9 picks the status kind and byte 10 is its value.
    switch (bytes[9]) {
    case 0x62: return {DeviceStatusKind::Program, bytes[10]};
    case 0x63: return {DeviceStatusKind::PadBank, bytes[10]};
    default: return {};
    }
}

int decodeTransport(const DeviceModel* model, const std::uint8_t* bytes, std::size_t size)
{
    const DeviceProfile* profile = profileOf(model);
    if (profile == nullptr || !profile->transport)
        return 0;
    // Byte 2 is not checked, so any device number is accepted.
    if (bytes == nullptr || size != 6 || bytes[0] != 0xF0 || bytes[1] != 0x7F || bytes[3] != 0x06
        || bytes[5] != 0xF7)
        return 0;
    switch (bytes[4]) {
    case 1: return buttonStop;
    case 2:
    case 3: return buttonPlay;  // play and deferred play
    case 4: return buttonForward;
    case 5: return buttonRewind;
    case 6: return buttonRecord;
    default: return 0;
    }
}

int padOfPressure(const DeviceModel* model, std::uint8_t status, std::uint8_t data1)
{
    const int pads = model != nullptr ? model->pads : 16;
    // Only 0xA9, key pressure on channel 10. Pads are counted from note 36, so note 38 gives pad
    // 2.
    if (status != 0xA9 || data1 < 36 || data1 >= 36 + pads)
        return -1;
    return data1 - 36;
}

int pitchBendValue(std::uint8_t data1, std::uint8_t data2)
{
    // A 14-bit value, low seven bits first, centred on 8192: 0,64 gives 0, 0,0 gives -8192 and
    // 127,127 gives 8191.
    return data1 + 128 * data2 - 8192;
}

std::string noteName(int note)
{
    static const char* const names[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // Floor division, so that a stray negative number still names a note.
    const long long n = note;
    // Rounds down for negatives: -1 gives octave -1 (shown as -2) and index 11, so "B-2".
    const long long octave = n >= 0 ? n / 12 : (n - 11) / 12;
    // The index always falls in 0-11. The octave is shifted down by one so that 60 reads "C4".
    return std::string(names[n - octave * 12]) + std::to_string(octave - 1);
}

std::string buttonName(int button)
{
    switch (button) {
    case buttonPlay: return "Play";
    case buttonStop: return "Stop";
    case buttonRecord: return "Record";
    case buttonLoop: return "Loop";
    case buttonRewind: return "Rewind";
    case buttonForward: return "Forward";
    case buttonTapTempo: return "Tap tempo";
    default: return "Button " + std::to_string(button);
    }
}

}  // namespace qv::labsupport
