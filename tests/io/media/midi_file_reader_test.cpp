#include "io/media/midi_file_reader.h"

#include <gtest/gtest.h>

#include "../../audio/allocation_counter.h"
#include "io/midi_file_writer.h"
#include "theory/chord_symbol.h"

namespace zandiro {
namespace {

using Bytes = std::vector<uint8_t>;

void append(Bytes& out, std::initializer_list<int> bytes) {
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
}

void appendU32(Bytes& out, uint32_t value) {
  append(out, {int(value >> 24 & 0xff), int(value >> 16 & 0xff), int(value >> 8 & 0xff),
               int(value & 0xff)});
}

Bytes header(int format, int tracks, int division, uint32_t length = 6) {
  Bytes out{'M', 'T', 'h', 'd'};
  appendU32(out, length);
  append(out, {0, format, 0, tracks, division >> 8 & 0xff, division & 0xff});
  return out;
}

Bytes track(const Bytes& events, std::optional<uint32_t> declaredLength = std::nullopt) {
  Bytes out{'M', 'T', 'r', 'k'};
  Bytes body = events;
  append(body, {0x00, 0xFF, 0x2F, 0x00});
  appendU32(out, declaredLength.value_or(static_cast<uint32_t>(body.size())));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes file(const Bytes& head, std::initializer_list<Bytes> tracks) {
  Bytes out = head;
  for (const Bytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
  return out;
}

// A C major triad for one quarter at 480 ticks, struck with running status.
Bytes triadEvents() {
  return {0x00, 0x90, 60,   100, 0x00, 64,   100,  0x00, 67, 100,  // running status
          0x83, 0x60, 0x80, 60,  0,    0x00, 0x80, 64,   0,  0x00, 0x80, 67, 0};
}

TEST(MidiFileReader, ReadsRunningStatusAndTheTempoMap) {
  // 60 BPM from the start: a quarter note lasts one second.
  Bytes tempo{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};
  Bytes events = tempo;
  Bytes triad = triadEvents();
  events.insert(events.end(), triad.begin(), triad.end());
  auto list = readMidiFile(file(header(0, 1, 480), {track(events)}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->notes.size(), 3u);
  EXPECT_DOUBLE_EQ(*list->firstTempoBpm, 60.0);
  for (const MidiFileNote& note : list->notes) {
    EXPECT_DOUBLE_EQ(note.time, 0.0);
    EXPECT_DOUBLE_EQ(note.duration, 1.0);
    EXPECT_EQ(note.channel, 1);
  }
}

TEST(MidiFileReader, DefaultsTo120BpmAndChangesTempoMidway) {
  // Two quarters at 120 BPM, then a tempo change to 60 BPM, then a note.
  Bytes events{0x00, 0x90, 60,   100,  0x87, 0x40, 0x80, 60, 0,   // 960 ticks = 1 s
               0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,          // now 60 BPM
               0x00, 0x90, 62,   100,  0x83, 0x60, 0x90, 62, 0};  // velocity 0 = off
  auto list = readMidiFile(file(header(1, 1, 480), {track(events)}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->notes.size(), 2u);
  EXPECT_DOUBLE_EQ(list->notes[0].duration, 1.0);
  EXPECT_DOUBLE_EQ(list->notes[1].time, 1.0);
  EXPECT_DOUBLE_EQ(list->notes[1].duration, 1.0);
}

TEST(MidiFileReader, PairsOnlyWithinTrackAndChannelAndDropsUnpaired) {
  Bytes first{0x00, 0x90, 60, 100, 0x00, 0x91, 60, 100, 0x83, 0x60, 0x81, 60, 0};
  Bytes second{0x00, 0x80, 60, 0};  // another track's note-off does not end track one's note
  auto list = readMidiFile(file(header(1, 2, 480), {track(first), track(second)}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->notes.size(), 1u);
  EXPECT_EQ(list->notes[0].channel, 2);
}

TEST(MidiFileReader, RefusesMalformedFiles) {
  const Bytes valid = file(header(0, 1, 480), {track(triadEvents())});
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"empty", {}},
      {"header length 0", file(header(0, 1, 480, 0), {track(triadEvents())})},
      {"header length 0xFFFFFFFF", file(header(0, 1, 480, 0xFFFFFFFF), {track(triadEvents())})},
      {"track length past the end", file(header(0, 1, 480), {track(triadEvents(), 5000)})},
      {"division 0", file(header(0, 1, 0), {track(triadEvents())})},
      {"tempo of length 2", file(header(0, 1, 480), {track({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1})})},
      {"tempo of 0", file(header(0, 1, 480), {track({0x00, 0xFF, 0x51, 0x03, 0, 0, 0})})},
      {"format 2", file(header(2, 1, 480), {track(triadEvents())})},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(readMidiFile(bytes).has_value()) << name;

  // A file cut anywhere never crashes and never reads past its end.
  for (size_t cut = 0; cut < valid.size(); ++cut) {
    Bytes truncated(valid.begin(), valid.begin() + static_cast<long>(cut));
    (void)readMidiFile(truncated);
  }
  // Odd bytes inside a track are survived as well: a data byte with no status to
  // run on, a sysex with no end byte.
  for (const Bytes& events :
       {Bytes{0x00, 60, 100, 0x00, 0x90, 60, 100}, Bytes{0x00, 0xF0, 0x05, 1, 2, 3}}) {
    (void)readMidiFile(file(header(0, 1, 480), {track(events)}));
  }
}

TEST(MidiFileReader, ANoteOffAtTheTickOfANoteOnEndsOnlyTheEarlierNote) {
  // The second note-on and the first note's end share tick 480; the file lists
  // the note-on first.
  Bytes events{0x00, 0x90, 60, 100, 0x83, 0x60, 0x90, 60, 100,
               0x00, 0x80, 60, 0,   0x83, 0x60, 0x80, 60, 0};
  auto list = readMidiFile(file(header(0, 1, 480), {track(events)}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->notes.size(), 2u);
  EXPECT_DOUBLE_EQ(list->notes[0].time, 0.0);
  EXPECT_DOUBLE_EQ(list->notes[0].duration, 0.5);
  EXPECT_DOUBLE_EQ(list->notes[1].time, 0.5);
  EXPECT_DOUBLE_EQ(list->notes[1].duration, 0.5);
}

TEST(MidiFileReader, TempoChangesInAnyTrackShapeTheWholeMap) {
  // Format 1: the tempo track comes second and halves the tempo at beat 1.
  Bytes notes{0x00, 0x90, 60, 100, 0x87, 0x40, 0x80, 60, 0};    // two beats
  Bytes tempo{0x83, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40};  // 60 BPM at tick 480
  auto list = readMidiFile(file(header(1, 2, 480), {track(notes), track(tempo)}));
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->notes.size(), 1u);
  EXPECT_DOUBLE_EQ(list->notes[0].duration, 0.5 + 1.0);
  EXPECT_DOUBLE_EQ(*list->firstTempoBpm, 60.0);
}

// Note-ons and note-offs of one short chord, `chords` times over, with running status.
Bytes repeatedChordEvents(size_t chords) {
  Bytes events{0x00, 0x90};
  events.reserve(chords * 12 + 2);
  for (size_t k = 0; k < chords; ++k) {
    if (k > 0) events.push_back(0x00);
    append(events, {60, 100, 0x00, 64, 100, 0x60, 60, 0, 0x00, 64, 0});
  }
  return events;
}

TEST(MidiFileImport, AFileOverTheNoteLimitSaysHowManyNotesItHolds) {
  const Bytes bytes = file(header(0, 1, 480), {track(repeatedChordEvents(125'000))});
  const ImportResult result = importMidiFile(bytes, 0, Mode::Major);
  EXPECT_EQ(result.error, "too many notes: 250,000, at most 200,000");
  const MidiFileReading reading = readMidiFileReporting(bytes);
  EXPECT_FALSE(reading.notes);

  const Bytes atTheLimit = file(header(0, 1, 480), {track(repeatedChordEvents(100'000))});
  const MidiFileReading read = readMidiFileReporting(atTheLimit);
  ASSERT_TRUE(read.notes) << read.problem;
  EXPECT_EQ(read.notes->notes.size(), 200'000u);
}

// A file of the largest size taken: a struck triad, then nothing but two-byte
// channel pressure messages under running status, none of which the reader keeps.
Bytes largestPressureFile() {
  const Bytes head = header(0, 1, 480);
  const size_t trackBytes = kMaxMidiFileBytes - head.size() - 8 - 4;  // chunk head, end event
  Bytes events{0x00, 0x90, 60, 100, 0x00, 0x90, 64, 100, 0x00, 0x90, 67, 100, 0x00, 0xD0, 0x40};
  events.reserve(trackBytes);
  while (events.size() + 2 <= trackBytes) append(events, {0x00, 0x40});
  return file(head, {track(events)});
}

TEST(MidiFileReader, ReadingTheLargestFileTakesLessMemoryThanTheFile) {
  const Bytes bytes = largestPressureFile();
  ASSERT_LE(bytes.size(), kMaxMidiFileBytes);
  ASSERT_GT(bytes.size(), kMaxMidiFileBytes - 4);

  testing::AllocationCounter counter;
  const MidiFileReading reading = readMidiFileReporting(bytes);
  ASSERT_TRUE(reading.notes) << reading.problem;
  EXPECT_TRUE(reading.notes->notes.empty());  // note-ons without note-offs are dropped
  // The goal is under 20 times the file; the reader stays below one.
  EXPECT_LT(counter.peakBytes(), static_cast<long long>(bytes.size()))
      << counter.peakBytes() << " bytes held at most";
}

TEST(MidiFileImport, ExportedProgressionComesBackChordForChord) {
  ExportInputs inputs;
  inputs.bpm = 90;
  const std::vector<std::pair<int, const char*>> chords{
      {0, "Major"}, {9, "Minor"}, {5, "maj7"}, {7, "7"}};
  int lengths[] = {4, 2, 4, 6};
  for (size_t i = 0; i < chords.size(); ++i) {
    Chord chord;
    chord.root = chords[i].first;
    chord.type = chords[i].second;
    chord.durationBeats = lengths[i];
    inputs.progression.push_back(chord);
  }
  const std::vector<uint8_t> bytes = buildMidiFile(inputs);
  ImportResult result = importMidiFile(bytes, 0, Mode::Major);
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.progression.size(), inputs.progression.size());
  for (size_t i = 0; i < inputs.progression.size(); ++i) {
    const Chord& original = inputs.progression[i];
    const Chord& imported = result.progression[i];
    EXPECT_EQ(chordSymbol(imported), chordSymbol(original)) << i;
    EXPECT_EQ(imported.durationBeats, original.durationBeats) << i;
    EXPECT_EQ(notesOf(imported), notesOf(original)) << i;
  }
}

TEST(MidiFileImport, UnreadableFileHasTheStatusMessage) {
  const Bytes garbage{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i'};
  EXPECT_EQ(importMidiFile(garbage, 0, Mode::Major).error, "Could not read file");
}

}  // namespace
}  // namespace zandiro
