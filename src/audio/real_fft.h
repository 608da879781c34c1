#pragma once

#include <fftw3.h>

namespace zandiro {

// The discrete Fourier transform of real signals of one power-of-two size (8
// or more), computed by FFTW. Spectra are in split form, `size / 2` bins of
// real and imaginary parts, with the Nyquist bin's value (real, like DC)
// stored in the imaginary slot of bin 0. Never allocates after construction.
class RealFft {
 public:
  explicit RealFft(int size);
  ~RealFft();
  RealFft(const RealFft&) = delete;
  RealFft& operator=(const RealFft&) = delete;

  int size() const { return fullSize; }
  int bins() const { return half; }

  // time[size] -> re[bins], im[bins].
  void forward(const float* time, float* re, float* im);
  // The reverse of forward, scaled by bins(): time[size] = bins() * signal.
  void inverse(const float* re, const float* im, float* time);

 private:
  int fullSize;
  int half;
  // FFTW's own aligned buffers, which its plans are made for: the signal and
  // the bins 0 .. size / 2 of both parts.
  float* signal = nullptr;
  fftwf_complex* spectrum = nullptr;
  fftwf_plan forwardPlan = nullptr;
  fftwf_plan inversePlan = nullptr;
};

}  // namespace zandiro
