/*
 * Tests for voicing: the built-in styles in kVoicingStyles applied to sorted close-position notes,
 * user presets that move each voice by whole octaves, and deriveUserVoicing, which reads such
 * offsets back from a sounding chord. The tests also cover fitToPrevious and fitProgression, which
 * choose an inversion and octave to follow the previous chord, and revoice, which draws a
 * different style. ScriptedRandom feeds revoice fixed draws and counts how many it took.
 * UserVoicings is checked as an immutable value whose with and without calls return new sets.
 */
#include "engine/voicing.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <memory>

namespace zandiro {
namespace {

using Notes = std::vector<int>;

using engine_test::chordOf;

// Returns a copy with only the voicing name replaced.
Chord voiced(Chord c, std::string voicing) {
  c.voicing = std::move(voicing);
  return c;
}

// Plays back the given draws in order and counts how many were taken.
struct ScriptedRandom {
  // Draws are replayed cyclically through the modulo, so a single draw repeats forever. The list
  // must not be empty.
  std::vector<double> draws;
  // The counter sits behind a shared_ptr so that the copy captured by the non-mutable lambda and
  // the test's own object read the same count. A plain captured size_t could not be incremented
  // and would not be visible to the test.
  std::shared_ptr<size_t> taken = std::make_shared<size_t>(0);

