/*
 * Spreads notes over a fixed pool of SynthVoice objects that share one VoiceShape, rebuilt when
 * the envelope or waveform changes. A new note takes the first idle voice, or else the quietest
 * releasing one. Note-offs match voices by note and tag, and rendering adds every sounding voice
 * into the caller's buffer.
 */
#include "audio/voice_player.h"

#include <algorithm>

namespace zandiro {

VoicePlayer::VoicePlayer(int polyphony, Waveform waveform, const EnvelopeSettings& envelope,
                         double sampleRate)
    : polyphony(std::clamp(polyphony, 1, kMaxVoices)),
      sampleRate(sampleRate),
      envelope(envelope),
      shape(VoiceShape::of(waveform, envelope, sampleRate)) {}

SynthVoice* VoicePlayer::voiceForNewNote() {
  // With a single voice, a new note always retakes it, even while held; start then rises from the
  // current level.
  if (polyphony == 1) return &voices[0];
  SynthVoice* quietestReleasing = nullptr;
  for (int i = 0; i < polyphony; ++i) {
    SynthVoice& voice = voices[i];
    if (!voice.isSounding()) return &voice;
    if (!voice.isHeld() &&
        (quietestReleasing == nullptr || voice.level() < quietestReleasing->level()))
      quietestReleasing = &voice;
  }
  // Null when every voice is held, and noteOn then drops the note instead of cutting a held one.
  return quietestReleasing;
}

void VoicePlayer::noteOn(int note, std::uint32_t tag) {
  if (SynthVoice* voice = voiceForNewNote()) voice->start(note, tag, sampleRate);
}

void VoicePlayer::noteOff(int note, std::uint32_t tag) {
  for (int i = 0; i < polyphony; ++i) {
    SynthVoice& voice = voices[i];
    // Tag 0 releases every held voice on that note; a nonzero tag releases only the voices started
    // with it.
    if (voice.isHeld() && voice.note() == note && (tag == 0 || voice.tag() == tag)) voice.release();
  }
}

void VoicePlayer::releaseAll() {
  for (int i = 0; i < polyphony; ++i) voices[i].release();
}

void VoicePlayer::setEnvelope(const EnvelopeSettings& next) {
  envelope = next;
  // Sounding voices take the new envelope on their next render, carrying on from their current
  // level.
  shape = VoiceShape::of(shape.waveform, envelope, sampleRate);
}

void VoicePlayer::setWaveform(Waveform waveform) {
  // The tables are rebuilt from the stored envelope, and only when the waveform really changes.
  if (waveform != shape.waveform) shape = VoiceShape::of(waveform, envelope, sampleRate);
}

void VoicePlayer::render(float* out, int count) {
  for (int i = 0; i < polyphony; ++i)
    if (voices[i].isSounding()) voices[i].render(shape, out, count);
}

int VoicePlayer::soundingCount() const {
  return static_cast<int>(std::count_if(voices.begin(), voices.begin() + polyphony,
                                        [](const SynthVoice& v) { return v.isSounding(); }));
}

int VoicePlayer::heldCount() const {
  return static_cast<int>(std::count_if(voices.begin(), voices.begin() + polyphony,
                                        [](const SynthVoice& v) { return v.isHeld(); }));
}

}  // namespace zandiro
