#pragma once

#include <algorithm>

namespace zandiro {

inline constexpr int kLowestOctave = 0;
inline constexpr int kHighestOctave = 8;

constexpr int clampOctave(int octave) { return std::clamp(octave, kLowestOctave, kHighestOctave); }

// Division rounding towards minus infinity, so stepping below zero carries
// into the octave below: floorDiv(-1, 12) is -1, not 0.
constexpr int floorDiv(int n, int size) {
  const int quotient = n / size;
  return (n % size != 0 && (n < 0) != (size < 0)) ? quotient - 1 : quotient;
}

// The matching remainder, always 0 .. size - 1 for a positive size.
constexpr int floorMod(int n, int size) { return n - floorDiv(n, size) * size; }

}  // namespace zandiro
