#pragma once

// The controllers' displays show printable ASCII only. transliterate turns
// UTF-8 text into it: accented Latin letters lose their accents, Cyrillic is
// romanised, common punctuation and full-width forms get ASCII look-alikes,
// and whatever has no rendering (or is not valid UTF-8) becomes "?".
// Pure functions; safe on any thread.

#include <string>

namespace qv::labsupport {

// Returns bytes 0x20-0x7E only. The output can be longer than the input
// ("Щ" becomes "Shch"). When unrendered is given, it receives the number of
// characters written as "?" because they were invalid or had no rendering.
std::string transliterate(const char* utf8Text, int* unrendered = nullptr);

// True when transliterate renders every character of the text.
bool isDisplayable(const char* utf8Text);

}  // namespace qv::labsupport
