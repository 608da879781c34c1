/*
 * Turns the two 0..100 settings into envelope and tone settings, and MIDI notes into frequencies.
 * Each mapping clamps its input, interpolates linearly inside one of two ranges, then rounds every
 * result through roundedTo.
 */
#include "audio/synth_patch.h"

#include <algorithm>
#include <cmath>

#include "model/pitch.h"

namespace zandiro {

namespace {

// Half up on the decimal value: 0.225 is stored as 0.22499999..., so the
// scaled value gets a nudge far below any step the settings can make.
double roundedTo(double value, int decimals) {
  constexpr double kNudge = 1e-9;
  const double scale = std::pow(10.0, decimals);
  return roundHalfUp(value * scale + kNudge) / scale;
}

}  // namespace

EnvelopeSettings envelopeForSynthTime(double synthTime) {
  const double t = std::clamp(synthTime, 0.0, 100.0);
  EnvelopeSettings envelope;
  // The two halves meet at 50 with decay 0.15, sustain 0.70 and release 0.40. For example, 25
  // gives share 0.5: decay 0.10, sustain 0.35 and release 0.225, which the nudge rounds to 0.23.
  if (t < 50) {
    const double share = t / 50;
    envelope.decay = 0.05 + share * 0.10;
    envelope.sustain = share * 0.70;
    envelope.release = 0.05 + share * 0.35;
  } else {
    const double share = (t - 50) / 50;
    envelope.decay = 0.15 + share * 0.85;
    envelope.sustain = 0.70 + share * 0.30;
    envelope.release = 0.40 + share * 1.60;
  }
  envelope.decay = roundedTo(envelope.decay, 2);
  envelope.sustain = roundedTo(envelope.sustain, 2);
  envelope.release = roundedTo(envelope.release, 2);
  return envelope;
}

ToneSettings toneForSynthTone(double synthTone) {
  const double n = std::clamp(synthTone, 0.0, 100.0);
  ToneSettings tone;
  // At 40 the triangle branch reaches cutoff 20000 Hz with Q 1, and just above it the sawtooth
  // branch restarts at 1000 Hz. For example, 70 gives share 0.5: cutoff 8000 and Q 1.75, which
  // rounds to 1.8.
  if (n <= 40) {
    tone.cutoffHz = 150 + n / 40 * 19850;
    tone.q = 1;
    tone.waveform = Waveform::Triangle;
  } else {
    const double share = (n - 40) / 60;
    tone.cutoffHz = 1000 + share * 14000;
    tone.q = 1 + share * 1.5;
    tone.waveform = Waveform::Sawtooth;
  }
  tone.cutoffHz = roundedTo(tone.cutoffHz, 0);
  tone.q = roundedTo(tone.q, 1);
  return tone;
}

// Each semitone multiplies the frequency by 2^(1/12), so note 81 gives 880 Hz and note 57 gives
// 220 Hz.
double noteFrequency(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

}  // namespace zandiro
