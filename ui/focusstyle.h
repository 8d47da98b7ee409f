#pragma once

#include <QProxyStyle>

namespace qv::ui {

// The desktop's own style, with a plain ring of the highlight colour around
// whatever has the keyboard's focus: some styles (Fusion among them) mark it
// so faintly that a user moving with Tab loses track of it.
class FocusRingStyle : public QProxyStyle
{
public:
    // Wraps the application's default style.
    FocusRingStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    void drawRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};

} // namespace qv::ui
