#include "engine/suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/pitch.h"
#include "theory/note_names.h"

namespace zandiro {
namespace {

Chord chordOf(int root, std::string type, int octave = 4) {
  Chord chord;
  chord.root = pitchClass(root);
  chord.type = std::move(type);
  chord.octave = octave;
  return makeChord(std::move(chord));
}

// "category | label | root quality", e.g. "Scale & Key | IV | F Major".
std::string describe(const Suggestion& s, int keyRoot = 0) {
  return s.category + " | " + s.label + " | " +
         std::string(kSharpNoteNames[pitchClass(s.chord.root - keyRoot)]) + " " + s.chord.type;
}

std::vector<std::string> describeAll(const std::vector<Suggestion>& list, int keyRoot = 0) {
  std::vector<std::string> lines;
  for (const Suggestion& s : list) lines.push_back(describe(s, keyRoot));
  return lines;
}

std::vector<Suggestion> inCategory(const std::vector<Suggestion>& list, std::string_view category) {
  std::vector<Suggestion> found;
  std::ranges::copy_if(list, std::back_inserter(found),
                       [&](const Suggestion& s) { return s.category == category; });
  return found;
}

std::optional<Suggestion> labelled(const std::vector<Suggestion>& list, std::string_view label) {
  const auto found = std::ranges::find(list, label, &Suggestion::label);
  if (found == list.end()) return std::nullopt;
  return *found;
}

TEST(SuggestNextTest, TonicBeforeDominantInEveryKey) {
  // C then G in C major, and the same moved to other keys: roots are written
  // relative to the key, so every key reads like C major.
  const std::vector<std::string> expected{
      "Scale & Key | IV | F Major",
      "Scale & Key | ii | D Minor",
      "Scale & Key | iv | F Minor",
      "Scale & Key | bVII | A# Major",
      "Voice-Led | Parallel (P) | C Minor",
      "Voice-Led | Leading-Tone (L) | E Minor",
      "Voice-Led | Relative (R) | A Minor",
      "Voice-Led | Slide (S) | C# Minor",
      "Chromatic | Chromatic Mediant | E Major",
      "Chromatic | Mixed-Mode Mediant | E Minor",
      "Chromatic | Backdoor Dominant | A# 7",
      "Chromatic | Secondary Dominant | D 7",
      "Chromatic | Tritone Substitution | G# 7",
      "Parallel | Parallel Planing (+1) | C# Major",
      "Parallel | Parallel Planing (-1) | B Major",
  };
  for (int keyRoot : {0, 5, 11}) {
    const Chord previous = chordOf(keyRoot, "Major");
    const Chord next = chordOf(keyRoot + 7, "Major");
    const auto suggestions =
        suggestNext(Mode::Major, Complexity::Triads, keyRoot, "Close", &previous, &next);
    EXPECT_EQ(describeAll(suggestions, keyRoot), expected) << "key root " << keyRoot;
  }
}

TEST(SuggestNextTest, EmptyProgressionStartsFromTheTonicTriad) {
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Spread", nullptr, nullptr);
  EXPECT_EQ(describeAll(suggestions), (std::vector<std::string>{
                                          "Scale & Key | IV | F Major",
                                          "Scale & Key | ii | D Minor",
                                          "Scale & Key | iv | F Minor",
                                          "Scale & Key | bVII | A# Major",
                                          "Voice-Led | Parallel (P) | C Minor",
                                          "Voice-Led | Leading-Tone (L) | E Minor",
                                          "Voice-Led | Relative (R) | A Minor",
                                          "Voice-Led | Slide (S) | C# Minor",
                                          "Chromatic | Chromatic Mediant | E Major",
                                          "Chromatic | Mixed-Mode Mediant | E Minor",
                                          "Chromatic | Backdoor Dominant | A# 7",
                                          "Chromatic | Secondary Dominant | G 7",
                                          "Chromatic | Tritone Substitution | C# 7",
                                          "Parallel | Parallel Planing (+1) | C# Major",
                                          "Parallel | Parallel Planing (-1) | B Major",
                                      }));
  // Nothing to fit against: the chords keep octave 4 in root position.
  for (const Suggestion& s : suggestions) {
    EXPECT_EQ(s.chord.voicing, "Spread") << describe(s);
    EXPECT_EQ(s.chord.octave, 4) << describe(s);
    EXPECT_EQ(s.chord.inversion, 0) << describe(s);
  }
}

TEST(SuggestNextTest, EveryChordIsVoicedAndFittedAfterThePreviousChord) {
  // After G the tonic ranks first; C fits G best as 55 60 64.
  const Chord previous = chordOf(7, "Major");
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Drop 2", &previous, nullptr);
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(describe(suggestions.front()), "Scale & Key | I | C Major");
  EXPECT_EQ(suggestions.front().chord.inversion, 2);
  EXPECT_EQ(suggestions.front().chord.octave, 4);
  for (const Suggestion& s : suggestions) EXPECT_EQ(s.chord.voicing, "Drop 2") << describe(s);
}

TEST(SuggestNextTest, RestNeighboursCountAsAbsent) {
  const Chord rest = chordOf(7, "Rest", 6);
  const auto suggestions = suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &rest, &rest);
  const auto empty = suggestNext(Mode::Major, Complexity::Triads, 0, "Close", nullptr, nullptr);
  EXPECT_EQ(describeAll(suggestions), describeAll(empty));
  // A Rest gives nothing to fit against: the chords keep their own register.
  for (const Suggestion& s : suggestions) EXPECT_EQ(s.chord.octave, 4) << describe(s);
}

TEST(SuggestNextTest, CustomNotesAreAnalysedButPlacementFollowsTheStoredChord) {
  // Stored as C at octave 4, sounding A minor an octave and a sixth higher.
  Chord previous = chordOf(0, "Major");
  previous.customNotes = std::vector<int>{57, 60, 64};
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &previous, nullptr);

