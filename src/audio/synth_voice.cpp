#include "audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zandiro {

namespace {

// Below this a released note is over (-80 dB).
constexpr double kSilentLevel = 1e-4;
// Decay and release have covered all but -60 dB of their way after their time.
const double kTimeConstantsPerSegment = std::log(1000.0);

double coefficientFor(double seconds, double sampleRate) {
  if (seconds <= 0) return 0;
  return std::exp(-kTimeConstantsPerSegment / (seconds * sampleRate));
}

// The correction that takes the corner off a jump of -2 at phase 0, so that a
// sawtooth does not fold its upper harmonics back into the audible range.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Every waveform starts at a rising zero crossing.
double waveformValue(Waveform waveform, double phase, double increment) {
  switch (waveform) {
    case Waveform::Triangle:
      if (phase < 0.25) return 4 * phase;
      if (phase < 0.75) return 2 - 4 * phase;
      return 4 * phase - 4;
    case Waveform::Sawtooth: {
      double t = phase + 0.5;
      if (t >= 1) t -= 1;
      return 2 * t - 1 - polyBlep(t, increment);
    }
    case Waveform::Sine:
      return std::sin(2 * std::numbers::pi * phase);
  }
  return 0;
}

}  // namespace

VoiceShape VoiceShape::of(Waveform waveform, const EnvelopeSettings& envelope, double sampleRate) {
  VoiceShape shape;
  shape.waveform = waveform;
  const double attackSamples = envelope.attack * sampleRate;
  shape.attackStep = attackSamples >= 1 ? 1 / attackSamples : 1;
  shape.decayCoefficient = coefficientFor(envelope.decay, sampleRate);
  shape.sustain = std::clamp(envelope.sustain, 0.0, 1.0);
  shape.releaseCoefficient = coefficientFor(envelope.release, sampleRate);
  return shape;
}

void SynthVoice::start(int note, std::uint32_t tag, double sampleRate) {
  if (!isSounding()) {
    phase = 0;
    envelopeLevel = 0;
  }
  stage = Stage::Attack;
  currentNote = note;
  currentTag = tag;
  increment = noteFrequency(note) / sampleRate;
}

void SynthVoice::release() {
  if (isHeld()) stage = Stage::Release;
}

void SynthVoice::advanceEnvelope(const VoiceShape& shape) {
  switch (stage) {
    case Stage::Attack:
      envelopeLevel += shape.attackStep;
      if (envelopeLevel >= 1) {
        envelopeLevel = 1;
        stage = Stage::Decay;
      }
      break;
    case Stage::Decay:
      envelopeLevel = shape.sustain + (envelopeLevel - shape.sustain) * shape.decayCoefficient;
      break;
    case Stage::Release:
      envelopeLevel *= shape.releaseCoefficient;
      if (envelopeLevel < kSilentLevel) {
        envelopeLevel = 0;
        stage = Stage::Idle;
      }
      break;
    case Stage::Idle:
      break;
  }
}

void SynthVoice::render(const VoiceShape& shape, float* out, int count) {
  // The envelope and the phase move before the sample is taken, so a note
  // started on sample s is already heard on sample s.
  for (int i = 0; i < count && stage != Stage::Idle; ++i) {
    advanceEnvelope(shape);
    phase += increment;
    if (phase >= 1) phase -= 1;
    out[i] += static_cast<float>(envelopeLevel * waveformValue(shape.waveform, phase, increment));
  }
}

}  // namespace zandiro
