#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;

namespace qv::ui {

class SurfaceView;

// What a screen reader finds in the drawn controller: its parts as children
// of the view (the display's text, the strips, the pedal, the encoder, the
// knobs and faders with their values, the pads with their drums and the
// keys with their notes), with value changes announced and the keys and pads
// playable by their press action.

// Qt's accessibility factory for SurfaceView; install it once at start
// (QAccessible::installFactory).
QAccessibleInterface* surfaceAccessibleFactory(const QString& className, QObject* object);

// Tells assistive technology that a part's value changed. kind: 0 knob,
// 1 fader, 2 pitch strip, 3 modulation strip; index for knobs and faders.
void announceSurfaceValue(SurfaceView* view, int kind, int index, int value);
// The display's text changed (new lines, or the controller's state).
void announceSurfaceDisplay(SurfaceView* view);

// Announcements go to assistive technology only while the platform has one
// running; tests, which cannot start one, take them here instead (null:
// back to the platform).
using SurfaceAnnouncementSink = void (*)(QAccessibleEvent* event);
void setSurfaceAnnouncementSinkForTest(SurfaceAnnouncementSink sink);

} // namespace qv::ui
