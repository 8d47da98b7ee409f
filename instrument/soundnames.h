#pragma once

#include <QString>

namespace qv::instrument {

// Names of the General MIDI families, the drums of the pads and the mix
// levels, translated in the context "qv::ui::SoundPanel", and the display's
// own texts, translated in the context "qv::ui::MainWindow". The sound panel
// and the instrument (which writes them to the controller's display) share
// them.
//
// With `forDisplay` set, a translation that the controller's display cannot
// render falls back to the English text, so the window's drawn display and
// the controller show the same words. With it clear the translation is used
// as it comes.

// Family 0..15 (program / 8): "Pianos" .. "Sound effects"; empty otherwise.
// The display has its own short forms ("Chrom. perc.", "Sound FX"), in the
// context "qv::ui::MainWindow" like its other texts.
QString familyName(int family, bool forDisplay);

// General MIDI percussion name of notes 35..57; any other note as its number.
QString drumName(int note, bool forDisplay);

// qv::audio::Engine::Level 0..5: "Volume" .. "Keys pan"; empty otherwise.
QString levelName(int level, bool forDisplay);

// The transport buttons that have a name ("Play", "Stop", "Record", "Loop",
// "Tap tempo"); any other button code as its number.
QString buttonName(int csButton, bool forDisplay);

// The translation of `source` in `context`; with `forDisplay` set, the
// English `source` when the controller's display cannot render the
// translation.
QString translateName(const char* context, const char* source, bool forDisplay);

// A display text of the context "qv::ui::MainWindow", as the controller can
// show it.
QString displayTr(const char* source);

} // namespace qv::instrument
