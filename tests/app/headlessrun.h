#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The checks of the player without a screen, shared by the tests of each
// sound system it runs on (a JACK server; PipeWire through its JACK library
// and its PulseAudio server). Each test program loads the JACK library of
// its own system, so each system has a program of its own.
namespace qv::apptest {

// Hears what the player plays, on the system it plays on.
class Listener
{
public:
    virtual ~Listener() = default;
    // Starts hearing the running player; false while it cannot yet.
    virtual bool listen() = 0;
    // A new measurement: the peak from zero.
    virtual void restart() = 0;
    virtual float peak() const = 0;
};

struct HeadlessRun
{
    QStringList arguments;
    // The system's environment for the player: the servers it may use. The
    // display variables are taken from it; `display`, when given, is set.
    QProcessEnvironment environment;
    QString display;
    QString bankPath;  // written by writeHeadlessBank()
    QString configDir; // the player's XDG_CONFIG_HOME, new for each run
    // The output the player must say it plays through ("JACK", "PulseAudio").
    QString backend;
};

// The bank the checks expect: "Grand Piano", then "Bright Piano".
bool writeHeadlessBank(const QString& path);

// Starts the player with a virtual controller plugged in (on the JACK server
// this process points at), and checks that it greets the controller with the
// first sound, that a key sounds, that the encoder walks the sounds, and
// that on SIGTERM it exits 0, hands the display back and keeps the sound.
// Failures are reported into the calling test function.
void checkPlaysAndStopsCleanly(const HeadlessRun& run, Listener& listener);

} // namespace qv::apptest
