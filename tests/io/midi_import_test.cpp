/*
 * Tests importNotes, which turns a list of timed notes into a progression of chord cards in C
 * major, or refuses the list with a message. Test notes are built in seconds at 120 BPM, either
 * struck together or rolled, and results are compared as Card values of root, type, beats and
 * sounding notes. The cases cover reading chords by onsets or, for loosely struck notes, by beats.
 * They also cover refused melodies and arpeggios, rests from long silences, ignored drums, held
 * and overlapping notes, file tempo, unreadable and degenerate input, and very large files. A
 * small decoder reads back a file written by buildMidiFile.
 */
#include "io/midi_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "io/midi_file_writer.h"

namespace zandiro {
namespace {

using Notes = std::vector<int>;

constexpr double kBeat = 0.5;  // seconds at 120 BPM
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Notes struck together at `beat`, held for `beats`; `roll` seconds between successive notes.
void strike(MidiNoteList& file, double beat, double beats, const Notes& notes, double roll = 0) {
  // Every note ends at beat + beats, so a roll shortens the later notes instead of moving their
  // ends. Struck notes carry 1 in the last field, where the drum notes below carry 10.
  for (size_t k = 0; k < notes.size(); ++k) {
    const double time = beat * kBeat + k * roll;
    file.notes.push_back({time, (beat + beats) * kBeat - time, notes[k], 1});
  }
}

// What a card sounds like, for comparing with what was played.
struct Card {
  int root;
  std::string type;
  int beats;
  Notes notes;
  // Memberwise equality lets whole lists of cards be compared; operator<< prints a card in failure
  // messages as root, type, beats and [ notes ].
  friend bool operator==(const Card&, const Card&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Card& c) {
    out << c.root << ' ' << c.type << ' ' << c.beats << " [";
    for (int n : c.notes) out << ' ' << n;
    return out << " ]";
  }
};

// The notes come from notesOf, so a card matches whether the importer stored custom notes or a
// voicing that sounds the same.
std::vector<Card> cardsOf(const ImportResult& result) {
  std::vector<Card> cards;
  for (const Chord& c : result.progression)
    cards.push_back({c.root, c.type, c.durationBeats, notesOf(c)});
  return cards;
}

// Tonic 0 in major mode is the key every test reads in.
ImportResult importInC(const MidiNoteList& file) { return importNotes(file, 0, Mode::Major); }

const std::string kMelody =
    "This looks like a melody, not block chords. Zandiro reads chords struck together — see Help "
    "for tips.";
const std::string kArpeggio =
    "This looks like an arpeggio, not block chords. Zandiro reads chords struck together — see "
    "Help for tips.";

// {60, 64, 69} reads as A minor (root 9) in a voicing that notesOf rebuilds exactly, so none of
// these cards needs custom notes.
TEST(MidiImport, WholeNoteTriadsBecomeFourBarCardsWithoutCustomNotes) {
  MidiNoteList file;
  strike(file, 0, 4, {60, 64, 67});
  strike(file, 4, 4, {60, 64, 69});
  strike(file, 8, 4, {53, 57, 60});
  strike(file, 12, 4, {55, 59, 62});
  const ImportResult result = importInC(file);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(cardsOf(result), (std::vector<Card>{{0, "Major", 4, {60, 64, 67}},
                                                {9, "Minor", 4, {60, 64, 69}},
                                                {5, "Major", 4, {53, 57, 60}},
                                                {7, "Major", 4, {55, 59, 62}}}));
  for (const Chord& c : result.progression) EXPECT_FALSE(c.customNotes) << c.type;
}

// Rolls of 70 ms and 45 ms between notes still group into one chord each, and the F chord with a
// doubled root keeps all four of its notes.
TEST(MidiImport, RolledChordsCountAsOneChordPerRoll) {
  MidiNoteList file;
  strike(file, 0, 4, {60, 64, 67}, 0.07);
  strike(file, 4, 4, {57, 60, 64}, 0.07);
  strike(file, 8, 2, {53, 57, 60, 65}, 0.045);
  const ImportResult result = importInC(file);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(cardsOf(result), (std::vector<Card>{{0, "Major", 4, {60, 64, 67}},
                                                {9, "Minor", 4, {57, 60, 64}},
                                                {5, "Major", 2, {53, 57, 60, 65}}}));
}

// Each onset lasts one beat. Onsets of single notes give the melody message; four onsets that mix
// in dyads, or dyads over four pitch classes, give the arpeggio message.
TEST(MidiImport, LinesAreRefused) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, Notes>> onsets;  // beat, notes struck
    std::string message;
  };
  const Case cases[] = {
      {"three single notes", {{0, {60}}, {1, {62}}, {2, {64}}}, kMelody},
      {"a single-note figure over a triad", {{0, {60}}, {1, {64}}, {2, {67}}, {3, {72}}}, kMelody},
      {"a broken chord with a dyad", {{0, {48, 55}}, {1, {64}}, {2, {67}}, {3, {72}}}, kArpeggio},
      {"four pitch classes in dyads",
       {{0, {60, 67}}, {1, {64, 71}}, {2, {60, 67}}, {3, {64, 71}}},
       kArpeggio},
  };
  for (const Case& c : cases) {
    MidiNoteList file;
    for (const auto& [beat, notes] : c.onsets) strike(file, beat, 1, notes);
    EXPECT_EQ(importInC(file).error, c.message) << c.what;
  }
}