  RandomSource source() const {
    return [draws = draws, taken = taken] { return draws[(*taken)++ % draws.size()]; };
  }
};

// A style name with its expected output for C major (48 52 55) and Cmaj7 (48 52 55 59).
struct StyleCase {
  std::string_view style;
  Notes major;
  Notes maj7;
};

// Worked example: Drop 2 lowers the second voice from the top by an octave, so 52 becomes 40 and
// gives 40 48 55, and in the maj7 55 becomes 43. Drop 3 lowers the third voice from the top: 48
// becomes 36 in the triad, and 52 becomes 40 in the maj7.
TEST(VoicingStyle, WorkedExamplesForCMajorAndCMaj7) {
  const Notes major{48, 52, 55};
  const Notes maj7{48, 52, 55, 59};
  const std::vector<StyleCase> cases{
      {"Close", {48, 52, 55}, {48, 52, 55, 59}},
      {"Drop 2", {40, 48, 55}, {43, 48, 52, 59}},
      {"Drop 3", {36, 52, 55}, {40, 48, 55, 59}},
      {"Spread", {48, 55, 64}, {48, 52, 59, 67}},
      {"Open", {48, 55, 64}, {48, 55, 64, 71}},
      {"Guitar", {48, 55, 60, 64}, {48, 55, 59, 64}},
      {"Root + Octave", {48, 52, 55, 60}, {48, 52, 55, 59, 60}},
      {"Shell", {48, 52}, {48, 52, 59}},
      {"Just Bass", {48}, {48}},
  };
  // Fails as soon as kVoicingStyles gains a style that has no row here.
  ASSERT_EQ(cases.size(), kVoicingStyles.size());
  for (const auto& [style, expectedMajor, expectedMaj7] : cases) {
    EXPECT_EQ(applyVoicingStyle(major, style, 0), expectedMajor) << style;
    EXPECT_EQ(applyVoicingStyle(maj7, style, 0), expectedMaj7) << style;
    // The chord record goes through the same styles.
    EXPECT_EQ(notesOf(voiced(chordOf(0, "maj7"), std::string(style))), expectedMaj7) << style;
  }
}

TEST(VoicingStyle, NamesAreExactAndInMenuOrder) {
  EXPECT_EQ(kVoicingStyles.front(), "Close");
  EXPECT_EQ(kVoicingStyles.back(), "Just Bass");
  for (std::string_view style : kVoicingStyles) EXPECT_TRUE(isVoicingStyle(style)) << style;
  // Matching is exact: case, spacing, the empty name and preset-like names are all rejected.
  for (std::string_view other : {"close", "Drop2", "", "USER 1"})
    EXPECT_FALSE(isVoicingStyle(other)) << other;
}

TEST(VoicingStyle, UnknownNamesAndUnsortedInputGiveSortedClosePosition) {
  EXPECT_EQ(applyVoicingStyle(Notes{55, 48, 52}, "Close", 0), (Notes{48, 52, 55}));
  EXPECT_EQ(applyVoicingStyle(Notes{55, 48, 52}, "USER 9", 0), (Notes{48, 52, 55}));
  EXPECT_EQ(applyVoicingStyle(Notes{55, 48, 52}, "drop 2", 0), (Notes{48, 52, 55}));
  // A compound rotation (maj9 in inversion 4) is sorted before a voice moves.
  EXPECT_EQ(applyVoicingStyle(Notes{62, 60, 64, 67, 71}, "Drop 2", 0), (Notes{55, 60, 62, 64, 71}));
  // Every style maps empty input to empty output, including Root + Octave, which has no root note
  // to copy.
  for (std::string_view style : kVoicingStyles)
    EXPECT_EQ(applyVoicingStyle(Notes{}, style, 0), Notes{}) << style;
}

TEST(VoicingStyle, SmallChordsAreLeftAlone) {
  const Notes dyad{48, 55};
  const Notes single{48};
  // With fewer than three notes these styles return the input unchanged. Guitar leaves a dyad
  // alone too, Just Bass keeps the lowest note, and Root + Octave adds the C at 60.
  for (std::string_view style : {"Drop 2", "Drop 3", "Spread", "Open", "Shell"}) {
    EXPECT_EQ(applyVoicingStyle(dyad, style, 0), dyad) << style;
    EXPECT_EQ(applyVoicingStyle(single, style, 0), single) << style;
  }
  EXPECT_EQ(applyVoicingStyle(dyad, "Guitar", 0), dyad);
  EXPECT_EQ(applyVoicingStyle(dyad, "Just Bass", 0), Notes{48});
  EXPECT_EQ(applyVoicingStyle(single, "Root + Octave", 0), (Notes{48, 60}));
}

TEST(VoicingStyle, RootPlusOctaveAddsTheRootAboveTheTop) {
  // The added note is the root's pitch class strictly above the top note. The top note 60 is
  // already a C, so the next one, 72, is added.
  EXPECT_EQ(applyVoicingStyle(Notes{52, 55, 60}, "Root + Octave", 0), (Notes{52, 55, 60, 72}));
  EXPECT_EQ(applyVoicingStyle(Notes{55, 60, 64}, "Root + Octave", 0), (Notes{55, 60, 64, 72}));
  // G major: the G above 62 is 67.
  EXPECT_EQ(applyVoicingStyle(Notes{55, 59, 62}, "Root + Octave", 7), (Notes{55, 59, 62, 67}));
  // The next C above 127 would be 132, which is off the keyboard, so nothing is added. In the G
  // case, 127 itself is a G and fits.
  EXPECT_EQ(applyVoicingStyle(Notes{120, 124, 127}, "Root + Octave", 0), (Notes{120, 124, 127}));
  EXPECT_EQ(applyVoicingStyle(Notes{115, 119, 122}, "Root + Octave", 7),
            (Notes{115, 119, 122, 127}));
}

TEST(VoicingStyle, ShellKeepsThirdsSeventhsAndColours) {
  // The fifth (7 semitones above 48) is dropped in both cases, and so is 49, one semitone above
  // the root. The seventh at 58 and the ninth at 62 stay.
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55, 58, 62}, "Shell", 0), (Notes{48, 52, 58, 62}));
  EXPECT_EQ(applyVoicingStyle(Notes{48, 49, 52, 55, 58}, "Shell", 0), (Notes{48, 52, 58}));
  // Measured from the root, not from C: D major loses its A.
  EXPECT_EQ(applyVoicingStyle(Notes{50, 54, 57}, "Shell", 2), (Notes{50, 54}));
  // A root of 14 gives the same result as 2, so only its pitch class matters.
  EXPECT_EQ(applyVoicingStyle(Notes{50, 54, 57}, "Shell", 14), (Notes{50, 54}));
}

