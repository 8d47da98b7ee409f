/*
 * Builds the System Exclusive messages sent to the controller, each profile in its own namespace.
 * Every builder opens a MessageWriter on the caller's buffer, writes header(), then fixed bytes
 * and text fields, and returns w.result(). The build functions at the end pick the builders of the
 * model's profile and return 0 when there is no profile or the profile lacks that builder, and
 * callers take 0 to mean nothing was built. Numbers go out through dataByte, so they always fit in
 * seven bits.
 */
#include "device/labsupport/messages.h"

namespace qv::labsupport {

namespace {

std::uint8_t dataByte(int value)
{
    // Clamps to a MIDI data byte: 200 gives 127 and -5 gives 0.
    return static_cast<std::uint8_t>(value < 0 ? 0 : value > 127 ? 127 : value);
}

bool isPad(int pad)
{
    // No builder here takes more than 16 pads. buildPadColour also checks the model's own count.
    return pad >= 0 && pad < 16;
}

}  // namespace

// Writes at most maxChars characters and pads with spaces up to minChars. A null text gives only
// the padding.
void writeTextField(MessageWriter& writer, const char* text, int maxChars, int minChars)
{
    int written = 0;
    if (text != nullptr) {
        for (const char* p = text; *p != '\0' && written < maxChars; ++p) {
            const auto byte = static_cast<std::uint8_t>(*p);
            // UTF-8 continuation bytes are dropped and not counted, so a character of several
            // bytes takes one place: "é" becomes a single "?".
            if (byte >= 0x80 && byte <= 0xBF)
                continue;
            // The lead byte of such a character, and any other byte outside printable ASCII,
            // becomes "?", keeping each text byte a 7-bit data byte.
            writer.put(byte >= 0x20 && byte <= 0x7E ? byte : std::uint8_t('?'));
            ++written;
        }
    }
    // With minChars no greater than what was written, nothing is added.
    for (; written < minChars; ++written)
        writer.put(' ');
}

// ---------------------------------------------------------------- profile 1

namespace profile1 {

// release builds the same message with 0x20 in place of the 0x21 sent here.
std::size_t connect(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x02, 0x40, 0x6A, 0x21, 0xF7});
    return w.result();
}

std::size_t release(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x02, 0x40, 0x6A, 0x20, 0xF7});
    return w.result();
}

std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x04, 0x02, 0x60, 0x01});
    // Each line is cut at 30 characters and not padded, so the message length follows the text.
    writeTextField(w, line1, 30);
    w.put({0x00, 0x02});
    writeTextField(w, line2, 30);
    w.put({0x00, 0xF7});
    return w.result();
}

std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x04, 0x02, 0x60, 0x1F});
    // Style 2 picks one pop-up form and every other style the other.
    w.put(style == 2 ? 0x04 : 0x03);
    w.put(0x01);
    w.put(dataByte(value));
    w.put({0x00, 0x00, 0x01});
    writeTextField(w, line1, 30);
    w.put({0x00, 0x02});
    writeTextField(w, line2, 30);
    w.put({0x00, 0xF7});
    return w.result();
}

std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue)
{
    if (!isPad(pad))
        return 0;
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x02, 0x16});
    // Bank A pads are lights 0x34-0x3B, bank B pads 0x44-0x4B.
    w.put(static_cast<std::uint8_t>(pad < 8 ? 0x34 + pad : 0x3C + pad));
    w.put({dataByte(red), dataByte(green), dataByte(blue), 0xF7});
    return w.result();
}

std::size_t buttonLight(std::uint8_t* buffer, std::size_t capacity, int button, int red,
                        int green, int blue)
{
    std::uint8_t light = 0;
    // The cases are the values of buttonPlay, buttonStop, buttonRecord, buttonLoop and
    // buttonTapTempo. Rewind, Forward and anything else give 0 and build nothing.
    switch (button) {
    case 28: light = 0x57; break;  // Loop
    case 26: light = 0x58; break;  // Stop
    case 25: light = 0x59; break;  // Play
    case 27: light = 0x5A; break;  // Record
    case 33: light = 0x5B; break;  // Tap tempo
    default: return 0;
    }
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x02, 0x16, light, dataByte(red), dataByte(green), dataByte(blue), 0xF7});
    return w.result();
}

