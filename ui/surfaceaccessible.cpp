/*
 * Builds the accessibility tree of a SurfaceView's drawn controller. For each view, the installed
 * factory makes a SurfaceAccessible, which creates one SurfacePart per drawn control in a fixed
 * order and registers each part with Qt. partIndex counts that same order to find a part again. A
 * part stores only its kind and slot; it reads the view's model whenever asked, and it acts
 * through the view's Instrument. announceSurfaceValue and announceSurfaceDisplay send events for
 * one part, either to Qt or to a sink that tests set.
 */
#include "ui/surfaceaccessible.h"

#include "audio/engine.h"
#include "device/labsupport/decoding.h"
#include "instrument/instrument.h"
#include "instrument/soundnames.h"
#include "ui/surfacegeometry.h"
#include "ui/surfaceview.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace qv::ui {

namespace {

using Model = SurfaceView::Model;

// The order here is not used for lookup. The SurfaceAccessible constructor and partIndex each list
// the kinds in their own order, and those two lists must match each other.
enum class Kind { Display,
                  Pitch,
                  Modulation,
                  Sustain,
                  Encoder,
                  Knob,
                  Pad,
                  Fader,
                  Key };

using surfacegeometry::keyCount;
// How long a key or pad sounds when a screen reader presses it.
constexpr int pressMs = 400;


// Canvas rectangles of the parts, as the view draws them.
QRectF partArea(const Model& m, Kind kind, int index)
{
    // Pads use index % 8 because only the shown bank's places 0-7 are drawn; pad 13 lies in place
    // 5. Faders have no geometry helper, so their box spans 13 units either side of the track's
    // middle, from y 40 for 202 units.
    switch (kind) {
    case Kind::Display:
        return surfacegeometry::display;
    case Kind::Pitch:
        return surfacegeometry::pitchStrip;
    case Kind::Modulation:
        return surfacegeometry::modulationStrip;
    case Kind::Sustain:
        return surfacegeometry::sustainButton;
    case Kind::Encoder: {
        const qreal r = surfacegeometry::encoderRadius;
        return QRectF(surfacegeometry::encoderCentre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    }
    case Kind::Knob: {
        const qreal r = surfacegeometry::knobRadius;
        return QRectF(surfacegeometry::knobCentre(index) - QPointF(r, r), QSizeF(2 * r, 2 * r));
    }
    case Kind::Pad:
        return surfacegeometry::padRect(index % 8);
    case Kind::Fader:
        return QRectF(surfacegeometry::faderX(index) - 13, 40, 26, 202);
    case Kind::Key:
        // Here index is the note itself. The rectangle is empty once the note has scrolled out of
        // the drawn range.
        return surfacegeometry::keyRect(m.lowestNote, index);
    }
    return {};
}

// One part of the drawn controller. Parts are made by the view's interface
// and live as long as it does; they read the view's model when asked.
class SurfacePart : public QAccessibleInterface, public QAccessibleValueInterface, public QAccessibleActionInterface
{
public:
    // slot is the part's fixed position within its kind: pad 0-7 of the shown bank, or key 0 to
    // keyCount - 1 counted from the lowest drawn note. index() turns the slot into what it shows
    // now.
    SurfacePart(SurfaceView* view, Kind kind, int slot)
        : view(view)
        , kind(kind)
        , slot(slot)
    {
    }

    // The QPointer becomes null when the view is destroyed. Every method checks it, so a part that
    // outlives its view reports itself invalid and returns empty answers.
    bool isValid() const override { return !view.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view ? view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is the view's own interface, which the factory below provides as a
    // SurfaceAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }

    // The knob, fader or pad this slot shows now; the key's note.
    int index() const
    {
        // A part with no view returns its slot unchanged. For example, pad slot 3 with padBank 1
        // gives pad 11, and key slot 4 with lowestNote 48 gives note 52.
        if (!view)
            return slot;
        const Model& m = view->model();
        if (kind == Kind::Pad)
            return slot + 8 * m.padBank;
        if (kind == Kind::Key)
            return m.lowestNote + slot;
        return slot;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!view)
            return {};
        const int i = index();
        // Every part except the display gives its current value as its Value text. Parts without a
        // value, such as keys and pads, give an empty string.
        if (t == QAccessible::Value && kind != Kind::Display) {
            const QVariant value = currentValue();
            return value.isValid() ? value.toString() : QString();
        }
        if (kind == Kind::Display) {
            // What it reads is its name, so that a change is announced.
            if (t == QAccessible::Description)
                return QCoreApplication::translate("qv::ui::SurfaceView", "Display");
            return t == QAccessible::Name ? view->displayText() : QString();
        }
        if (t != QAccessible::Name)
            return {};
        switch (kind) {
        case Kind::Display:
            return {};
        case Kind::Pitch:
            return QCoreApplication::translate("qv::ui::SurfaceView", "Pitch");
        case Kind::Modulation:
            return QCoreApplication::translate("qv::ui::SurfaceView", "Mod");
        case Kind::Sustain:
            return QCoreApplication::translate("qv::ui::SurfaceView", "Sustain");
        case Kind::Encoder:
            return QCoreApplication::translate("qv::ui::SurfaceView", "Main encoder");
        case Kind::Knob: {
            // levelOfKnob gives the level the knob is tied to, or a negative number for none. The
            // name counts from 1, so knob index 2 reads "Knob 3", followed by the level's name
            // when there is one.
            const int level = instrument::Instrument::levelOfKnob(i);
            const QString name = QCoreApplication::translate("qv::ui::SurfaceView", "Knob %1").arg(i + 1);
            return level >= 0 ? QCoreApplication::translate("qv::ui::SurfaceView", "%1: %2").arg(name, instrument::levelName(level, false)) : name;
        }
        case Kind::Fader: {
            const int level = instrument::Instrument::levelOfFader(i);
            const QString name = QCoreApplication::translate("qv::ui::SurfaceView", "Fader %1").arg(i + 1);
            return level >= 0 ? QCoreApplication::translate("qv::ui::SurfaceView", "%1: %2").arg(name, instrument::levelName(level, false)) : name;
        }
        case Kind::Pad:
            // The drum name comes from Engine::padNote of the pad's full index, bank included, so
            // the same slot names a different drum in bank B.
            return QCoreApplication::translate("qv::ui::SurfaceView", "%1: %2").arg(QCoreApplication::translate("qv::ui::SurfaceView", "Pad %1").arg(i + 1), instrument::drumName(audio::Engine::padNote(i), false));
        case Kind::Key:
            return QString::fromStdString(labsupport::noteName(i));
        }
        return {};
    }

    // The canvas rectangle's corners go through the view's scaling and then to screen coordinates.
    // A key that is out of view gives an empty canvas rectangle.
    QRect rect() const override
    {
        if (!view)
            return {};
        const QRectF area = partArea(view->model(), kind, index());
        const QPointF topLeft = view->fromCanvas(area.topLeft());
        const QPointF bottomRight = view->fromCanvas(area.bottomRight());
        return QRect(view->mapToGlobal(topLeft.toPoint()), view->mapToGlobal(bottomRight.toPoint()));
    }

    // Strips and faders are sliders and knobs and the encoder are dials. Sustain is a checkbox, so
    // its state below carries its checked flag.
    QAccessible::Role role() const override
    {
        switch (kind) {
        case Kind::Display:
            return QAccessible::StaticText;
        case Kind::Pitch:
        case Kind::Modulation:
        case Kind::Fader:
            return QAccessible::Slider;
        case Kind::Knob:
        case Kind::Encoder:
            return QAccessible::Dial;
        case Kind::Sustain:
            return QAccessible::CheckBox;
        case Kind::Pad:
        case Kind::Key:
            return QAccessible::Button;
        }
        return QAccessible::NoRole;
    }

    // Pressed states come from the model: a held note, a pad velocity above 0, or the encoder held
    // down.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!view) {
            s.invalid = true;
            return s;
        }
        const Model& m = view->model();
        s.disabled = !view->isEnabled();
        s.invisible = !view->isVisible();
        if (kind == Kind::Sustain) {
            s.checkable = true;
            s.checked = m.sustain;
        } else if (kind == Kind::Key) {
            s.pressed = m.heldNotes.contains(index());
        } else if (kind == Kind::Pad) {
            s.pressed = m.padVelocity[index()] > 0;
        } else if (kind == Kind::Encoder) {
            s.pressed = m.encoderDown;
        } else if (kind == Kind::Display) {
            s.readOnly = true;
        }
        return s;
    }

