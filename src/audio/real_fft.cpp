#include "audio/real_fft.h"

#include "audio/vector_clones.h"

#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

namespace zandiro {

RealFft::RealFft(int size)
    : fullSize(size), half(size / 2), splitCos(half), splitSin(half), workRe(half), workIm(half) {
  assert(size >= 8 && (size & (size - 1)) == 0);
  int bits = 0;
  while ((1 << bits) < half) ++bits;
  for (int i = 0; i < half; ++i) {
    int reversed = 0;
    for (int b = 0; b < bits; ++b)
      if (i & (1 << b)) reversed |= 1 << (bits - 1 - b);
    if (reversed > i) bitReversalSwaps.emplace_back(i, reversed);
  }
  // An odd number of radix-2 stages starts with one radix-2 stage of pairs.
  firstSpan = bits % 2 == 1 ? 2 : 1;
  for (int span = firstSpan; span < half; span *= 4)
    for (int power = 1; power <= 3; ++power)
      for (int j = 0; j < span; ++j) {
        const double angle = 2 * std::numbers::pi * power * j / (4.0 * span);
        twiddleCos.push_back(static_cast<float>(std::cos(angle)));
        twiddleSin.push_back(static_cast<float>(std::sin(angle)));
      }
  for (int k = 0; k < half; ++k) {
    const double angle = 2 * std::numbers::pi * k / fullSize;
    splitCos[k] = static_cast<float>(std::cos(angle));
    splitSin[k] = static_cast<float>(std::sin(angle));
  }
}

namespace {

// One radix-4 stage over `count` points, joining four transforms of length
// `span` into one of 4 * span. The rows hold cos and sin of w, w^2 and w^3
// for every j < span, w = e^(2 pi i / (4 span)); `sign` picks the direction.
ZANDIRO_VECTOR_CLONES
void radix4Stage(float* re, float* im, int count, int span, const float* cosRows,
                 const float* sinRows, float sign) {
  const float* c1 = cosRows;
  const float* c2 = cosRows + span;
  const float* c3 = cosRows + 2 * span;
  const float* s1 = sinRows;
  const float* s2 = sinRows + span;
  const float* s3 = sinRows + 2 * span;
  for (int start = 0; start < count; start += 4 * span) {
    // In bit-reversed order the quarters hold the sub-transforms of the
    // samples 4n, 4n + 2, 4n + 1 and 4n + 3.
    float* __restrict r0 = re + start;
    float* __restrict i0 = im + start;
    float* __restrict r1 = re + start + span;
    float* __restrict i1 = im + start + span;
    float* __restrict r2 = re + start + 2 * span;
    float* __restrict i2 = im + start + 2 * span;
    float* __restrict r3 = re + start + 3 * span;
    float* __restrict i3 = im + start + 3 * span;
    // The quarters never overlap; saying so lets each clone vectorize.
#pragma GCC ivdep
    for (int j = 0; j < span; ++j) {
      // t1 = w * (4n + 1), t2 = w^2 * (4n + 2), t3 = w^3 * (4n + 3)
      const float w1i = sign * s1[j], w2i = sign * s2[j], w3i = sign * s3[j];
      const float t1r = c1[j] * r2[j] - w1i * i2[j], t1i = c1[j] * i2[j] + w1i * r2[j];
      const float t2r = c2[j] * r1[j] - w2i * i1[j], t2i = c2[j] * i1[j] + w2i * r1[j];
      const float t3r = c3[j] * r3[j] - w3i * i3[j], t3i = c3[j] * i3[j] + w3i * r3[j];
      const float u0r = r0[j] + t2r, u0i = i0[j] + t2i;
      const float u1r = r0[j] - t2r, u1i = i0[j] - t2i;
      const float u2r = t1r + t3r, u2i = t1i + t3i;
      // (t1 - t3) turned a quarter: times -i forward, +i inverse.
      const float u3r = -sign * (t1i - t3i), u3i = sign * (t1r - t3r);
      r0[j] = u0r + u2r;
      i0[j] = u0i + u2i;
      r2[j] = u0r - u2r;
      i2[j] = u0i - u2i;
      r1[j] = u1r + u3r;
      i1[j] = u1i + u3i;
      r3[j] = u1r - u3r;
      i3[j] = u1i - u3i;
    }
  }
}

}  // namespace

// Iterative, decimation in time, mostly in radix-4 stages (half the passes
// over memory of radix 2). Forward uses e^(-i...), inverse e^(+i...) and
// leaves the result unscaled.
void RealFft::complexTransform(float* re, float* im, bool inverse) const {
  for (const auto& [i, j] : bitReversalSwaps) {
    std::swap(re[i], re[j]);
    std::swap(im[i], im[j]);
  }
  const float sign = inverse ? 1.0f : -1.0f;
  int span = firstSpan;
  const float* cosRows = twiddleCos.data();
  const float* sinRows = twiddleSin.data();
  if (firstSpan == 2) {
    for (int k = 0; k < half; k += 2) {
      const float r = re[k + 1], i = im[k + 1];
      re[k + 1] = re[k] - r;
      im[k + 1] = im[k] - i;
      re[k] += r;
      im[k] += i;
    }
  } else {
    // The first radix-4 stage has only the twiddle 1: additions alone.
    for (int k = 0; k < half; k += 4) {
      const float sumRe01 = re[k] + re[k + 1], sumIm01 = im[k] + im[k + 1];
      const float difRe01 = re[k] - re[k + 1], difIm01 = im[k] - im[k + 1];
      const float sumRe23 = re[k + 2] + re[k + 3], sumIm23 = im[k + 2] + im[k + 3];
      const float difRe23 = re[k + 2] - re[k + 3], difIm23 = im[k + 2] - im[k + 3];
      const float turnedRe = -sign * difIm23, turnedIm = sign * difRe23;
      re[k] = sumRe01 + sumRe23;
      im[k] = sumIm01 + sumIm23;
      re[k + 2] = sumRe01 - sumRe23;
      im[k + 2] = sumIm01 - sumIm23;
      re[k + 1] = difRe01 + turnedRe;
      im[k + 1] = difIm01 + turnedIm;
      re[k + 3] = difRe01 - turnedRe;
      im[k + 3] = difIm01 - turnedIm;
    }
    span = 4;
    cosRows += 3;
    sinRows += 3;
  }
  for (; span < half; span *= 4) {
    radix4Stage(re, im, half, span, cosRows, sinRows, sign);
    cosRows += 3 * span;
    sinRows += 3 * span;
  }
}

namespace {

// X[k] = E[k] + e^(-2 pi i k / N) O[k] for k = 1 .. half - 1, where E and O
// are read off the half-size transform Z of the interleaved signal:
// E[k] = (Z[k] + conj(Z[half - k])) / 2, O[k] = (Z[k] - conj(Z[half - k])) / 2i.
ZANDIRO_VECTOR_CLONES
void splitHalves(const float* __restrict zRe, const float* __restrict zIm,
                 const float* __restrict cosine, const float* __restrict sine, float* __restrict re,
                 float* __restrict im, int half) {
  for (int k = 1; k < half; ++k) {
    const float ar = zRe[k], ai = zIm[k];
    const float br = zRe[half - k], bi = zIm[half - k];
    const float evenRe = 0.5f * (ar + br), evenIm = 0.5f * (ai - bi);
    const float oddRe = 0.5f * (ai + bi), oddIm = -0.5f * (ar - br);
    re[k] = evenRe + cosine[k] * oddRe + sine[k] * oddIm;
    im[k] = evenIm + cosine[k] * oddIm - sine[k] * oddRe;
  }
}

// The way back: Z[k] = E[k] + i O[k], with E[k] = (X[k] + conj(X[half - k])) / 2
// and O[k] = (X[k] - conj(X[half - k])) / 2 * e^(+2 pi i k / N).
ZANDIRO_VECTOR_CLONES
void joinHalves(const float* __restrict re, const float* __restrict im,
                const float* __restrict cosine, const float* __restrict sine, float* __restrict zRe,
                float* __restrict zIm, int half) {
  for (int k = 1; k < half; ++k) {
    const float ar = re[k], ai = im[k];
    const float br = re[half - k], bi = -im[half - k];
    const float evenRe = 0.5f * (ar + br), evenIm = 0.5f * (ai + bi);
    const float diffRe = 0.5f * (ar - br), diffIm = 0.5f * (ai - bi);
    const float oddRe = diffRe * cosine[k] - diffIm * sine[k];
    const float oddIm = diffIm * cosine[k] + diffRe * sine[k];
    zRe[k] = evenRe - oddIm;
    zIm[k] = evenIm + oddRe;
  }
}

}  // namespace

// The even samples become the real parts and the odd ones the imaginary parts
// of a half-size signal, whose transform is split into the spectra of the two.
void RealFft::forward(const float* time, float* re, float* im) {
  for (int m = 0; m < half; ++m) {
    workRe[m] = time[2 * m];
    workIm[m] = time[2 * m + 1];
  }
  complexTransform(workRe.data(), workIm.data(), false);
  re[0] = workRe[0] + workIm[0];
  im[0] = workRe[0] - workIm[0];
  splitHalves(workRe.data(), workIm.data(), splitCos.data(), splitSin.data(), re, im, half);
}

void RealFft::inverse(const float* re, const float* im, float* time) {
  // Bin 0 carries DC and Nyquist: E[0] = (X0 + XN) / 2, O[0] = (X0 - XN) / 2.
  workRe[0] = 0.5f * (re[0] + im[0]);
  workIm[0] = 0.5f * (re[0] - im[0]);
  joinHalves(re, im, splitCos.data(), splitSin.data(), workRe.data(), workIm.data(), half);
  complexTransform(workRe.data(), workIm.data(), true);
  for (int m = 0; m < half; ++m) {
    time[2 * m] = workRe[m];
    time[2 * m + 1] = workIm[m];
  }
}

}  // namespace zandiro