// Each onset lasts four beats here. Two lone notes, three dyad onsets, and four dyad onsets over
// more pitch classes than the refused case all still import as at least one card.
TEST(MidiImport, SparseFiguresThatAreNotLinesStillImport) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, Notes>> onsets;
  };
  const Case cases[] = {
      {"two single notes", {{0, {48}}, {4, {55}}}},
      {"three dyads are not enough onsets for an arpeggio",
       {{0, {60, 67}}, {1, {64, 71}}, {2, {60, 67}}}},
      {"dyads over five pitch classes",
       {{0, {60, 67}}, {1, {64, 71}}, {2, {62, 69}}, {3, {60, 67}}}},
  };
  for (const Case& c : cases) {
    MidiNoteList file;
    for (const auto& [beat, notes] : c.onsets) strike(file, beat, 4, notes);
    const ImportResult result = importInC(file);
    EXPECT_TRUE(result.ok()) << c.what << ": " << result.error;
    EXPECT_FALSE(result.progression.empty()) << c.what;
  }
}

// A two-beat C chord, then silence, then G. Gaps of 10 and 8 beats become Rest cards of that
// length, while a 7-beat gap is folded into the C card, giving 2 + 7 = 9 beats.
TEST(MidiImport, LongSilencesBecomeRests) {
  const Card g{7, "Major", 4, {55, 59, 62}};
  struct Case {
    double silence;
    std::vector<Card> cards;
  };
  const Case cases[] = {
      {10, {{0, "Major", 2, {60, 64, 67}}, {0, "Rest", 10, {}}, g}},
      {8, {{0, "Major", 2, {60, 64, 67}}, {0, "Rest", 8, {}}, g}},
      {7, {{0, "Major", 9, {60, 64, 67}}, g}},
  };
  for (const Case& c : cases) {
    MidiNoteList file;
    strike(file, 0, 2, {60, 64, 67});
    strike(file, 2 + c.silence, 4, {55, 59, 62});
    EXPECT_EQ(cardsOf(importInC(file)), c.cards) << "silence " << c.silence;
  }
}

// Notes with 10 in the last field never count. Drums alone give the no-notes error, the same as an
// empty list, and adding drums to chords changes no card.
TEST(MidiImport, DrumsAreIgnored) {
  MidiNoteList drumsOnly;
  for (int beat = 0; beat < 8; ++beat) drumsOnly.notes.push_back({beat * kBeat, 0.1, 36, 10});
  drumsOnly.notes.push_back({0, 0.1, 42, 10});
  EXPECT_EQ(importInC(drumsOnly).error, "The MIDI file contains no notes.");
  EXPECT_EQ(importInC({}).error, "The MIDI file contains no notes.");

  MidiNoteList chords;
  strike(chords, 0, 4, {60, 64, 67});
  strike(chords, 4, 4, {57, 60, 64});
  MidiNoteList withDrums = chords;
  withDrums.notes.insert(withDrums.notes.end(), drumsOnly.notes.begin(), drumsOnly.notes.end());
  EXPECT_EQ(cardsOf(importInC(withDrums)), cardsOf(importInC(chords)));
}

// The importer gives each card its own id even when two chords match in everything else.
TEST(MidiImport, RepeatedChordsStayTwoCards) {
  MidiNoteList file;
  strike(file, 0, 4, {60, 64, 67});
  strike(file, 4, 4, {60, 64, 67});
  const ImportResult result = importInC(file);
  ASSERT_EQ(result.progression.size(), 2u) << result.error;
  EXPECT_EQ(cardsOf(result)[0], cardsOf(result)[1]);
  EXPECT_NE(result.progression[0].id, result.progression[1].id);
}

