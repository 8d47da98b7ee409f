#pragma once

// Every System Exclusive message the program sends to a controller: display
// text, value pop-ups, pad and button lights, taking the display over and
// giving it back. Builders write into the caller's buffer and return the
// number of bytes written; 0 means nothing to send. They allocate nothing,
// keep no state and may run on any thread.
//
// Every message starts with the header F0 00 20 6B 7F 42 and ends with F7;
// all bytes in between are below 0x80 whatever the arguments.

#include "device/labsupport/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace qv::labsupport {

// Size of the buffer the controller link hands to the builders; every
// message fits.
constexpr std::size_t messageBufferSize = 512;

struct MessageWriter {
    std::uint8_t* buffer;
    std::size_t capacity;
    std::size_t count = 0;
    bool overflow = false;

    MessageWriter(std::uint8_t* buffer, std::size_t capacity) : buffer(buffer), capacity(capacity) {}

    void put(std::uint8_t byte)
    {
        if (buffer != nullptr && count < capacity)
            buffer[count++] = byte;
        else
            overflow = true;
    }
    void put(std::initializer_list<std::uint8_t> bytes)
    {
        for (std::uint8_t byte : bytes)
            put(byte);
    }
    // Arturia's maker id 00 20 6B, device 7F, then 42.
    void header() { put({0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42}); }
    std::size_t result() const { return overflow ? 0 : count; }
};

// Writes at most maxChars characters of the text and pads with spaces up to
// minChars. Bytes 0x80-0xBF are skipped uncounted; other bytes outside
// 0x20-0x7E are written as "?".
void writeTextField(MessageWriter& writer, const char* text, int maxChars, int minChars = 0);

// The builders of each profile, as referenced by the profile table. Pads are
// 0-15 at most; each builder refuses indexes its message cannot carry.
namespace profile1 {  // MiniLab 3
std::size_t connect(std::uint8_t* buffer, std::size_t capacity);
std::size_t release(std::uint8_t* buffer, std::size_t capacity);
std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2);
std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2);
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue);
std::size_t buttonLight(std::uint8_t* buffer, std::size_t capacity, int button, int red,
                        int green, int blue);
bool isForeignControl(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
}  // namespace profile1

namespace profile2 {  // KeyLab 25/49/61/88; the display text also serves profiles 3 and 4
std::size_t connect(std::uint8_t* buffer, std::size_t capacity);
std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2);
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue);
}  // namespace profile2

namespace profile3 {  // KeyLab Essential; the pad colour also serves profile 4
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue);
}  // namespace profile3

namespace profile5 {  // KeyLab Essential mk3
std::size_t connect(std::uint8_t* buffer, std::size_t capacity);
std::size_t release(std::uint8_t* buffer, std::size_t capacity);
std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2);
std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2);
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue);
}  // namespace profile5

namespace profile6 {  // KeyLab mk3
std::size_t connect(std::uint8_t* buffer, std::size_t capacity);
std::size_t release(std::uint8_t* buffer, std::size_t capacity);
std::size_t displayText(std::uint8_t* buffer, std::size_t capacity, const char* line1,
                        const char* line2);
std::size_t valuePopup(std::uint8_t* buffer, std::size_t capacity, int style, int value,
                       const char* line1, const char* line2);
std::size_t padColour(std::uint8_t* buffer, std::size_t capacity, int pad, int red, int green,
                      int blue);
}  // namespace profile6

// Builder calls by model: 0 when the model is null or its profile lacks the
// builder. Lines are transliterated text (see transliterate()).
std::size_t buildConnect(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity);
std::size_t buildRelease(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity);
std::size_t buildDisplayText(const DeviceModel* model, std::uint8_t* buffer,
                             std::size_t capacity, const char* line1, const char* line2);
// style: 1 knob, 2 fader. The value is clamped to 0-127. Profiles without a
// pop-up show the two lines as plain display text instead.
std::size_t buildValuePopup(const DeviceModel* model, std::uint8_t* buffer,
                            std::size_t capacity, int style, int value, const char* line1,
                            const char* line2);
// Pads outside 0 to the model's pad count - 1 build nothing. Components are
// the 8-bit colour halved (0-127), clamped again here.
std::size_t buildPadColour(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity,
                           int pad, int red, int green, int blue);
std::size_t buildButtonLight(const DeviceModel* model, std::uint8_t* buffer,
                             std::size_t capacity, int button, int red, int green, int blue);
// Two empty display lines followed by the release message, in one buffer;
// 0 when either part that the profile has could not be built.
std::size_t buildGiveBack(const DeviceModel* model, std::uint8_t* buffer, std::size_t capacity);

}  // namespace qv::labsupport
