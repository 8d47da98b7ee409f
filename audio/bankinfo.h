#pragma once

#include <QString>

namespace qv::audio {

// The name a SoundFont gives itself: the INAM entry of its INFO list,
// trimmed, or an empty text when the file has none (or is no SoundFont).
// Reads only the file's head, with every size checked against what is
// there, so a damaged or hostile file gives an empty text, never a crash
// or a long read.
QString soundFontTitle(const QString& path);

// What the user sees of a bank: its own name, else its file name.
QString bankDisplayName(const QString& path);

} // namespace qv::audio