TEST(VoicingStyle, GuitarShapesLargerChords) {
  // C 9: 48 52 55 58 62 -> 48, 55, 58, 64, then the ninth an octave up.
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55, 58, 62}, "Guitar", 0), (Notes{48, 55, 58, 64, 74}));
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55, 58, 62}, "Spread", 0), (Notes{48, 52, 58, 62, 67}));
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55, 58, 62}, "Open", 0), (Notes{48, 55, 62, 64, 70}));
  // Drop 3 on C9 lowers 55, the third voice from the top, to 43.
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55, 58, 62}, "Drop 3", 0), (Notes{43, 48, 52, 58, 62}));
}

TEST(VoicingWithPresets, OffsetsMoveVoicesByOctaves) {
  const Notes major{48, 52, 55};
  // Each offset moves the voice at the same position, counted from the bottom, by that many
  // octaves, and the result is then sorted. USER 2 has no offset for the third voice, so that
  // voice stays. USER 3's fourth offset has no voice to move.
  const UserVoicings presets{{"USER 1", {0, 1, 1}}, {"USER 2", {0, -1}}, {"USER 3", {0, 0, 0, 2}}};
  EXPECT_EQ(applyVoicingStyle(major, "USER 1", 0, presets), (Notes{48, 64, 67}));
  EXPECT_EQ(applyVoicingStyle(major, "USER 2", 0, presets), (Notes{40, 48, 55}));
  EXPECT_EQ(applyVoicingStyle(major, "USER 3", 0, presets), (Notes{48, 52, 55}));
  EXPECT_EQ(notesOf(voiced(chordOf(0, "Major"), "USER 1"), presets), (Notes{48, 64, 67}));
  // Presets belong to a workbench: without them the name means nothing.
  EXPECT_EQ(notesOf(voiced(chordOf(0, "Major"), "USER 1")), major);
}

TEST(VoicingWithPresets, UserVoicingWinsOverABuiltInStyle) {
  const UserVoicings presets{{"Drop 2", {1}}};
  // The preset offset {1} lifts the root from 48 to 60. Removing the preset brings back the
  // built-in Drop 2.
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55}, "Drop 2", 0, presets), (Notes{52, 55, 60}));
  EXPECT_EQ(applyVoicingStyle(Notes{48, 52, 55}, "Drop 2", 0, presets.without("Drop 2")),
            (Notes{40, 48, 55}));
  // The style taken by its menu position meets the preset too.
  NoteBuffer notes;
  for (int note : {48, 52, 55}) notes.push_back(note);
  // Index 1 selects Drop 2 by menu position, and the preset with that name still takes over.
  applyVoicingStyleInPlace(notes, size_t{1}, 0, presets);
  EXPECT_EQ(Notes(notes.begin(), notes.end()), (Notes{52, 55, 60}));
}