  EXPECT_EQ(describeAll(inCategory(suggestions, "Voice-Led")),
            (std::vector<std::string>{
                "Voice-Led | Parallel (P) | A Major",
                "Voice-Led | Leading-Tone (L) | F Major",
                "Voice-Led | Relative (R) | C Major",
                "Voice-Led | Slide (S) | G# Major",
            }));
  // Fitted to the stored 48 52 55, C stays in root position at octave 4; the
  // sounding A minor would have asked for 55 60 64.
  const auto relative = labelled(suggestions, "Relative (R)");
  ASSERT_TRUE(relative);
  EXPECT_EQ(relative->chord.inversion, 0);
  EXPECT_EQ(relative->chord.octave, 4);
}

TEST(SuggestNextTest, SuspendedChordsHaveNoNeoRiemannianMoves) {
  const Chord previous = chordOf(0, "sus4");
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &previous, nullptr);
  EXPECT_TRUE(inCategory(suggestions, "Voice-Led").empty());
  // A suspended chord reads as major for the mediants and the planing.
  EXPECT_EQ(describe(*labelled(suggestions, "Chromatic Mediant")),
            "Chromatic | Chromatic Mediant | E Major");
  EXPECT_EQ(describe(*labelled(suggestions, "Parallel Planing (+1)")),
            "Parallel | Parallel Planing (+1) | C# Major");
}

TEST(SuggestNextTest, NeighbourSymbolsAreFilteredOutsideScaleAndKey) {
  // Am as next chord: the relative move and the mixed-mode mediant (which shares
  // all three notes) are Am too and go; the major mediant A shares A and E.
  const Chord previous = chordOf(0, "Major");
  const Chord next = chordOf(9, "Minor");
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &previous, &next);
  EXPECT_FALSE(labelled(suggestions, "Relative (R)"));
  EXPECT_FALSE(labelled(suggestions, "Mixed-Mode Mediant"));
  EXPECT_EQ(describe(*labelled(suggestions, "Chromatic Mediant")),
            "Chromatic | Chromatic Mediant | A Major");
  EXPECT_EQ(describe(*labelled(suggestions, "Secondary Dominant")),
            "Chromatic | Secondary Dominant | E 7");
}

