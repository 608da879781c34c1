/*
 * Forwards every event to the next sink and keeps a time-sorted list of the chord voice's note
 * events for MIDI. `schedule` filters and inserts entries. `emit` is called per rendered piece and
 * drains the entries due before the piece ends. It keeps a count of strikes per note, so that only
 * the release matching the last strike sends a note-off. Room is reserved up front; when it is
 * full, new notes are dropped and counted.
 */
#include "audio/scheduled_midi_notes.h"

#include <algorithm>

namespace zandiro {

// Reserving here lets inserts up to `kCapacity` entries go in without allocating.
ScheduledMidiNotes::ScheduledMidiNotes() { pending.reserve(kCapacity); }

void ScheduledMidiNotes::schedule(const SynthEvent& event) {
  if (next) next->schedule(event);
  // Click-voice events reach the synthesizer only, never the MIDI output.
  if (event.voice != VoiceGroup::Chord) return;
  switch (event.kind) {
    case SynthEvent::Kind::ReleaseAll:
      // What was to come from before the release never sounds.
      std::erase_if(pending, [&](const Pending& p) { return p.sample >= event.sample; });
      // If the list is still full after the erase, the latest entry gives way so the release has
      // room.
      if (pending.size() >= pending.capacity()) {  // a release must get through
        pending.pop_back();
        ++dropped;
      }
      insert({event.sample, -1, false});
      return;
    case SynthEvent::Kind::NoteOn:
    case SynthEvent::Kind::NoteOff:
      // Notes outside 0..127 are ignored; they would fit neither the 8-bit `note` field nor
      // `sounding`.
      if (event.note < 0 || event.note > 127) return;
      if (pending.size() >= pending.capacity()) {
        ++dropped;
        return;
      }
      insert({event.sample, static_cast<std::int8_t>(event.note),
              event.kind == SynthEvent::Kind::NoteOn});
      return;
    default:
      return;
  }
}

void ScheduledMidiNotes::insert(const Pending& event) {
  // Kept in time order, releases before strikes on the same sample so a note
  // struck again is not cut; arrival order otherwise. Within the reserved
  // room an insertion never allocates.
  const auto later = std::upper_bound(pending.begin(), pending.end(), event,
                                      [](const Pending& a, const Pending& b) {
                                        if (a.sample != b.sample) return a.sample < b.sample;
                                        // Example: a release and a strike at the same sample sort
                                        // release first. `upper_bound` puts a new entry after any
                                        // entries that compare equal, which keeps arrival order.
                                        return !a.on && b.on;
                                      });
  pending.insert(later, event);
}

void ScheduledMidiNotes::emit(std::int64_t blockStart, int count, int channel,
                              juce::MidiBuffer& out, int outOffset) {
  const std::int64_t end = blockStart + count;
  // Because `pending` is sorted by sample, the first entry at or after `end` bounds the due ones.
  const auto due = std::find_if(pending.begin(), pending.end(),
                                [&](const Pending& p) { return p.sample >= end; });
  for (auto it = pending.begin(); it != due; ++it) {
    const int offset =
        outOffset + static_cast<int>(std::max<std::int64_t>(0, it->sample - blockStart));
    if (it->note < 0) {
      for (int note = 0; note < 128; ++note) {
        if (sounding[static_cast<size_t>(note)] == 0) continue;
        sounding[static_cast<size_t>(note)] = 0;
        out.addEvent(juce::MidiMessage::noteOff(channel, note), offset);
      }
    } else if (it->on) {
      ++sounding[static_cast<size_t>(it->note)];
      out.addEvent(
          juce::MidiMessage::noteOn(channel, it->note, static_cast<juce::uint8>(kVelocity)),
          offset);
    } else if (sounding[static_cast<size_t>(it->note)] > 0 &&
               --sounding[static_cast<size_t>(it->note)] == 0) {
      out.addEvent(juce::MidiMessage::noteOff(channel, it->note), offset);
    }
  }
  pending.erase(pending.begin(), due);
}

}  // namespace zandiro
