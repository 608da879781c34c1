/*
 * Checks the real FFT against the direct DFT sum and its inverse round trip, then checks the
 * partitioned convolver against plain direct convolution while feeding it pieces of uneven size;
 * noise gives both tests reproducible input.
 */
#include "audio/partitioned_convolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "audio/real_fft.h"

namespace zandiro {
namespace {

// A fixed seed makes every run draw the same samples in [-1, 1).
std::vector<float> noise(size_t length, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> uniform(-1, 1);
  std::vector<float> samples(length);
  for (float& s : samples) s = uniform(random);
  return samples;
}

TEST(RealFft, MatchesTheDefinitionAndComesBack) {
  for (int size : {8, 64, 512}) {
    RealFft fft(size);
    const std::vector<float> signal = noise(size, 7);
    // size/2 slots hold size/2 + 1 bins because DC and Nyquist are both real; for size 8, four
    // slots carry bins 0 to 4.
    std::vector<float> re(size / 2), im(size / 2);
    fft.forward(signal.data(), re.data(), im.data());
    for (int k = 0; k <= size / 2; ++k) {
      double expectRe = 0, expectIm = 0;
      for (int n = 0; n < size; ++n) {
        expectRe += signal[n] * std::cos(2 * std::numbers::pi * k * n / size);
        expectIm -= signal[n] * std::sin(2 * std::numbers::pi * k * n / size);
      }
      // Bin 0 carries DC in its real slot and Nyquist in its imaginary one.
      const double gotRe = k == size / 2 ? im[0] : re[k];
      const double gotIm = k == 0 || k == size / 2 ? 0 : im[k];
      EXPECT_NEAR(gotRe, expectRe, 1e-3) << size << " bin " << k;
      EXPECT_NEAR(gotIm, expectIm, 1e-3) << size << " bin " << k;
    }
    std::vector<float> back(size);
    // The inverse returns the signal scaled by bins(), hence the division before comparing.
    fft.inverse(re.data(), im.data(), back.data());
    for (int n = 0; n < size; ++n)
      EXPECT_NEAR(back[n] / fft.bins(), signal[n], 1e-5) << size << " sample " << n;
  }
}

// The two-stage convolver against the plain sum, fed in uneven pieces so
// that block edges fall everywhere.
TEST(PartitionedConvolver, EqualsDirectConvolutionWhateverTheBlockSizes) {
  constexpr int kSilentLead = 40;  // head blocks of 32, tail blocks of 512
  constexpr int kImpulseLength = 1500;
  std::vector<float> left = noise(kImpulseLength, 1), right = noise(kImpulseLength, 2);
  // Zeroing the first taps makes the silent lead the convolver is told about.
  for (int i = 0; i < kSilentLead; ++i) left[i] = right[i] = 0;
  PartitionedConvolver convolver(left, right, kSilentLead);
  EXPECT_EQ(convolver.headBlockSize(), 32);

  const std::vector<float> input = noise(4000, 3);
  std::vector<float> outLeft(input.size()), outRight(input.size());
  // Sizes just under, at and over 32 and 512 make calls end inside both kinds of block.
  const int pieces[] = {1, 7, 31, 32, 33, 100, 511, 513, 3};
  size_t at = 0;
  for (int k = 0; at < input.size(); ++k) {
    // The last piece is clamped: 4000 samples rarely end on a whole piece.
    const int count = std::min<int>(pieces[k % std::size(pieces)], input.size() - at);
    convolver.process(&input[at], &outLeft[at], &outRight[at], count);
    at += count;
  }
  // An odd stride of 37 lands at varied offsets inside blocks while keeping the direct sums few.
  for (size_t n = 0; n < input.size(); n += 37) {
    double expectLeft = 0, expectRight = 0;
    // Only past input counts, and taps past 1500 do not exist.
    for (size_t m = 0; m <= n && m < left.size(); ++m) {
      expectLeft += left[m] * input[n - m];
      expectRight += right[m] * input[n - m];
    }
    ASSERT_NEAR(outLeft[n], expectLeft, 2e-3) << "sample " << n;
    ASSERT_NEAR(outRight[n], expectRight, 2e-3) << "sample " << n;
  }
}

}  // namespace
}  // namespace zandiro