TEST(SuggestNextTest, MinorKeyDropsRepeatsAndSeenBorrowedChords) {
  // After Fm in C minor the dominants rank first. G appears four times in the
  // Dominant list and once here; B-flat from the major key is already offered.
  const Chord previous = chordOf(5, "Minor");
  const auto suggestions =
      suggestNext(Mode::Minor, Complexity::Triads, 0, "Close", &previous, nullptr);
  EXPECT_EQ(describeAll(inCategory(suggestions, "Scale & Key")),
            (std::vector<std::string>{
                "Scale & Key | V | G Major",
                "Scale & Key | bVII | A# Major",
                "Scale & Key | IV | F Major",
            }));
  // The Phrygian chord would be Fm again.
  EXPECT_FALSE(labelled(suggestions, "Phrygian Half-Cadence"));
}

TEST(SuggestNextTest, PhrygianHalfCadenceEndsTheChromaticChordsInMinor) {
  const Chord previous = chordOf(0, "Minor");
  const Chord next = chordOf(7, "Major");
  const auto minor = suggestNext(Mode::Minor, Complexity::Triads, 0, "Close", &previous, &next);
  const auto chromatic = inCategory(minor, "Chromatic");
  ASSERT_FALSE(chromatic.empty());
  EXPECT_EQ(describe(chromatic.back()), "Chromatic | Phrygian Half-Cadence | F Minor");

  const Chord major = chordOf(0, "Major");
  EXPECT_FALSE(labelled(suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &major, &next),
                        "Phrygian Half-Cadence"));
}

TEST(SuggestNextTest, DeceptiveResolutionOnlyAfterADominant) {
  struct Case {
    Mode mode;
    int root;
    std::string type;
    std::optional<std::string> deceptive;
  };
  for (const Case& c : {
           Case{Mode::Major, 7, "Major", "Chromatic | Deceptive Resolution | A Minor"},
           Case{Mode::Major, 11, "Diminished", "Chromatic | Deceptive Resolution | A Minor"},
           Case{Mode::Major, 5, "Major", std::nullopt},
           Case{Mode::Major, 6, "Major", std::nullopt},  // no function at all
           Case{Mode::Minor, 7, "Major", "Chromatic | Deceptive Resolution | G# Major"},
           Case{Mode::Minor, 10, "Major", "Chromatic | Deceptive Resolution | G# Major"},
           Case{Mode::Minor, 11, "Diminished", std::nullopt},  // vii° sits on degree 10
       }) {
    const Chord previous = chordOf(c.root, c.type);
    const auto suggestions =
        suggestNext(c.mode, Complexity::Triads, 0, "Close", &previous, nullptr);
    const auto deceptive = labelled(suggestions, "Deceptive Resolution");
    const std::optional<std::string> found =
        deceptive ? std::optional<std::string>(describe(*deceptive)) : std::nullopt;
    EXPECT_EQ(found, c.deceptive) << modeName(c.mode) << " after " << c.root << " " << c.type;
  }
}

TEST(SuggestNextTest, WithoutAFunctionTheKeyKeepsTableOrder) {
  // F# has no function in C major: every score is 0, so I and iii come first.
  const Chord previous = chordOf(6, "Major");
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Triads, 0, "Close", &previous, nullptr);
  const auto inKey = inCategory(suggestions, "Scale & Key");
  ASSERT_GE(inKey.size(), 2u);
  EXPECT_EQ(describe(inKey[0]), "Scale & Key | I | C Major");
  EXPECT_EQ(describe(inKey[1]), "Scale & Key | iii | E Minor");
}

TEST(SuggestNextTest, QualitiesFollowTheComplexity) {
  const auto suggestions =
      suggestNext(Mode::Major, Complexity::Sevenths, 0, "Close", nullptr, nullptr);
  const auto inKey = inCategory(suggestions, "Scale & Key");
  EXPECT_EQ(describeAll(inKey), (std::vector<std::string>{
                                    "Scale & Key | IVmaj7 | F maj7",
                                    "Scale & Key | ii7 | D m7",
                                    "Scale & Key | iv7 | F m7",
                                    "Scale & Key | bVII7 | A# 7",
                                }));
}

}  // namespace
}  // namespace zandiro
