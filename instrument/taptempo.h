#pragma once

#include <QtGlobal>

#include <array>

namespace qv::instrument {

// The tempo a player taps on the Tap tempo button: from the intervals
// between the last taps (two to eight), leaving out an interval far from the
// others (a tap missed or doubled), between 30 and 300 beats a minute. A
// pause longer than the slowest beat starts a new series.
class TapTempo
{
public:
    static constexpr double slowestBpm = 30;
    static constexpr double fastestBpm = 300;
    static constexpr int mostTaps = 8;

    // A tap at a time in milliseconds of a steady clock. True when it
    // changed the tempo.
    bool tap(qint64 ms);
    // Beats a minute; 0 until two taps in a series have set one.
    double bpm() const { return tempo; }
    // Taps counted in the current series.
    int taps() const { return count; }
    void reset();

private:
    std::array<qint64, mostTaps> times{};
    int count = 0;
    double tempo = 0;
};

} // namespace qv::instrument