// Outside the DAW program the unit's own program sends these controllers on
// channel 1; in the DAW program they never arrive.
bool isForeignControl(std::uint8_t status, std::uint8_t data1, std::uint8_t)
{
    // Only controllers on channel 1, status exactly 0xB0, are matched; data2 is ignored.
    if (status != 0xB0)
        return false;
    switch (data1) {
    case 74: case 71: case 76: case 77: case 93: case 18: case 19: case 16:
    case 82: case 83: case 85: case 17: case 112: case 113: case 114: case 115:
        return true;
    default:
        return false;
    }
}

}  // namespace profile1

// ------------------------------------------------------- profiles 2, 3 and 4

namespace profile2 {

std::size_t connect(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x00, 0x40, 0x02, 0x01, 0xF7});
    return w.result();
}

std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x04, 0x00, 0x60, 0x01});
    // The minimum and maximum are both 16, so each line is always exactly 16 characters and the
    // message has a fixed length.
    writeTextField(w, line1, 16, 16);
    w.put({0x00, 0x02});
    writeTextField(w, line2, 16, 16);
    w.put({0x00, 0xF7});
    return w.result();
}

// These pads only light or not.
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue)
{
    if (!isPad(pad))
        return 0;
    // Lit when any clamped component is nonzero, whatever the colour.
    const bool lit = dataByte(red) != 0 || dataByte(green) != 0 || dataByte(blue) != 0;
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x00, 0x10, static_cast<std::uint8_t>(0x70 + pad),
           static_cast<std::uint8_t>(lit ? 0x7F : 0x00), 0xF7});
    return w.result();
}

}  // namespace profile2

namespace profile3 {

// Colour components run 0-31 on these units.
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue)
{
    if (!isPad(pad))
        return 0;
    MessageWriter w(buffer, capacity);
    w.header();
    // Dividing the clamped values by 4 maps 0-127 onto 0-31: 127 gives 31 and 3 gives 0.
    w.put({0x02, 0x00, 0x16, static_cast<std::uint8_t>(0x70 + pad),
           static_cast<std::uint8_t>(dataByte(red) / 4),
           static_cast<std::uint8_t>(dataByte(green) / 4),
           static_cast<std::uint8_t>(dataByte(blue) / 4), 0xF7});
    return w.result();
}

}  // namespace profile3

// ---------------------------------------------------------------- profile 5

namespace profile5 {

std::size_t connect(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x02, 0x0F, 0x40, 0x5A, 0x01, 0xF7});
    // Two messages go into one buffer, each with its own header.
    w.header();
    w.put({0x21, 0x11, 0x40, 0x02, 0x00, 0x01, 0xF7});
    return w.result();
}

std::size_t release(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    // Undoes only the first of the two connect messages, with 0x00 in place of 0x01.
    w.put({0x02, 0x0F, 0x40, 0x5A, 0x00, 0xF7});
    return w.result();
}

std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x04, 0x01, 0x60, 0x12, 0x01});
    writeTextField(w, line1, 18);
    w.put({0x00, 0x02});
    writeTextField(w, line2, 18);
    // Two zero bytes close the second line here, where the other profiles use one.
    w.put({0x00, 0x00, 0xF7});
    return w.result();
}

std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x04, 0x01, 0x60});
    w.put(style == 2 ? 0x15 : 0x14);
    w.put(0x01);
    // Here the text comes before the value, which sits near the end of the message.
    writeTextField(w, line1, 12);
    w.put({0x00, 0x02});
    writeTextField(w, line2, 12);
    w.put({0x00, 0x03, dataByte(value), 0x00, 0x01, 0xF7});
    return w.result();
}

std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue)
{
    if (!isPad(pad))
        return 0;
    MessageWriter w(buffer, capacity);
    w.header();
    // Pad lights are 0x1C onwards: pad 0 is 0x1C.
    w.put({0x04, 0x01, 0x16, static_cast<std::uint8_t>(0x1C + pad), dataByte(red),
           dataByte(green), dataByte(blue), 0xF7});
    return w.result();
}

}  // namespace profile5

// ---------------------------------------------------------------- profile 6

namespace profile6 {

std::size_t connect(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    // As in profile 5, connect sends two messages and release repeats only the first, ending in
    // 0x00 instead of 0x01.
    w.put({0x00, 0x02, 0x05, 0x01, 0xF7});
    w.header();
    w.put({0x00, 0x02, 0x07, 0x01, 0xF7});
    return w.result();
}

std::size_t release(std::uint8_t* buffer, std::size_t capacity)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x00, 0x02, 0x05, 0x00, 0xF7});
    return w.result();
}

