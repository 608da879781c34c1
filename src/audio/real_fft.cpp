#include "audio/real_fft.h"

#include <algorithm>
#include <cassert>
#include <mutex>

namespace zandiro {

namespace {

// FFTW plans in shared tables; each workbench (and each plugin instance)
// makes its reverb's plans on its own thread, so the planner must lock.
void makePlannerThreadSafe() {
  static std::once_flag once;
  std::call_once(once, [] { fftwf_make_planner_thread_safe(); });
}

}  // namespace

RealFft::RealFft(int size) : fullSize(size), half(size / 2) {
  assert(size >= 8 && (size & (size - 1)) == 0);
  makePlannerThreadSafe();
  signal = fftwf_alloc_real(static_cast<size_t>(fullSize));
  spectrum = fftwf_alloc_complex(static_cast<size_t>(half) + 1);
  forwardPlan = fftwf_plan_dft_r2c_1d(fullSize, signal, spectrum, FFTW_ESTIMATE);
  inversePlan = fftwf_plan_dft_c2r_1d(fullSize, spectrum, signal, FFTW_ESTIMATE);
}

RealFft::~RealFft() {
  fftwf_destroy_plan(forwardPlan);
  fftwf_destroy_plan(inversePlan);
  fftwf_free(signal);
  fftwf_free(spectrum);
}

void RealFft::forward(const float* time, float* re, float* im) {
  std::copy(time, time + fullSize, signal);
  fftwf_execute(forwardPlan);
  for (int k = 0; k < half; ++k) {
    re[k] = spectrum[k][0];
    im[k] = spectrum[k][1];
  }
  im[0] = spectrum[half][0];
}

void RealFft::inverse(const float* re, const float* im, float* time) {
  for (int k = 0; k < half; ++k) {
    spectrum[k][0] = re[k];
    spectrum[k][1] = im[k];
  }
  spectrum[0][1] = 0;
  spectrum[half][0] = im[0];
  spectrum[half][1] = 0;
  fftwf_execute(inversePlan);
  // FFTW's inverse is scaled by the size, ours by the bins: half of that.
  for (int n = 0; n < fullSize; ++n) time[n] = 0.5f * signal[n];
}

}  // namespace zandiro
