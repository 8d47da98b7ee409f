#pragma once

// What a message from the controller means, in the words of the MIDI log:
// "Knob 1 = 100", "Pad bank B", "Identity: maker 00 20 6B, ...". The same
// decoders as the link's signals read the bytes, so the log says what the
// program made of a message, not only what its bytes are. Pure functions;
// safe to call from any thread.

#include "device/labsupport/catalogue.h"
#include "device/labsupport/decoding.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::labsupport {

// One message as messageEnd() cuts them, from a controller of that model
// (nullptr: none known). control is what decodeControl made of a channel
// message on the connection's DecoderState: the encoder's steps depend on
// the ticks before, not on the bytes alone. Leave it None for System
// Exclusive, and for a message decodeControl was not asked about. Missing
// data bytes read as 0; any bytes, even none, give a text.
std::string describeMessage(const DeviceModel* model, const std::uint8_t* bytes, std::size_t size,
                            const ControlEvent& control = {});
inline std::string describeMessage(const DeviceModel* model, const char* bytes, std::size_t size,
                                   const ControlEvent& control = {})
{
    return describeMessage(model, reinterpret_cast<const std::uint8_t*>(bytes), size, control);
}

}  // namespace qv::labsupport
