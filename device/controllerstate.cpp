/*
 * Stores the requested display lines and light colours; setLight() picks the array by light kind
 * and checks the index against it.
 */
#include "device/controllerstate.h"

namespace qv::device {

namespace {

template <std::size_t count>
bool store(std::array<QColor, count>& colours, int index, const QColor& colour)
{
    // Example: pad index 16 or -1 is refused, since the pad array holds entries 0 to 15.
    if (index < 0 || std::size_t(index) >= count)
        return false;
    colours[std::size_t(index)] = colour;
    return true;
}

} // namespace

void ControllerState::setDisplayText(const QString& line1, const QString& line2)
{
    displayLine1 = line1;
    displayLine2 = line2;
}

bool ControllerState::setLight(Light light, int index, const QColor& colour)
{
    return light == Light::Pad ? store(padColours, index, colour) : store(buttonColours, index, colour);
}

} // namespace qv::device
