#pragma once

#include <QByteArray>

namespace qv::audio {

// One preset of the loaded sound bank.
struct SoundEntry
{
    int bank = 0;     // as the synthesizer library reports it; 128 and up are drum kits
    int program = 0;  // 0..127
    QByteArray name;  // UTF-8, as stored in the bank; may be empty
};

// The General MIDI family of a sound: 0 (pianos) .. 15 (sound effects) for
// programs 0..127. The sounds list is sorted by program, so each family is
// one contiguous run of it.
constexpr int familyCount = 16;
inline int familyOf(const SoundEntry& entry)
{
    return entry.program / 8;
}

} // namespace qv::audio
