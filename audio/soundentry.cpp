/*
 * Maps a General MIDI family index to its English name, giving an empty string for any index
 * outside 0..familyCount-1.
 */
#include "audio/soundentry.h"

namespace qv::audio {

namespace {

constexpr const char* familyNames[] = {
    "Pianos",   "Chromatic percussion", "Organs",      "Guitars",
    "Basses",   "Strings",              "Ensembles",   "Brass",
    "Reeds",    "Pipes and flutes",     "Synth leads", "Synth pads",
    "Synth effects", "World",           "Percussion",  "Sound effects",
};
// Ties the table's length to familyCount, so a name added or dropped stops the build.
static_assert(sizeof(familyNames) / sizeof(familyNames[0]) == familyCount);

} // namespace

const char* familyEnglishName(int family)
{
    return family >= 0 && family < familyCount ? familyNames[family] : "";
}

} // namespace qv::audio