// with and without build new sets and leave the receiver untouched. Replacing a preset keeps its
// position in names(), removing a missing name is a no-op, and equality compares contents.
TEST(VoicingWithPresets, PresetsAreValuesThatChangeOnlyIntoNewOnes) {
  const UserVoicings none;
  EXPECT_FALSE(none.contains("USER 1"));
  const UserVoicings one = none.with("USER 1", {0, 1});
  const UserVoicings two = one.with("USER 2", {1}).with("USER 1", {0, 2});
  EXPECT_EQ(*two.find("USER 1"), (Notes{0, 2}));
  EXPECT_EQ(two.names(), (std::vector<std::string>{"USER 1", "USER 2"}))
      << "a replaced preset keeps its place";
  EXPECT_EQ(*one.find("USER 1"), (Notes{0, 1})) << "a copy taken earlier never changes";
  EXPECT_TRUE(none.empty());

  const UserVoicings removed = two.without("USER 1").without("not there");
  EXPECT_FALSE(removed.find("USER 1"));
  EXPECT_EQ(*removed.find("USER 2"), Notes{1});
  EXPECT_EQ(removed, (UserVoicings{{"USER 2", {1}}})) << "equal by content";
  EXPECT_NE(removed, two);
  EXPECT_EQ(removed.without("USER 2"), none);
  // A chord naming a preset that is gone sounds in close position.
  EXPECT_EQ(notesOf(voiced(chordOf(0, "Major"), "USER 1"), removed), (Notes{48, 52, 55}));

  // A list naming a preset twice keeps the last offsets in the first place.
  const UserVoicings repeated{{"A", {1}}, {"B", {2}}, {"A", {3}}};
  EXPECT_EQ(repeated.names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(*repeated.find("A"), Notes{3});
}

TEST(VoicingWithPresets, DeriveReadsOffsetsFromTheSoundingNotes) {
  // Spread sounds C major as 48 55 64, so E has moved from 52 to 64 (offset 1). Drop 2 moves E
  // from 52 to 40 (offset -1). An inversion alone gives all zeros, because offsets are measured
  // against that inversion's own close position.
  EXPECT_EQ(deriveUserVoicing(voiced(chordOf(0, "Major"), "Spread")), (Notes{0, 1, 0}));
  EXPECT_EQ(deriveUserVoicing(voiced(chordOf(0, "Major"), "Drop 2")), (Notes{0, -1, 0}));
  EXPECT_EQ(deriveUserVoicing(chordOf(0, "Major", 4, 1)), (Notes{0, 0, 0}));
  EXPECT_FALSE(deriveUserVoicing(chordOf(0, "Rest")).has_value());
  // A chord in a preset gives that preset back, as it sounds with the presets given.
  const UserVoicings presets{{"USER 1", {0, 1, 1}}};
  // Without the presets, "USER 1" sounds in close position, so the derived offsets are all 0.
  EXPECT_EQ(deriveUserVoicing(voiced(chordOf(0, "Major"), "USER 1"), presets), (Notes{0, 1, 1}));
  EXPECT_EQ(deriveUserVoicing(voiced(chordOf(0, "Major"), "USER 1")), (Notes{0, 0, 0}));
}

TEST(VoicingWithPresets, DeriveFillsMissingVoicesFromTheirNeighbours) {
  struct Case {
    const char* label;
    Notes custom;
    Notes expected;
  };
  // C major close position is 48 52 55.
  const std::vector<Case> cases{
      {"middle voice between offsets 0 and 1 rounds half up", {48, 67}, {0, 1, 1}},
      {"middle voice between offsets -1 and 0 rounds half up", {36, 55}, {-1, 0, 0}},
      {"outer voices take their only neighbour", {64}, {1, 1, 1}},
      {"no voice matches", {61}, {0, 0, 0}},
  };
  for (const auto& [label, custom, expected] : cases) {
    Chord c = chordOf(0, "Major");
    c.customNotes = custom;
    EXPECT_EQ(deriveUserVoicing(c), expected) << label;
  }
}

TEST(VoicingWithPresets, DerivedPresetReproducesTheVoicing) {
  // Round trip: the offsets derived from a built-in voicing, saved as a preset, must sound the
  // same notes for inversions 0 to 3.
  for (std::string_view style : {"Drop 2", "Drop 3", "Spread", "Open", "Guitar"}) {
    for (int inversion = 0; inversion < 4; ++inversion) {
      const Chord original = voiced(chordOf(0, "maj7", 4, inversion), std::string(style));
      const std::optional<Notes> offsets = deriveUserVoicing(original);
      ASSERT_TRUE(offsets.has_value());
      const UserVoicings presets{{"USER 1", *offsets}};
      EXPECT_EQ(notesOf(voiced(original, "USER 1"), presets), notesOf(original))
          << style << " inversion " << inversion;
    }
  }
}

TEST(VoicingFit, WorkedExampleCAfterG) {
  const VoicingFit fit = fitToPrevious(chordOf(7, "Major"), chordOf(0, "Major"));
  // After G major at octave 4, C major is placed at inversion 2 in octave 4.
  EXPECT_EQ(fit.inversion, 2);
  EXPECT_EQ(fit.octave, 4);
}

// Only the previous chord's root, quality, inversion and octave affect the fit. Its style, custom
// notes, added intervals and stretch are ignored, and the current chord's own octave 8 and
// inversion 1 are replaced.
TEST(VoicingFit, OnlyThePreviousClosePositionCounts) {
  Chord previous = voiced(chordOf(7, "Major"), "Spread");
  previous.customNotes = Notes{100, 110};
  previous.addedIntervals = Notes{30};
  previous.stretch = 2.0;
  const Chord chord = chordOf(0, "Major", 8, 1);
  const VoicingFit fit = fitToPrevious(previous, chord);
  EXPECT_EQ(fit.inversion, 2);
  EXPECT_EQ(fit.octave, 4);

  // The previous chord's own inversion and octave do count: G at octave 5 pulls C up.
  const VoicingFit higher = fitToPrevious(chordOf(7, "Major", 5), chord);
  EXPECT_EQ(higher.inversion, 2);
  EXPECT_EQ(higher.octave, 5);
}

// A Rest on either side means there is nothing to fit against, so the current chord keeps
// inversion 1 and octave 6.
TEST(VoicingFit, RestsKeepTheChordsOwnPlacement) {
  const Chord chord = chordOf(0, "Major", 6, 1);
  for (const auto& [previous, current] :
       {std::pair{chordOf(7, "Rest"), chord},
        std::pair{chordOf(7, "Major"), chordOf(0, "Rest", 6, 1)}}) {
    const VoicingFit fit = fitToPrevious(previous, current);
    EXPECT_EQ(fit.inversion, 1);
    EXPECT_EQ(fit.octave, 6);
  }
}

TEST(VoicingFit, EqualDistancesKeepTheFirstCandidate) {
  // F# at 54 lies exactly between C 48 (octave 4) and C 60 (octave 5).
  const VoicingFit fit = fitToPrevious(chordOf(6, "Unison"), chordOf(0, "Unison"));
  // Both candidates lie 6 semitones from 54. The tie goes to octave 4.
  EXPECT_EQ(fit.octave, 4);
}

// Rests are skipped, so the C is fitted against the G before the rest. The fitted C, not the
// original, then leads the F. Voicing and id pass through the fit unchanged.
TEST(VoicingFit, FitProgressionSkipsRestsAndFollowsTheFittedChord) {
  Progression p{chordOf(7, "Major", 6), chordOf(0, "Rest", 2, 0), chordOf(0, "Major", 8),
                chordOf(5, "Major", 1)};
  p[2].voicing = "Open";
  p[2].id = "third";
  const Progression fitted = fitProgression(p);
  ASSERT_EQ(fitted.size(), p.size());
  EXPECT_TRUE(sameChord(fitted[0], p[0]));
  EXPECT_TRUE(sameChord(fitted[1], p[1]));

  const VoicingFit third = fitToPrevious(p[0], p[2]);
  EXPECT_EQ(fitted[2].inversion, third.inversion);
  EXPECT_EQ(fitted[2].octave, third.octave);
  EXPECT_EQ(fitted[2].voicing, "Open");
  EXPECT_EQ(fitted[2].id, "third");

  const VoicingFit fourth = fitToPrevious(fitted[2], p[3]);
  EXPECT_EQ(fitted[3].inversion, fourth.inversion);
  EXPECT_EQ(fitted[3].octave, fourth.octave);
  // Against the unfitted C at octave 8 the F would take another inversion.
  EXPECT_NE(fitToPrevious(p[2], p[3]).inversion, fourth.inversion);
}

TEST(VoicingFit, ShortProgressionsAndLeadingRestsStayPut) {
  const Progression single{chordOf(0, "Major", 8, 2)};
  EXPECT_TRUE(sameChord(fitProgression(single)[0], single[0]));
  // Zero or one chord gives nothing to fit against. A chord that follows only a leading rest also
  // stays as it was.
  EXPECT_TRUE(fitProgression({}).empty());

  const Progression leadingRest{chordOf(0, "Rest"), chordOf(0, "Major", 8, 2), chordOf(7, "Major")};
  const Progression fitted = fitProgression(leadingRest);
  EXPECT_TRUE(sameChord(fitted[1], leadingRest[1]));
  const VoicingFit third = fitToPrevious(leadingRest[1], leadingRest[2]);
  EXPECT_EQ(fitted[2].octave, third.octave);
  EXPECT_EQ(fitted[2].inversion, third.inversion);
}

TEST(VoicingWithPresets, RevoicePicksAnotherBuiltInStyle) {
  // The current Close style is left out of the pool, so the draw 0.0 picks its first entry, Drop
  // 2. Custom notes are cleared, the chord is marked as custom-voiced, the id is kept, and exactly
  // one draw is used.
  Chord c = chordOf(0, "Major");
  c.customNotes = Notes{60, 64, 67};
  const ScriptedRandom random{{0.0}};
  const Chord result = revoice(c, random.source());
  EXPECT_EQ(result.voicing, "Drop 2");
  EXPECT_TRUE(result.isCustomVoicing);
  EXPECT_FALSE(result.customNotes.has_value());
  EXPECT_EQ(result.id, c.id);
  EXPECT_EQ(*random.taken, 1u);
}

TEST(VoicingWithPresets, RevoiceNeverKeepsTheCurrentStyle) {
  const UserVoicings presets{{"USER 1", {0, 2}}};
  std::vector<std::string> current(kVoicingStyles.begin(), kVoicingStyles.end());
  current.push_back("USER 1");
  // For every built-in style and a preset, each draw must give a different built-in style that
  // also changes the notes sounded.
  for (const std::string& style : current) {
    for (double r : {0.0, 0.3, 0.6, 0.999}) {
      const Chord c = voiced(chordOf(0, "maj7"), style);
      const Chord result = revoice(c, presets, ScriptedRandom{{r}}.source());
      EXPECT_NE(result.voicing, style) << style << " " << r;
      EXPECT_TRUE(isVoicingStyle(result.voicing)) << result.voicing;
      EXPECT_NE(notesOf(result, presets), notesOf(c, presets)) << style << " " << r;
    }
  }
}

TEST(VoicingRevoice, GivesUpAfterSixUnchangedAttempts) {
  // A single note sounds the same in every style but Root + Octave.
  const Chord unison = chordOf(0, "Unison");
  const ScriptedRandom stuck{{0.0}};
  EXPECT_TRUE(sameChord(revoice(unison, stuck.source()), unison));
  EXPECT_EQ(*stuck.taken, 6u);

  // Without "Close" the pool is Drop 2 ... Just Bass; 0.8 picks Root + Octave (index 6 of 8).
  const ScriptedRandom lucky{{0.0, 0.0, 0.8}};
  const Chord result = revoice(unison, lucky.source());
  EXPECT_EQ(result.voicing, "Root + Octave");
  EXPECT_EQ(*lucky.taken, 3u);

  const Chord rest = chordOf(0, "Rest");
  const ScriptedRandom unused{{0.5}};
  EXPECT_TRUE(sameChord(revoice(rest, unused.source()), rest));
  EXPECT_EQ(*unused.taken, 0u);
}

}  // namespace
}  // namespace zandiro
