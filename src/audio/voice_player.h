#pragma once

#include <array>
#include <cstdint>

#include "audio/synth_patch.h"
#include "audio/synth_voice.h"

namespace zandiro {

// A set of voices sharing one waveform and one envelope: the 32-note chord
// voice, or the one-note click voice. Runs on the audio thread.
class VoicePlayer {
 public:
  static constexpr int kMaxVoices = kChordVoicePolyphony;

  VoicePlayer(int polyphony, Waveform waveform, const EnvelopeSettings& envelope,
              double sampleRate);

  // With every voice held the note is dropped; a voice in its release is
  // taken over, the quietest first. A one-voice player restarts its voice.
  void noteOn(int note, std::uint32_t tag);
  // Tag 0 releases every held voice of the note, any other tag only its own.
  void noteOff(int note, std::uint32_t tag);
  void releaseAll();

  // Both apply to sounding notes too.
  void setEnvelope(const EnvelopeSettings& envelope);
  void setWaveform(Waveform waveform);

  // Adds `count` samples of every sounding voice to `out`.
  void render(float* out, int count);

  int soundingCount() const;
  int heldCount() const;

 private:
  SynthVoice* voiceForNewNote();

  int polyphony;
  double sampleRate;
  EnvelopeSettings envelope;
  VoiceShape shape;
  std::array<SynthVoice, kMaxVoices> voices{};
};

}  // namespace zandiro
