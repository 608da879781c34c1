#pragma once

#include <ctime>

namespace zandiro {

// CPU time the calling thread has used, in seconds: what a block costs,
// whatever else the machine is doing.
inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace zandiro
