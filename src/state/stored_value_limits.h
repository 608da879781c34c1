#pragma once

#include <algorithm>
#include <cmath>

#include "model/pitch.h"

namespace zandiro {

// Sessions and links can be edited by hand; these bring any finite number they
// hold into the range the workbench works in. Everything is limited before it
// is rounded, so no value can overflow a whole number.

inline constexpr double kSlowestTempo = 40;
inline constexpr double kFastestTempo = 240;
inline constexpr double kQuietestVolume = -40;  // decibels, the volume control's bounds
inline constexpr double kLoudestVolume = 6;
// No voice moves further than the keyboard is wide.
inline constexpr double kLargestOctaveOffset = 10;

// The pitch class of the nearest whole number: 14 is D, -1 is B.
inline int keyRootFrom(double value) {
  double wrapped = std::fmod(std::floor(value + 0.5), 12.0);
  if (wrapped < 0) wrapped += 12;
  return static_cast<int>(wrapped);
}

inline double tempoFrom(double bpm) { return std::clamp(bpm, kSlowestTempo, kFastestTempo); }

inline double volumeFrom(double decibels) {
  return roundHalfUp(std::clamp(decibels, kQuietestVolume, kLoudestVolume));
}

inline int octaveOffsetFrom(double value) {
  return roundHalfUp(std::clamp(value, -kLargestOctaveOffset, kLargestOctaveOffset));
}

}  // namespace zandiro
