#pragma once

namespace zandiro {

enum class Waveform { Triangle, Sawtooth, Sine };

// An amplitude envelope: a linear rise over `attack` seconds, an exponential
// fall to the `sustain` level (0..1) over `decay`, and an exponential fall to
// silence over `release` once the note is let go.
struct EnvelopeSettings {
  double attack = 0.02;
  double decay = 0.15;
  double sustain = 0.7;
  double release = 0.4;
  friend bool operator==(const EnvelopeSettings&, const EnvelopeSettings&) = default;
};

// The tone filter (a 12 dB/octave low-pass) and the chord voice's waveform.
struct ToneSettings {
  double cutoffHz = 20000;
  double q = 1;
  Waveform waveform = Waveform::Triangle;
  friend bool operator==(const ToneSettings&, const ToneSettings&) = default;
};

// The patch the chain is built with; "Envelope" 50 and "Tone" 40 map back onto it.
inline constexpr EnvelopeSettings kChordEnvelope{};
inline constexpr ToneSettings kOpenTone{};
inline constexpr double kChordVoiceLevelDb = -9;
inline constexpr int kChordVoicePolyphony = 32;

// The metronome's click: a short sine blip that bypasses the filter and the reverb.
inline constexpr EnvelopeSettings kClickEnvelope{0.001, 0.05, 0, 0.05};
inline constexpr double kClickVoiceLevelDb = -16;

// "Envelope" (0..100) as decay, sustain and release, each rounded to two
// decimals; the attack stays 0.02 s.
EnvelopeSettings envelopeForSynthTime(double synthTime);

// "Tone" (0..100) as cutoff (whole hertz), Q (one decimal) and waveform. Up to
// 40 the filter opens on a triangle; above 40 a sawtooth enters with the filter
// far down again.
ToneSettings toneForSynthTone(double synthTone);

// The equal-tempered frequency of a MIDI note (69 = 440 Hz).
double noteFrequency(int note);

}  // namespace zandiro
