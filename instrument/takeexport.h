#pragma once

#include "audio/engine.h"
#include "instrument/take.h"

#include <QString>

#include <array>
#include <functional>

namespace qv::instrument {

// What an exported take sounds with, and the file it goes to.
struct TakeExportOptions
{
    enum class Format {
        Wav, // 16-bit PCM
        Flac, // 24-bit
    };

    QString bankPath;
    // The drum kit on the drum channel (bank 128 and up in the bank).
    int kitBank = 128;
    int kitProgram = 0;
    // Engine::level() for each Engine::Level, in its order.
    std::array<int, audio::Engine::levelCount> levels = {90, 40, 0, 100, 100, 64};
    double sampleRate = 48000.0;
    Format format = Format::Wav;
    // After the take, so that releases and reverb ring out.
    double tailSeconds = 2.0;
};

// Called every quarter of a second of sound or so, and at the end, with
// the share done (0..1); false cancels.
using TakeExportProgress = std::function<bool(double done)>;

// Renders a take once from its start, faster than real time, with a
// synthesizer of its own: the bank, the kit on the drum channel, the take's
// sounds on their channels and the levels applied as the engine applies
// them, the script played by the same cursor as the engine's playback, in
// blocks, then the tail. A looping take plays one pass. A take recorded at
// another rate than the export's keeps its timing: its frames are moved to
// the export's rate.
//
// The file is written whole or not at all: it is written under a temporary
// name and takes its own at the end. Returns false when the bank does not
// load or the file cannot be written, with `error` saying why, and when the
// progress callback cancelled, with `error` empty; either way no file is
// left (one already at `path` stays as it was).
//
// Runs on any thread but the audio thread, and takes a while: the GUI
// thread should hand it to a worker.
bool exportTake(const Take& take, const QString& path, const TakeExportOptions& options, QString& error,
                const TakeExportProgress& progress = {});

} // namespace qv::instrument
