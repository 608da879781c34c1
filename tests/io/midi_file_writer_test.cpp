/*
 * Checks buildMidiFile byte for byte against files put together by hand. Each expected file has a
 * format 1 header with two tracks at 480 ticks per quarter. The tempo track holds an empty name,
 * the tempo and an end marker. The note track holds an empty name, program 0, then one note-on or
 * note-off per event. Helpers build chords, export inputs and arpeggio settings, and expand block
 * chords or arpeggio steps into events; expectedFile then encodes those events with delta times.
 * The expected lengths follow the writer's timing: a held chord sounds about 98% of its ticks
 * (1920 → 1882) and an arpeggio step about 82% (480 → 394, 240 → 197).
 */
#include "io/midi_file_writer.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zandiro {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One note event of the note track as the file should hold it.
struct Event {
  // Absolute tick from the start of the track; expectedFile turns it into a delta from the event
  // before, so events must be listed in non-decreasing tick order.
  int tick;
  bool on;
  int note;
};

// Writes the low byteCount bytes of value, most significant first; 500000 with three bytes gives
// 07 A1 20.
void appendBigEndian(Bytes& out, std::uint32_t value, int byteCount) {
  for (int k = byteCount - 1; k >= 0; --k)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

// MIDI variable-length delta: seven bits per byte, with the high bit set on every byte but the
// last, and at most three bytes, so deltas must stay below 2^21. For example 1882 = 14·128 + 90,
// which gives 0x8E 0x5A.
void appendDelta(Bytes& out, std::uint32_t delta) {
  if (delta >= 1u << 14) out.push_back(static_cast<std::uint8_t>(0x80 | (delta >> 14)));
  if (delta >= 1u << 7) out.push_back(static_cast<std::uint8_t>(0x80 | ((delta >> 7) & 0x7F)));
  out.push_back(static_cast<std::uint8_t>(delta & 0x7F));
}

// A chunk is its four-letter type, the body length as four big-endian bytes, then the body; the
// six-byte header body gives 00 00 00 06.
void appendChunk(Bytes& out, std::string_view type, const Bytes& body) {
  out.insert(out.end(), type.begin(), type.end());
  appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
}

// Header, tempo track and note track laid out by hand.
Bytes expectedFile(std::uint32_t tempoMicroseconds, const std::vector<Event>& events) {
  Bytes file;
  // Header body: format 1, two tracks, and 0x01E0 = 480 ticks per quarter note.
  appendChunk(file, "MThd", {0x00, 0x01, 0x00, 0x02, 0x01, 0xE0});

  // A zero-length track name comes first, then the set-tempo meta event, whose three data bytes
  // are appended on the next line.
  Bytes tempoTrack{0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x51, 0x03};
  appendBigEndian(tempoTrack, tempoMicroseconds, 3);
  tempoTrack.insert(tempoTrack.end(), {0x00, 0xFF, 0x2F, 0x00});
  appendChunk(file, "MTrk", tempoTrack);

  // An empty track name and a change to program 0, both at delta 0, come before the first note.
  Bytes noteTrack{0x00, 0xFF, 0x03, 0x00, 0x00, 0xC0, 0x00};
  int previous = 0;
  for (const Event& e : events) {
    appendDelta(noteTrack, e.tick - previous);
    previous = e.tick;
    // All notes use the channel 1 status bytes 0x90 and 0x80; note-ons carry velocity 0x4C and
    // note-offs carry 0.
    noteTrack.push_back(e.on ? 0x90 : 0x80);
    noteTrack.push_back(static_cast<std::uint8_t>(e.note));
    noteTrack.push_back(e.on ? 0x4C : 0x00);
  }
  noteTrack.insert(noteTrack.end(), {0x00, 0xFF, 0x2F, 0x00});
  appendChunk(file, "MTrk", noteTrack);
  return file;
}

// Octave 5 puts C major on 60 64 67.
Chord chordAt(int root, std::string type, int beats) {
  // root is a pitch class (0 gives the C of the comment above, 7 gives G), and every test chord
  // shares the same id.
  Chord c;
  c.id = "test";
  c.root = root;
  c.type = std::move(type);
  c.octave = 5;
  c.durationBeats = beats;
  return c;
}

// A "Rest" chord keeps its beats but sounds no notes, as the rest tests expect.
Chord rest(int beats) { return chordAt(0, "Rest", beats); }

// customNotes replaces the Major chord's own notes; the clamp test passes out-of-range pitches
// this way.
Chord withNotes(std::vector<int> notes, int beats) {
  Chord c = chordAt(0, "Major", beats);
  c.customNotes = std::move(notes);
  return c;
}

// With the defaults there are no arpeggio settings and the tempo is 120 BPM, which the writer
// turns into 500000 µs per quarter.
ExportInputs inputsOf(Progression progression, ArpSettings arp = {}, int bpm = 120) {
  ExportInputs inputs;
  inputs.progression = std::move(progression);
  inputs.arp = arp;
  inputs.bpm = bpm;
  return inputs;
}

ArpSettings arp(ArpMode mode, ArpRate rate, bool triplet = false, bool dotted = false) {
  ArpSettings settings;
  settings.mode = mode;
  settings.rate = rate;
  settings.triplet = triplet;
  settings.dotted = dotted;
  return settings;
}

// Every note of a block chord on at `tick`, then every one off `length` later.
void addBlock(std::vector<Event>& events, int tick, int length, const std::vector<int>& notes) {
  // All note-ons come before all note-offs, so blocks must be added in time order and must not
  // overlap the next block.
  for (int n : notes) events.push_back({tick, true, n});
  for (int n : notes) events.push_back({tick + length, false, n});
}

// One note per step: on at `step` intervals, each `length` long.
std::vector<Event> steps(int step, int length, const std::vector<int>& notes) {
  std::vector<Event> events;
  for (size_t k = 0; k < notes.size(); ++k) {
    // Step k starts at k·step; with step 240 and length 197 the third note sounds from tick 480 to
    // tick 677.
    const int tick = static_cast<int>(k) * step;
    events.push_back({tick, true, notes[k]});
    events.push_back({tick + length, false, notes[k]});
  }
  return events;
}

// The note track's length of 36 bytes is 7 for the name and program, 12 for three 4-byte note-ons,
// 5 for a note-off with a two-byte delta, 8 for two 4-byte note-offs and 4 for the end marker. The
// tempo track's 15 is 4 + 7 + 4.
TEST(MidiFileWriter, OneHeldChordByteForByte) {
  const Bytes expected{
      'M',  'T',  'h',  'd',  0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x02,
      0x01, 0xE0, 'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x0F,  // tempo track
      0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00,
      0xFF, 0x2F, 0x00, 'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x24,  // note track
      0x00, 0xFF, 0x03, 0x00, 0x00, 0xC0, 0x00,                          // name, program
      0x00, 0x90, 60,   0x4C, 0x00, 0x90, 64,   0x4C, 0x00, 0x90, 67,   0x4C,
      0x8E, 0x5A, 0x80, 60,   0x00,  // 1882 ticks later
      0x00, 0x80, 64,   0x00, 0x00, 0x80, 67,   0x00, 0x00, 0xFF, 0x2F, 0x00};
  EXPECT_EQ(buildMidiFile(inputsOf({chordAt(0, "Major", 4)})), expected);
}

// At 100 BPM a quarter lasts 600000 µs. Each four-beat chord starts 1920 ticks after the one
// before and is held for 1882 of them; at octave 5, A minor, F and G voice as 69 72 76, 65 69 72
// and 67 71 74.
TEST(MidiFileWriter, FourHeldChordsLandOnTheBarsAtTheWorkbenchTempo) {
  std::vector<Event> events;
  addBlock(events, 0, 1882, {60, 64, 67});
  addBlock(events, 1920, 1882, {69, 72, 76});
  addBlock(events, 3840, 1882, {65, 69, 72});
  addBlock(events, 5760, 1882, {67, 71, 74});
  const Progression progression{chordAt(0, "Major", 4), chordAt(9, "Minor", 4),
                                chordAt(5, "Major", 4), chordAt(7, "Major", 4)};
  EXPECT_EQ(buildMidiFile(inputsOf(progression, {}, 100)), expectedFile(600000, events));
}

// At the eighth rate steps are 240 ticks long, eight per four-beat chord, and they cycle upward
// through the three chord notes.
TEST(MidiFileWriter, EighthUpArpeggio) {
  const Bytes file =
      buildMidiFile(inputsOf({chordAt(0, "Major", 4)}, arp(ArpMode::Up, ArpRate::Eighth)));
  EXPECT_EQ(file, expectedFile(500000, steps(240, 197, {60, 64, 67, 60, 64, 67, 60, 64})));
}

// Triplet eighths are 480 / 3 = 160 ticks per step, twelve in four beats, each held for 131 ticks.
TEST(MidiFileWriter, TripletEighthsGiveTwelveStepsPerBar) {
  const Bytes file =
      buildMidiFile(inputsOf({chordAt(0, "Major", 4)}, arp(ArpMode::Up, ArpRate::Eighth, true)));
  EXPECT_EQ(file, expectedFile(500000,
                               steps(160, 131, {60, 64, 67, 60, 64, 67, 60, 64, 67, 60, 64, 67})));
}

// UpDown over four notes runs 60 64 67 72 67 64, then starts again without repeating the end
// notes; two beats of sixteenths give eight 120-tick steps. Down at quarters gives two steps,
// starting from the top note.
TEST(MidiFileWriter, UpDownAndDownFollowTheArpeggioOrder) {
  const Chord fourNotes = withNotes({60, 64, 67, 72}, 2);
  EXPECT_EQ(buildMidiFile(inputsOf({fourNotes}, arp(ArpMode::UpDown, ArpRate::Sixteenth))),
            expectedFile(500000, steps(120, 98, {60, 64, 67, 72, 67, 64, 60, 64})));
  EXPECT_EQ(buildMidiFile(inputsOf({fourNotes}, arp(ArpMode::Down, ArpRate::Quarter))),
            expectedFile(500000, steps(480, 394, {72, 67})));
}

// Stack sounds every chord note on each quarter step, for 394 of each 480 ticks.
TEST(MidiFileWriter, StackStrikesTheWholeChordEveryStep) {
  std::vector<Event> events;
  addBlock(events, 0, 394, {60, 64, 67});
  addBlock(events, 480, 394, {60, 64, 67});
  EXPECT_EQ(
      buildMidiFile(inputsOf({chordAt(0, "Major", 2)}, arp(ArpMode::Stack, ArpRate::Quarter))),
      expectedFile(500000, events));
}

// The two-beat rest moves the G chord to beat 6, which is tick 2880. Half-note steps of 960 ticks
// play two notes in each four-beat chord.
TEST(MidiFileWriter, RestLeavesAGapOfItsLength) {
  std::vector<Event> events;
  addBlock(events, 0, 1882, {60, 64, 67});
  addBlock(events, 2880, 1882, {67, 71, 74});
  const Progression progression{chordAt(0, "Major", 4), rest(2), chordAt(7, "Major", 4)};
  EXPECT_EQ(buildMidiFile(inputsOf(progression)), expectedFile(500000, events));

  // Arpeggiated, the rest still counts its beats and strikes nothing.
  const Bytes arpeggiated = buildMidiFile(inputsOf(progression, arp(ArpMode::Up, ArpRate::Half)));
  EXPECT_EQ(arpeggiated, expectedFile(500000, {{0, true, 60},
                                               {787, false, 60},
                                               {960, true, 64},
                                               {1747, false, 64},
                                               {2880, true, 67},
                                               {3667, false, 67},
                                               {3840, true, 71},
                                               {4627, false, 71}}));
}

// Dotted quarter steps are 720 ticks long against 480-tick chords. The C note still sounds when G
// starts at tick 480, so its note-off at 590 comes after G's note-on, because events are written
// in time order.
TEST(MidiFileWriter, LongStepsRunIntoTheNextChordInTimeOrder) {
  // A dotted quarter over 1-beat chords rounds to one 1.5-beat step each.
  const Progression progression{chordAt(0, "Major", 1), chordAt(7, "Major", 1)};
  const Bytes file =
      buildMidiFile(inputsOf(progression, arp(ArpMode::Up, ArpRate::Quarter, false, true)));
  EXPECT_EQ(
      file,
      expectedFile(500000, {{0, true, 60}, {480, true, 67}, {590, false, 60}, {1070, false, 67}}));
}

// A pitch of -5 becomes 0 and a pitch of 140 becomes 127.
TEST(MidiFileWriter, NotesOutsideTheMidiRangeAreClamped) {
  std::vector<Event> events;
  addBlock(events, 0, 1882, {0, 127});
  EXPECT_EQ(buildMidiFile(inputsOf({withNotes({-5, 140}, 4)})), expectedFile(500000, events));
}

// With no chords, the note track holds only its name, the program change and the end marker.
TEST(MidiFileWriter, EmptyProgressionWritesAnEmptyNoteTrack) {
  EXPECT_EQ(buildMidiFile(inputsOf({})), expectedFile(500000, {}));
}

// Microseconds per quarter are 60000000 / bpm, rounded: 90 → 666666.67 → 666667. Zero or negative
// BPM falls back to 500000. At 1 BPM the result of 60000000 does not fit in three bytes, so it is
// held at 0xFFFFFF.
TEST(MidiFileWriter, TempoEventCarriesTheWorkbenchTempo) {
  struct Case {
    int bpm;
    std::uint32_t microseconds;
  };
  const Case cases[] = {{120, 500000}, {100, 600000}, {90, 666667},  {240, 250000},
                        {40, 1500000}, {0, 500000},   {-60, 500000}, {1, 0xFFFFFF}};
  for (const Case& c : cases) {
    EXPECT_EQ(midiTempoMicroseconds(c.bpm), c.microseconds) << c.bpm;
    EXPECT_EQ(buildMidiFile(inputsOf({}, {}, c.bpm)), expectedFile(c.microseconds, {})) << c.bpm;
  }
}

}  // namespace
}  // namespace zandiro
