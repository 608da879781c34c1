#pragma once

#include <array>
#include <cstdint>

#include "audio/synth_patch.h"

namespace zandiro {

// An envelope and a waveform as constants at one sample rate.
struct VoiceShape {
  // The envelope is worked out at the ends of chunks of this many samples and
  // drawn as a straight line in between.
  static constexpr int kChunk = 16;

  Waveform waveform = Waveform::Triangle;
  double attackStep = 1;  // level gained per sample while rising
  double sustain = 0;
  // Over n samples (index n, up to a chunk), the share of the distance to the
  // sustain level that the decay keeps, and of the level that the release keeps.
  std::array<double, kChunk + 1> decayKept{};
  std::array<double, kChunk + 1> releaseKept{};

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
  Stage stage = Stage::Idle;
  int currentNote = 0;
  std::uint32_t currentTag = 0;
  double phase = 0;  // 0..1 through one cycle
  double increment = 0;
  double envelopeLevel = 0;
};

}  // namespace zandiro
