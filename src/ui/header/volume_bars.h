#pragma once

#include <string>

namespace zandiro {

// The master volume control's scale in decibels.
inline constexpr int kVolumeMinDb = -40;
inline constexpr int kVolumeMaxDb = 6;
inline constexpr int kVolumeBarCount = 9;

// How many of the nine level bars are lit: none while muted.
int litVolumeBars(double volumeDb, bool muted);

// The volume at a pointer's fraction of the strip's width (clamped to 0..1).
int volumeAtFraction(double fraction);

// The volume moved by whole decibels, kept on the scale.
int steppedVolume(double volumeDb, int deltaDb);

// "+6 dB", "0 dB", "-12 dB".
std::string volumeText(double volumeDb);

}  // namespace zandiro
