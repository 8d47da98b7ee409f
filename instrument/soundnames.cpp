/*
 * Gives the translated names that the sound panel and the controller's display show: the General
 * MIDI families, the pad drums, the mix levels and the transport buttons. Each name comes from a
 * table or a switch of English texts marked with QT_TRANSLATE_NOOP. Every lookup goes through
 * translateName(), which asks QCoreApplication for the translation and, for the display, falls
 * back to the English text when the display cannot render it. An index outside a table gives an
 * empty string, or the number itself for drums and buttons.
 */
#include "instrument/soundnames.h"

#include "audio/engine.h"
#include "audio/soundentry.h"
#include "device/labsupport/transliteration.h"

#include <QCoreApplication>

#include <iterator>

namespace qv::instrument {

namespace {

// This must match the context written in the QT_TRANSLATE_NOOP marks of the tables that
// tableName() reads. With a different string no translation is found, and
// QCoreApplication::translate returns the English text.
constexpr const char* context = "qv::ui::SoundPanel";

// Indexed by family, which is program / 8. The static_assert below ties the entry count to the
// engine's family count.
constexpr const char* familyNames[] = {
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Pianos"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Chromatic percussion"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Organs"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Guitars"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Basses"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Strings"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Ensembles"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Brass"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Reeds"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Pipes and flutes"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Synth leads"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Synth pads"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Synth effects"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "World"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Percussion"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Sound effects"),
};
static_assert(std::size(familyNames) == qv::audio::familyCount);

// The display's own short forms: the display follows a family with the
// sound's number, which leaves 12 of its 16 columns for the name.
constexpr const char* displayContext = "qv::ui::MainWindow";
// Only familyName() reads this table, and only with forDisplay set. It is looked up in
// displayContext directly, because tableName() always uses the panel's context.
constexpr const char* displayFamilyNames[] = {
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Pianos"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Chrom. perc."),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Organs"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Guitars"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Basses"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Strings"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Ensembles"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Brass"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Reeds"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Pipes/flutes"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Synth leads"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Synth pads"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Synth FX"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "World"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Percussion"),
    QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Sound FX"),
};
static_assert(std::size(displayFamilyNames) == qv::audio::familyCount);

// General MIDI percussion, notes 35..57: the pads' drums and their
// neighbours.
constexpr int firstDrumNote = 35;
// Entry i names note firstDrumNote + i, so note 38 is index 3, "Snare".
constexpr const char* drumNames[] = {
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Kick 2"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Kick"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Side stick"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Snare"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Hand clap"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Snare 2"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Low floor tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Closed hi-hat"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "High floor tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Pedal hi-hat"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Low tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Open hi-hat"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Low-mid tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "High-mid tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Crash cymbal"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "High tom"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Ride cymbal"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Chinese cymbal"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Ride bell"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Tambourine"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Splash cymbal"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Cowbell"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Crash cymbal 2"),
};
static_assert(std::size(drumNames) == 57 - firstDrumNote + 1);

constexpr const char* levelNames[] = {
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Volume"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Reverb"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Chorus"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Drums"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Keys volume"),
    QT_TRANSLATE_NOOP("qv::ui::SoundPanel", "Keys pan"),
};
static_assert(std::size(levelNames) == qv::audio::Engine::levelCount);

template <std::size_t N>
QString tableName(const char* const (&table)[N], int index, bool forDisplay)
{
    // This is the bounds check for every table lookup: a negative or too large index gives an
    // empty string instead of reading outside the array.
    if (index < 0 || index >= int(N))
        return QString();
    return translateName(context, table[index], forDisplay);
}

} // namespace

QString translateName(const char* context, const char* source, bool forDisplay)
{
    const QString translation = QCoreApplication::translate(context, source);
    // The display check runs on the UTF-8 bytes of the translation. When it fails, the source
    // literal is returned, which is the English text, since the translation is looked up by that
    // text.
    if (forDisplay && !qv::labsupport::isDisplayable(translation.toUtf8().constData()))
        return QString::fromUtf8(source);
    return translation;
}

QString familyName(int family, bool forDisplay)
{
    if (!forDisplay)
        return tableName(familyNames, family, false);
    // Out-of-range families give the same empty result here as tableName() gives in the branch
    // above.
    if (family < 0 || family >= int(std::size(displayFamilyNames)))
        return QString();
    return translateName(displayContext, displayFamilyNames[family], true);
}

QString drumName(int note, bool forDisplay)
{
    // Notes outside the table show as their number, so note 34 or 60 appears as "34" or "60"
    // rather than as an empty name.
    if (note < firstDrumNote || note - firstDrumNote >= int(std::size(drumNames)))
        return QString::number(note);
    return tableName(drumNames, note - firstDrumNote, forDisplay);
}

QString levelName(int level, bool forDisplay)
{
    return tableName(levelNames, level, forDisplay);
}

// Only the button codes listed in the switch have names. Those names use the main window's
// translation context, not the panel's.
QString buttonName(int csButton, bool forDisplay)
{
    const char* source = nullptr;
    switch (csButton) {
    case 25: source = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Play"); break;
    case 26: source = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Stop"); break;
    case 27: source = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Record"); break;
    case 28: source = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Loop"); break;
    case 33: source = QT_TRANSLATE_NOOP("qv::ui::MainWindow", "Tap tempo"); break;
    // An unnamed button code shows as its number, like an unnamed drum note.
    default: return QString::number(csButton);
    }
    return translateName("qv::ui::MainWindow", source, forDisplay);
}

QString displayTr(const char* source)
{
    return translateName("qv::ui::MainWindow", source, true);
}

} // namespace qv::instrument
