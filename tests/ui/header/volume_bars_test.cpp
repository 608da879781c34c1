/*
 * Checks the pure rules of the volume scale, which runs from −40 to +6 dB: how many of the bars
 * are lit, which volume a pointer fraction across the strip means, clamped stepping, and the dB
 * text.
 */
#include "ui/header/volume_bars.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

TEST(VolumeBars, LitBarsFollowTheLevelAndGoDarkWhileMuted) {
  EXPECT_EQ(litVolumeBars(0, false), 8);
  EXPECT_EQ(litVolumeBars(6, false), 9);
  EXPECT_EQ(litVolumeBars(-40, false), 0);
  // −20 dB lights 4 bars, and muting forces 0 bars even at +6 dB.
  EXPECT_EQ(litVolumeBars(-20, false), 4);
  EXPECT_EQ(litVolumeBars(6, true), 0);
}

TEST(VolumeBars, PointerFractionMapsOntoTheScale) {
  EXPECT_EQ(volumeAtFraction(0), -40);
  EXPECT_EQ(volumeAtFraction(1), 6);
  // The midpoint is −40 + 0.5 × 46 = −17; fractions outside 0–1 clamp to the scale's ends.
  EXPECT_EQ(volumeAtFraction(0.5), -17);
  EXPECT_EQ(volumeAtFraction(-0.3), -40);
  EXPECT_EQ(volumeAtFraction(1.7), 6);
}

TEST(VolumeBars, StepsStayOnTheScale) {
  EXPECT_EQ(steppedVolume(0, 1), 1);
  EXPECT_EQ(steppedVolume(6, 1), 6);
  // Steps stop at +6 and at −40 instead of leaving the scale.
  EXPECT_EQ(steppedVolume(-40, -1), -40);
}

TEST(VolumeBars, TextShowsAPlusAboveZero) {
  EXPECT_EQ(volumeText(6), "+6 dB");
  EXPECT_EQ(volumeText(0), "0 dB");
  EXPECT_EQ(volumeText(-12), "-12 dB");
}

}  // namespace
}  // namespace zandiro
