#include "audio/tone_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zandiro {

ToneFilter::ToneFilter(double sampleRate, double cutoffHz, double q) : sampleRate(sampleRate) {
  set(cutoffHz, q);
}

void ToneFilter::set(double cutoffHz, double q) {
  // A cutoff at or past Nyquist has no stable filter; just below it is fully open.
  const double cutoff = std::clamp(cutoffHz, 10.0, 0.49 * sampleRate);
  const double w = 2 * std::numbers::pi * cutoff / sampleRate;
  const double alpha = std::sin(w) / (2 * std::max(q, 0.01));
  const double cosW = std::cos(w);
  const double a0 = 1 + alpha;
  b0 = (1 - cosW) / 2 / a0;
  b1 = (1 - cosW) / a0;
  b2 = b0;
  a1 = -2 * cosW / a0;
  a2 = (1 - alpha) / a0;
}

void ToneFilter::process(float* samples, int count) {
  for (int i = 0; i < count; ++i) {
    const double x = samples[i];
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    samples[i] = static_cast<float>(y);
  }
}

}  // namespace zandiro
