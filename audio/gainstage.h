#pragma once

#include <cstddef>

// The program's own part of every rendered block, after the synthesizer:
// the master gain and a soft clipper. Real-time code: no allocation, no
// lock, single passes over the block.
namespace qv::audio {

// Multiplies both samples of frame i (of `frames` interleaved stereo
// frames) by from + (i + 1) * (to - from) / frames, so the gain moves
// smoothly and the last frame gets exactly `to`. Returns the gain reached,
// `to`, also for an empty block.
float applyGainRamp(float* interleaved, unsigned frames, float from, float to);

// Leaves samples up to 0.8 in magnitude alone and bends larger ones towards
// 1.0 with a tanh curve: 0.8 + 0.2 * tanh((|x| - 0.8) / 0.2), sign kept.
// The result stays below 1.0 in magnitude.
void softClip(float* samples, std::size_t count);

// The same curve for one sample.
float softClipSample(float x);

} // namespace qv::audio
