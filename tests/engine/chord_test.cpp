/*
 * Tests the chord record helpers: building a record with defaults and canonical type names, new
 * ids, clamping and wording lengths, turning inversions, and the chain from close position through
 * voicing, added intervals and stretch to the notes that sound. Most cases build records with
 * chordOf, which pins the id so that sameChord and field checks stay exact. The local helper with
 * copies a record and applies one edit to the copy. Expected notes are MIDI numbers where the base
 * note is octave * 12 + root, so C at octave 4 is 48.
 */
#include "engine/chord_notes.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <cmath>
#include <limits>
#include <regex>

namespace zandiro {
namespace {

using Notes = std::vector<int>;

using engine_test::chordOf;

// Only root and type are set, so every other checked field comes from makeChord; the id only has
// to be non-empty because newChordId gives a new one each call.
TEST(ChordRecord, MakeChordFillsDefaultsAndCanonicalisesTheType) {
  Chord fields;
  fields.root = 0;
  fields.type = "min7";
  const Chord c = makeChord(fields);
  EXPECT_EQ(c.type, "m7");
  EXPECT_EQ(c.octave, 4);
  EXPECT_EQ(c.inversion, 0);
  EXPECT_EQ(c.voicing, "Close");
  EXPECT_EQ(c.durationBeats, 4);
  EXPECT_FALSE(c.id.empty());
}

// Values far outside musical range pass through untouched and only the type name is canonicalised,
// dom7 becoming 7; clamping is the job of clampDuration, durationOf and fitOctaveRange.
TEST(ChordRecord, MakeChordKeepsGivenFieldsWithoutClamping) {
  Chord fields = chordOf(14, "dom7", 11, 7);
  fields.id = "kept";
  fields.durationBeats = 40;
  const Chord c = makeChord(fields);
  EXPECT_EQ(c.id, "kept");
  EXPECT_EQ(c.type, "7");
  EXPECT_EQ(c.root, 14);
  EXPECT_EQ(c.octave, 11);
  EXPECT_EQ(c.inversion, 7);
  EXPECT_EQ(c.durationBeats, 40);
}

// The counter after the underscore must rise by exactly one between back-to-back calls, while the
// base-36 part before it is only checked for shape, since it may or may not change between two
// calls.
TEST(ChordRecord, NewIdsAreBase36TimeAndARisingCounter) {
  const std::string first = newChordId();
  const std::string second = newChordId();
  const std::regex shape("c[0-9a-z]+_([0-9]+)");
  std::smatch a, b;
  ASSERT_TRUE(std::regex_match(first, a, shape)) << first;
  ASSERT_TRUE(std::regex_match(second, b, shape)) << second;
  EXPECT_EQ(std::stoll(b[1]), std::stoll(a[1]) + 1);
}

// Finite values round half up and then clamp to 1..16: 2.5 gives 3, 1.49 gives 1, -7 gives 1 and
// 1e300 gives 16. NaN and both infinities give the default 4, not a clamped end.
TEST(ChordRecord, ClampDurationRoundsHalfUpAndClamps) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::pair<double, int>> cases{
      {0, 1},  {3.6, 4},    {40, 16},          {2.5, 3}, {1.49, 1},
      {-7, 1}, {1e300, 16}, {std::nan(""), 4}, {inf, 4}, {-inf, 4}};
  for (auto [beats, expected] : cases) EXPECT_EQ(clampDuration(beats), expected) << beats;
}

// durationOf reads the stored length through the same clamp, so 6 is kept and 99 drops to 16.
TEST(ChordRecord, DurationOfClampsTheStoredLength) {
  Chord c = chordOf(0, "Rest");
  c.durationBeats = 6;
  EXPECT_EQ(durationOf(c), 6);
  c.durationBeats = 99;
  EXPECT_EQ(durationOf(c), 16);
}

// The length is rounded first, and negative or NaN lengths read as 0. Multiples of 4 read as bars,
// so 3.6 rounds to 4 and gives 1 bar, and 0.4 rounds to 0 bars. Other lengths stay in beats, so 6
// is not 1.5 bars. There is no upper clamp here: 1e20 beats print as a whole number of bars with
// no exponent.
TEST(ChordRecord, FormatLengthSpeaksBarsAndBeats) {
  const std::vector<std::pair<double, std::string>> cases{{4, "1 bar"},
                                                          {8, "2 bars"},
                                                          {6, "6 beats"},
                                                          {1, "1 beat"},
                                                          {0, "0 bars"},
                                                          {-3, "0 bars"},
                                                          {std::nan(""), "0 bars"},
                                                          {3.6, "1 bar"},
                                                          {0.4, "0 bars"},
                                                          {64, "16 bars"},
                                                          {1e20, "25000000000000000000 bars"}};
  for (const auto& [beats, expected] : cases) EXPECT_EQ(formatLength(beats), expected) << beats;
}

// The notes are sorted, the inversion is taken modulo their count, and the front note is moved to
// the back an octave up that many times, so 3 on a triad is root position again.
TEST(ChordRecord, RotateInversionMovesTheLowestUpAnOctave) {
  EXPECT_EQ(rotateInversion({0, 4, 7}, 1), (Notes{4, 7, 12}));
  EXPECT_EQ(rotateInversion({0, 4, 7}, 2), (Notes{7, 12, 16}));
  EXPECT_EQ(rotateInversion({0, 4, 7}, 3), (Notes{0, 4, 7}));
  // Compound intervals are not re-sorted after turning.
  EXPECT_EQ(rotateInversion({0, 4, 7, 11, 14}, 4), (Notes{14, 12, 16, 19, 23}));
  // An empty list stays empty for any inversion, so the modulo step has to cope with a count of
  // zero.
  EXPECT_EQ(rotateInversion({}, 2), Notes{});
  // Inversion 0 returns the input as given, unsorted. Any real turn sorts first: {7, 0, 4} turned
  // once becomes {0, 4, 7} and then {4, 7, 12}.
  EXPECT_EQ(rotateInversion({7, 0, 4}, 0), (Notes{7, 0, 4}));
  EXPECT_EQ(rotateInversion({7, 0, 4}, 1), (Notes{4, 7, 12}));
}

// G at octave 3 starts at 43, so its root position is 43, 47, 50 and its first inversion is 47,
// 50, 55. The C maj9 at 48, 52, 55, 59, 62 turned four times puts 62 first, unsorted.
TEST(ChordRecord, CloseNotesStartAtTheBaseNote) {
  EXPECT_EQ(closeNotes(chordOf(0, "Major")), (Notes{48, 52, 55}));
  EXPECT_EQ(closeNotes(chordOf(7, "Major", 3, 1)), (Notes{47, 50, 55}));
  EXPECT_EQ(closeNotes(chordOf(0, "maj9", 4, 4)), (Notes{62, 60, 64, 67, 71}));
  EXPECT_EQ(closeNotes(chordOf(0, "Rest")), Notes{});
}

// One labelled notesOf expectation; the label is streamed when it fails.
struct SoundingCase {
  const char* label;
  Chord chord;
  Notes expected;
};

// The record is taken by value, so each edit changes a copy and the shared cMajor base stays the
// same for every case.
Chord with(Chord c, auto edit) {
  edit(c);
  return c;
}

TEST(ChordRecord, NotesOfWorkedExamples) {
  const Chord cMajor = chordOf(0, "Major");
  // Stretch scales each note's distance from the lowest note. Factor 2 takes 52 and 55 to 56 and
  // 62. Factor 0.5 takes them to 50 and 51.5, which lands on 52. A factor of 0 leaves the notes as
  // they are.
  const std::vector<SoundingCase> cases{
      {"root position", cMajor, {48, 52, 55}},
      {"first inversion", chordOf(0, "Major", 4, 1), {52, 55, 60}},
      {"added ninth",
       with(cMajor, [](Chord& c) { c.addedIntervals = Notes{14}; }),
       {48, 52, 55, 62}},
      {"added note hangs off the base note, not the custom notes",
       with(cMajor,
            [](Chord& c) {
              // The added 2 is measured from the base note 48, giving 50, not from the custom
              // notes; the result is then sorted together with them.
              c.customNotes = Notes{60, 64, 67};
              c.addedIntervals = Notes{2};
            }),
       {50, 60, 64, 67}},
      {"custom notes come back sorted",
       with(cMajor,
            [](Chord& c) {
              c.customNotes = Notes{67, 60, 64};
            }),
       {60, 64, 67}},
      {"an added note already sounding is not doubled",
       with(cMajor,
            [](Chord& c) {
              // Interval 7 gives 55, which already sounds, so it is dropped; 12 gives 60, which is
              // new.
              c.addedIntervals = Notes{7, 12};
            }),
       {48, 52, 55, 60}},
      {"empty custom notes fall back to the voicing",
       with(cMajor,
            [](Chord& c) {
              // Empty custom notes count as none, so Drop 2 applies: 52, second from the top of
              // 48, 52, 55, drops to 40.
              c.customNotes = Notes{};
              c.voicing = "Drop 2";
            }),
       {40, 48, 55}},
      {"stretch 2", with(cMajor, [](Chord& c) { c.stretch = 2.0; }), {48, 56, 62}},
      {"stretch 0.5", with(cMajor, [](Chord& c) { c.stretch = 0.5; }), {48, 50, 52}},
      {"stretch 0 is ignored", with(cMajor, [](Chord& c) { c.stretch = 0.0; }), {48, 52, 55}},
      {"squeezed notes stay a semitone apart",
       with(cMajor,
            [](Chord& c) {
              // A quarter factor would put the notes at 60, 60.25 and 60.5. Each note is held at
              // least a semitone above the one below it, so they stay 60, 61, 62.
              c.customNotes = Notes{60, 61, 62};
              c.stretch = 0.25;
            }),
       {60, 61, 62}},
      {"stretched notes are clamped to the keyboard",
       with(cMajor,
            [](Chord& c) {
              // 120 is 20 above 100, and doubling that gives 140, so the note is held at 127.
              c.customNotes = Notes{100, 120};
              c.stretch = 2.0;
            }),
       {100, 127}},
      {"a rest is silent", chordOf(0, "Rest"), {}},
      {"a rest ignores its custom notes",
       with(chordOf(0, "Rest"), [](Chord& c) { c.customNotes = Notes{60}; }),
       {}},
  };
  for (const auto& [label, chord, expected] : cases) EXPECT_EQ(notesOf(chord), expected) << label;
}

// voicedNotes stops before the stretch step, so a factor of 2 still gives the plain close
// position.
TEST(ChordRecord, VoicedNotesIgnoreStretch) {
  Chord c = chordOf(0, "Major");
  c.stretch = 2.0;
  EXPECT_EQ(voicedNotes(c), (Notes{48, 52, 55}));
}

TEST(ChordRecord, StretchLimits) {
  const Chord cMajor = chordOf(0, "Major");
  auto limits = [](const Chord& c) {
    const StretchLimits l = stretchLimits(c);
    return std::pair{l.min, l.max};
  };
  // The full range is 0.5 to 2.0. The lower limit rises when rounding would merge notes: 60, 61,
  // 62, 63 at 0.75 round to 60, 61, 62, 62, so 1.0 is the least factor kept.
  EXPECT_EQ(limits(cMajor), std::pair(0.5, 2.0));
  EXPECT_EQ(limits(with(cMajor,
                        [](Chord& c) {
                          c.customNotes = Notes{60, 61, 62, 63};
                        })),
            std::pair(1.0, 2.0));
  // Repeated notes collide at any factor.
  EXPECT_EQ(limits(with(cMajor,
                        [](Chord& c) {
                          c.customNotes = Notes{60, 60, 64};
                        })),
            std::pair(1.0, 1.0));
  // Three semitones survive 0.75 (60, 61, 62) but collide at 0.5 (60, 61, 61).
  EXPECT_EQ(limits(with(cMajor,
                        [](Chord& c) {
                          c.customNotes = Notes{60, 61, 62};
                        })),
            std::pair(0.75, 2.0));
  // A single note has nothing to collide with, so it keeps the full range.
  EXPECT_EQ(limits(chordOf(0, "Unison")), std::pair(0.5, 2.0));
}

TEST(ChordRecord, FitOctaveRangeMovesTheChordOntoTheKeyboard) {
  // B at octave 8 starts at 107 and the maj13's upper notes pass 127, so the chord drops to octave
  // 7. D major at octave 8, from 98 to 105, already fits and stays.
  EXPECT_EQ(fitOctaveRange(chordOf(11, "maj13", 8)).octave, 7);
  EXPECT_EQ(fitOctaveRange(chordOf(2, "Major", 8)).octave, 8);

  Chord low = chordOf(0, "Major", 0);
  low.addedIntervals = Notes{-5};
  // The added -5 puts a note below 0 at octave 0, so the chord rises one octave.
  EXPECT_EQ(fitOctaveRange(low).octave, 1);

  Chord custom = chordOf(11, "maj13", 8);
  custom.customNotes = Notes{130};
  // Custom notes and a Rest come back unchanged even when they are out of range.
  EXPECT_TRUE(sameChord(fitOctaveRange(custom), custom));

  const Chord rest = chordOf(11, "Rest", 8);
  EXPECT_TRUE(sameChord(fitOctaveRange(rest), rest));
}

TEST(ChordRecord, SameChordComparesEverythingButTheId) {
  const Chord a = chordOf(0, "Major");
  Chord b = a;
  b.id = "other";
  EXPECT_TRUE(sameChord(a, b));

  // Each edit changes one field of chordOf's record. Empty customNotes, empty addedIntervals and a
  // stretch of 1.0 all differ from an unset value, so what counts is whether a field is present,
  // not only how the chord sounds.
  const std::vector<std::pair<const char*, void (*)(Chord&)>> changes{
      {"root", [](Chord& c) { c.root = 1; }},
      {"type", [](Chord& c) { c.type = "Minor"; }},
      {"octave", [](Chord& c) { c.octave = 5; }},
      {"inversion", [](Chord& c) { c.inversion = 1; }},
      {"voicing", [](Chord& c) { c.voicing = "Open"; }},
      {"length", [](Chord& c) { c.durationBeats = 2; }},
      {"empty custom notes", [](Chord& c) { c.customNotes = Notes{}; }},
      {"empty added intervals", [](Chord& c) { c.addedIntervals = Notes{}; }},
      {"stretch", [](Chord& c) { c.stretch = 1.0; }},
      {"own voicing", [](Chord& c) { c.isCustomVoicing = true; }},
      {"original type", [](Chord& c) { c.originalType = "Major"; }},
      {"intended complexity", [](Chord& c) { c.intendedComplexity = "Triads"; }},
      {"intended type", [](Chord& c) { c.intendedType = "Major"; }},
  };
  for (const auto& [label, change] : changes) {
    Chord changed = a;
    change(changed);
    EXPECT_FALSE(sameChord(a, changed)) << label;
  }

  Chord ordered = a, reordered = a;
  ordered.customNotes = Notes{60, 64};
  reordered.customNotes = Notes{64, 60};
  // Custom notes are compared in stored order, so the same set in another order is a different
  // chord, although notesOf sorts them.
  EXPECT_FALSE(sameChord(ordered, reordered));
}

TEST(ChordRecord, CarryVoicingFlagsCopiesAndRemoves) {
  Chord source = chordOf(0, "Major");
  source.addedIntervals = Notes{14};
  source.isCustomVoicing = true;
  // The target keeps its root and type and takes the source's added intervals and its own-voicing
  // flag.
  const Chord carried = carryVoicingFlags(chordOf(5, "Minor"), source);
  EXPECT_EQ(carried.addedIntervals, Notes{14});
  EXPECT_TRUE(carried.isCustomVoicing);
  EXPECT_EQ(carried.root, 5);

  // A source without them clears them on the target: addedIntervals goes back to unset, not to
  // empty.
  const Chord cleared = carryVoicingFlags(carried, chordOf(0, "Major"));
  EXPECT_FALSE(cleared.addedIntervals.has_value());
  EXPECT_FALSE(cleared.isCustomVoicing);
}

TEST(ChordRecord, OwnVoicingAndDetachment) {
  const Chord plain = chordOf(0, "Major");
  // A record owns its voicing when it is flagged or has non-empty custom notes. It is detached
  // when its voicing differs from the style given, or when it owns its voicing.
  EXPECT_FALSE(hasOwnVoicing(plain));
  EXPECT_FALSE(isDetached(plain, "Close"));
  EXPECT_TRUE(isDetached(plain, "Open"));

  const Chord flagged = with(plain, [](Chord& c) { c.isCustomVoicing = true; });
  const Chord custom = with(plain, [](Chord& c) { c.customNotes = Notes{60}; });
  const Chord emptyCustom = with(plain, [](Chord& c) { c.customNotes = Notes{}; });
  EXPECT_TRUE(hasOwnVoicing(flagged));
  EXPECT_TRUE(hasOwnVoicing(custom));
  EXPECT_FALSE(hasOwnVoicing(emptyCustom));
  EXPECT_TRUE(isDetached(custom, "Close"));
}

TEST(ChordNotes, FormatNotesWritesTheSoundingNotesLowestFirst) {
  Chord cMajor;
  // A default record sounds C major from 48, named C3, so the octave shown is the MIDI number / 12
  // - 1, and sharps are the default.
  EXPECT_EQ(formatNotes(cMajor), "C3 E3 G3");

  Chord dFlat;
  dFlat.root = 1;
  EXPECT_EQ(formatNotes(dFlat), "C#3 F3 G#3");
  EXPECT_EQ(formatNotes(dFlat, Accidentals::Flat), "Db3 F3 Ab3");

  Chord custom;
  custom.customNotes = std::vector<int>{70, 61};
  // Custom notes are sorted before naming, so 70, 61 reads Db4 Bb4.
  EXPECT_EQ(formatNotes(custom, Accidentals::Flat), "Db4 Bb4");

  Chord rest;
  rest.type = "Rest";
  EXPECT_EQ(formatNotes(rest), "");
}

}  // namespace
}  // namespace zandiro