std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x00, 0x02, 0x04, 0x0C, 0x00});
    writeTextField(w, line1, 18);
    // Each line is framed by fixed fields, so both lines take the same framing bytes whatever
    // their text.
    w.put({0x00, 0x01, 0x01, 0x00, 0x02, 0x7F, 0x7F, 0x7F, 0x00, 0x03});
    writeTextField(w, line2, 18);
    w.put({0x00, 0x04, 0x01, 0x00, 0x05, 0x7F, 0x7F, 0x7F, 0x00, 0xF7});
    return w.result();
}

// The pop-up takes its lines in the opposite order to the display text.
std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2)
{
    MessageWriter w(buffer, capacity);
    w.header();
    w.put({0x00, 0x02, 0x04});
    w.put(style == 2 ? 0x1D : 0x1C);
    w.put(0x00);
    // line2 is written first, line1 second.
    writeTextField(w, line2, 18);
    w.put({0x00, 0x01});
    writeTextField(w, line1, 18);
    w.put({0x00, 0x02, dataByte(value), 0x00, 0x03, 0x01, 0x00, 0x04, 0x7F, 0x7F, 0x7F, 0x00,
           0xF7});
    return w.result();
}

std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue)
{
    if (!isPad(pad))
        return 0;
    MessageWriter w(buffer, capacity);
    w.header();
    // Pad lights are 0x52 onwards, and a zero byte follows the colour.
    w.put({0x04, 0x02, 0x03, static_cast<std::uint8_t>(0x52 + pad), dataByte(red),
           dataByte(green), dataByte(blue), 0x00, 0xF7});
    return w.result();
}

}  // namespace profile6

// ------------------------------------------------------ builder calls by model

std::size_t buildConnect(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity)
{
    // The profile's connect builder, or 0 when the model has no profile or the profile has no
    // connect builder.
    const DeviceProfile* profile = profileOf(model);
    return profile && profile->connect ? profile->connect(buffer, capacity) : 0;
}

std::size_t buildRelease(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity)
{
    const DeviceProfile* profile = profileOf(model);
    return profile && profile->release ? profile->release(buffer, capacity) : 0;
}

std::size_t buildDisplayText(const DeviceModel* model, std::uint8_t* buffer,
                             std::size_t capacity, const char* line1, const char* line2)
{
    const DeviceProfile* profile = profileOf(model);
    return profile && profile->displayText ? profile->displayText(buffer, capacity, line1, line2)
                                           : 0;
}

std::size_t buildValuePopup(const DeviceModel* model, std::uint8_t* buffer,
                            std::size_t capacity, int style, int value, const char* line1,
                            const char* line2)
{
    const DeviceProfile* profile = profileOf(model);
    if (profile == nullptr)
        return 0;
    // Without a pop-up builder the lines go to the display text instead, and style and value are
    // dropped.
    if (profile->valuePopup)
        return profile->valuePopup(buffer, capacity, style, dataByte(value), line1, line2);
    return profile->displayText ? profile->displayText(buffer, capacity, line1, line2) : 0;
}

std::size_t buildPadColour(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity,
                           int pad, int red, int green, int blue)
{
    const DeviceProfile* profile = profileOf(model);
    // The pad must lie below the model's own pad count as well as the builders' limit of 16.
    if (profile == nullptr || !profile->padColour || pad < 0 || pad >= model->pads)
        return 0;
    return profile->padColour(buffer, capacity, pad, dataByte(red), dataByte(green),
                              dataByte(blue));
}

std::size_t buildButtonLight(const DeviceModel* model, std::uint8_t* buffer,
                             std::size_t capacity, int button, int red, int green, int blue)
{
    const DeviceProfile* profile = profileOf(model);
    if (profile == nullptr || !profile->buttonLight)
        return 0;
    return profile->buttonLight(buffer, capacity, button, dataByte(red), dataByte(green),
                                dataByte(blue));
}

// Blanks the display and then appends the release message after it, in one buffer.
std::size_t buildGiveBack(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity)
{
    const DeviceProfile* profile = profileOf(model);
    if (profile == nullptr)
        return 0;
    std::size_t length = 0;
    if (profile->displayText) {
        // Empty lines give blank fields: on profile 2 they give 16 spaces each.
        length = profile->displayText(buffer, capacity, "", "");
        // When either part builds nothing, the whole result is 0, so a caller never sends only
        // half.
        if (length == 0)
            return 0;
    }
    if (profile->release) {
        // Written right after the display message, into the space that is left.
        const std::size_t more = profile->release(buffer + length, capacity - length);
        if (more == 0)
            return 0;
        length += more;
    }
    return length;
}

}  // namespace qv::labsupport
