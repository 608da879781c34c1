#pragma once

#include <vector>

namespace zandiro {

// The discrete Fourier transform of real signals of one power-of-two size,
// computed as a complex transform of half that size. Spectra are in split
// form, `size / 2` bins of real and imaginary parts, with the Nyquist bin's
// value (real, like DC) stored in the imaginary slot of bin 0.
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
  std::vector<int> bitReversed;
  // Per butterfly stage, its twiddles in a row: stage of length L uses L/2 entries.
  std::vector<float> stageCos;
  std::vector<float> stageSin;
  // e^(-2 pi i k / size) for the split between even and odd samples.
  std::vector<float> splitCos;
  std::vector<float> splitSin;
  std::vector<float> workRe;
  std::vector<float> workIm;
};

}  // namespace zandiro