    // Only knobs, faders and the two strips expose a value. The action interface exists only while
    // actionNames is non-empty, so every part loses it when the view has no player.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        const bool valued = kind == Kind::Knob || kind == Kind::Fader || kind == Kind::Pitch || kind == Kind::Modulation;
        if (type == QAccessible::ValueInterface && valued)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface && !actionNames().isEmpty())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Knob and fader indices come from index(), which gives knob 0-7, fader 0-3, and for pads a
    // full 0-15 index.
    QVariant currentValue() const override
    {
        if (!view)
            return {};
        const Model& m = view->model();
        switch (kind) {
        case Kind::Knob:
            return m.knobValue[index()];
        case Kind::Fader:
            return m.faderValue[index()];
        case Kind::Pitch:
            return m.bend;
        case Kind::Modulation:
            return m.modulation;
        default:
            return {};
        }
    }
    // Values go to the player, not into the model, and nothing happens when the view has no
    // player.
    void setCurrentValue(const QVariant& value) override
    {
        instrument::Instrument* player = view ? view->player() : nullptr;
        if (!player)
            return;
        switch (kind) {
        case Kind::Knob:
            player->moveKnob(index(), value.toInt());
            break;
        case Kind::Fader:
            player->moveFader(index(), value.toInt());
            break;
        case Kind::Pitch:
            player->bendPitch(value.toInt());
            break;
        case Kind::Modulation:
            player->modulate(value.toInt());
            break;
        default:
            break;
        }
    }
    // Pitch bend is signed 14-bit, from -8192 to 8191; every other value is 7-bit, from 0 to 127.
    // These are the same ranges SurfaceView clamps to.
    QVariant maximumValue() const override { return kind == Kind::Pitch ? 8191 : 127; }
    QVariant minimumValue() const override { return kind == Kind::Pitch ? -8192 : 0; }
    QVariant minimumStepSize() const override { return 1; }

    // Keys, pads, sustain and the encoder offer press. Knobs and faders offer increase and
    // decrease. The strips and the display offer no action.
    QStringList actionNames() const override
    {
        if (!view || !view->player())
            return {};
        if (kind == Kind::Key || kind == Kind::Pad || kind == Kind::Sustain || kind == Kind::Encoder)
            return {pressAction()};
        if (kind == Kind::Knob || kind == Kind::Fader)
            return {increaseAction(), decreaseAction()};
        return {};
    }
    // Increase and decrease step the current value by one through setCurrentValue, so a knob at 64
    // goes to 65 or 63.
    void doAction(const QString& name) override
    {
        instrument::Instrument* player = view ? view->player() : nullptr;
        if (!player)
            return;
        const int i = index();
        if (name == increaseAction() || name == decreaseAction()) {
            setCurrentValue(currentValue().toInt() + (name == increaseAction() ? 1 : -1));
            return;
        }
        if (name != pressAction())
            return;
        // The timed release uses the player as its context, so Qt drops the release if the player
        // is destroyed before pressMs has passed.
        const QPointer<instrument::Instrument> target(player);
        switch (kind) {
        case Kind::Key:
            // A key or pad sounds at velocity 100 and is released with velocity 0 after pressMs.
            player->playKey(i, 100);
            QTimer::singleShot(pressMs, player, [target, i] { target->playKey(i, 0); });
            break;
        case Kind::Pad:
            player->playPad(i, 100);
            QTimer::singleShot(pressMs, player, [target, i] { target->playPad(i, 0); });
            break;
        case Kind::Sustain:
            // Sustain toggles against the model's current pedal state.
            player->holdSustain(!view->model().sustain);
            break;
        case Kind::Encoder:
            // The encoder is pushed and released at once, one click.
            player->pushEncoder(true);
            player->pushEncoder(false);
            break;
        default:
            break;
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<SurfaceView> view;
    Kind kind;
    int slot;
};

// The view itself, with its parts as children.
class SurfaceAccessible : public QAccessibleWidget
{
public:
    // Parts are added in the order partIndex counts them. With keyCount 25 that gives 1 + 1 + 1 +
    // 1 + 1 + 8 + 8 + 4 + 25 = 50 children. Registering each part gives it a unique id in Qt's
    // cache.
    explicit SurfaceAccessible(SurfaceView* view)
        : QAccessibleWidget(view, QAccessible::Grouping)
    {
        const auto add = [this, view](Kind kind, int count) {
            for (int i = 0; i < count; ++i) {
                auto* part = new SurfacePart(view, kind, i);
                QAccessible::registerAccessibleInterface(part);
                parts.push_back(part);
            }
        };
        add(Kind::Display, 1);
        add(Kind::Pitch, 1);
        add(Kind::Modulation, 1);
        add(Kind::Sustain, 1);
        add(Kind::Encoder, 1);
        add(Kind::Knob, 8);
        add(Kind::Pad, 8);
        add(Kind::Fader, 4);
        add(Kind::Key, keyCount);
    }
    // Each part is removed by its unique id, which deletes the interface Qt registered.
    ~SurfaceAccessible() override
    {
        for (SurfacePart* part : parts)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }

    int childCount() const override { return int(parts.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // An index out of range gives null, so a bad partIndex result ends in a null child.
        return index >= 0 && index < int(parts.size()) ? parts[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i] == child)
                return int(i);
        }
        return -1;
    }
    // Screen coordinates go to widget coordinates and then to canvas coordinates. The display is
    // tested first because hitAt has no kind for it.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // What the mouse would play there is the part found there.
        const auto* view = static_cast<const SurfaceView*>(widget());
        const QPointF point = view->toCanvas(view->mapFromGlobal(QPoint(x, y)));
        if (surfacegeometry::display.contains(point))
            return child(partIndex(Kind::Display, 0));
        const SurfaceView::Hit hit = view->hitAt(point);
        switch (hit.kind) {
        case SurfaceView::Hit::Key:
            // A key hit carries its note, so subtracting lowestNote gives the slot. A pad hit's
            // index % 8 gives its place in the shown bank.
            return child(partIndex(Kind::Key, hit.index - view->model().lowestNote));
        case SurfaceView::Hit::Pad:
            return child(partIndex(Kind::Pad, hit.index % 8));
        case SurfaceView::Hit::Knob:
            return child(partIndex(Kind::Knob, hit.index));
        case SurfaceView::Hit::Fader:
            return child(partIndex(Kind::Fader, hit.index));
        case SurfaceView::Hit::Encoder:
            return child(partIndex(Kind::Encoder, 0));
        case SurfaceView::Hit::Pitch:
            return child(partIndex(Kind::Pitch, 0));
        case SurfaceView::Hit::Modulation:
            return child(partIndex(Kind::Modulation, 0));
        case SurfaceView::Hit::Sustain:
            return child(partIndex(Kind::Sustain, 0));
        // The pad heading and empty areas have no part.
        case SurfaceView::Hit::PadHeading:
        case SurfaceView::Hit::None:
            break;
        }
        return nullptr;
    }

    // Finds the part of a kind; -1 when there is none.
    int partIndex(Kind kind, int slot) const
    {
        int first = 0;
        for (Kind k : {Kind::Display, Kind::Pitch, Kind::Modulation, Kind::Sustain, Kind::Encoder, Kind::Knob,
                       Kind::Pad, Kind::Fader, Kind::Key}) {
            if (k == kind)
                return first + slot;
            first += k == Kind::Knob || k == Kind::Pad ? 8 : k == Kind::Fader ? 4
                                                         : k == Kind::Key     ? keyCount
                                                                              : 1;
        }
        return -1;
    }

