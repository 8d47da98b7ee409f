/*
 * Builds the universal identity request and reads the reply into a DeviceIdentity.
 * parseIdentityReply checks the frame, works out whether the maker ID is one or three bytes, and
 * then reads the family, model and version that follow it. hexBytes and versionText turn the
 * result into log text.
 */
#include "device/labsupport/identity.h"

#include <cstdio>

namespace qv::labsupport {

std::array<std::uint8_t, 6> identityRequest()
{
    return {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
}

DeviceIdentity parseIdentityReply(const std::uint8_t* bytes, std::size_t size)
{
    DeviceIdentity identity;
    // 15 bytes is the shortest reply, the one with a one-byte maker ID.
    if (bytes == nullptr || size < 15)
        return identity;
    if (bytes[0] != 0xF0 || bytes[size - 1] != 0xF7 || bytes[1] != 0x7E || bytes[3] != 0x06
        || bytes[4] != 0x02)
        return identity;

    // A maker byte of 0 means two more maker bytes follow, which moves everything after it along
    // by two.
    const bool longMaker = bytes[5] == 0;
    const std::size_t body = longMaker ? 8 : 6;
    // F0, four header bytes, the maker, then eight bytes and F7: a total of 15 or 17.
    if (size != body + 9)
        return identity;
    // Every byte between F0 and F7 must be a 7-bit data byte.
    for (std::size_t i = 1; i + 1 < size; ++i) {
        if (bytes[i] >= 0x80)
            return identity;
    }

    identity.valid = true;
    identity.deviceId = bytes[2];
    if (longMaker) {
        identity.makerId = {0x00, bytes[6], bytes[7]};
        identity.makerIdLength = 3;
    } else {
        identity.makerId = {bytes[5], 0, 0};
        identity.makerIdLength = 1;
    }
    const std::uint8_t* b = bytes + body;
    // Each is two 7-bit bytes, low byte first: 5, 2 gives 261.
    identity.family = b[0] + 128 * b[1];
    identity.model = b[2] + 128 * b[3];
    identity.version = {b[4], b[5], b[6], b[7]};
    return identity;
}

std::string hexBytes(const std::uint8_t* bytes, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    if (bytes == nullptr || size == 0)
        return text;
    // n pairs plus n - 1 spaces. size 0 returns above, so this cannot wrap around.
    text.reserve(size * 3 - 1);
    for (std::size_t i = 0; i < size; ++i) {
        if (i > 0)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

std::string versionText(const DeviceIdentity& identity)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned(identity.version[3]),
                  unsigned(identity.version[2]), unsigned(identity.version[1]),
                  unsigned(identity.version[0]));
    return text;
}

}  // namespace qv::labsupport
