#include "audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/vector_clones.h"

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

// The fraction of a non-negative x, and max(0, x), both without a branch.
double fraction(double x) { return x - static_cast<double>(static_cast<int>(x)); }
double positivePart(double x) { return 0.5 * (x + std::abs(x)); }

// Adds `count` samples of the waveform, the phase and the level moving on by
// `increment` and `slope` before each one, so that a note started on sample
// s is already heard on sample s. Every waveform starts at a rising zero
// crossing. Written without branches, so that each clone can vectorize it.
ZANDIRO_VECTOR_CLONES
void addWaveform(float* __restrict out, int count, Waveform waveform, double phase,
                 double increment, double level, double slope) {
  switch (waveform) {
    case Waveform::Triangle:
      for (int i = 0; i < count; ++i) {
        const double q = fraction(phase + increment * (i + 1) + 0.25);
        out[i] += static_cast<float>((level + slope * (i + 1)) * (1 - 4 * std::abs(q - 0.5)));
      }
      break;
    case Waveform::Sawtooth: {
      // The polyBLEP correction rounds off the jump within one sample on
      // either side, so that the sawtooth does not fold its upper harmonics
      // back into the audible range.
      const double perIncrement = 1 / increment;
      for (int i = 0; i < count; ++i) {
        const double t = fraction(phase + increment * (i + 1) + 0.5);
        const double afterJump = positivePart(1 - t * perIncrement);
        const double beforeJump = positivePart(1 + (t - 1) * perIncrement);
        const double blep = beforeJump * beforeJump - afterJump * afterJump;
        out[i] += static_cast<float>((level + slope * (i + 1)) * (2 * t - 1 - blep));
      }
      break;
    }
    case Waveform::Sine:
      for (int i = 0; i < count; ++i)
        out[i] +=
            static_cast<float>((level + slope * (i + 1)) *
                               std::sin(2 * std::numbers::pi * (phase + increment * (i + 1))));
      break;
  }
}

}  // namespace

VoiceShape VoiceShape::of(Waveform waveform, const EnvelopeSettings& envelope, double sampleRate) {
  VoiceShape shape;
  shape.waveform = waveform;
  const double attackSamples = envelope.attack * sampleRate;
  shape.attackStep = attackSamples >= 1 ? 1 / attackSamples : 1;
  shape.sustain = std::clamp(envelope.sustain, 0.0, 1.0);
  const double decay = coefficientFor(envelope.decay, sampleRate);
  const double release = coefficientFor(envelope.release, sampleRate);
  for (int n = 0; n <= kChunk; ++n) {
    shape.decayKept[n] = std::pow(decay, n);
    shape.releaseKept[n] = std::pow(release, n);
  }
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

void SynthVoice::render(const VoiceShape& shape, float* out, int count) {
  for (int done = 0; done < count && stage != Stage::Idle;) {
    int length = std::min(VoiceShape::kChunk, count - done);
    Stage next = stage;
    double target = envelopeLevel;  // the level on the chunk's last sample
    switch (stage) {
      case Stage::Attack: {
        const auto toPeak =
            std::max(1, static_cast<int>(std::ceil((1 - envelopeLevel) / shape.attackStep)));
        if (toPeak <= length) {
          length = toPeak;
          target = 1;
          next = Stage::Decay;
        } else {
          target = envelopeLevel + length * shape.attackStep;
        }
        break;
      }
      case Stage::Decay:
        target = shape.sustain + (envelopeLevel - shape.sustain) * shape.decayKept[length];
        break;
      case Stage::Release:
        target = envelopeLevel * shape.releaseKept[length];
        if (target < kSilentLevel) {
          target = 0;
          next = Stage::Idle;
        }
        break;
      case Stage::Idle:
        break;
    }
    addWaveform(out + done, length, shape.waveform, phase, increment, envelopeLevel,
                (target - envelopeLevel) / length);
    phase += increment * length;
    phase -= std::floor(phase);
    envelopeLevel = target;
    stage = next;
    done += length;
  }
}

}  // namespace zandiro