private:
    std::vector<SurfacePart*> parts;
};

// While this is set, announcements go here and count as active even with no assistive technology
// running.
SurfaceAnnouncementSink testSink = nullptr;

bool announcing()
{
    return testSink || QAccessible::isActive();
}

void announce(QAccessibleEvent* event)
{
    if (testSink)
        testSink(event);
    else
        QAccessible::updateAccessibility(event);
}

} // namespace

void setSurfaceAnnouncementSinkForTest(SurfaceAnnouncementSink sink)
{
    testSink = sink;
}

QAccessibleInterface* surfaceAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("qv::ui::SurfaceView") && object && object->isWidgetType())
        return new SurfaceAccessible(static_cast<SurfaceView*>(object));
    return nullptr;
}

// The static_cast relies on the factory having made the view's interface. kind selects from kinds,
// and only knobs and faders use index: kind 1 with index 2 gives fader part 21 + 2 = 23.
void announceSurfaceValue(SurfaceView* view, int kind, int index, int value)
{
    if (!announcing())
        return;
    auto* surface = static_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!surface)
        return;
    static constexpr Kind kinds[] = {Kind::Knob, Kind::Fader, Kind::Pitch, Kind::Modulation};
    if (kind < 0 || kind > 3)
        return;
    QAccessibleInterface* part = surface->child(surface->partIndex(kinds[kind], kind < 2 ? index : 0));
    if (!part)
        return;
    QAccessibleValueChangeEvent event(part, value);
    announce(&event);
}

// The event is NameChanged because the display's name is its text.
void announceSurfaceDisplay(SurfaceView* view)
{
    if (!announcing())
        return;
    auto* surface = static_cast<SurfaceAccessible*>(QAccessible::queryAccessibleInterface(view));
    if (!surface)
        return;
    QAccessibleInterface* display = surface->child(surface->partIndex(Kind::Display, 0));
    QAccessibleEvent event(display, QAccessible::NameChanged);
    announce(&event);
}

} // namespace qv::ui
