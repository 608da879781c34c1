/*
 * Maps master volume on the -40 to 6 dB scale to a lit bar count, a pointer position,
 * whole-decibel steps and display text, rounding with roundHalfUp.
 */
#include "ui/header/volume_bars.h"

#include <algorithm>

#include "model/pitch.h"

namespace zandiro {

namespace {
constexpr double kVolumeSpanDb = kVolumeMaxDb - kVolumeMinDb;

int onScale(double volumeDb) {
  return std::clamp(roundHalfUp(volumeDb), kVolumeMinDb, kVolumeMaxDb);
}
}  // namespace

int litVolumeBars(double volumeDb, bool muted) {
  if (muted) return 0;
  // For example, -17 dB gives 23 / 46 × 9 = 4.5, which rounds up to 5 lit bars.
  const int lit = roundHalfUp((volumeDb - kVolumeMinDb) / kVolumeSpanDb * kVolumeBarCount);
  return std::clamp(lit, 0, kVolumeBarCount);
}

int volumeAtFraction(double fraction) {
  return onScale(kVolumeMinDb + std::clamp(fraction, 0.0, 1.0) * kVolumeSpanDb);
}

int steppedVolume(double volumeDb, int deltaDb) { return onScale(volumeDb + deltaDb); }

std::string volumeText(double volumeDb) {
  const int db = roundHalfUp(volumeDb);
  std::string text = db > 0 ? "+" : "";
  text += std::to_string(db);
  text += " dB";
  return text;
}

}  // namespace zandiro
