#pragma once

#include <QList>
#include <QString>

namespace qv::device {

// What keeps the controller link from working, for the user to act on; the
// MIDI library's own text goes with it as the detail, for the log.
enum class Problem {
    // No MIDI service answers (none built in, or none running).
    NoMidiSystem,
    // The controller's port is listed but will not open: most often another
    // program holds it.
    PortUnavailable,
    // Anything else the MIDI library reports (a failed send...).
    Library,
};

// A MIDI service the link tried that did not answer, for the user to start.
enum class MidiService {
    // The ALSA sequencer (missing in containers and on headless machines).
    AlsaSequencer,
    // A JACK server, or PipeWire through its libjack.
    Jack,
};

} // namespace qv::device
