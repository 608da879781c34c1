#pragma once

#include <cmath>

namespace zandiro {

inline double gainOfDecibels(double decibels) { return std::pow(10.0, decibels / 20); }

// A level that moves in a straight line to each target it is given: the chord
// voice level and the master volume.
class GainRamp {
 public:
  explicit GainRamp(double decibels) : gain(gainOfDecibels(decibels)), target(gain) {}

  void setAtOnce(double decibels) {
    gain = target = gainOfDecibels(decibels);
    remaining = 0;
  }

  void rampTo(double decibels, int samples) {
    target = gainOfDecibels(decibels);
    if (samples <= 0) return setAtOnce(decibels);
    step = (target - gain) / samples;
    remaining = samples;
  }

  void applyTo(float* samples, int count) {
    for (int i = 0; i < count; ++i) samples[i] *= static_cast<float>(advance());
  }

  void applyTo(float* left, float* right, int count) {
    for (int i = 0; i < count; ++i) {
      const auto g = static_cast<float>(advance());
      left[i] *= g;
      right[i] *= g;
    }
  }

  double current() const { return gain; }

 private:
  double advance() {
    if (remaining > 0) {
      gain = --remaining == 0 ? target : gain + step;
    }
    return gain;
  }

  double gain;
  double target;
  double step = 0;
  int remaining = 0;
};

}  // namespace zandiro
