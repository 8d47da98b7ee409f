#include "instrument/soundnames.h"

#include "audio/engine.h"
#include "audio/soundentry.h"
#include "device/labsupport/transliteration.h"

#include <QCoreApplication>

#include <iterator>

namespace qv::instrument {

namespace {

constexpr const char* context = "SoundPanel";

constexpr const char* familyNames[] = {
    QT_TRANSLATE_NOOP("SoundPanel", "Pianos"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chromatic percussion"),
    QT_TRANSLATE_NOOP("SoundPanel", "Organs"),
    QT_TRANSLATE_NOOP("SoundPanel", "Guitars"),
    QT_TRANSLATE_NOOP("SoundPanel", "Basses"),
    QT_TRANSLATE_NOOP("SoundPanel", "Strings"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ensembles"),
    QT_TRANSLATE_NOOP("SoundPanel", "Brass"),
    QT_TRANSLATE_NOOP("SoundPanel", "Reeds"),
    QT_TRANSLATE_NOOP("SoundPanel", "Pipes and flutes"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth leads"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth pads"),
    QT_TRANSLATE_NOOP("SoundPanel", "Synth effects"),
    QT_TRANSLATE_NOOP("SoundPanel", "World"),
    QT_TRANSLATE_NOOP("SoundPanel", "Percussion"),
    QT_TRANSLATE_NOOP("SoundPanel", "Sound effects"),
};
static_assert(std::size(familyNames) == qv::audio::familyCount);

// General MIDI percussion, notes 35..57: the pads' drums and their
// neighbours.
constexpr int firstDrumNote = 35;
constexpr const char* drumNames[] = {
    QT_TRANSLATE_NOOP("SoundPanel", "Kick 2"),
    QT_TRANSLATE_NOOP("SoundPanel", "Kick"),
    QT_TRANSLATE_NOOP("SoundPanel", "Side stick"),
    QT_TRANSLATE_NOOP("SoundPanel", "Snare"),
    QT_TRANSLATE_NOOP("SoundPanel", "Hand clap"),
    QT_TRANSLATE_NOOP("SoundPanel", "Snare 2"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low floor tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Closed hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "High floor tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Pedal hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Open hi-hat"),
    QT_TRANSLATE_NOOP("SoundPanel", "Low-mid tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "High-mid tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Crash cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "High tom"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ride cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chinese cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Ride bell"),
    QT_TRANSLATE_NOOP("SoundPanel", "Tambourine"),
    QT_TRANSLATE_NOOP("SoundPanel", "Splash cymbal"),
    QT_TRANSLATE_NOOP("SoundPanel", "Cowbell"),
    QT_TRANSLATE_NOOP("SoundPanel", "Crash cymbal 2"),
};
static_assert(std::size(drumNames) == 57 - firstDrumNote + 1);

constexpr const char* levelNames[] = {
    QT_TRANSLATE_NOOP("SoundPanel", "Volume"),
    QT_TRANSLATE_NOOP("SoundPanel", "Reverb"),
    QT_TRANSLATE_NOOP("SoundPanel", "Chorus"),
    QT_TRANSLATE_NOOP("SoundPanel", "Drums"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys volume"),
    QT_TRANSLATE_NOOP("SoundPanel", "Keys pan"),
};
static_assert(std::size(levelNames) == qv::audio::Engine::levelCount);

template <std::size_t N>
QString tableName(const char* const (&table)[N], int index, bool forDisplay)
{
    if (index < 0 || index >= int(N))
        return QString();
    return translateName(context, table[index], forDisplay);
}

} // namespace

QString translateName(const char* context, const char* source, bool forDisplay)
{
    const QString translation = QCoreApplication::translate(context, source);
    if (forDisplay && !qv::labsupport::isDisplayable(translation.toUtf8().constData()))
        return QString::fromUtf8(source);
    return translation;
}

QString familyName(int family, bool forDisplay)
{
    return tableName(familyNames, family, forDisplay);
}

QString drumName(int note, bool forDisplay)
{
    if (note < firstDrumNote || note - firstDrumNote >= int(std::size(drumNames)))
        return QString::number(note);
    return tableName(drumNames, note - firstDrumNote, forDisplay);
}

QString levelName(int level, bool forDisplay)
{
    return tableName(levelNames, level, forDisplay);
}

QString buttonName(int csButton, bool forDisplay)
{
    const char* source = nullptr;
    switch (csButton) {
    case 25: source = QT_TRANSLATE_NOOP("MainWindow", "Play"); break;
    case 26: source = QT_TRANSLATE_NOOP("MainWindow", "Stop"); break;
    case 27: source = QT_TRANSLATE_NOOP("MainWindow", "Record"); break;
    case 28: source = QT_TRANSLATE_NOOP("MainWindow", "Loop"); break;
    case 33: source = QT_TRANSLATE_NOOP("MainWindow", "Tap tempo"); break;
    default: return QString::number(csButton);
    }
    return translateName("MainWindow", source, forDisplay);
}

QString displayTr(const char* source)
{
    return translateName("MainWindow", source, true);
}

} // namespace qv::instrument
