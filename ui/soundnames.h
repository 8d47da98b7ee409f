#pragma once

#include <QString>

// Names of the General MIDI families, the drums of the pads and the mix
// levels, translated in the context "SoundPanel". The sound panel and the
// main window (which also writes them to the controller's display) share
// them.
//
// With `forDisplay` set, a translation that the controller's display cannot
// render falls back to the English text, so the window's drawn display and
// the controller show the same words. With it clear the translation is used
// as it comes.

// Family 0..15 (program / 8): "Pianos" .. "Sound effects"; empty otherwise.
QString familyName(int family, bool forDisplay);

// General MIDI percussion name of notes 35..57; any other note as its number.
QString drumName(int note, bool forDisplay);

// qv::audio::Engine::Level 0..5: "Volume" .. "Keys pan"; empty otherwise.
QString levelName(int level, bool forDisplay);

// The translation of `source` in `context`; with `forDisplay` set, the
// English `source` when the controller's display cannot render the
// translation.
QString translateName(const char* context, const char* source, bool forDisplay);
