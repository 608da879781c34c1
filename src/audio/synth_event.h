#pragma once

#include <cstdint>

#include "audio/synth_patch.h"

namespace zandiro {

// The two voices of the chain: chords go through the tone filter and the
// reverb, metronome clicks straight to the master volume.
enum class VoiceGroup : std::uint8_t { Chord, Click };

// Tags pair a note-on with its own note-off. The interface thread numbers
// its notes below this one and the playback scheduler from it up, so the two
// never hand out the same tag.
inline constexpr std::uint32_t kFirstScheduledTag = 0x80000000u;

// One timed instruction for the renderer, applied on the exact sample it
// names. Plain data, so it crosses the lock-free queue by copy.
struct SynthEvent {
  enum class Kind : std::uint8_t {
    NoteOn,           // `note` on `voice`; `tag` pairs it with its own NoteOff
    NoteOff,          // releases `note`: the voice started with `tag`, or every held one when 0
    ReleaseAll,       // every held note of `voice`
    SetChordLevel,    // the chord voice to `decibels` at once, dropping later level changes
    RampChordLevel,   // the chord voice to `decibels` over `seconds`
    RampMasterLevel,  // the master volume to `decibels` over `seconds`
    SetEnvelope,      // the chord voice's `envelope`, for sounding and future notes
    SetTone,          // the tone filter and the chord voice's waveform
  };

  Kind kind = Kind::NoteOn;
  VoiceGroup voice = VoiceGroup::Chord;
  std::int64_t sample = 0;  // on the audio clock
  int note = 0;
  std::uint32_t tag = 0;
  double decibels = 0;
  double seconds = 0;
  EnvelopeSettings envelope;
  ToneSettings tone;
};

inline SynthEvent noteOnEvent(std::int64_t sample, VoiceGroup voice, int note,
                              std::uint32_t tag = 0) {
  SynthEvent event;
  event.voice = voice;
  event.sample = sample;
  event.note = note;
  event.tag = tag;
  return event;
}

inline SynthEvent noteOffEvent(std::int64_t sample, VoiceGroup voice, int note,
                               std::uint32_t tag = 0) {
  SynthEvent event = noteOnEvent(sample, voice, note, tag);
  event.kind = SynthEvent::Kind::NoteOff;
  return event;
}

inline SynthEvent releaseAllEvent(std::int64_t sample, VoiceGroup voice) {
  SynthEvent event;
  event.kind = SynthEvent::Kind::ReleaseAll;
  event.voice = voice;
  event.sample = sample;
  return event;
}

inline SynthEvent levelEvent(SynthEvent::Kind kind, std::int64_t sample, double decibels,
                             double seconds = 0) {
  SynthEvent event;
  event.kind = kind;
  event.sample = sample;
  event.decibels = decibels;
  event.seconds = seconds;
  return event;
}

inline SynthEvent envelopeEvent(std::int64_t sample, const EnvelopeSettings& envelope) {
  SynthEvent event;
  event.kind = SynthEvent::Kind::SetEnvelope;
  event.sample = sample;
  event.envelope = envelope;
  return event;
}

inline SynthEvent toneEvent(std::int64_t sample, const ToneSettings& tone) {
  SynthEvent event;
  event.kind = SynthEvent::Kind::SetTone;
  event.sample = sample;
  event.tone = tone;
  return event;
}

}  // namespace zandiro
