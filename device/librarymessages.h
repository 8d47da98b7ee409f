#pragma once

#include <QString>

namespace qv::device {

// libjack and ALSA print their errors on stderr by default: with no audio or
// MIDI service that is a wall of text at every scan and every audio retry.
// This routes them to the program instead: the last error is kept for the
// diagnostic report, the informational messages are dropped.
//
// Installs process-wide handlers; call once, early, from the main thread.
// Calling it again does nothing.
void takeLibraryMessages();

// The last error message of the MIDI and audio libraries, or empty.
QString lastLibraryMessage();

} // namespace qv::device
