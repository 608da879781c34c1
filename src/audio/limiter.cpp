#include "audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zandiro {

namespace {

constexpr int kChunk = 16;

}  // namespace

// The signal is held back by the attack and one chunk more: the glide towards
// a chunk's gain starts when the chunk comes in and ends before it goes out.
Limiter::Limiter(double sampleRate, LimiterSettings settings)
    : settings(settings),
      kneeStartLevel(std::pow(10.0, (settings.thresholdDb - settings.kneeDb / 2) / 20)),
      attackChunks(
          std::max(1, static_cast<int>(std::ceil(settings.attackSeconds * sampleRate / kChunk)))),
      delaySamples((attackChunks + 1) * kChunk),
      delayLeft(delaySamples, 0.0f),
      delayRight(delaySamples, 0.0f),
      releaseCoefficient(std::exp(-kChunk / (settings.releaseSeconds * sampleRate))),
      recentReleased(attackChunks + 1, 1.0),
      recentHeld(attackChunks, 1.0) {}

double Limiter::curve(double inputDb) const {
  const double over = inputDb - settings.thresholdDb;
  const double knee = settings.kneeDb;
  if (2 * over < -knee) return inputDb;
  if (2 * over > knee) return settings.thresholdDb + over / settings.ratio;
  const double into = over + knee / 2;
  return inputDb + (1 / settings.ratio - 1) * into * into / (2 * knee);
}

double Limiter::targetGainFor(float peak) const {
  if (peak <= kneeStartLevel) return 1;  // flat below the knee: no logarithms
  const double inputDb = 20 * std::log10(peak);
  return std::pow(10.0, (curve(inputDb) - inputDb) / 20);
}

// Falls at once and recovers with the release time; held at its lowest over
// the attack and one chunk, and averaged over the attack, which turns each
// fall into a straight glide of the attack time that covers the chunk whose
// peak caused it from its first sample to its last.
void Limiter::closeChunk() {
  const double target = targetGainFor(chunkPeak);
  released = target < released ? target : target + (released - target) * releaseCoefficient;
  recentReleased[releasedSlot] = released;
  releasedSlot = (releasedSlot + 1) % static_cast<int>(recentReleased.size());
  recentHeld[heldSlot] = *std::min_element(recentReleased.begin(), recentReleased.end());
  heldSlot = (heldSlot + 1) % attackChunks;
  const double next = std::accumulate(recentHeld.begin(), recentHeld.end(), 0.0) / attackChunks;
  gainStep = (next - gain) / kChunk;
  chunkPeak = 0;
  chunkFill = 0;
}

void Limiter::process(float* left, float* right, int count) {
  for (int i = 0; i < count; ++i) {
    chunkPeak = std::max({chunkPeak, std::abs(left[i]), std::abs(right[i])});
    const float delayedLeft = delayLeft[delayPosition];
    const float delayedRight = delayRight[delayPosition];
    delayLeft[delayPosition] = left[i];
    delayRight[delayPosition] = right[i];
    if (++delayPosition == delaySamples) delayPosition = 0;
    gain += gainStep;
    left[i] = static_cast<float>(delayedLeft * gain);
    right[i] = static_cast<float>(delayedRight * gain);
    if (++chunkFill == kChunk) closeChunk();
  }
}

}  // namespace zandiro
