#pragma once

namespace zandiro {

// The 12 dB/octave low-pass on the chord voice: one biquad section.
class ToneFilter {
 public:
  ToneFilter(double sampleRate, double cutoffHz, double q);

  // Takes effect on the next sample, without a glide.
  void set(double cutoffHz, double q);
  void process(float* samples, int count);

 private:
  double sampleRate;
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;
};

}  // namespace zandiro
