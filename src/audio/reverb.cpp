/*
 * Builds a seeded noise impulse response for the sample rate and feeds it to a partitioned
 * convolver. `Reverb::process` then blends the convolver's stereo output with the mono input using
 * equal-power gains fixed at construction.
 */
#include "audio/reverb.h"

#include <cmath>
#include <numbers>
#include <random>

namespace zandiro {

namespace {

// A fixed seed: every render of the same progression is the same file.
constexpr std::uint32_t kImpulseSeed = 0x5eed;

// Scales to unit energy. Example: {3, 4} has energy 25 and becomes {0.6, 0.8}. An all-zero vector
// is left as it is rather than divided by zero.
void normaliseEnergy(std::vector<float>& samples) {
  double energy = 0;
  for (float s : samples) energy += static_cast<double>(s) * s;
  if (energy <= 0) return;
  const auto scale = static_cast<float>(1 / std::sqrt(energy));
  for (float& s : samples) s *= scale;
}

PartitionedConvolver convolverFor(double sampleRate) {
  const StereoImpulse impulse = reverbImpulse(sampleRate, kImpulseSeed);
  return PartitionedConvolver(impulse.left, impulse.right, impulse.silentLead);
}

}  // namespace

StereoImpulse reverbImpulse(double sampleRate, std::uint32_t seed) {
  StereoImpulse impulse;
  // At 48000 Hz the pre-delay is 480 samples and the whole impulse lround(1.41 * 48000) = 67680
  // samples.
  impulse.silentLead = static_cast<int>(std::lround(kReverbPreDelaySeconds * sampleRate));
  const auto length =
      static_cast<size_t>(std::lround((kReverbPreDelaySeconds + kReverbDecaySeconds) * sampleRate));
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  // ln(1000) / 1.4 ≈ 4.93 per second, so the amplitude has fallen by exp(-4.93 * 1.4) = 1/1000
  // when the decay ends.
  const double fallPerSecond = std::log(1000.0) / kReverbDecaySeconds;  // -60 dB at the end
  // Both sides draw from one generator, so the right side continues the sequence after the left
  // and the two differ.
  for (auto* side : {&impulse.left, &impulse.right}) {
    side->assign(length, 0.0f);
    for (size_t i = static_cast<size_t>(impulse.silentLead); i < length; ++i) {
      const double t = (static_cast<double>(i) - impulse.silentLead) / sampleRate;
      (*side)[i] = noise(random) * static_cast<float>(std::exp(-fallPerSecond * t));
    }
    normaliseEnergy(*side);
  }
  return impulse;
}

Reverb::Reverb(double sampleRate)
    : convolver(convolverFor(sampleRate)),
      dryGain(static_cast<float>(std::cos(kReverbMix * std::numbers::pi / 2))),
      wetGain(static_cast<float>(std::sin(kReverbMix * std::numbers::pi / 2))) {}

void Reverb::process(const float* dry, float* left, float* right, int count) {
  // The convolver writes the wet signal into `left` and `right` first; the loop then blends the
  // dry input in place.
  convolver.process(dry, left, right, count);
  for (int i = 0; i < count; ++i) {
    left[i] = dryGain * dry[i] + wetGain * left[i];
    right[i] = dryGain * dry[i] + wetGain * right[i];
  }
}

}  // namespace zandiro
