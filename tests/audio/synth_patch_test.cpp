/*
 * Tests three pure mappings against tables of expected values: synth time to envelope settings,
 * synth tone to filter and waveform settings, and note number to equal-tempered frequency. Each
 * row is checked field by field. The input is streamed into every failure message, so a failing
 * row can be told apart from the others.
 */
#include "audio/synth_patch.h"

#include <gtest/gtest.h>

namespace zandiro {
namespace {

// The rows at 0 and 100 are the range ends. The rows at -10 and 140 expect the same values as
// those ends, so out-of-range input is clamped, not extrapolated.
TEST(SynthPatch, EnvelopeFollowsSynthTimeRoundedHalfUp) {
  struct Case {
    double synthTime;
    double decay, sustain, release;
  };
  // Expected values are rounded to two decimals. Trailing comments give the unrounded value where
  // rounding matters; for example, a release of 0.225 must come out as 0.23, not 0.22.
  const Case cases[] = {
      {0, 0.05, 0, 0.05},      {1, 0.05, 0.01, 0.06},  // 0.052, 0.014, 0.057
      {25, 0.10, 0.35, 0.23},                          // release 0.225 rounds up
      {50, 0.15, 0.70, 0.40},                          // the built-in patch
      {51, 0.17, 0.71, 0.43},                          // 0.167, 0.706, 0.432
      {75, 0.58, 0.85, 1.20},                          // decay 0.575 rounds up
      {100, 1.00, 1.00, 2.00}, {-10, 0.05, 0, 0.05},   // out of range is clamped
      {140, 1.00, 1.00, 2.00},
  };
  for (const Case& c : cases) {
    const EnvelopeSettings e = envelopeForSynthTime(c.synthTime);
    // Attack does not depend on synth time; every row expects 0.02.
    EXPECT_DOUBLE_EQ(e.attack, 0.02) << c.synthTime;
    EXPECT_DOUBLE_EQ(e.decay, c.decay) << c.synthTime;
    EXPECT_DOUBLE_EQ(e.sustain, c.sustain) << c.synthTime;
    EXPECT_DOUBLE_EQ(e.release, c.release) << c.synthTime;
  }
  // At synth time 50 the whole struct must equal the built-in constant, not just match it field by
  // field within floating tolerance.
  EXPECT_EQ(envelopeForSynthTime(50), kChordEnvelope);
}

TEST(SynthPatch, ToneFollowsSynthToneWithTheJumpAfterForty) {
  struct Case {
    double synthTone;
    double cutoff, q;
    Waveform waveform;
  };
  // Up to 40, cutoff climbs with Q 1 and a triangle wave. From 41 the waveform becomes sawtooth
  // and cutoff drops back to 1233 Hz, so the mapping jumps between 40 and 41.
  const Case cases[] = {
      {0, 150, 1, Waveform::Triangle},       {20, 10075, 1, Waveform::Triangle},
      {39, 19504, 1, Waveform::Triangle},   // 19503.75
      {40, 20000, 1, Waveform::Triangle},   // fully open: the built-in patch
      {41, 1233, 1.0, Waveform::Sawtooth},  // Q 1.025
      {70, 8000, 1.8, Waveform::Sawtooth},  // Q 1.75 rounds up
      {100, 15000, 2.5, Waveform::Sawtooth},
  };
  for (const Case& c : cases) {
    const ToneSettings t = toneForSynthTone(c.synthTone);
    EXPECT_DOUBLE_EQ(t.cutoffHz, c.cutoff) << c.synthTone;
    EXPECT_DOUBLE_EQ(t.q, c.q) << c.synthTone;
    EXPECT_EQ(t.waveform, c.waveform) << c.synthTone;
  }
  EXPECT_EQ(toneForSynthTone(40), kOpenTone);
}

TEST(SynthPatch, NotesAreEqualTempered) {
  // Note 69 is 440 Hz and each 12 steps doubles the frequency, so 81 is 880 Hz. Notes 60 and 96
  // are not exact, so they are checked within a tolerance.
  EXPECT_DOUBLE_EQ(noteFrequency(69), 440);
  EXPECT_DOUBLE_EQ(noteFrequency(81), 880);
  EXPECT_NEAR(noteFrequency(60), 261.6256, 1e-4);
  EXPECT_NEAR(noteFrequency(96), 2093.005, 1e-3);
}

}  // namespace
}  // namespace zandiro
