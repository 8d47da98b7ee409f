#pragma once

#include "instrument/take.h"

#include <QString>

namespace qv::instrument {

// Writes a take as a Standard MIDI File of type 1, for other programs:
// 480 ticks a quarter note, a first track with the tempo (the take's, or
// 120 beats a minute without one), a 4/4 time signature and the take's
// name, then one track per layer. Each layer's track first selects the
// sounds of the channels it plays on (bank select and program change), then
// holds its messages, on the same channels as the take's playback (its
// script), the drums on channel 10. A looping take is written as one pass,
// and the notes still down at its end are let go there, as when it plays
// once.
//
// The file is written whole or not at all (QSaveFile): on failure `error`
// says why and a file already there is left as it was. Any thread.
bool saveMidiFile(const Take& take, const QString& path, QString& error);

// Ticks of a quarter note in the files saveMidiFile() writes.
constexpr int midiFileDivision = 480;

} // namespace qv::instrument
