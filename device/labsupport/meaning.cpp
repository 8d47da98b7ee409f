/*
 * Gives the log line for one message. describeMessage sends anything starting with F0 to
 * describeSystemExclusive, which tries an identity reply, then a device status, then a transport
 * command, and otherwise says "SysEx". Everything else goes to describeChannelMessage. It puts the
 * other-program check before the ControlEvent the caller decoded, and only then names the raw
 * channel message. Nothing is kept between calls; the encoder's steps arrive already counted in
 * the ControlEvent.
 */
#include "device/labsupport/meaning.h"

#include "device/labsupport/identity.h"

#include <iterator>

namespace qv::labsupport {

namespace {

// By the Program status value.
constexpr const char* programNames[] = {"Arturia", "User", "DAW"};
// Ties the table's length to programDaw, so every value up to DAW has a name.
static_assert(std::size(programNames) == programDaw + 1, "a name for every program up to DAW");

std::string number(int value)
{
    return std::to_string(value);
}

// "60 (C4)"
std::string noteText(std::uint8_t note)
{
    return number(note) + " (" + noteName(note) + ")";
}

std::string describeSystemExclusive(const DeviceModel* model, const std::uint8_t* bytes,
                                    std::size_t size)
{
    const DeviceIdentity reply = parseIdentityReply(bytes, size);
    if (reply.valid) {
        // Only the maker bytes in use are printed: one or three.
        return "Identity: maker " + hexBytes(reply.makerId.data(), std::size_t(reply.makerIdLength))
               + ", family " + number(reply.family) + ", model " + number(reply.model)
               + ", version " + versionText(reply);
    }

    const DeviceStatus status = decodeDeviceStatus(bytes, size);
    switch (status.kind) {
    case DeviceStatusKind::PadBank:
        // Any value other than 0 reads as bank B.
        return status.value == 0 ? "Pad bank A" : "Pad bank B";
    case DeviceStatusKind::Program:
        // Program values beyond the table are shown as bare numbers.
        if (status.value >= 0 && std::size_t(status.value) < std::size(programNames))
            return std::string("Program ") + programNames[status.value];
        return "Program " + number(status.value);
    case DeviceStatusKind::None:
        break;
    }

    // Gives 0 unless the model's profile has the transport flag and the bytes have the transport
    // shape.
    const int button = decodeTransport(model, bytes, size);
    if (button != 0)
        return buttonName(button) + " (MMC)";
    return "SysEx";
}

std::string describeControl(const ControlEvent& control)
{
    // Shown counted from 1. Buttons are named by their identifier instead.
    const std::string index = number(control.index + 1);
    switch (control.kind) {
    case ControlKind::Control:
        return "Control (no event of its own)";
    case ControlKind::Pad:
        if (control.value != 0)
            return "Pad " + index + " pressed, velocity " + number(control.value);
        return "Pad " + index + " released";
    case ControlKind::Knob:
        return "Knob " + index + " = " + number(control.value);
    case ControlKind::Fader:
        return "Fader " + index + " = " + number(control.value);
    case ControlKind::Encoder:
        // A '+' goes before positive steps; negative ones already carry their '-'.
        return std::string("Main encoder ") + (control.delta >= 1 ? "+" : "") + number(control.delta);
    case ControlKind::EncoderClick:
        return control.value != 0 ? "Main encoder pressed" : "Main encoder released";
    case ControlKind::Button:
        return buttonName(control.index) + (control.value != 0 ? " down" : " up");
    case ControlKind::None:
        break;
    }
    return {};
}

std::string describeChannelMessage(const DeviceModel* model, const std::uint8_t* bytes,
                                   std::size_t size, const ControlEvent& control)
{
    // Missing bytes read as 0, so an empty or one-byte message still gets a text. An empty one
    // reads as status 0, a "System message".
    const auto byteAt = [bytes, size](std::size_t i) { return i < size ? bytes[i] : std::uint8_t(0); };
    const std::uint8_t status = byteAt(0);
    const std::uint8_t data1 = byteAt(1);
    const std::uint8_t data2 = byteAt(2);

    if (status < 0x80 || status >= 0xF0)
        return "System message";
    // Checked before the decoded control, so a message from the unit's own program is never
    // reported as one of the map's controls.
    if (isOtherProgramMessage(model, status, data1, data2))
        return "Control of another program (not DAW)";
    // A decoded control takes precedence over naming the raw message.
    if (control.kind != ControlKind::None)
        return describeControl(control);

    const std::string channel = number((status & 0x0F) + 1);
    switch (status & 0xF0) {
    case 0xA0: {
        // Key pressure on channel 10 on a pad's note is reported as pad pressure.
        const int pad = padOfPressure(model, status, data1);
        if (pad >= 0)
            return "Pad " + number(pad + 1) + " pressure " + number(data2);
        return "Key pressure " + noteText(data1) + " = " + number(data2);
    }
    case 0xB0:
        return "Control change " + number(data1) + " = " + number(data2) + ", channel " + channel;
    case 0xC0:
        // Program numbers are shown counted from 1.
        return "Program change " + number(data1 + 1) + ", channel " + channel;
    case 0xD0:
        // For channel pressure the value is the first data byte.
        return "Channel pressure " + number(data1);
    case 0xE0:
        return "Pitch bend " + number(pitchBendValue(data1, data2));
    // A note-on with velocity 0 falls through to the note-off text below.
    case 0x90:
        if (data2 != 0)
            return "Note " + noteText(data1) + " on, velocity " + number(data2) + ", channel " + channel;
        break;
    // 0x80 is the only type left here; 0xF0 and above returned earlier.
    default:  // 0x80
        break;
    }
    return "Note " + noteText(data1) + " off, channel " + channel;
}

}  // namespace

std::string describeMessage(const DeviceModel* model, const std::uint8_t* bytes, std::size_t size,
                            const ControlEvent& control)
{
    // A null buffer is treated as empty.
    if (bytes == nullptr)
        size = 0;
    if (size > 0 && bytes[0] == 0xF0)
        return describeSystemExclusive(model, bytes, size);
    return describeChannelMessage(model, bytes, size, control);
}

}  // namespace qv::labsupport
