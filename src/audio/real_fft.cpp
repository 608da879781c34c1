#include "audio/real_fft.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace zandiro {

RealFft::RealFft(int size)
    : fullSize(size),
      half(size / 2),
      bitReversed(half),
      splitCos(half),
      splitSin(half),
      workRe(half),
      workIm(half) {
  assert(size >= 4 && (size & (size - 1)) == 0);
  int bits = 0;
  while ((1 << bits) < half) ++bits;
  for (int i = 0; i < half; ++i) {
    int reversed = 0;
    for (int b = 0; b < bits; ++b)
      if (i & (1 << b)) reversed |= 1 << (bits - 1 - b);
    bitReversed[i] = reversed;
  }
  for (int length = 2; length <= half; length *= 2)
    for (int j = 0; j < length / 2; ++j) {
      const double angle = 2 * std::numbers::pi * j / length;
      stageCos.push_back(static_cast<float>(std::cos(angle)));
      stageSin.push_back(static_cast<float>(std::sin(angle)));
    }
  for (int k = 0; k < half; ++k) {
    const double angle = 2 * std::numbers::pi * k / fullSize;
    splitCos[k] = static_cast<float>(std::cos(angle));
    splitSin[k] = static_cast<float>(std::sin(angle));
  }
}

// Iterative radix-2, decimation in time. Forward uses e^(-i...), inverse
// e^(+i...) and leaves the result unscaled.
void RealFft::complexTransform(float* re, float* im, bool inverse) const {
  for (int i = 0; i < half; ++i) {
    const int j = bitReversed[i];
    if (j > i) {
      std::swap(re[i], re[j]);
      std::swap(im[i], im[j]);
    }
  }
  const float sign = inverse ? 1.0f : -1.0f;
  const float* cosRow = stageCos.data();
  const float* sinRow = stageSin.data();
  for (int length = 2; length <= half; length *= 2) {
    const int span = length / 2;
    for (int start = 0; start < half; start += length) {
      float* __restrict aRe = re + start;
      float* __restrict aIm = im + start;
      float* __restrict bRe = re + start + span;
      float* __restrict bIm = im + start + span;
      for (int j = 0; j < span; ++j) {
        const float wr = cosRow[j];
        const float wi = sign * sinRow[j];
        const float tr = wr * bRe[j] - wi * bIm[j];
        const float ti = wr * bIm[j] + wi * bRe[j];
        bRe[j] = aRe[j] - tr;
        bIm[j] = aIm[j] - ti;
        aRe[j] += tr;
        aIm[j] += ti;
      }
    }
    cosRow += span;
    sinRow += span;
  }
}

// The even samples become the real parts and the odd ones the imaginary parts
// of a half-size signal; its transform is then split into the two halves'
// spectra and recombined: X[k] = E[k] + e^(-2 pi i k / N) O[k].
void RealFft::forward(const float* time, float* re, float* im) {
  for (int m = 0; m < half; ++m) {
    workRe[m] = time[2 * m];
    workIm[m] = time[2 * m + 1];
  }
  complexTransform(workRe.data(), workIm.data(), false);
  re[0] = workRe[0] + workIm[0];
  im[0] = workRe[0] - workIm[0];
  for (int k = 1; k < half; ++k) {
    const float ar = workRe[k], ai = workIm[k];
    const float br = workRe[half - k], bi = workIm[half - k];
    const float evenRe = 0.5f * (ar + br), evenIm = 0.5f * (ai - bi);
    const float oddRe = 0.5f * (ai + bi), oddIm = -0.5f * (ar - br);
    const float c = splitCos[k], s = splitSin[k];
    re[k] = evenRe + c * oddRe + s * oddIm;
    im[k] = evenIm + c * oddIm - s * oddRe;
  }
}

void RealFft::inverse(const float* re, const float* im, float* time) {
  // Bin 0 carries DC and Nyquist: E[0] = (X0 + XN) / 2, O[0] = (X0 - XN) / 2.
  workRe[0] = 0.5f * (re[0] + im[0]);
  workIm[0] = 0.5f * (re[0] - im[0]);
  for (int k = 1; k < half; ++k) {
    const float ar = re[k], ai = im[k];
    const float br = re[half - k], bi = -im[half - k];  // conj(X[N/2 - k])
    const float evenRe = 0.5f * (ar + br), evenIm = 0.5f * (ai + bi);
    const float diffRe = 0.5f * (ar - br), diffIm = 0.5f * (ai - bi);
    // O[k] = diff * conj(w), w = e^(-2 pi i k / N) = (c, -s)
    const float c = splitCos[k], s = splitSin[k];
    const float oddRe = diffRe * c - diffIm * s;
    const float oddIm = diffIm * c + diffRe * s;
    // Z[k] = E[k] + i O[k]
    workRe[k] = evenRe - oddIm;
    workIm[k] = evenIm + oddRe;
  }
  complexTransform(workRe.data(), workIm.data(), true);
  for (int m = 0; m < half; ++m) {
    time[2 * m] = workRe[m];
    time[2 * m + 1] = workIm[m];
  }
}

}  // namespace zandiro
