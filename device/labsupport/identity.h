#pragma once

// The universal MIDI identity request and the decoding of its reply.
// Pure functions; safe to call from any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::labsupport {

struct DeviceIdentity {
    bool valid = false;
    std::uint8_t deviceId = 0;
    std::array<std::uint8_t, 3> makerId{};  // 1 or 3 bytes in use
    int makerIdLength = 0;
    int family = 0;
    int model = 0;
    std::array<std::uint8_t, 4> version{};  // in the order received
};

// F0 7E 7F 06 01 F7: general information, identity request, to all devices.
std::array<std::uint8_t, 6> identityRequest();

// valid = false, every other field zero, for anything but a well-formed reply.
DeviceIdentity parseIdentityReply(const std::uint8_t* bytes, std::size_t size);
inline DeviceIdentity parseIdentityReply(const char* bytes, std::size_t size)
{
    return parseIdentityReply(reinterpret_cast<const std::uint8_t*>(bytes), size);
}

// "F0 7E 7F 06 01 F7": upper-case pairs separated by single spaces.
std::string hexBytes(const std::uint8_t* bytes, std::size_t size);
inline std::string hexBytes(const char* bytes, std::size_t size)
{
    return hexBytes(reinterpret_cast<const std::uint8_t*>(bytes), size);
}

// The firmware version, last-received byte first: bytes 1 2 3 4 give "4.3.2.1".
std::string versionText(const DeviceIdentity& identity);

}  // namespace qv::labsupport