// Five- and six-note voicings don't reduce to a plain chord, so the played notes come back as
// customNotes and notesOf returns them unchanged.
TEST(MidiImport, RichVoicingsKeepTheirExactNotes) {
  for (const Notes& played : {Notes{48, 60, 64, 67, 76}, Notes{48, 55, 64, 67, 71, 74}}) {
    MidiNoteList file;
    strike(file, 0, 4, played);
    const ImportResult result = importInC(file);
    ASSERT_EQ(result.progression.size(), 1u) << result.error;
    EXPECT_EQ(result.progression[0].customNotes, played);
    EXPECT_EQ(notesOf(result.progression[0]), played);
  }
}

// The bass 36 starts with the first chord and is still held at beat 4, so both cards include it;
// the second card still reads as F (root 5).
TEST(MidiImport, NotesHeldFromBeforeJoinTheNextOnset) {
  MidiNoteList file;
  file.notes.push_back({0, 8 * kBeat, 36, 1});  // a bass held under both chords
  strike(file, 0, 4, {64, 67, 71});
  strike(file, 4, 4, {65, 69, 72});
  const ImportResult result = importInC(file);
  ASSERT_EQ(result.progression.size(), 2u) << result.error;
  EXPECT_EQ(notesOf(result.progression[0]), (Notes{36, 64, 67, 71}));
  EXPECT_EQ(notesOf(result.progression[1]), (Notes{36, 65, 69, 72}));
  EXPECT_EQ(result.progression[1].root, 5);
}

// The first chord runs 5 ms past the second onset. That overlap does not count as held, so the
// second card has only its own three notes.
TEST(MidiImport, LegatoOverlapsOfUnderTenMillisecondsAreNotHeld) {
  MidiNoteList file;
  for (int note : {60, 64, 67}) file.notes.push_back({0, 4 * kBeat + 0.005, note, 1});
  strike(file, 4, 4, {62, 65, 69});
  const ImportResult result = importInC(file);
  ASSERT_EQ(result.progression.size(), 2u) << result.error;
  EXPECT_EQ(notesOf(result.progression[1]), (Notes{62, 65, 69}));
}

// The 0.4-beat single note at beat 4 forms no card, and the C card runs on to the D minor onset at
// beat 5.
TEST(MidiImport, ShortLoneNotesBetweenChordsAreSkipped) {
  MidiNoteList file;
  strike(file, 0, 4, {60, 64, 67});
  strike(file, 4, 0.4, {72});
  strike(file, 5, 4, {50, 53, 57});
  const ImportResult result = importInC(file);
  EXPECT_EQ(cardsOf(result),
            (std::vector<Card>{{0, "Major", 5, {60, 64, 67}}, {2, "Minor", 4, {50, 53, 57}}}));
}

// Notes rarely struck together are read beat by beat: a C chord spread over
// its first beat, then a D minor one, with no pitch class in common.
MidiNoteList spreadChords(double leadingBeats) {
  MidiNoteList file;
  // Offsets are in seconds after each chord's first beat and all stay under the 0.5 s beat; every
  // note ends four beats after its chord began.
  const auto spread = [&](double beat, const Notes& notes, const std::vector<double>& offsets) {
    for (size_t k = 0; k < notes.size(); ++k) {
      const double time = (leadingBeats + beat) * kBeat + offsets[k];
      file.notes.push_back({time, (leadingBeats + beat + 4) * kBeat - time, notes[k], 1});
    }
  };
  // C is spread over 0, 0.2 and 0.4 s, and D minor four beats later, both shifted by leadingBeats.
  spread(0, {48, 55, 52, 60}, {0, 0, 0.2, 0.4});
  spread(4, {50, 53, 57}, {0, 0.2, 0.4});
  return file;
}

// Notes come back sorted, so the spread C gives {48, 52, 55, 60}.
TEST(MidiImport, LooselyStruckNotesAreGroupedByBeats) {
  const ImportResult result = importInC(spreadChords(0));
  EXPECT_EQ(cardsOf(result),
            (std::vector<Card>{{0, "Major", 4, {48, 52, 55, 60}}, {2, "Minor", 4, {50, 53, 57}}}));
}

