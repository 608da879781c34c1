#pragma once

#include <cstdint>
#include <vector>

#include "audio/partitioned_convolver.h"

namespace zandiro {

inline constexpr double kReverbPreDelaySeconds = 0.01;
inline constexpr double kReverbDecaySeconds = 1.4;
inline constexpr double kReverbMix = 0.18;

// A stereo impulse response: independent white noise on each side, silent for
// the pre-delay, then falling exponentially to -60 dB over the decay. Each side
// carries unit energy, so the wet signal is about as loud as the dry one.
struct StereoImpulse {
  std::vector<float> left;
  std::vector<float> right;
  int silentLead = 0;  // samples of pre-delay
};
StereoImpulse reverbImpulse(double sampleRate, std::uint32_t seed);

// The convolution reverb: mono in, stereo out, dry and wet mixed with the
// equal-power law.
class Reverb {
 public:
  explicit Reverb(double sampleRate);

  void process(const float* dry, float* left, float* right, int count);

 private:
  PartitionedConvolver convolver;
  float dryGain;
  float wetGain;
};

}  // namespace zandiro
