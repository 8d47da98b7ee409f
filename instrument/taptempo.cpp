/*
 * Each tap adds its time to a series of at most eight, dropping the oldest when full; a late or
 * out-of-order tap restarts the series. The intervals between taps are compared with their median,
 * those within a quarter of it are averaged, and 60000 over that average gives beats a minute.
 */
#include "instrument/taptempo.h"

#include <algorithm>
#include <cmath>

namespace qv::instrument {

namespace {

// An interval this far from the middle one is a tap missed or doubled.
constexpr double outlierShare = 0.25;

} // namespace

bool TapTempo::tap(qint64 ms)
{
    // 60000 / 30 = 2000 ms: a gap longer than two seconds, or a time not after the last tap,
    // starts a new series with this tap.
    const qint64 longestBeat = qint64(60000 / slowestBpm);
    if (count > 0 && (ms - times[std::size_t(count - 1)] > longestBeat || ms <= times[std::size_t(count - 1)]))
        count = 0;
    if (count == mostTaps) {
        std::rotate(times.begin(), times.begin() + 1, times.end());
        --count;
    }
    times[std::size_t(count++)] = ms;
    if (count < 2)
        return false;

    std::array<double, mostTaps - 1> intervals{};
    const int n = count - 1;
    for (int i = 0; i < n; ++i)
        intervals[std::size_t(i)] = double(times[std::size_t(i + 1)] - times[std::size_t(i)]);
    std::array<double, mostTaps - 1> sorted = intervals;
    std::sort(sorted.begin(), sorted.begin() + n);
    // For intervals 500, 510 and 1000 the median is 510; 1000 lies more than 127.5 from it, so
    // only 500 and 510 are averaged, giving 60000 / 505 ≈ 118.8.
    const double middle = n % 2 ? sorted[std::size_t(n / 2)] : (sorted[std::size_t(n / 2 - 1)] + sorted[std::size_t(n / 2)]) / 2;

    double sum = 0;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (std::abs(intervals[std::size_t(i)] - middle) <= outlierShare * middle) {
            sum += intervals[std::size_t(i)];
            ++kept;
        }
    }
    if (kept == 0)
        return false;
    const double found = 60000.0 / (sum / kept);
    // An out-of-range or unchanged result returns false and keeps the earlier tempo.
    if (found < slowestBpm || found > fastestBpm || found == tempo)
        return false;
    tempo = found;
    return true;
}

void TapTempo::reset()
{
    count = 0;
    tempo = 0;
}

} // namespace qv::instrument