// With two beats of silence before the first note, reading by beats folds them into the first card
// (6 beats), while struck chords starting at beat 2 keep their 4 beats.
TEST(MidiImport, LeadingSilenceLengthensTheFirstCardOnlyWhenReadByBeats) {
  const ImportResult byBeats = importInC(spreadChords(2));
  EXPECT_EQ(cardsOf(byBeats),
            (std::vector<Card>{{0, "Major", 6, {48, 52, 55, 60}}, {2, "Minor", 4, {50, 53, 57}}}));

  MidiNoteList struck;
  strike(struck, 2, 4, {60, 64, 67});
  strike(struck, 6, 4, {50, 53, 57});
  EXPECT_EQ(cardsOf(importInC(struck)),
            (std::vector<Card>{{0, "Major", 4, {60, 64, 67}}, {2, "Minor", 4, {50, 53, 57}}}));
}

// At 60 BPM a beat is one second, so the two-second C chord is 2 beats and the one-second A minor
// is 1.
TEST(MidiImport, FileTempoSetsTheBeat) {
  MidiNoteList file;
  file.firstTempoBpm = 60;  // one second per beat
  file.notes = {{0, 2, 60, 1}, {0, 2, 64, 1}, {0, 2, 67, 1},
                {2, 1, 57, 1}, {2, 1, 60, 1}, {2, 1, 64, 1}};
  EXPECT_EQ(cardsOf(importInC(file)),
            (std::vector<Card>{{0, "Major", 2, {60, 64, 67}}, {9, "Minor", 1, {57, 60, 64}}}));

  // A tempo no file can hold reads as 120 BPM.
  MidiNoteList reference = file;
  // The reference has no tempo and so is read at the default; zero, negative, NaN and infinite
  // tempos must give the same cards as it.
  reference.firstTempoBpm.reset();
  for (double bpm : {0.0, -30.0, kNaN, kInfinity}) {
    file.firstTempoBpm = bpm;
    EXPECT_EQ(cardsOf(importInC(file)), cardsOf(importInC(reference))) << bpm;
  }
}

// NaN or infinite times and durations, a time plus duration that overflows to infinity (1e308 +
// 1e308), and pitches outside 0..127 each make the whole file fail, even next to a valid chord.
TEST(MidiImport, UnreadableNotesFailTheFile) {
  const std::vector<MidiFileNote> broken{
      {kNaN, 1, 60, 1},       {0, kNaN, 60, 1},      {kInfinity, 1, 60, 1}, {0, kInfinity, 60, 1},
      {-kInfinity, 1, 60, 1}, {1e308, 1e308, 60, 1}, {0, 1, 128, 1},        {0, 1, -1, 1}};
  for (const MidiFileNote& note : broken) {
    MidiNoteList file;
    strike(file, 0, 4, {60, 64, 67});
    file.notes.push_back(note);
    EXPECT_EQ(importInC(file).error, "Could not read file") << note.time << " " << note.duration;
  }
}

// Zero or negative durations still import. Each of the first three chords lasts until the next
// onset, 4 beats, and the last one, with nothing after it, gets 1 beat.
TEST(MidiImport, DegenerateDurationsStillImport) {
  for (double duration : {0.0, -1.0}) {
    MidiNoteList file;
    for (int bar = 0; bar < 4; ++bar)
      for (int note : {60, 64, 67}) file.notes.push_back({bar * 4 * kBeat, duration, note, 1});
    const ImportResult result = importInC(file);
    ASSERT_TRUE(result.ok()) << result.error;
    std::vector<int> lengths;
    for (const Chord& c : result.progression) lengths.push_back(c.durationBeats);
    EXPECT_EQ(lengths, (std::vector<int>{4, 4, 4, 1})) << duration;
  }
}

// Notes here are 0.2 s apart, which is 0.4 beats, and are held for 1e12 seconds. The import must
// finish, and every card's length must stay within 1 to 16 beats.
TEST(MidiImport, HugeFilesFinish) {
  // Tens of thousands of notes held almost forever, struck one at a time
  // (read by beats) and in pairs (read by onsets).
  MidiNoteList single;
  MidiNoteList pairs;
  single.notes.push_back({0, 1e12, 31, 1});  // a dyad at the start, so it is no melody
  for (int k = 0; k < 40000; ++k) single.notes.push_back({k * 0.2, 1e12, 36 + k % 60, 1});
  for (int k = 0; k < 10000; ++k) {
    pairs.notes.push_back({k * 0.2, 1e12, 36 + k % 60, 1});
    pairs.notes.push_back({k * 0.2, 1e12, 40 + k % 60, 1});
  }
  for (const MidiNoteList* file : {&single, &pairs}) {
    const ImportResult result = importInC(*file);
    ASSERT_TRUE(result.ok()) << result.error;
    for (const Chord& c : result.progression) {
      EXPECT_GE(c.durationBeats, 1);
      EXPECT_LE(c.durationBeats, 16);
    }
  }
}

