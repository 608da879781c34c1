#include "audio/scheduled_midi_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandiro {
namespace {

struct Wire {
  int offset;
  int note;
  bool on;
  bool operator==(const Wire&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Wire& w) {
  return out << (w.on ? "on " : "off ") << w.note << " @" << w.offset;
}

struct Counting final : SynthEventSink {
  void schedule(const SynthEvent&) override { ++events; }
  int events = 0;
};

std::vector<Wire> emitted(ScheduledMidiNotes& notes, std::int64_t blockStart, int count) {
  juce::MidiBuffer out;
  notes.emit(blockStart, count, 1, out);
  std::vector<Wire> wire;
  for (const auto meta : out) {
    const auto message = meta.getMessage();
    wire.push_back({meta.samplePosition, message.getNoteNumber(), message.isNoteOn()});
  }
  return wire;
}

// Every event goes on to the synthesizer; only the chord voice's notes go out.
TEST(ScheduledMidiNotes, PassesEverythingOnAndSendsTheChordNotesOnTheirSamples) {
  ScheduledMidiNotes notes;
  Counting synth;
  notes.setSynthesizer(&synth);
  notes.schedule(noteOnEvent(110, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOnEvent(100, VoiceGroup::Chord, 64, 2));
  notes.schedule(noteOnEvent(100, VoiceGroup::Click, 96, 3));
  notes.schedule(noteOffEvent(130, VoiceGroup::Chord, 64, 2));
  notes.schedule(levelEvent(SynthEvent::Kind::SetChordLevel, 100, -6));
  EXPECT_EQ(synth.events, 5);
  EXPECT_EQ(emitted(notes, 64, 64), (std::vector<Wire>{{36, 64, true}, {46, 60, true}}));
  EXPECT_EQ(emitted(notes, 128, 64), (std::vector<Wire>{{2, 64, false}}));
}

// A note struck again while it sounds goes out again, and is let go only
// by its last release; a release and a strike on one sample go out in that
// order, so the new note is not cut.
TEST(ScheduledMidiNotes, OverlappingStrikesOfOneNoteEndWithTheLastRelease) {
  ScheduledMidiNotes notes;
  notes.schedule(noteOnEvent(0, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOnEvent(10, VoiceGroup::Chord, 60, 2));
  notes.schedule(noteOffEvent(20, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOnEvent(0, VoiceGroup::Chord, 64));
  // A held chord struck again: its strike arrives before its release.
  notes.schedule(noteOnEvent(30, VoiceGroup::Chord, 64));
  notes.schedule(noteOffEvent(30, VoiceGroup::Chord, 64));
  notes.schedule(noteOffEvent(40, VoiceGroup::Chord, 60, 2));
  EXPECT_EQ(emitted(notes, 0, 64), (std::vector<Wire>{{0, 60, true},
                                                      {0, 64, true},
                                                      {10, 60, true},
                                                      {30, 64, false},
                                                      {30, 64, true},
                                                      {40, 60, false}}));
}

// A release of the whole voice lets go of what sounds and drops what was
// still to come from before it; what is scheduled after it plays.
TEST(ScheduledMidiNotes, ReleaseAllDropsWhatWasStillToCome) {
  ScheduledMidiNotes notes;
  notes.schedule(noteOnEvent(0, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOffEvent(500, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOnEvent(300, VoiceGroup::Chord, 67, 2));
  EXPECT_EQ(emitted(notes, 0, 100), (std::vector<Wire>{{0, 60, true}}));
  notes.schedule(releaseAllEvent(150, VoiceGroup::Chord));
  notes.schedule(noteOnEvent(150, VoiceGroup::Chord, 64, 3));
  EXPECT_EQ(emitted(notes, 100, 1000), (std::vector<Wire>{{50, 60, false}, {50, 64, true}}));
}

// Notes overdue for the block (scheduled for an earlier one) go out at its start.
TEST(ScheduledMidiNotes, OverdueNotesGoOutAtTheBlockStart) {
  ScheduledMidiNotes notes;
  notes.schedule(noteOnEvent(10, VoiceGroup::Chord, 60, 1));
  notes.schedule(noteOnEvent(-1, VoiceGroup::Chord, 200, 1));  // outside MIDI: never sent
  EXPECT_EQ(emitted(notes, 64, 64), (std::vector<Wire>{{0, 60, true}}));
}

}  // namespace
}  // namespace zandiro
