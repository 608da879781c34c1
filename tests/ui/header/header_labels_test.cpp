/*
 * Checks the pure label logic of the header, with no components built: regenerateView counts
 * unlocked chords, detectedKeyView compares the progression's detected key with the active one,
 * and hasNotesOutsideKey tests chord notes against a key. It also checks the arpeggiator label,
 * toggle and timing helpers. Each check calls a function with literal input and compares the
 * returned view fields or enum values.
 */
#include <gtest/gtest.h>

#include "ui/header/arp_label.h"
#include "ui/header/detected_key.h"
#include "ui/header/regenerate_label.h"

namespace zandiro {
namespace {

TEST(RegenerateLabel, CountsUnlockedChords) {
  const RegenerateView none = regenerateView({false, false, false, false}, 4);
  EXPECT_EQ(none.label, "Regenerate");
  EXPECT_EQ(none.tooltip, kRegenerateTooltip);
  EXPECT_TRUE(none.enabled);

  // Four chords with one locked leave three unlocked, so the label reads "Regen 3" and the
  // shortcut is shown.
  const RegenerateView some = regenerateView({false, true, false, false}, 4);
  EXPECT_EQ(some.label, "Regen 3");
  EXPECT_EQ(some.tooltip, kRegenUnlockedTooltip);
  EXPECT_TRUE(some.showsShortcut);

  const RegenerateView all = regenerateView({true, true}, 2);
  EXPECT_EQ(all.label, "All locked");
  EXPECT_FALSE(all.enabled);
  EXPECT_FALSE(all.showsShortcut);

  // Flags beyond the progression and an empty progression lock nothing.
  EXPECT_EQ(regenerateView({false, true, true}, 1).label, "Regenerate");
  EXPECT_EQ(regenerateView({}, 0).label, "Regenerate");
}

// Builds a chord from only a root and a type name, with every other field left at its default.
Chord chord(int root, std::string type) {
  Chord c;
  c.root = root;
  c.type = std::move(type);
  return c;
}

TEST(DetectedKey, MatchesDiffersAndConflicts) {
  const Progression cMajor{chord(0, "Major"), chord(9, "Minor"), chord(5, "Major"),
                           chord(7, "Major")};
  const DetectedKeyView match = detectedKeyView(cMajor, {0, Mode::Major}, Accidentals::Sharp);
  EXPECT_FALSE(match.differs);
  EXPECT_EQ(match.label, "C MAJ");
  EXPECT_EQ(match.tooltip, "Key Matches — The active key matches the detected key: C Major");

  // A minor holds every C major note: differing, no conflict.
  const DetectedKeyView relative = detectedKeyView(cMajor, {9, Mode::Minor}, Accidentals::Sharp);
  EXPECT_TRUE(relative.differs);
  EXPECT_FALSE(relative.conflict);
  EXPECT_EQ(relative.tooltip, "Adopt Key — Adopt and lock the detected key: C Major");

  // F# major has no C, F or A natural.
  const DetectedKeyView far = detectedKeyView(cMajor, {6, Mode::Major}, Accidentals::Sharp);
  EXPECT_TRUE(far.conflict);

  const Progression bFlat{chord(10, "Major"), chord(3, "Major"), chord(5, "Major")};
  EXPECT_EQ(detectedKeyView(bFlat, {0, Mode::Major}, Accidentals::Flat).label, "Bb MAJ");
}

TEST(DetectedKey, MinorScaleIncludesTheRaisedSeventh) {
  // E major (G#) is the dominant of A minor: inside, though not natural minor.
  EXPECT_FALSE(hasNotesOutsideKey({chord(4, "Major")}, {9, Mode::Minor}));
  EXPECT_TRUE(hasNotesOutsideKey({chord(2, "Major")}, {9, Mode::Minor}));  // F#
}

TEST(ArpLabel, ShowsRateTimingAndModeSymbol) {
  // With the arpeggiator off, rate and timing are ignored and the label is just "Arp".
  EXPECT_EQ(arpToggleLabel(ArpMode::Off, ArpRate::Sixteenth, true, false), "Arp");
  EXPECT_EQ(arpToggleLabel(ArpMode::Up, ArpRate::Eighth, false, false), "Arp 1/8 ↑");
  EXPECT_EQ(arpToggleLabel(ArpMode::UpDown, ArpRate::Sixteenth, true, false), "Arp 1/16t ↕");
  // A label adds the rate fraction, then "t" for triplet or "d" for dotted, then the mode's
  // symbol.
  EXPECT_EQ(arpToggleLabel(ArpMode::Down, ArpRate::Quarter, false, true), "Arp 1/4d ↓");
  // Triplet wins over dotted.
  EXPECT_EQ(arpToggleLabel(ArpMode::Stack, ArpRate::Half, true, true), "Arp 1/2t ⋮");
}

TEST(ArpLabel, ToggleAlwaysTurnsOnInUp) {
  EXPECT_EQ(toggledArpMode(ArpMode::Off), ArpMode::Up);
  // From Off the toggle turns on in Up, and from Stack it turns off. arpTimingOf gives triplet
  // precedence when both flags are set.
  EXPECT_EQ(toggledArpMode(ArpMode::Stack), ArpMode::Off);
  EXPECT_EQ(arpTimingOf(true, true), ArpTiming::Triplet);
  EXPECT_EQ(arpTimingOf(false, true), ArpTiming::Dotted);
}

}  // namespace
}  // namespace zandiro
