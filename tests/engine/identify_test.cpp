#include "engine/identify.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/voicing.h"
#include "model/pitch.h"
#include "theory/quality.h"
#include "theory/quality_table.h"

namespace zandiro {
namespace {

using Notes = std::vector<int>;

// The fields identification decides; id and length are left to makeChord.
struct Named {
  int root;
  std::string type;
  int inversion;
  int octave;
  std::string voicing;
  std::optional<double> stretch = std::nullopt;
};

void expectNamed(const std::optional<Chord>& chord, const Named& expected) {
  ASSERT_TRUE(chord.has_value());
  EXPECT_EQ(chord->root, expected.root);
  EXPECT_EQ(chord->type, expected.type);
  EXPECT_EQ(chord->inversion, expected.inversion);
  EXPECT_EQ(chord->octave, expected.octave);
  EXPECT_EQ(chord->voicing, expected.voicing);
  EXPECT_EQ(chord->stretch, expected.stretch);
  EXPECT_FALSE(chord->id.empty());
}

using engine_test::chordOf;

struct IdentifyCase {
  const char* what;
  Notes notes;
  Named expected;
};

TEST(IdentifyChord, NamesNotesAsTheChordThatSoundsThem) {
  const std::vector<IdentifyCase> cases{
      {"root position", {60, 64, 67}, {0, "Major", 0, 5, "Close"}},
      {"first inversion", {64, 67, 72}, {0, "Major", 1, 5, "Close"}},
      {"order of the input does not matter", {67, 60, 64}, {0, "Major", 0, 5, "Close"}},
      {"A m7 outscores C 6 in third inversion", {57, 60, 64, 67}, {9, "m7", 0, 4, "Close"}},
      {"a style reproduces what close position cannot", {48, 55, 64}, {0, "Major", 0, 4, "Spread"}},
      {"a single note", {62}, {2, "Unison", 0, 5, "Close"}},
      {"octave doublings of one pitch class", {50, 62}, {2, "Unison", 0, 4, "Root + Octave"}},
      {"a repeated note is not a single note", {62, 62}, {2, "Unison", 0, 5, "Root + Octave"}},
      // Root + Octave sounds only two of the three, but the pitch class alone decides.
      {"three octaves of one pitch class", {50, 62, 74}, {2, "Unison", 0, 4, "Root + Octave"}},
      {"doublings beyond any style name the close position",
       {48, 52, 55, 60, 64},
       {0, "Major", 0, 4, "Close"}},
      {"only fits once the stretch is undone", {48, 56, 62, 70}, {0, "maj7", 0, 4, "Close", 2}},
      // C Major with stretch 2 sounds these notes too, but no stretch comes first.
      {"an exact reading without stretch wins", {48, 56, 62}, {8, "maj(b5)", 1, 3, "Spread"}},
      // Ties with sus4(b3) on the sums; the earlier quality in the table stays.
      {"a cluster falls through to the root guess",
       {60, 61, 62, 63, 64, 65},
       {0, "add9(no5)", 0, 5, "Close"}},
      // sus2/4 reads the bass as its second inversion; sus4_9 as its first, which wins.
      {"the smallest inversion at a root", {65, 67, 72, 74}, {0, "sus4_9", 1, 5, "Close"}},
      {"the octave stops at 8", {120, 124, 127}, {0, "Major", 0, 8, "Close"}},
      {"more notes than a buffer holds",
       {24, 28, 31, 36, 40, 43, 48, 52, 55, 60, 64, 67, 72, 76, 79, 84, 88},
       {0, "Major", 0, 2, "Close"}},
  };
  for (const IdentifyCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectNamed(identifyChord(c.notes), c.expected);
  }
}

TEST(IdentifyChord, NoNotesNameNothing) { EXPECT_FALSE(identifyChord(Notes{}).has_value()); }

TEST(IdentifyChord, TheStretchedNotesComeBackFromTheResult) {
  const std::optional<Chord> chord = identifyChord(Notes{48, 56, 62, 70});
  ASSERT_TRUE(chord.has_value());
  EXPECT_EQ(notesOf(*chord), (Notes{48, 56, 62, 70}));
}

TEST(IdentifyChord, ThePreviousChordsFunctionBreaksTies) {
  // A diminished seventh names four roots alike; alone, D in root position wins.
  const Notes dim7{62, 65, 68, 71};
  expectNamed(identifyChord(dim7), {2, "dim7", 0, 5, "Close"});
  // The key alone changes nothing: the same notes fit it or not for every root.
  expectNamed(identifyChord(dim7, Key{0, Mode::Major}), {2, "dim7", 0, 5, "Close"});
  // After F in C major the dominant on B is the likelier step than another subdominant.
  const Chord f = chordOf(5, "Major");
  expectNamed(identifyChord(dim7, Key{0, Mode::Major}, &f), {11, "dim7", 1, 4, "Close"});
  // Without a key the previous chord has no function to follow.
  expectNamed(identifyChord(dim7, std::nullopt, &f), {2, "dim7", 0, 5, "Close"});
}

TEST(IdentifyWithPresets, AUserVoicingNamedLikeAStyleIsWhatThatStyleSounds) {
  // A preset called "Spread" lifts only the top voice and replaces the built-in style.
  const UserVoicings presets{{"Spread", {0, 0, 1}}};
  expectNamed(identifyChord(Notes{48, 52, 67}, std::nullopt, nullptr, presets),
              {0, "Major", 0, 4, "Spread"});
  // What the built-in Spread sounded is now named by Open, which sounds the same.
  expectNamed(identifyChord(Notes{48, 55, 64}, std::nullopt, nullptr, presets),
              {0, "Major", 0, 4, "Open"});
  // Without the preset the built-in style is back.
  expectNamed(identifyChord(Notes{48, 55, 64}), {0, "Major", 0, 4, "Spread"});
}

uint16_t pitchClassesAbove(const Notes& notes, int root) {
  uint16_t mask = 0;
  for (int note : notes) mask |= static_cast<uint16_t>(1u << pitchClass(note - root));
  return mask;
}

// The chord sounds the notes, or they are its close position plus octave doublings.
bool soundsOrDoubles(const Chord& chord, const Notes& notes) {
  if (notesOf(chord) == notes) return true;
  const Notes close = closeNotes(chord);
  if (notes.size() <= close.size()) return false;
  const uint16_t closeClasses = pitchClassesAbove(close, 0);
  return std::ranges::all_of(close, [&](int n) { return std::ranges::count(notes, n) > 0; }) &&
         std::ranges::all_of(notes, [&](int n) { return closeClasses & (1u << pitchClass(n)); });
}

// The lowest note is the chord's own bass voice in its own octave, as
// identification reads the inversion and octave from it.
bool lowestIsOwnBass(const Chord& chord, const Notes& notes) {
  const std::span<const int8_t> intervals = intervalsOf(chord.type);
  const int bassAboveRoot = pitchClass(notes.front() - chord.root);
  const auto voice = std::ranges::find_if(
      intervals, [&](int interval) { return pitchClass(interval) == bassAboveRoot; });
  return voice - intervals.begin() == chord.inversion &&
         static_cast<int>(std::floor((notes.front() - bassAboveRoot) / 12.0)) == chord.octave;
}

// Every quality in every built-in style on several roots, inversions and octaves.
// Identification names the notes it is given, but reads the inversion from the
// lowest note, so it can only reproduce a voicing from where that note puts the
// chord: Drop 2 and Drop 3 move an inner voice under the bass, and inverted ninths
// and beyond keep their compound intervals above the root. The property is
// therefore checked in two strengths:
// - when the notes keep the quality's pitch classes and the lowest note is the
//   chord's own bass voice, the chord itself is an exact reading, so the result is
//   exact too: it sounds the notes, or they are its close position plus octave
//   doublings (which scores like any other exact reading: C F C may name F5 over C);
// - when the notes keep the quality's pitch classes, the result's quality has
//   exactly those pitch classes on its root.
TEST(IdentifyChordProperty, TheResultNamesTheNotesGiven) {
  int ownBass = 0;
  int checked = 0;
  for (const QualityDef& quality : kQualityTable) {
    if (quality.intervalCount == 0) continue;  // a Rest sounds nothing
    for (std::string_view style : kVoicingStyles) {
      for (int root : {0, 5, 11}) {
        for (int inversion = 0; inversion < quality.intervalCount; ++inversion) {
          for (int octave : {3, 4}) {
            const Chord given =
                chordOf(root, std::string(quality.name), octave, inversion, std::string(style));
            const Notes notes = notesOf(given);
            const std::optional<Chord> named = identifyChord(notes);
            ASSERT_TRUE(named.has_value());
            if (pitchClassesAbove(notes, root) != intervalPitchClassMask(quality.name)) continue;

            SCOPED_TRACE(given.type + " " + given.voicing + " root " + std::to_string(root) +
                         " inversion " + std::to_string(inversion));
            ++checked;
            EXPECT_EQ(intervalPitchClassMask(named->type), pitchClassesAbove(notes, named->root));
            if (!lowestIsOwnBass(given, notes)) continue;
            ++ownBass;
            EXPECT_TRUE(soundsOrDoubles(*named, notes))
                << "named " << named->root << " " << named->type << " " << named->voicing;
          }
        }
      }
    }
  }
  // Most combinations take the strong form, so the property cannot pass empty.
  EXPECT_GT(ownBass, checked / 2);
}

TEST(MatchVoicing, FindsTheStyleThatSoundsTheNotes) {
  expectNamed(matchVoicing(Notes{48, 55, 64}, 48, 1, 0, "Major"), {0, "Major", 0, 4, "Spread"});
  expectNamed(matchVoicing(Notes{48, 56, 62, 70}, 48, 2, 0, "maj7"), {0, "maj7", 0, 4, "Close", 2});
  // The first inversion's bass sits on E; the root's octave is the one below it.
  expectNamed(matchVoicing(Notes{52, 55, 60}, 52, 1, 0, "Major"), {0, "Major", 1, 4, "Close"});
}

TEST(MatchVoicing, NoneWhenNothingReproducesTheNotes) {
  EXPECT_FALSE(matchVoicing(Notes{48, 52, 55}, 48, 1, 0, "Minor").has_value());
  EXPECT_FALSE(matchVoicing(Notes{48, 52, 55}, 48, 1, 0, "no such quality").has_value());
  // The same notes unstretched are not what the stretched chord sounds.
  EXPECT_FALSE(matchVoicing(Notes{48, 52, 55, 59}, 48, 2, 0, "maj7").has_value());
}

TEST(MatchVoicing, OctaveDoublingsOfTheClosePositionNameIt) {
  expectNamed(matchVoicing(Notes{48, 52, 55, 64, 67}, 48, 1, 0, "Major"),
              {0, "Major", 0, 4, "Close"});
  // A close note missing, or a pitch class of its own, breaks the doubling rule.
  EXPECT_FALSE(matchVoicing(Notes{48, 52, 64, 67}, 48, 1, 0, "Major").has_value());
  EXPECT_FALSE(matchVoicing(Notes{48, 52, 55, 62, 67}, 48, 1, 0, "Major").has_value());
}

TEST(MatchRoot, KeepsTheSmallestInversionAndTheFirstOnEqualOnes) {
  const Notes notes{65, 67, 72, 74};  // C sus2/4 in second or C sus4_9 in first inversion
  const std::vector<std::string_view> sus24First{"sus2/4", "sus4_9"};
  const std::vector<std::string_view> sus49First{"sus4_9", "sus2/4"};
  for (const auto* qualities : {&sus24First, &sus49First}) {
    const RootMatch match = matchRoot(notes, 65, 1, 0, *qualities);
    EXPECT_TRUE(match.exact);
    expectNamed(match.chord, {0, "sus4_9", 1, 5, "Close"});
  }
  const std::vector<std::string_view> sameIntervals{"6", "add13"};
  EXPECT_EQ(matchRoot(Notes{60, 64, 67, 69}, 60, 1, 0, sameIntervals).chord.type, "6");
  const std::vector<std::string_view> swapped{"add13", "6"};
  EXPECT_EQ(matchRoot(Notes{60, 64, 67, 69}, 60, 1, 0, swapped).chord.type, "add13");
}

TEST(MatchRoot, WithoutAnExactReadingTheFirstQualityInCloseCarriesTheStretch) {
  const std::vector<std::string_view> major{"Major"};
  const RootMatch plain = matchRoot(Notes{48, 52, 67, 79}, 48, 1, 0, major);
  EXPECT_FALSE(plain.exact);
  expectNamed(plain.chord, {0, "Major", 0, 4, "Close"});

  const RootMatch stretched = matchRoot(Notes{52, 60, 79}, 52, 1.5, 0, major);
  EXPECT_FALSE(stretched.exact);
  expectNamed(stretched.chord, {0, "Major", 1, 4, "Close", 1.5});
}

TEST(PickBestCandidate, WeightAndInversionDecideWithoutAKey) {
  const std::vector<Chord> inverted{chordOf(0, "Major", 4, 1), chordOf(9, "Minor")};
  EXPECT_EQ(pickBestCandidate(inverted, std::nullopt, nullptr).root, 9);

  // Equal scores (10 and 20 - 10): the earlier candidate stays.
  const std::vector<Chord> tied{chordOf(0, "Augmented"), chordOf(4, "Major", 4, 1)};
  EXPECT_EQ(pickBestCandidate(tied, std::nullopt, nullptr).root, 0);

  // Beyond the third inversion the penalty drops back to the second's.
  const std::vector<Chord> high{chordOf(0, "dom13", 4, 3), chordOf(2, "dom13", 4, 4)};
  EXPECT_EQ(pickBestCandidate(high, std::nullopt, nullptr).root, 2);
}

TEST(PickBestCandidate, TheKeyAndThePreviousFunctionAddToTheScore) {
  const std::vector<Chord> flatOrDiatonic{chordOf(1, "Major"), chordOf(2, "Minor")};
  EXPECT_EQ(pickBestCandidate(flatOrDiatonic, std::nullopt, nullptr).root, 1);
  EXPECT_EQ(pickBestCandidate(flatOrDiatonic, Key{0, Mode::Major}, nullptr).root, 2);

  // Both fit C major; the previous chord's function decides where it goes.
  const std::vector<Chord> dominantOrTonic{chordOf(7, "Major"), chordOf(9, "Minor")};
  const Chord g = chordOf(7, "Major");       // dominant: to the tonic 0.7, to itself 0.2
  const Chord f = chordOf(5, "Major");       // subdominant: to the dominant 0.5, to the tonic 0.3
  const Chord fSharp = chordOf(6, "Major");  // no function in C major
  const Key cMajor{0, Mode::Major};
  EXPECT_EQ(pickBestCandidate(dominantOrTonic, cMajor, &g).root, 9);
  EXPECT_EQ(pickBestCandidate(dominantOrTonic, cMajor, &f).root, 7);
  EXPECT_EQ(pickBestCandidate(dominantOrTonic, cMajor, &fSharp).root, 7);
}

TEST(GuessRoot, CreditsIntervalsAndKeepsTheBassUnlessClearlyBeaten) {
  struct Case {
    const char* what;
    Notes notes;
    int root;
  };
  const std::vector<Case> cases{
      {"a fourth and a sixth point up to C", {64, 67, 72}, 0},
      {"beaten by exactly two: the bass stays", {60, 61, 72}, 0},
      {"beaten by three: the other pitch class", {60, 62, 70}, 10},
      {"a repeated bass counts in every pair", {60, 60, 62, 70}, 0},
      // F would outscore D by twelve, but the set maps onto itself a minor third up.
      {"a symmetric set keeps its bass", {62, 65, 68, 71, 77, 80, 89}, 2},
      {"a single note", {67}, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(guessRoot(c.notes), c.root) << c.what;
}

TEST(NearestQuality, LeastMissingThenLeastExtraThenTableOrder) {
  struct Case {
    const char* what;
    Notes pitchClasses;
    std::string_view quality;
  };
  const std::vector<Case> cases{
      {"an exact match", {0, 4, 7}, "Major"},
      {"fewer extra tones beat an earlier quality", {0, 4, 7, 2}, "add9"},
      {"missing tones count before extra ones", {0, 4, 7, 11, 6}, "maj7"},
      {"exact ties keep the earlier quality", {0, 1, 2, 3, 4, 5}, "add9(no5)"},
      {"Unison is never the answer", {0}, "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(nearestQuality(c.pitchClasses), c.quality) << c.what;
}

// The nearest quality by its definition, walking the whole table in double
// precision: identification finds it a quicker way for the few tones of a chord.
std::string_view nearestByDefinition(const Notes& pitchClasses) {
  constexpr std::array<double, 12> kToneWeight{1,   0.5, 0.5, 0.9, 0.9, 0.5,
                                               0.5, 0.2, 0.5, 0.5, 0.8, 0.8};
  std::string_view nearest;
  double leastMissing = 1e9;
  double leastExtra = 1e9;
  for (const QualityDef& quality : kQualityTable) {
    if (quality.name == "Rest" || quality.name == "Unison") continue;
    Notes own;
    for (int interval : quality.intervals())
      if (std::ranges::count(own, interval % 12) == 0) own.push_back(interval % 12);
    double missing = 0;
    for (int pc : own)
      if (std::ranges::count(pitchClasses, pc) == 0) missing += kToneWeight[pc];
    double extra = 0;
    for (int pc : pitchClasses)
      if (std::ranges::count(own, pc) == 0) extra += kToneWeight[pc];
    if (missing < leastMissing || (missing == leastMissing && extra < leastExtra)) {
      nearest = quality.name;
      leastMissing = missing;
      leastExtra = extra;
    }
  }
  return nearest;
}

TEST(NearestQuality, AgreesWithItsDefinitionOnEverySetOfPitchClasses) {
  for (int mask = 1; mask < (1 << 12); ++mask) {
    Notes ascending;
    for (int pc = 0; pc < 12; ++pc)
      if (mask & (1 << pc)) ascending.push_back(pc);
    const Notes descending(ascending.rbegin(), ascending.rend());
    EXPECT_EQ(nearestQuality(ascending), nearestByDefinition(ascending)) << mask;
    EXPECT_EQ(nearestQuality(descending), nearestByDefinition(descending)) << mask;
  }
}

TEST(ResolveShownChord, PlainChordsAreShownAsTheyAre) {
  const Key cMajor{0, Mode::Major};
  Chord plain = chordOf(0, "Major", 4, 0, "Drop 2");
  EXPECT_TRUE(sameChord(resolveShownChord(plain, cMajor), plain));
  plain.customNotes = Notes{};
  plain.addedIntervals = Notes{};
  plain.stretch = 1;
  const Chord shown = resolveShownChord(plain, cMajor);
  EXPECT_TRUE(sameChord(shown, plain));
  EXPECT_EQ(shown.id, plain.id);
}

TEST(ResolveShownChord, EditedNotesAreNamedAnew) {
  const Key cMajor{0, Mode::Major};
  Chord custom = chordOf(0, "Major");
  custom.customNotes = Notes{57, 60, 64, 67};
  expectNamed(resolveShownChord(custom, cMajor), {9, "m7", 0, 4, "Close"});

  Chord stretched = chordOf(0, "maj7");
  stretched.stretch = 2;
  expectNamed(resolveShownChord(stretched, cMajor), {0, "maj7", 0, 4, "Close", 2});

  Chord added = chordOf(0, "Major", 5);
  added.addedIntervals = Notes{10};
  expectNamed(resolveShownChord(added, cMajor), {0, "7", 0, 5, "Close"});

  // A Rest sounds nothing to name, so it stays as it is.
  Chord rest = chordOf(0, std::string(kRest));
  rest.customNotes = Notes{60, 64, 67};
  EXPECT_TRUE(sameChord(resolveShownChord(rest, cMajor), rest));
}

}  // namespace
}  // namespace zandiro
