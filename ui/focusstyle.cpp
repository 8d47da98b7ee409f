#include "ui/focusstyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace qv::ui {

FocusRingStyle::FocusRingStyle()
    : QProxyStyle(nullptr)
{
}

void FocusRingStyle::drawRing(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Only when the focus came from the keyboard, as the styles themselves
    // decide, and never twice for a widget drawn in parts.
    if (!(option->state & State_HasFocus) || !(option->state & State_KeyboardFocusChange) || !widget
        || !widget->hasFocus())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Check boxes, radio buttons and items draw their focus here; a list
    // has its frame, which shows the focus even while the list is empty.
    if (element == PE_FrameFocusRect || element == PE_Frame)
        drawRing(option, painter, widget);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton)
        drawRing(option, painter, widget);
}

void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_Slider || control == CC_ComboBox || control == CC_SpinBox)
        drawRing(option, painter, widget);
}

} // namespace qv::ui
