// Every engine function that looks at the notes a chord sounds hears the user
// voicings it is given, and nothing else: the same call without them hears the
// chord in close position.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/chord_json.h"
#include "engine/generator.h"
#include "engine/rerolls.h"
#include "engine/transforms.h"
#include "engine/voicing.h"
#include "engine_test_support.h"

namespace zandiro {
namespace {

using Notes = std::vector<int>;
using engine_test::chordOf;

// "Lifted" puts the root an octave up; "Top" the fifth three octaves up;
// "Up2" every voice two octaves up; "Just Bass" keeps all three voices.
const UserVoicings kPresets{
    {"Lifted", {1, 0, 0}}, {"Top", {0, 0, 3}}, {"Up2", {2, 2, 2}}, {"Just Bass", {0, 0, 0}}};

TEST(EngineWithPresets, NotesAndTheirLimitsFollowThePresets) {
  const Chord lifted = chordOf(0, "Major", 4, 0, "Lifted");
  EXPECT_EQ(formatNotes(lifted, Accidentals::Sharp, kPresets), "E3 G3 C4");
  EXPECT_EQ(formatNotes(lifted), "C3 E3 G3");

  // Cmaj7 with its root lifted ends in B C: a halved stretch would merge them.
  Chord maj7 = chordOf(0, "maj7", 4, 0, "Lifted");
  EXPECT_EQ(stretchLimits(maj7, kPresets).min, 0.75);
  EXPECT_EQ(stretchLimits(maj7).min, 0.5);
  maj7.stretch = 0.75;
  EXPECT_EQ(stepStretch(maj7, StretchDirection::Down, kPresets).stretch, 0.75);
  EXPECT_EQ(stepStretch(maj7, StretchDirection::Down).stretch, 0.5);

  // At octave 8 the "Top" fifth lies above the keyboard, so the octave comes down.
  const Chord high = chordOf(0, "Major", 8, 0, "Top");
  EXPECT_EQ(fitOctaveRange(high, kPresets).octave, 7);
  EXPECT_EQ(fitOctaveRange(high).octave, 8);
  const Json stored{{"root", 0}, {"type", "Major"}, {"octave", 8}, {"voicing", "Top"}};
  EXPECT_EQ(normalizeChord(stored, kPresets)->octave, 7);
  EXPECT_EQ(normalizeChord(stored)->octave, 8);

  // Lifted C major (52 55 60, mean 55.7) needs one octave to reach 73, close C major two.
  EXPECT_EQ(moveToRegister(lifted, 73, kPresets).octave, 5);
  EXPECT_EQ(moveToRegister(lifted, 73).octave, 6);
}

TEST(EngineWithPresets, TransformsHearThePresets) {
  // Octave 7 with "Top" reaches 127 exactly; one more octave would leave the keyboard.
  const Chord top = chordOf(0, "Major", 7, 0, "Top");
  EXPECT_TRUE(sameChord(shiftOctave(top, 1, kPresets), top));
  EXPECT_FALSE(canShiftOctave(top, 1, kPresets));
  EXPECT_EQ(shiftOctave(top, 1).octave, 8);

  // A preset named "Just Bass" sounds the whole chord, so it can be inverted.
  const Chord bass = chordOf(0, "Major", 4, 0, "Just Bass");
  EXPECT_EQ(invert(bass, 1, kPresets).inversion, 1);
  EXPECT_TRUE(sameChord(invert(bass, 1), bass)) << "the built-in style sounds one note";

  // Mirrored around C, lifted C major (52 55 60) gives G C Eb: C minor over G.
  const Chord lifted = chordOf(0, "Major", 4, 0, "Lifted");
  EXPECT_EQ(negativeHarmony(lifted, 0, kPresets).inversion, 2);
  EXPECT_EQ(negativeHarmony(lifted, 0).inversion, 0);

  // Neighbours two octaves up pull the passing chord up with them.
  const Chord previous = chordOf(7, "Major", 4, 0, "Up2");
  const Chord next = chordOf(9, "Minor", 4, 0, "Up2");
  const Chord middle = chordOf(2, "Minor");
  EXPECT_GT(bridgeChord(middle, &previous, &next, kPresets).octave,
            bridgeChord(middle, &previous, &next).octave);
  EXPECT_GT(
      smoothChord(middle, &previous, &next, 0, Mode::Major, Complexity::Triads, kPresets).octave,
      smoothChord(middle, &previous, &next, 0, Mode::Major, Complexity::Triads).octave);
}

TEST(EngineWithPresets, RerolledChordsLandNearThePreviousChordAsItSounds) {
  // The previous chord sounds two octaves up with the presets; the same draws
  // then land the new chord two octaves higher.
  const Chord previous = chordOf(0, "Major", 3, 0, "Up2");
  const Chord chord = chordOf(7, "Major", 6);  // far from both: no draw is retried
  using Reroll = std::function<Chord(const UserVoicings&, const RandomSource&)>;
  const std::vector<std::pair<const char*, Reroll>> rerolls{
      {"functional swap",
       [&](const UserVoicings& presets, const RandomSource& random) {
         return functionalSwap(chord, Complexity::Triads, Mode::Major, 0, &previous, presets,
                               random);
       }},
      {"modal interchange",
       [&](const UserVoicings& presets, const RandomSource& random) {
         return modalInterchange(chord, Mode::Major, Complexity::Triads, 0, &previous, presets,
                                 random);
       }},
      {"diatonic spin",
       [&](const UserVoicings& presets, const RandomSource& random) {
         return diatonicSpin(chord, Complexity::Triads, Mode::Major, 0, &previous, presets, random);
       }},
      {"surprise",
       [&](const UserVoicings& presets, const RandomSource& random) {
         return surpriseChord(chord, &previous, presets, random);
       }},
  };
  for (const auto& [label, reroll] : rerolls) {
    const Chord heard = reroll(kPresets, seededRandomSource(7));
    const Chord unheard = reroll(UserVoicings{}, seededRandomSource(7));
    EXPECT_EQ(heard.root, unheard.root) << label;
    EXPECT_EQ(heard.type, unheard.type) << label;
    EXPECT_EQ(heard.octave, unheard.octave + 2) << label;
  }
}

}  // namespace
}  // namespace zandiro
