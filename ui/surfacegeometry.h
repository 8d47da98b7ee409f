#pragma once

// Where the parts of the drawn controller lie, in canvas units (1000 x 470):
// the drawing, the mouse and the screen reader's parts all go by these.

#include <QPointF>
#include <QRectF>

namespace qv::ui::surfacegeometry {

constexpr int keyCount = 25;
// The keyboard: fifteen white keys from the left edge.
constexpr qreal keysLeft = 40;
constexpr qreal keysTop = 296;
constexpr qreal keyHeight = 150;
constexpr qreal blackKeyHeight = 0.62 * keyHeight;
constexpr qreal whiteKeyWidth = 920.0 / 15;

inline const QRectF pitchStrip{40, 40, 34, 190};
inline const QRectF modulationStrip{90, 40, 34, 190};
inline const QRectF sustainButton{36, 262, 92, 22};
inline const QRectF display{150, 45, 236, 82};
inline const QPointF encoderCentre{268, 185};
constexpr qreal encoderRadius = 36;
constexpr qreal knobRadius = 32;
inline const QRectF padHeading{405, 192, 408, 16};

inline bool isBlackKey(int note)
{
    const int pitchClass = (note % 12 + 12) % 12;
    return pitchClass == 1 || pitchClass == 3 || pitchClass == 6 || pitchClass == 8 || pitchClass == 10;
}

// Knob 0-7.
inline QPointF knobCentre(int index)
{
    return QPointF(450 + 100 * (index % 4), 62 + 78 * (index / 4));
}

// Fader 0-3: the middle of its track.
inline qreal faderX(int index)
{
    return 852 + 34 * index;
}

// The pad in place 0-7 of the bank shown.
inline QRectF padRect(int place)
{
    return QRectF(405 + 52 * place, 212, 44, 44);
}

// A key's own shape, pens left out; empty when the note is not among the 25
// drawn from lowestNote. Black keys lie over the white ones.
inline QRectF keyRect(int lowestNote, int note)
{
    if (note < lowestNote || note >= lowestNote + keyCount)
        return {};
    int whites = 0;
    for (int n = lowestNote; n < note; ++n)
        whites += isBlackKey(n) ? 0 : 1;
    const qreal x = keysLeft + whites * whiteKeyWidth;
    if (isBlackKey(note))
        return QRectF(x - 0.32 * whiteKeyWidth, keysTop, 0.64 * whiteKeyWidth, blackKeyHeight);
    return QRectF(x, keysTop, whiteKeyWidth, keyHeight);
}

} // namespace qv::ui::surfacegeometry
