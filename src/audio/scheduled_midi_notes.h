#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <vector>

#include "audio/synth_event_sink.h"

namespace zandiro {

// Passes the playback scheduler's events on to the synthesizer and keeps the
// chord voice's notes, to go out as MIDI on the sample they sound. A note
// struck again while it sounds is struck again on the wire and let go by the
// last of its releases; a release of the whole voice lets go of every
// sounding note and drops the notes still to come from before it. The audio
// thread alone uses it; nothing allocates after construction.
class ScheduledMidiNotes final : public SynthEventSink {
 public:
  // Far beyond a block's worth at the fastest arpeggio with 32-note chords.
  static constexpr int kCapacity = 4096;
  static constexpr int kVelocity = 90;

  ScheduledMidiNotes();

  // Where the events go on; none: nowhere.
  void setSynthesizer(SynthEventSink* synthesizer) { next = synthesizer; }
  void schedule(const SynthEvent& event) override;

  // Writes the notes due in [blockStart, blockStart + count) into `out` at
  // their offsets in the block (anything overdue at offset 0) plus
  // `outOffset`, on `channel` 1..16.
  void emit(std::int64_t blockStart, int count, int channel, juce::MidiBuffer& out,
            int outOffset = 0);

  // Notes due later than this were dropped for want of room.
  int droppedNotes() const { return dropped; }

 private:
  struct Pending {
    std::int64_t sample = 0;
    std::int8_t note = -1;  // -1: every note of the voice
    bool on = false;
  };

  void insert(const Pending& event);

  SynthEventSink* next = nullptr;
  std::vector<Pending> pending;  // in arrival order
  std::array<int, 128> sounding{};
  int dropped = 0;
};

}  // namespace zandiro
