#pragma once

#include <cmath>

namespace zandiro {

// Maps any integer, negative ones included, to 0..11 (0 = C).
constexpr int pitchClass(int n) { return ((n % 12) + 12) % 12; }

// Rounds to the nearest whole number with halves towards positive infinity,
// like every position and offset in the engine: 2.5 -> 3, -2.5 -> -2.
inline int roundHalfUp(double x) { return static_cast<int>(std::floor(x + 0.5)); }

}  // namespace zandiro
