#include "audio/gainstage.h"

#include <algorithm>
#include <cmath>

namespace qv::audio {

namespace {

constexpr float knee = 0.8f;
constexpr float width = 1.0f - knee;
constexpr float belowOne = 0.99999994f; // the largest float under 1.0

// tanh for u >= 0 (smaller u count as 0) by its [9/8] Pade approximant (a convergent of Lambert's
// continued fraction): within 7e-6 of tanh, 1.4e-6 after the clipper's
// scaling, far below anything audible. tanhf costs several times more and,
// with most samples of a hot signal above the knee, would be a visible part
// of the render time. Written without branches so the loop vectorises.
inline float tanhPositive(float u)
{
    // Beyond 7 the approximant overshoots 1 while tanh is within 2e-6 of it;
    // the clamp also keeps u^8 far from overflowing.
    u = std::clamp(u, 0.0f, 7.0f);
    const float u2 = u * u;
    const float num = u * (34459425.0f + u2 * (4729725.0f + u2 * (135135.0f + u2 * (990.0f + u2))));
    const float den = 34459425.0f + u2 * (16216200.0f + u2 * (945945.0f + u2 * (13860.0f + u2 * 45.0f)));
    return std::min(num / den, 1.0f);
}

inline float clipped(float x)
{
    const float magnitude = std::fabs(x);
    // Computed for every sample and then chosen, without a branch, so the
    // loop vectorises. In single precision 0.8 + 0.2 * 1.0 is exactly 1.0:
    // keep just below.
    const float bent = std::min(knee + width * tanhPositive((magnitude - knee) / width), belowOne);
    return std::copysign(magnitude > knee ? bent : magnitude, x);
}

} // namespace

float applyGainRamp(float* interleaved, unsigned frames, float from, float to)
{
    if (frames == 0)
        return to;
    if (from == to) {
        const std::size_t samples = std::size_t(frames) * 2;
        for (std::size_t i = 0; i < samples; ++i)
            interleaved[i] *= to;
        return to;
    }
    const float step = (to - from) / float(frames);
    for (unsigned i = 0; i + 1 < frames; ++i) {
        const float gain = from + float(i + 1) * step;
        interleaved[2 * std::size_t(i)] *= gain;
        interleaved[2 * std::size_t(i) + 1] *= gain;
    }
    // from + frames * step can miss `to` by a rounding step.
    const std::size_t last = 2 * std::size_t(frames - 1);
    interleaved[last] *= to;
    interleaved[last + 1] *= to;
    return to;
}

float softClipSample(float x)
{
    return clipped(x);
}

void softClip(float* samples, std::size_t count)
{
    // Most blocks never reach the knee; a scan is far cheaper than the curve.
    int above = 0;
    for (std::size_t i = 0; i < count; ++i)
        above |= std::fabs(samples[i]) > knee;
    if (!above)
        return;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = clipped(samples[i]);
}

} // namespace qv::audio
