/*
 * Checks the Limiter's static curve at points in and around its knee, that a quiet sine comes out
 * identical but delayed by latency(), and that loud sine bursts at several levels and pitches, fed
 * in 100-sample blocks, peak no higher than half a decibel above the −1 dB threshold.
 */
#include "audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zandiro {
namespace {

TEST(Limiter, CurveIsFlatBelowTheKneeAndTwentyToOneAbove) {
  const Limiter limiter(48000);
  struct Case {
    double in, out;
  };
  // Knee of 30 dB around −1: mid-knee, the output is in + (1/20 − 1)·(in + 16)²/60 = −1 + (1/20 −
  // 1)·15²/60; above 14 dB it is −1 + (in + 1)/20.
  const Case cases[] = {
      {-40, -40},
      {-16, -16},                            // where the 30 dB knee begins
      {-1, -1 + (1.0 / 20 - 1) * 225 / 60},  // half way through the knee
      {14, -1 + 15.0 / 20},                  // where it ends
      {29, -1 + 30.0 / 20},
  };
  for (const Case& c : cases) EXPECT_NEAR(limiter.curve(c.in), c.out, 1e-9) << c.in;
}

std::vector<float> sine(double amplitude, double hz, int length) {
  std::vector<float> samples(length);
  for (int i = 0; i < length; ++i)
    samples[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / 48000));
  return samples;
}

TEST(Limiter, QuietSignalsPassUntouchedOnlyDelayed) {
  Limiter limiter(48000);
  std::vector<float> left = sine(0.1, 440, 4800), right = left;
  const std::vector<float> original = left;
  limiter.process(left.data(), right.data(), static_cast<int>(left.size()));
  const int delay = limiter.latency();
  EXPECT_GT(delay, 0);
  // A sine of 0.1 peaks near −20 dB, below the knee, so each sample must equal the input from
  // latency() samples earlier.
  for (size_t i = delay; i < left.size(); ++i) ASSERT_FLOAT_EQ(left[i], original[i - delay]);
}

// Bursts up to +8 dB over a low note, starting abruptly: the look-ahead lets
// the 3 ms attack catch even the first peak.
TEST(Limiter, KeepsLoudBurstsWithinHalfADecibelOfTheCeiling) {
  // 10^(−0.5/20) ≈ 0.944, the −1 dB threshold plus half a decibel.
  const double ceiling = std::pow(10.0, (-1 + 0.5) / 20);
  for (double amplitudeDb : {0.0, 4.0, 8.0}) {
    for (double hz : {55.0, 440.0, 3000.0}) {
      Limiter limiter(48000);
      // 2400 samples of silence, a 9600-sample burst, then 2400 more so the delayed end of the
      // burst comes out within the buffer.
      std::vector<float> left(2400, 0.0f);
      // 0, 4 and 8 dB above full scale: amplitudes 1, about 1.58 and about 2.51.
      const std::vector<float> burst = sine(std::pow(10.0, amplitudeDb / 20), hz, 9600);
      left.insert(left.end(), burst.begin(), burst.end());
      left.resize(left.size() + 2400, 0.0f);
      std::vector<float> right = left;
      for (size_t at = 0; at < left.size(); at += 100)
        limiter.process(&left[at], &right[at],
                        static_cast<int>(std::min<size_t>(100, left.size() - at)));
      float peak = 0;
      for (float s : left) peak = std::max(peak, std::abs(s));
      EXPECT_LE(peak, ceiling) << amplitudeDb << " dB at " << hz << " Hz";
    }
  }
}

}  // namespace
}  // namespace zandiro
