#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace qv::device {

// What the program last asked the controller to show: the two display lines
// and the colours of the pad and button lights. What is asked for while it
// cannot be sent (no connection yet, the unit in another program) must not
// be lost, and the unit does not keep it across another program's turn at
// the display: the link sends it all again whenever it takes the display,
// and the lines again after a long silence (its keep-alive).
//
// Plain values, used on the link's thread only.
class ControllerState
{
public:
    enum class Light { Pad, Button };

    void setDisplayText(const QString& line1, const QString& line2);
    const QString& line1() const { return displayLine1; }
    const QString& line2() const { return displayLine2; }
    bool hasDisplayText() const { return !displayLine1.isEmpty() || !displayLine2.isEmpty(); }

    // False, and nothing kept, for an index beyond the lights of that kind
    // that any model has.
    bool setLight(Light light, int index, const QColor& colour);

    // visit(light, index, colour) for every light that was set: the pads
    // first, each kind in index order.
    template <typename Visit>
    void forEachLight(Visit visit) const
    {
        visitLights(Light::Pad, padColours, visit);
        visitLights(Light::Button, buttonColours, visit);
    }

private:
    template <typename Colours, typename Visit>
    static void visitLights(Light light, const Colours& colours, Visit& visit)
    {
        for (std::size_t index = 0; index < colours.size(); ++index) {
            if (colours[index].isValid())
                visit(light, int(index), colours[index]);
        }
    }

    QString displayLine1;
    QString displayLine2;
    std::array<QColor, 16> padColours;
    std::array<QColor, 64> buttonColours;
};

} // namespace qv::device
