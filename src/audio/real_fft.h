#pragma once

#include <utility>
#include <vector>

namespace zandiro {

// The discrete Fourier transform of real signals of one power-of-two size (8
// or more), computed as a complex transform of half that size. Spectra are in
// split form, `size / 2` bins of real and imaginary parts, with the Nyquist
// bin's value (real, like DC) stored in the imaginary slot of bin 0.
class RealFft {
 public:
  explicit RealFft(int size);

  int size() const { return fullSize; }
  int bins() const { return half; }

  // time[size] -> re[bins], im[bins].
  void forward(const float* time, float* re, float* im);
  // The reverse of forward, scaled by bins(): time[size] = bins() * signal.
  void inverse(const float* re, const float* im, float* time);

 private:
  void complexTransform(float* re, float* im, bool inverse) const;

  int fullSize;
  int half;
  std::vector<std::pair<int, int>> bitReversalSwaps;
  int firstSpan = 1;  // 2 after a first radix-2 stage
  // Per radix-4 stage of span s: cos and sin of w^p for p = 1, 2, 3 and j < s.
  std::vector<float> twiddleCos;
  std::vector<float> twiddleSin;
  // e^(-2 pi i k / size) for the split between even and odd samples.
  std::vector<float> splitCos;
  std::vector<float> splitSin;
  std::vector<float> workRe;
  std::vector<float> workIm;
};

}  // namespace zandiro
