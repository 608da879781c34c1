#pragma once

#include <cstdint>

#include "audio/synth_patch.h"

namespace zandiro {

// An envelope and a waveform as per-sample constants at one sample rate.
struct VoiceShape {
  Waveform waveform = Waveform::Triangle;
  double attackStep = 1;          // level gained per sample while rising
  double decayCoefficient = 0;    // share of the distance to the sustain level kept per sample
  double sustain = 0;
  double releaseCoefficient = 0;  // share of the level kept per sample after release

  static VoiceShape of(Waveform waveform, const EnvelopeSettings& envelope, double sampleRate);
};

// One oscillator into one amplitude envelope.
class SynthVoice {
 public:
  enum class Stage : std::uint8_t { Idle, Attack, Decay, Release };

  // Starts `note`; a voice still sounding rises again from its current level.
  void start(int note, std::uint32_t tag, double sampleRate);
  void release();
  // Adds `count` samples of the voice to `out`.
  void render(const VoiceShape& shape, float* out, int count);

  bool isHeld() const { return stage == Stage::Attack || stage == Stage::Decay; }
  bool isSounding() const { return stage != Stage::Idle; }
  int note() const { return currentNote; }
  std::uint32_t tag() const { return currentTag; }
  double level() const { return envelopeLevel; }

 private:
  void advanceEnvelope(const VoiceShape& shape);

  Stage stage = Stage::Idle;
  int currentNote = 0;
  std::uint32_t currentTag = 0;
  double phase = 0;  // 0..1 through one cycle
  double increment = 0;
  double envelopeLevel = 0;
};

}  // namespace zandiro