// Reads a file in the writer's own fixed layout back into what a file reader delivers.
MidiNoteList decodeWrittenFile(const std::vector<std::uint8_t>& file) {
  MidiNoteList list;
  // The tempo defaults to 120 BPM (0.5 s per quarter) until a tempo event is read. The writer's
  // tempo track comes before its note track, so note times use the file's tempo.
  double secondsPerTick = 0.5 / kMidiTicksPerQuarter;
  size_t at = 14;  // past the header chunk
  while (at + 8 <= file.size()) {
    size_t length = 0;
    // The chunk length is big-endian bytes 4 to 7 of the chunk header.
    for (size_t k = 4; k < 8; ++k) length = length << 8 | file[at + k];
    const size_t end = at + 8 + length;
    at += 8;
    // Ticks restart at 0 in each track, and started maps a pitch to the tick of its latest
    // note-on.
    long tick = 0;
    std::map<int, long> started;
    while (at < end) {
      long delta = 0;
      // Variable-length delta: seven bits per byte, read on while the high bit is set.
      do delta = delta << 7 | (file[at] & 0x7F);
      while (file[at++] & 0x80);
      tick += delta;
      const std::uint8_t status = file[at++];
      if (status == 0xFF) {
        const std::uint8_t type = file[at++];
        // The meta length is read as a single byte, which is enough for the writer's meta events
        // of length 0 and 3.
        const std::uint8_t metaLength = file[at++];
        if (type == 0x51) {
          // Three big-endian bytes of microseconds per quarter; 600000 gives 100 BPM and 600000 /
          // 1e6 / 480 = 0.00125 s per tick.
          const double microseconds = file[at] << 16 | file[at + 1] << 8 | file[at + 2];
          list.firstTempoBpm = 60e6 / microseconds;
          secondsPerTick = microseconds / 1e6 / kMidiTicksPerQuarter;
        }
        at += metaLength;
      } else if (status == 0xC0) {
        // A program change has one data byte.
        at += 1;
      } else {
        // Any other status is read as a note-on (0x90) or a note-off, each with a pitch and a
        // velocity; the velocity is skipped.
        const int note = file[at];
        at += 2;
        if (status == 0x90) {
          started[note] = tick;
        } else {
          // A note is emitted at its note-off, so the list follows note-off order; every note gets
          // 1 in the last field.
          list.notes.push_back(
              {started[note] * secondsPerTick, (tick - started[note]) * secondsPerTick, note, 1});
        }
      }
    }
  }
  return list;
}

// A progression at 100 BPM with an inversion, a Rest, seventh chords and lengths from 1 to 16
// beats is written and read back. It must give the same root, type, beats and notes, with no
// custom notes.
TEST(MidiImport, ExportedProgressionsReadBackUnchanged) {
  const auto chord = [](int root, std::string type, int inversion, int octave, int beats) {
    Chord c;
    c.root = root;
    c.type = std::move(type);
    c.inversion = inversion;
    c.octave = octave;
    c.durationBeats = beats;
    return makeChord(std::move(c));
  };
  ExportInputs inputs;
  inputs.bpm = 100;
  inputs.progression = {chord(0, "Major", 0, 5, 4), chord(9, "Minor", 1, 4, 2),
                        chord(0, "Rest", 0, 4, 8),  chord(5, "Major", 0, 4, 3),
                        chord(7, "7", 0, 4, 1),     chord(2, "m7", 0, 4, 16)};

  const ImportResult result = importInC(decodeWrittenFile(buildMidiFile(inputs)));
  ASSERT_TRUE(result.ok()) << result.error;
  std::vector<Card> expected;
  for (const Chord& c : inputs.progression)
    expected.push_back({c.root, c.type, c.durationBeats, notesOf(c)});
  EXPECT_EQ(cardsOf(result), expected);
  for (const Chord& c : result.progression) EXPECT_FALSE(c.customNotes) << c.type;
}

}  // namespace
}  // namespace zandiro
